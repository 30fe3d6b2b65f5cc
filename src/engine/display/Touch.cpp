/*
 * Answers questions about touches relative to a display object: where they are in its space, how
 * far they moved, and which of them fall on it or its descendants. The lookups return pointers
 * into the event's own `touches`, so they hold only while that vector lives unchanged.
 */
#include "engine/display/Touch.hpp"

#include "engine/display/Container.hpp"

namespace rez {

namespace {
// Climbs from the target through its parents; an object counts as within itself, and a null target
// is within nothing.
bool isWithin(const DisplayObject* target, const DisplayObject& object) {
    for (const DisplayObject* node = target; node != nullptr; node = node->parent()) {
        if (node == &object) return true;
    }
    return false;
}
}  // namespace

Point Touch::location(const DisplayObject& space) const { return space.globalToLocal(global); }

Point Touch::movement(const DisplayObject& space) const {
    // Both points go through the object's present transform, so a movement of the object itself
    // between events is not counted.
    const Point now = space.globalToLocal(global);
    const Point before = space.globalToLocal(previousGlobal);
    return {now.x - before.x, now.y - before.y};
}

const Touch* TouchEvent::touch(const DisplayObject& object, std::optional<TouchPhase> phase) const {
    for (const Touch& t : touches) {
        if ((!phase || t.phase == *phase) && isWithin(t.target, object)) return &t;
    }
    return nullptr;
}

std::vector<const Touch*> TouchEvent::touchesOf(const DisplayObject& object, std::optional<TouchPhase> phase) const {
    std::vector<const Touch*> result;
    for (const Touch& t : touches) {
        if ((!phase || t.phase == *phase) && isWithin(t.target, object)) result.push_back(&t);
    }
    return result;
}

}  // namespace rez
