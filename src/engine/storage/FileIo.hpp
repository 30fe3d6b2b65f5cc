#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rez {

/// Whole-file reads and writes. A write replaces the file whole or not at all: it goes to a
/// temporary file beside the target, is flushed to the disk, and is then renamed over it.
class FileIo {
public:
    static constexpr unsigned DEFAULT_MODE = 0644;
    static constexpr unsigned OWNER_ONLY_MODE = 0600;

    /// The file's bytes; none when it does not exist or cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
    /// Creates missing parent folders. On failure the old file, if any, is untouched.
    static bool writeAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, unsigned mode = DEFAULT_MODE);
    static bool writeAtomic(const std::filesystem::path& path, std::string_view bytes, unsigned mode = DEFAULT_MODE);
    /// Removes the file when it exists; true when it is gone afterwards.
    static bool remove(const std::filesystem::path& path);
    static bool exists(const std::filesystem::path& path);
    /// Moves a damaged file out of the way under a name that is not taken yet ("name.damaged",
    /// "name.damaged.1", ...), so that nothing is overwritten; the new name, or none.
    static std::optional<std::filesystem::path> setAside(const std::filesystem::path& path);
};

}  // namespace rez
