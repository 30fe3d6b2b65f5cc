/*
 * Fixes the big card's art and measures, which `ShopSlotCard` reads.
 */
#include "app/views/common/popups/shop/ShopSlotDouble.hpp"

namespace rez {

const ShopSlotCard::Look ShopSlotDouble::LOOK{
    "coins-store-slot-big", 192, 128, "shop-foreground-item-magic", 50, false, true, 30, 0.72, 0.885};

}  // namespace rez
