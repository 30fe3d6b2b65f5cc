#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rez::pack {

/// The names that may travel in the asset configuration, and the density folders and their scales.
class FileNames {
public:
    /// A base name the client reads back from an address: letters, digits, "_" and "-", nothing else.
    static bool isBaseName(std::string_view name);
    /// A shipped file name: a base name, one dot and an extension that the client fetches as bytes.
    static bool isShippedName(std::string_view name);
    /// Throws when `name` is not a base name; `what` says what the name is of.
    static void requireBaseName(std::string_view name, std::string_view what);

    /// "mdpi", "hdpi" or "xhdpi" for the scales 0.5, 1 and 2; none for any other.
    static std::optional<std::string> densityOfScale(double scale);
    /// The art pixels to the design pixel of a density folder; none for an unknown folder.
    static std::optional<double> scaleOfDensity(std::string_view density);
};

}  // namespace rez::pack
