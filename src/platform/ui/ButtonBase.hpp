#pragma once

#include <string>
#include <string_view>

#include "engine/display/Container.hpp"
#include "engine/display/Touch.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez {

/// What every button of the kit shares: the name of its state, the enabled flag, and touch handling that
/// can be switched off, with the hand pointer while it is on.
class ButtonBase : public Container {
public:
    static constexpr std::string_view UP = ButtonStates::UP;
    static constexpr std::string_view OVER = ButtonStates::OVER;
    static constexpr std::string_view DOWN = ButtonStates::DOWN;
    static constexpr std::string_view DISABLED = ButtonStates::DISABLED;

    const std::string& currentState() const { return _currentState; }
    /// Only the stored name changes; the look stays.
    void setCurrentState(std::string_view state) { _currentState = state; }
    bool enabled() const { return _enabled; }

protected:
    ButtonBase() = default;

    virtual void onTouch(const TouchEvent& event) = 0;
    void handleTouches(bool on);
    bool handlesTouches() const { return _handlesTouches; }
    void updatePointer() { setHandCursor(_useHandCursor && _enabled && _handlesTouches); }

    std::string _currentState{UP};
    bool _useHandCursor = true;
    bool _enabled = true;

private:
    bool _handlesTouches = false;
    Owner _touches;
};

}  // namespace rez
