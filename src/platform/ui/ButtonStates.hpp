#pragma once

#include <string>
#include <string_view>

#include "engine/core/Event.hpp"

namespace rez {

/// The four looks of every button of the kit.
namespace ButtonStates {
inline constexpr std::string_view UP = "button up";
inline constexpr std::string_view OVER = "button over";
inline constexpr std::string_view DOWN = "button down";
inline constexpr std::string_view DISABLED = "button disabled";
}  // namespace ButtonStates

/// What a toggle button tells when a press flips it.
struct ToggleTriggered {
    bool isPressed = false;
    std::string name;
};

namespace ButtonEvents {
/// A completed press, raised on the button and bubbling. Toggle buttons raise it with `ToggleTriggered`, so
/// a listener that takes no payload hears every button.
inline constexpr Event<> TRIGGERED{"triggered"};
inline constexpr Event<ToggleTriggered> TOGGLE_TRIGGERED{"triggered"};
}  // namespace ButtonEvents

}  // namespace rez
