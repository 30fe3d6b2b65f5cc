/*
 * Turns off redrawing each frame, so later changes wait for a refresh.
 */
#include "platform/ui/MaskedSprite.hpp"

namespace rez {

MaskedSprite::MaskedSprite() {
    setRenderScale(-1);
    setRedrawEachFrame(false);
}

}  // namespace rez
