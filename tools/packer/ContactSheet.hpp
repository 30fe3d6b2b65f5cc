#pragma once

#include <filesystem>

namespace rez::pack {

/// A picture of an atlas or a bitmap font for people to look at: each region or glyph on a checkerboard, with its name
/// and size under it.
class ContactSheet {
public:
    /// Reads a `<TextureAtlas>` or `<font>` description and the picture it names beside it; writes the sheet as PNG.
    /// Throws when either cannot be read.
    static void write(const std::filesystem::path& description, const std::filesystem::path& output);
};

}  // namespace rez::pack
