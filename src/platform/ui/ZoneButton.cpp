/*
 * Stacks two images: _body shows the texture of the current look and takes no touches, while the
 * transparent _zone above it catches them and sets the touch area. onTouch turns a touch into a
 * phase and an inside test, changeState picks the look and dispatches the trigger, and showBody
 * applies texture and position. _currentState names the look shown and keeps repeated phases from
 * applying it again. Decorations go into an overlay made when first needed.
 */
#include "platform/ui/ZoneButton.hpp"

#include "engine/display/Image.hpp"
#include "engine/display/Texture.hpp"
#include "platform/ui/ButtonParts.hpp"

namespace rez {

ZoneButton::ZoneButton(std::shared_ptr<Texture> defaultState, std::shared_ptr<Texture> zoneTexture,
                       std::optional<Point> defaultCoords, float scaleZone)
    : _upState(button_parts::required(defaultState)),
      _overState(defaultState),
      _downState(defaultState),
      _disabledState(defaultState) {
    // No body exists yet, so this just stores the points; the body is placed below.
    setDefaultCoords(defaultCoords);
    _body = std::make_shared<Image>(_upState);
    _body->setTouchable(false);
    _body->setPosition(_upCoords.x, _upCoords.y);
    addChild(_body);

    _zone = std::make_shared<Image>(zoneTexture);
    _zone->setAlpha(0);
    const float zoneWidth = zoneTexture ? zoneTexture->width() : 0.0f;
    const float zoneHeight = zoneTexture ? zoneTexture->height() : 0.0f;
    // Pivot and position both at the centre make the zone grow about its middle: a width of 100 at
    // scale 1.5 covers -25 to 125.
    _zone->setPivot(zoneWidth / 2, zoneHeight / 2);
    _zone->setPosition(zoneWidth / 2, zoneHeight / 2);
    _zone->setScale(scaleZone);
    addChild(_zone);
    handleTouches(true);
}

ZoneButton::~ZoneButton() = default;

// The offset is relative, so repeated calls add up.
void ZoneButton::adjustZoneCoords(Point offset) { _zone->setPosition(_zone->x() + offset.x, _zone->y() + offset.y); }

void ZoneButton::addElement(std::shared_ptr<DisplayObject> element) { overlay().addChild(std::move(element)); }

Container& ZoneButton::overlay() {
    if (!_overlay) {
        _overlay = std::make_shared<Container>();
        _overlay->setTouchable(false);
        addChild(_overlay);
    }
    return *_overlay;
}

void ZoneButton::setDefaultCoords(std::optional<Point> coords) {
    const Point point = coords.value_or(Point{});
    _upCoords = _overCoords = _downCoords = _disabledCoords = point;
    // Without coords the stored points go to the origin, but the body stays where it is.
    if (coords && _body) {
        const Point at = bodyPosition(point);
        _body->setPosition(at.x, at.y);
    }
}

void ZoneButton::setCoords(Point& field, std::string_view state, Point coords) {
    field = coords;
    if (_currentState == state) {
        const Point at = bodyPosition(coords);
        _body->setPosition(at.x, at.y);
    }
}

void ZoneButton::setEnabled(bool enabled) {
    _enabled = enabled;
    // Repeating the current setting changes nothing, so a look in progress is not reset to up.
    if (enabled && !handlesTouches()) {
        handleTouches(true);
        _currentState = UP;
        _body->setTexture(_upState);
    } else if (!enabled && handlesTouches()) {
        handleTouches(false);
        _currentState = DISABLED;
        _body->setTexture(_disabledState);
    }
}

// The zone and the overlay do not count, so a larger touch area leaves the reported size alone.
float ZoneButton::width() const { return _body->width(); }
float ZoneButton::height() const { return _body->height(); }

void ZoneButton::onTouch(const TouchEvent& event) {
    updatePointer();
    const Touch* touch = event.touch(*this);
    bool inside = false;
    if (touch != nullptr && touch->target != nullptr) {
        // The touch stays with the zone it began on, so the test follows the finger wherever it goes.
        inside = touch->target->bounds(touch->target).contains(touch->location(*touch->target));
    }
    // A missing touch counts as an end that does not trigger: the button goes back up without an
    // event.
    changeState(touch != nullptr ? touch->phase : TouchPhase::Ended, touch != nullptr && inside);
    if (!disposed()) _body->readjustSize();
}

void ZoneButton::changeState(TouchPhase phase, bool trigger) {
    switch (phase) {
        case TouchPhase::Began:
            if (_currentState != DOWN) showBody(DOWN, _downState, _downCoords);
            break;
        case TouchPhase::Hover:
            if (_currentState != OVER) showBody(OVER, _overState, _overCoords);
            break;
        case TouchPhase::Ended:
            // The up look comes before the event, so a listener that changes or disposes the
            // button has the last word.
            if (_currentState != UP) showBody(UP, _upState, _upCoords);
            if (trigger) dispatchEvent(ButtonEvents::TRIGGERED, true);
            break;
        default: break;
    }
}

void ZoneButton::showBody(std::string_view state, const std::shared_ptr<Texture>& texture, Point coords) {
    _currentState = state;
    _body->setTexture(texture);
    const Point at = bodyPosition(coords);
    _body->setPosition(at.x, at.y);
}

void ZoneButton::dispose() {
    if (disposed()) return;
    if (_enabled) handleTouches(false);
    button_parts::releaseOnce({_upState, _overState, _downState, _disabledState, _zone->texture()});
    if (_overlay) {
        // Decorations are handed back; pictures among them give up their textures.
        while (_overlay->numChildren() > 0) {
            // The shared pointer keeps the element alive once the overlay has let go of it, so its
            // texture can still be released.
            std::shared_ptr<DisplayObject> element = _overlay->sharedChildAt(0);
            _overlay->removeChildAt(0);
            if (auto* image = dynamic_cast<Image*>(element.get()); image && image->texture()) image->texture()->release();
        }
    }
    Container::dispose();
}

}  // namespace rez
