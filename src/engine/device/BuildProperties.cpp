/*
 * Builds the map by cutting one line after another off a view of the text, copying only the keys
 * and values it stores.
 */
#include "engine/device/BuildProperties.hpp"

#include "engine/storage/FileIo.hpp"

namespace rez {

std::map<std::string, std::string, std::less<>> BuildProperties::parse(std::string_view text) {
    std::map<std::string, std::string, std::less<>> properties;
    while (!text.empty()) {
        const auto lineEnd = text.find('\n');
        std::string_view line = text.substr(0, lineEnd);
        // Without a last line feed the rest must be set empty: npos + 1 wraps to 0, which would
        // give the same text again without end.
        text = lineEnd == std::string_view::npos ? std::string_view() : text.substr(lineEnd + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const auto equals = line.find('=');
        if (line.empty() || line.find('#') != std::string_view::npos || equals == std::string_view::npos) continue;
        const std::string_view rest = line.substr(equals + 1);
        // "a=b=c" stores "b" under "a", and "a=" stores an empty value.
        properties[std::string(line.substr(0, equals))] = std::string(rest.substr(0, rest.find('=')));
    }
    return properties;
}

std::optional<std::map<std::string, std::string, std::less<>>> BuildProperties::read(const std::filesystem::path& path) {
    auto text = FileIo::read(path);
    if (!text) return std::nullopt;
    return parse(*text);
}

}  // namespace rez
