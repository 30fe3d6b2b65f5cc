#pragma once

#include <memory>

#include "app/views/game/cards/TwoSidedCard.hpp"

namespace rez {

/// A turning card with a mark over the middle of its face (the key of a key group). The mark stays a child
/// on both sides; face down it lies under the back, so only the face shows it.
class FaceOverlayCard : public TwoSidedCard {
public:
    /// The mark is `pictures.overlay`.
    FaceOverlayCard(int id, const CardPictures& pictures, bool facedDown = true, double scaleFactor = 1);
    ~FaceOverlayCard() override;

    void setFacedDown(bool value) override;

    const std::shared_ptr<Image>& faceOverlay() const { return _faceOverlay; }
    /// Another mark, on the middle of the face; none takes the mark away.
    void setFaceOverlay(std::shared_ptr<Image> overlay);

protected:
    /// Puts the mark where the side that is up wants it.
    virtual void stack();

private:
    std::shared_ptr<Image> _faceOverlay;
};

}  // namespace rez
