/*
 * Plays a button's press and release as scale tweens on the view's clock. A touch phase reaches
 * `changeState`, which swaps the body's look and starts or releases a press for the decorations
 * and, if asked, for the body. A release during the shrink is noted in that press's `Pending` and
 * started by the shrink's completion. `TRIGGERED` is raised when the decorations are back at full
 * size.
 */
#include "platform/ui/AnimatedZoneButton.hpp"

#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"

namespace rez {

AnimatedZoneButton::AnimatedZoneButton(std::shared_ptr<Texture> defaultState, std::shared_ptr<Texture> zoneTexture,
                                       FrameClock& juggler, std::optional<Point> defaultCoords, bool isBodyAnimated,
                                       float scaleZone)
    : ZoneButton(std::move(defaultState), std::move(zoneTexture), defaultCoords, scaleZone),
      _juggler(&juggler),
      _isBodyAnimated(isBodyAnimated) {
    const float width = _body->width();
    const float height = _body->height();
    // Body and decorations shrink about the same point: the middle of the body resting at the origin.
    auto area = std::make_shared<Quad>(width, height);
    // Invisible, but it gives the still empty overlay the body's bounds, from which the pivot
    // below is taken: a 100 by 40 body gives (50, 20).
    area->setAlpha(0);
    _body->setPivot(width / 2, height / 2);
    _body->setPosition(width / 2, height / 2);
    // `bodyPosition` adds this to a state's offset, so for a 100 by 40 body the offset (3, 0)
    // means (53, 20).
    _bodyOriginlPosition = {width / 2, height / 2};
    overlay().addChild(area);
    const Rect content = _overlay->bounds(_overlay.get());
    _overlay->setPivot(content.x + content.width / 2, content.y + content.height / 2);
    _overlay->setPosition(_bodyOriginlPosition.x, _bodyOriginlPosition.y);
    _overlayPress.target = _overlay.get();
    _bodyPress.target = _body.get();
}

AnimatedZoneButton::~AnimatedZoneButton() = default;

void AnimatedZoneButton::changeState(TouchPhase phase, bool trigger) {
    switch (phase) {
        case TouchPhase::Began:
            // A repeated Began would otherwise restart the shrink from full size.
            if (_currentState == DOWN) break;
            press(_overlayPress);
            if (_isBodyAnimated) press(_bodyPress);
            showBody(DOWN, _downState, _downCoords);
            break;
        case TouchPhase::Hover:
            if (_currentState != OVER) showBody(OVER, _overState, _overCoords);
            break;
        case TouchPhase::Ended:
            if (_currentState == UP) break;
            showBody(UP, _upState, _upCoords);
            release(_overlayPress, trigger);
            // Passes false because the overlay's release already carries the trigger; otherwise
            // one press would be reported twice.
            if (_isBodyAnimated) release(_bodyPress, false);
            break;
        default: break;
    }
}

void AnimatedZoneButton::press(Press& press) {
    press.target->setScale(1);
    // Each press gets its own record, shared with its completion callback, so a newer press that
    // replaces `latest` cannot change what the earlier callback reads.
    auto pending = std::make_shared<Pending>();
    DisplayObject* target = press.target;
    pending->tween =
        _juggler->tween(*this, *target, PRESS_SECONDS).to(props::SCALE, PRESSED_SCALE).onComplete(*this, [this, target, pending] {
            if (pending->releaseWaits) startRelease(*target, pending->releaseTriggers);
        });
    press.latest = pending;
}

void AnimatedZoneButton::release(Press& press, bool trigger) {
    // A release that comes before its press has played out follows it.
    if (press.latest && press.latest->tween.active()) {
        // Only noted here, so a short tap still shows the whole shrink: released after 0.02 s, it
        // grows back from 0.05 s and triggers at about 0.10 s.
        press.latest->releaseWaits = true;
        press.latest->releaseTriggers = trigger;
    } else {
        startRelease(*press.target, trigger);
    }
}

void AnimatedZoneButton::startRelease(DisplayObject& target, bool trigger) {
    auto tween = _juggler->tween(*this, target, PRESS_SECONDS).to(props::SCALE, 1);
    if (trigger) std::move(tween).onComplete(*this, [this] { dispatchEvent(ButtonEvents::TRIGGERED, true); });
}

void AnimatedZoneButton::dispose() {
    // Tweens are removed before the base class is disposed, because their callbacks hold `this`
    // and a plain pointer to the target.
    if (disposed()) return;
    // A report still waiting for its release goes with the tweens.
    _juggler->removeByTarget(_overlay.get());
    _juggler->removeByTarget(_body.get());
    ZoneButton::dispose();
}

}  // namespace rez
