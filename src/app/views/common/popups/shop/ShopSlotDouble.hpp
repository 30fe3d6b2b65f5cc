#pragma once

#include "app/views/common/popups/shop/ShopSlotCard.hpp"

namespace rez {

/// The big card of a store slot that holds one pack: a large picture under a glow, the coins as a plain number and,
/// for the best offer, its badge.
class ShopSlotDouble : public ShopSlotCard {
public:
    static const Look LOOK;

    explicit ShopSlotDouble(std::string viewToken) : ShopSlotCard(std::move(viewToken), LOOK) {}
};

}  // namespace rez
