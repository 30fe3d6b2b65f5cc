/*
 * Keeps the mark visible face down too, by lifting it again after the base has covered it.
 */
#include "app/views/game/cards/MatchTwiceCard.hpp"

#include "engine/display/Image.hpp"

namespace rez {

MatchTwiceCard::MatchTwiceCard(int id, const CardPictures& pictures, bool facedDown, double scaleFactor)
    : FaceOverlayCard(id, pictures, facedDown, scaleFactor) {
    // The base constructor ran only its own stack(), so the order is finished here.
    MatchTwiceCard::stack();
}

MatchTwiceCard::~MatchTwiceCard() = default;

void MatchTwiceCard::stack() {
    FaceOverlayCard::stack();
    if (facedDown()) raise(faceOverlay());
}

}  // namespace rez
