#pragma once

#include "engine/display/MaskedContainer.hpp"

namespace rez {

/// A container shown only where its mask covers it, composed once at the stage's own pixels and shown from
/// that picture until its owner refreshes it: after a change of the mask and whenever the masked content moves.
class MaskedSprite : public MaskedContainer {
public:
    MaskedSprite();

    /// Makes the off-screen pictures anew for the present mask, if any, and has the next frame compose them.
    void refreshRenderTextures() { refresh(); }
};

}  // namespace rez
