#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace rez {

/// A system build-properties file: "key=value" lines, comments marked by "#".
class BuildProperties {
public:
    /// Lines end at a line feed, with or without a carriage return. Empty lines, lines without
    /// "=", and lines holding "#" anywhere are skipped. The key is what comes before the first
    /// "=", the value what lies between it and the next "="; nothing is trimmed. A later line
    /// wins over an earlier one.
    static std::map<std::string, std::string, std::less<>> parse(std::string_view text);
    /// None when the file does not exist or cannot be read.
    static std::optional<std::map<std::string, std::string, std::less<>>> read(const std::filesystem::path& path);
};

}  // namespace rez
