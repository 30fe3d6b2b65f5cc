/*
 * Places a gift's amount to the left of its icon and shrinks it when it is too wide.
 */
#include "app/views/common/popups/messagecenter/TindelGiftItem.hpp"

#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "platform/enums/AtlasEnum.hpp"

namespace rez {

TindelGiftItem::TindelGiftItem(std::string viewToken, double value)
    : GiftItem(std::move(viewToken), value,
               {.atlas = AtlasEnum::PERMANENT_ASSETS, .region = "energy-particle", .scale = ICON_SCALE}) {}

void TindelGiftItem::place() {
    const double sf = *_sf;
    // Back to full size before measuring, or an earlier shrink would distort the new one. At scale
    // 1, an 80 pixel text gets 40 / 80 = 0.5.
    amount()->setScale(1);
    const auto room = static_cast<float>(TEXT_MAX_WIDTH * sf);
    if (amount()->width() > room && amount()->width() > 0) amount()->setScale(room / amount()->width());
    const float iconLeft = -icon()->width() / 2;
    amount()->setPosition(iconLeft + static_cast<float>(OVERLAP * sf) - amount()->width(), -amount()->height() / 2);
}

}  // namespace rez
