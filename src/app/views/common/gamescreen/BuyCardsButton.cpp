/*
 * A price button that uses the lower tag layout and is placed by the exact middle of its body.
 */
#include "app/views/common/gamescreen/BuyCardsButton.hpp"

#include "engine/display/Image.hpp"

namespace rez {

BuyCardsButton::BuyCardsButton(std::shared_ptr<Texture> texture) : PriceButton(std::move(texture), PriceTagLayout::Lower) {
    setPivot(_body->width() / 2, _body->height() / 2);
}

BuyCardsButton::~BuyCardsButton() = default;

}  // namespace rez
