/*
 * Adds an off side to the zone button: four more textures and positions, chosen over the inherited
 * ones by _isPressed. onTouch shows the down and over looks of the current side, then flips the
 * side through setIsPressed when the touch ends and reports it. _isPressed holds the side and
 * _currentState the look, and the two change separately.
 */
#include "platform/ui/ToggleZoneButton.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "platform/ui/ButtonParts.hpp"

namespace rez {

ToggleZoneButton::ToggleZoneButton(std::shared_ptr<Texture> defaultOnState, std::shared_ptr<Texture> defaultOffState,
                                   std::shared_ptr<Texture> zoneTexture, std::optional<Point> defaultCoords)
    : ZoneButton(std::move(defaultOnState), std::move(zoneTexture), defaultCoords),
      _upOffState(defaultOffState),
      _overOffState(defaultOffState),
      _downOffState(defaultOffState),
      _disabledOffState(defaultOffState) {
    setDefaultOffCoords(defaultCoords);
}

ToggleZoneButton::~ToggleZoneButton() = default;

void ToggleZoneButton::setUpOffState(std::shared_ptr<Texture> texture) {
    if (!_isPressed) _upOffState = std::move(texture);
}

void ToggleZoneButton::setDefaultOffCoords(std::optional<Point> coords) {
    _upOffCoords = _overOffCoords = _downOffCoords = _disabledOffCoords = coords.value_or(Point{});
}

void ToggleZoneButton::setIsPressed(bool pressed) {
    _isPressed = pressed;
    // The side is stored even after disposal, but the body is then left alone.
    if (disposed()) return;
    _body->setTexture(pressed ? _upState : _upOffState);
    const Point at = pressed ? _upCoords : _upOffCoords;
    _body->setPosition(at.x, at.y);
    _body->readjustSize();
}

void ToggleZoneButton::onTouch(const TouchEvent& event) {
    updatePointer();
    const Touch* touch = event.touch(*this);
    // With no touch on the button left, the current side's up look returns: the side does not flip
    // and nothing is dispatched.
    if (touch == nullptr) {
        _currentState = UP;
        setIsPressed(_isPressed);
        return;
    }
    switch (touch->phase) {
        case TouchPhase::Began:
            if (_currentState != DOWN) {
                _isPressed ? showBody(DOWN, _downState, _downCoords) : showBody(DOWN, _downOffState, _downOffCoords);
            }
            break;
        case TouchPhase::Hover:
            if (_currentState != OVER) {
                _isPressed ? showBody(OVER, _overState, _overCoords) : showBody(OVER, _overOffState, _overOffCoords);
            }
            break;
        case TouchPhase::Ended:
            // The look goes up and the side flips before the event, so a listener that asks
            // isPressed gets the reported value: from off, both are true. A further end without a
            // new press or hover does nothing.
            if (_currentState != UP) {
                _currentState = UP;
                setIsPressed(!_isPressed);
                dispatchEvent(ButtonEvents::TOGGLE_TRIGGERED, ToggleTriggered{_isPressed, name()}, true);
            }
            break;
        default: break;
    }
    // A listener may have disposed the button during the dispatch.
    if (!disposed()) _body->readjustSize();
}

void ToggleZoneButton::dispose() {
    if (disposed()) return;
    handleTouches(false);
    // An off texture that also serves the on side or the zone goes with those, once.
    const std::vector<std::shared_ptr<Texture>> kept{_upState, _overState, _downState, _disabledState, _zone->texture()};
    std::vector<std::shared_ptr<Texture>> off;
    for (const auto& texture : {_upOffState, _overOffState, _downOffState, _disabledOffState}) {
        if (std::find(kept.begin(), kept.end(), texture) == kept.end()) off.push_back(texture);
    }
    button_parts::releaseOnce(off);
    // The base releases the on and zone textures, so it runs after they have been compared.
    ZoneButton::dispose();
}

}  // namespace rez
