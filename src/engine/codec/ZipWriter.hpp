#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rez {

/// Builds a zip archive from named entries held in memory; every entry is deflated.
class ZipWriter {
public:
    /// Adds an entry; a second entry of the same name replaces the first.
    void add(std::string name, std::span<const std::uint8_t> bytes);
    void add(std::string name, std::string_view text);
    std::size_t entryCount() const { return _entries.size(); }

    /// The whole archive; none when the archive could not be built.
    std::optional<std::vector<std::uint8_t>> toBytes() const;
    /// Writes the archive to a file, replacing it whole.
    bool writeTo(const std::filesystem::path& path) const;

private:
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Entry> _entries;
};

}  // namespace rez
