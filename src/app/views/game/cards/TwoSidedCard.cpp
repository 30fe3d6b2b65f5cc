/*
 * Builds the face of a card up front and swaps face and back as children when the card turns. The
 * base constructor puts the back up, buildFace() assembles the face unattached, and turn()
 * exchanges the two sets and records the side. The setters attach a new face or shade only while
 * the face is up.
 */
#include "app/views/game/cards/TwoSidedCard.hpp"

#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"

namespace rez {

namespace {

std::shared_ptr<Image> imageOf(const std::shared_ptr<Texture>& texture) {
    return texture ? std::make_shared<Image>(texture) : nullptr;
}

/// Face pictures stand on whole pixels, so that the printed ranks stay sharp.
float whole(double value) { return static_cast<float>(truncateToInt(value)); }

}  // namespace

TwoSidedCard::TwoSidedCard(int id, const CardPictures& pictures, bool facedDown, double scaleFactor)
    : OneSidedCard(id, pictures.shirt, pictures.shirtShade, scaleFactor) {
    buildFace(pictures);
    if (pictures.faceShade) {
        _faceShade = std::make_shared<Image>(pictures.faceShade);
        _faceShade->setPosition(scaled(FACE_SHADE_X), scaled(FACE_SHADE_Y));
    }
    // _facedDown starts true to match the back the base has added, so turn(true) does nothing here
    // and turn(false) brings up the face.
    turn(facedDown);
}

TwoSidedCard::~TwoSidedCard() = default;

void TwoSidedCard::buildFace(const CardPictures& pictures) {
    _face = std::make_shared<Container>();
    _faceBackground = imageOf(pictures.face);
    _bigValue = imageOf(pictures.bigValue);
    _smallValue = imageOf(pictures.smallValue);
    _suitSymbol = imageOf(pictures.suit);
    const float faceWidth = _faceBackground ? _faceBackground->width() : scaled(CARD_WIDTH);
    if (_faceBackground) _face->addChild(_faceBackground);
    if (_bigValue) {
        _bigValue->setPivotX(_bigValue->width() / 2);
        // Only the x pivot is centred, so y is the top edge: at scale 1.25 it is 50 with a suit,
        // and 37.5 cut to 37 without one.
        _bigValue->setPosition(whole(faceWidth / 2), whole(scaled(_suitSymbol ? BIG_VALUE_TOP : BIG_VALUE_TOP_WITHOUT_SUIT)));
        _face->addChild(_bigValue);
    }
    if (_smallValue) {
        _smallValue->setPosition(whole(scaled(CORNER_INSET)), whole(scaled(CORNER_INSET)));
        _face->addChild(_smallValue);
    }
    if (_suitSymbol) {
        // The right edge keeps the inset: at scale 1, a suit 14 wide on a face 78 wide goes to 78
        // - (14 + 4) = 60.
        _suitSymbol->setPosition(whole(faceWidth - (_suitSymbol->width() + scaled(CORNER_INSET))), whole(scaled(CORNER_INSET)));
        _face->addChild(_suitSymbol);
    }
}

void TwoSidedCard::setFacedDown(bool value) { turn(value); }

bool TwoSidedCard::turn(bool facedDown) {
    if (facedDown == _facedDown) return false;
    if (facedDown) {
        removeIfChild(_faceShade);
        removeIfChild(_face);
        addIfMissing(shirtShade());
        addIfMissing(shirt());
    } else {
        // The shade is added before the face, since each addition goes on top.
        addIfMissing(_faceShade);
        addIfMissing(_face);
        removeIfChild(shirtShade());
        removeIfChild(shirt());
    }
    _facedDown = facedDown;
    return true;
}

void TwoSidedCard::setFace(std::shared_ptr<Container> face) {
    removeIfChild(_face);
    _face = std::move(face);
    if (!_facedDown) addIfMissing(_face);
}

void TwoSidedCard::setFaceShade(std::shared_ptr<Image> shade) {
    removeIfChild(_faceShade);
    _faceShade = std::move(shade);
    if (!_faceShade) return;
    _faceShade->setPosition(scaled(FACE_SHADE_X), scaled(FACE_SHADE_Y));
    // Index 0 puts the shade under a face that is already a child.
    if (!_facedDown) addChildAt(_faceShade, 0);
}

}  // namespace rez
