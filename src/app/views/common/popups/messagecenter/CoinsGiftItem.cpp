/*
 * Builds a message row's coin gift from the shared gift item, giving it the coin stack's picture,
 * scale and height, and then fits the amount under that stack.
 */
#include "app/views/common/popups/messagecenter/CoinsGiftItem.hpp"

#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "platform/enums/AtlasEnum.hpp"

namespace rez {

CoinsGiftItem::CoinsGiftItem(std::string viewToken, double value)
    : GiftItem(
          std::move(viewToken), value,
          {.atlas = AtlasEnum::MESSAGE_CENTER_POPUP, .region = "coins-pack", .scale = ICON_SCALE, .raise = ICON_ABOVE_MIDDLE}) {}

void CoinsGiftItem::place() {
    // A long amount is drawn smaller, never cut: no wider than the stack.
    amount()->setScale(1);
    // The scale was put back to 1 first, so a width left shrunk by an earlier, longer amount is
    // not measured again; an amount 120 wide over a stack 90 wide gets a scale of 0.75.
    const float room = icon()->width();
    if (amount()->width() > room && amount()->width() > 0) amount()->setScale(room / amount()->width());
    amount()->setPosition(-amount()->width() / 2, static_cast<float>(TEXT_FOOT_BELOW_MIDDLE * *_sf) - amount()->height());
}

}  // namespace rez
