/*
 * Checks names against fixed lists of characters and endings, and converts between density folders
 * and scales through one table, so the two directions cannot disagree. It keeps no state.
 */
#include "FileNames.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <array>

#include "PackError.hpp"

namespace rez::pack {

namespace {

struct Density {
    const char* name;
    double scale;
};
constexpr std::array<Density, 3> DENSITIES{{{"mdpi", 0.5}, {"hdpi", 1.0}, {"xhdpi", 2.0}}};

// The client fetches these as bytes; any other ending is posted and read as JSON, so it would never arrive.
constexpr std::array<std::string_view, 11> BYTE_EXTENSIONS{"jpg", "jpeg", "png", "gif", "xml", "fnt",
                                                           "pex", "mp3",  "wav", "txt", "json"};

// Compares plain ASCII ranges rather than asking the locale, so each byte of an accented letter is
// refused.
bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

// The empty name needs its own test, because all_of holds for an empty range.
bool FileNames::isBaseName(std::string_view name) { return !name.empty() && std::ranges::all_of(name, isNameCharacter); }

bool FileNames::isShippedName(std::string_view name) {
    // Splitting at the first dot is what limits a name to one: "coin.min.png" leaves the ending
    // "min.png", which is not listed. The comparison is case-sensitive, so "coin.PNG" is refused
    // too.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || !isBaseName(name.substr(0, dot))) return false;
    const std::string_view extension = name.substr(dot + 1);
    return std::ranges::find(BYTE_EXTENSIONS, extension) != BYTE_EXTENSIONS.end();
}

void FileNames::requireBaseName(std::string_view name, std::string_view what) {
    if (!isBaseName(name)) {
        throw PackError(fmt::format("{} \"{}\" may hold only letters, digits, \"_\" and \"-\"", what, name));
    }
}

// Exact comparison works because 0.5, 1 and 2 have exact binary values.
std::optional<std::string> FileNames::densityOfScale(double scale) {
    for (const Density& density : DENSITIES)
        if (density.scale == scale) return density.name;
    return std::nullopt;
}

std::optional<double> FileNames::scaleOfDensity(std::string_view density) {
    for (const Density& known : DENSITIES)
        if (known.name == density) return known.scale;
    return std::nullopt;
}

}  // namespace rez::pack
