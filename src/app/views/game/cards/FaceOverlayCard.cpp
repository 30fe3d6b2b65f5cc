/*
 * Keeps a mark centred over the face of a turning card. The constructor, a real turn and a new
 * mark each end in stack(), which picks by the side that is up what lies on top.
 */
#include "app/views/game/cards/FaceOverlayCard.hpp"

#include "engine/display/Image.hpp"

namespace rez {

FaceOverlayCard::FaceOverlayCard(int id, const CardPictures& pictures, bool facedDown, double scaleFactor)
    : TwoSidedCard(id, pictures, facedDown, scaleFactor) {
    if (pictures.overlay) {
        _faceOverlay = std::make_shared<Image>(pictures.overlay);
        _faceOverlay->setPivot(_faceOverlay->width() / 2, _faceOverlay->height() / 2);
        const float width = faceBackground() ? faceBackground()->width() : scaled(CARD_WIDTH);
        const float height = faceBackground() ? faceBackground()->height() : scaled(CARD_HEIGHT);
        _faceOverlay->setPosition(width / 2, height / 2);
        addChild(_faceOverlay);
    }
    FaceOverlayCard::stack();
}

FaceOverlayCard::~FaceOverlayCard() = default;

void FaceOverlayCard::setFacedDown(bool value) {
    // turn() adds the new side above the mark, so the order is redone, but only when the side
    // really changed.
    if (turn(value)) stack();
}

void FaceOverlayCard::setFaceOverlay(std::shared_ptr<Image> overlay) {
    removeIfChild(_faceOverlay);
    _faceOverlay = std::move(overlay);
    if (!_faceOverlay) return;
    addIfMissing(_faceOverlay);
    stack();
}

void FaceOverlayCard::stack() {
    if (facedDown()) {
        // Shade first, then back: the last one raised ends on top.
        raise(shirtShade());
        raise(shirt());
    } else {
        raise(_faceOverlay);
    }
}

}  // namespace rez
