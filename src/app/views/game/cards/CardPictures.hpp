#pragma once

#include <memory>

namespace rez {

class Texture;

/// The pictures one card view is made of; what a kind of card does not show stays none.
struct CardPictures {
    std::shared_ptr<Texture> shirt;
    std::shared_ptr<Texture> shirtShade;
    /// The blank face the value is printed on.
    std::shared_ptr<Texture> face;
    std::shared_ptr<Texture> faceShade;
    /// The large rank in the middle, the small one in the top left corner and the suit in the top right.
    std::shared_ptr<Texture> bigValue;
    std::shared_ptr<Texture> smallValue;
    std::shared_ptr<Texture> suit;
    /// The mark of a key-group or match-twice card.
    std::shared_ptr<Texture> overlay;
};

}  // namespace rez
