#pragma once

#include "app/views/game/cards/FaceOverlayCard.hpp"

namespace rez {

/// A card that must be matched twice: its flag shows on the face and, face down, over the back as well.
/// The table takes the flag away once the first match is used.
class MatchTwiceCard : public FaceOverlayCard {
public:
    MatchTwiceCard(int id, const CardPictures& pictures, bool facedDown = true, double scaleFactor = 1);
    ~MatchTwiceCard() override;

protected:
    void stack() override;
};

}  // namespace rez
