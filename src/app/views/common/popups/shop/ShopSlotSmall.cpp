/*
 * Fixes the small card's look and keeps the offset that `ShopSlotProxy` scales into a position.
 */
#include "app/views/common/popups/shop/ShopSlotSmall.hpp"

namespace rez {

const ShopSlotCard::Look ShopSlotSmall::LOOK{"coins-store-slot-small", 134, 122, "", 33, true, false, 0, 0.62, 0.85};

ShopSlotSmall::ShopSlotSmall(std::string viewToken, double y) : ShopSlotCard(std::move(viewToken), LOOK), _y(y) {}

}  // namespace rez
