#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace rez {

/// A file that could not be read, written or deleted; the message names the file.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Reads, writes and deletes the game's own files: the asset cache, stored configurations, the
/// profile and its picture, shipped layouts. Paths are made by the caller (see `AppFolders`).
///
/// Nothing is caught here: every failure is a `FileError` for the caller to judge. A write replaces the
/// file whole or leaves the old one as it was.
class FileSystemService {
public:
    FileSystemService() = delete;

    /// The whole file as UTF-8 text.
    static std::string readFromFile(const std::filesystem::path& file);
    static std::vector<std::uint8_t> readFromFileBinary(const std::filesystem::path& file);
    /// Stores the value as JSON text: an object as a JSON object, a text as a JSON string in quotation
    /// marks, which readers parse back with a JSON reader. Missing parent folders are made.
    static void writeToFile(const std::filesystem::path& file, const nlohmann::json& obj);
    /// Stores the bytes as they are (downloaded asset files, a picture). Missing parent folders are made.
    static void writeBinaryToFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
    /// Deletes the file when it exists.
    static void deleteFile(const std::filesystem::path& file);
};

}  // namespace rez
