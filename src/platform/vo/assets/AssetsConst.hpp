#pragma once

#include <string_view>

namespace rez {

/// The texts of the asset configuration's format and of the asset folders on the device.
namespace AssetsConst {
/// The loading type of files fetched from the asset host at each use and never kept on the device.
inline constexpr std::string_view ASSET_TYPE_REMOTE = "remote";
inline constexpr std::string_view FOLDER_DELIMITER = "/";
/// The root of the asset cache in the storage folder, and of the shipped files in the app folder.
inline constexpr std::string_view ASSETS_FOLDER = "assets";
inline constexpr std::string_view SPREADS_FOLDER = "assets/spreads";
inline constexpr std::string_view SOUNDS_FOLDER = "assets/sounds";
/// Every file that is neither a sound nor a layout, below "en/" and the density.
inline constexpr std::string_view TEXTURE_FOLDER = "assets/textures";
inline constexpr std::string_view SOUNDS_EXT = ".mp3";
inline constexpr std::string_view SPREAD_EXT = ".json";
/// Joins the density and "AssetsConfig.json" in a configuration's file name.
inline constexpr std::string_view FILE_DELIMITER = "_";
}  // namespace AssetsConst

}  // namespace rez
