#pragma once

#include "app/views/common/popups/shop/ShopSlotCard.hpp"

namespace rez {

/// One of the two small cards of a store slot that holds several packs: a smaller picture and the coins with
/// their thousands set apart by commas.
class ShopSlotSmall : public ShopSlotCard {
public:
    static const Look LOOK;

    /// `y`, in design pixels, is how far below its column's position the card stands.
    explicit ShopSlotSmall(std::string viewToken, double y = 0);

    double designY() const { return _y; }

private:
    double _y;
};

}  // namespace rez
