#pragma once

#include <memory>

#include "app/views/game/cards/CardPictures.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"

namespace rez {

/// A card that turns: its back, or its face with the rank in the middle and in the top left corner and
/// the suit in the top right. Only the side that is up is a child of the card, each over its own shade.
class TwoSidedCard : public OneSidedCard {
public:
    // The face's layout, in design pixels from its top-left corner.
    static constexpr float BIG_VALUE_TOP = 40;
    /// A joker has no suit and its emblem stands higher.
    static constexpr float BIG_VALUE_TOP_WITHOUT_SUIT = 30;
    static constexpr float CORNER_INSET = 4;
    static constexpr float FACE_SHADE_X = -1;
    static constexpr float FACE_SHADE_Y = -2;

    TwoSidedCard(int id, const CardPictures& pictures, bool facedDown = true, double scaleFactor = 1);
    ~TwoSidedCard() override;

    bool facedDown() const override { return _facedDown; }
    /// Shows the face (over its shade) or the back (over its shade); the same side again changes nothing.
    void setFacedDown(bool value) override;

    const std::shared_ptr<Container>& face() const { return _face; }
    /// Another face; it is shown at once while the face is up.
    void setFace(std::shared_ptr<Container> face);
    const std::shared_ptr<Image>& faceShade() const { return _faceShade; }
    /// Lays the shade beneath the card while the face is up; none takes the old one away.
    void setFaceShade(std::shared_ptr<Image> shade);

    const std::shared_ptr<Image>& faceBackground() const { return _faceBackground; }
    const std::shared_ptr<Image>& bigValue() const { return _bigValue; }
    const std::shared_ptr<Image>& smallValue() const { return _smallValue; }
    /// None on a joker.
    const std::shared_ptr<Image>& suitSymbol() const { return _suitSymbol; }

protected:
    /// Swaps the children of the two sides; false when that side was up already.
    bool turn(bool facedDown);

private:
    void buildFace(const CardPictures& pictures);

    std::shared_ptr<Container> _face;
    std::shared_ptr<Image> _faceShade;
    std::shared_ptr<Image> _faceBackground;
    std::shared_ptr<Image> _bigValue;
    std::shared_ptr<Image> _smallValue;
    std::shared_ptr<Image> _suitSymbol;
    bool _facedDown = true;
};

}  // namespace rez
