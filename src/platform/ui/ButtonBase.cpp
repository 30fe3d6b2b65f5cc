/*
 * Switches touch listening on or off; repeating the current setting returns early, so no second
 * listener is added.
 */
#include "platform/ui/ButtonBase.hpp"

namespace rez {

void ButtonBase::handleTouches(bool on) {
    if (on == _handlesTouches) return;
    _handlesTouches = on;
    if (on) {
        listen(_touches, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    } else {
        unlistenAll(_touches);
    }
    updatePointer();
}

}  // namespace rez
