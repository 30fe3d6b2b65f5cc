#pragma once

#include <memory>

#include "engine/core/ClockHandle.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

class FrameClock;
class Quad;

/// A zone button that shrinks its decorations (and, when asked, its body) while pressed and reports a
/// press only once the release has played out. Its state positions are offsets from the body's rest point.
class AnimatedZoneButton : public ZoneButton {
public:
    static constexpr double PRESS_SECONDS = 0.05;
    static constexpr float PRESSED_SCALE = 0.8f;

    /// `juggler` is the owning view's clock; it must outlive the button's tweens (the button removes them when disposed).
    AnimatedZoneButton(std::shared_ptr<Texture> defaultState, std::shared_ptr<Texture> zoneTexture, FrameClock& juggler,
                       std::optional<Point> defaultCoords = std::nullopt, bool isBodyAnimated = false, float scaleZone = 1.5f);
    ~AnimatedZoneButton() override;

    void dispose() override;

protected:
    void changeState(TouchPhase phase, bool trigger) override;
    Point bodyPosition(Point coords) const override {
        return {_bodyOriginlPosition.x + coords.x, _bodyOriginlPosition.y + coords.y};
    }

    Point _bodyOriginlPosition;

private:
    /// A press tween and the release that may wait for it to end.
    struct Pending {
        ClockHandle tween;
        bool releaseWaits = false;
        bool releaseTriggers = false;
    };
    /// One shrinking object and its latest press.
    struct Press {
        DisplayObject* target = nullptr;
        std::shared_ptr<Pending> latest;
    };
    void press(Press& press);
    void release(Press& press, bool trigger);
    void startRelease(DisplayObject& target, bool trigger);

    FrameClock* _juggler;
    Press _overlayPress;
    Press _bodyPress;
    bool _isBodyAnimated;
};

}  // namespace rez
