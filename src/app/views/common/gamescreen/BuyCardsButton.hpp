#pragma once

#include <memory>

#include "app/views/common/gamescreen/PriceButton.hpp"

namespace rez {

/// Five more cards to buy: it takes the draw pile's place on the table once the pile is empty, with its price.
/// Its pivot is the middle of its body.
class BuyCardsButton : public PriceButton {
public:
    explicit BuyCardsButton(std::shared_ptr<Texture> texture);
    ~BuyCardsButton() override;
};

}  // namespace rez
