#pragma once

#include <string_view>

namespace rez {

/// The font families of every drawn text.
class FontsEnum final {
public:
    FontsEnum() = delete;

    /// Nearly all texts.
    static constexpr std::string_view PRIMARY = "primary";
    /// A few titles and the no-moves popup.
    static constexpr std::string_view SECONDARY = "secondary";
    /// Names in other scripts.
    static constexpr std::string_view ARIAL = "arial";

    /// The family for a player's or sender's name: the fall-back one when any of its characters lies
    /// outside Latin, Cyrillic, digits and the common signs.
    static std::string_view chooseFontByString(std::string_view text);
};

}  // namespace rez
