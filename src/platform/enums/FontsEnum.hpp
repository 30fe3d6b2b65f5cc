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
};

}  // namespace rez
