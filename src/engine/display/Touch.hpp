#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/geom/Geometry.hpp"

namespace rez {

class DisplayObject;

enum class TouchPhase { Began, Moved, Stationary, Hover, Ended };

/// One finger (or the mouse) as seen in one touch event.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Hover;
    Point global;
    Point previousGlobal;
    /// The object the touch began on (a touch stays with it), or the one hovered.
    DisplayObject* target = nullptr;
    /// Lets the stage forget a target that has gone.
    std::weak_ptr<DisplayObject> targetRef;
    int tapCount = 0;
    double timestamp = 0;

    /// The position in an object's space.
    Point location(const DisplayObject& space) const;
    /// The movement since the previous event, in an object's space.
    Point movement(const DisplayObject& space) const;
};

/// The payload of the touch event: every touch active in that moment.
struct TouchEvent {
    std::vector<Touch> touches;

    /// The first touch whose target is `object` or lies inside it, optionally in one phase.
    const Touch* touch(const DisplayObject& object, std::optional<TouchPhase> phase = std::nullopt) const;
    std::vector<const Touch*> touchesOf(const DisplayObject& object, std::optional<TouchPhase> phase = std::nullopt) const;
    /// Whether any touch involves `object`; false in the hover-out notice of an object the pointer left.
    bool interactsWith(const DisplayObject& object) const { return touch(object) != nullptr; }
};

namespace DisplayEvents {
/// Raised on the touched object and bubbling to the stage.
inline constexpr Event<TouchEvent> TOUCH{"touch"};
}  // namespace DisplayEvents

}  // namespace rez
