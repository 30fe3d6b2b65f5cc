/*
 * Puts a throwing interface over `FileIo`, whose calls report failure by an empty or false result.
 * Each method turns that result into a `FileError` naming the path, so callers need no check of a
 * return value.
 */
#include "platform/services/filesystem/FileSystemService.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/FileIo.hpp"

namespace rez {

std::string FileSystemService::readFromFile(const std::filesystem::path& file) {
    std::optional<std::string> text = FileIo::read(file);
    if (!text) throw FileError("cannot read " + file.string());
    return std::move(*text);
}

// Reads through `readFromFile`, so failures are the same; each char converts modulo 256, a signed
// -1 becoming 255.
std::vector<std::uint8_t> FileSystemService::readFromFileBinary(const std::filesystem::path& file) {
    const std::string bytes = readFromFile(file);
    return {bytes.begin(), bytes.end()};
}

void FileSystemService::writeToFile(const std::filesystem::path& file, const nlohmann::json& obj) {
    // Text that is not UTF-8 is stored with replacement characters rather than refused.
    const std::string text = obj.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The view passes the text's characters without the JSON step being repeated.
    if (!FileIo::writeAtomic(file, std::string_view(text))) throw FileError("cannot write " + file.string());
}

void FileSystemService::writeBinaryToFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    if (!FileIo::writeAtomic(file, bytes)) throw FileError("cannot write " + file.string());
}

void FileSystemService::deleteFile(const std::filesystem::path& file) {
    if (!FileIo::remove(file)) throw FileError("cannot delete " + file.string());
}

}  // namespace rez
