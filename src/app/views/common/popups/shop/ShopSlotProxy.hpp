#pragma once

#include <string>

#include "app/views/common/popups/shop/IShopSlot.hpp"

namespace rez {

class Container;
class ShopSlotCard;

/// One column of the coin store, for one store slot: it is not shown itself but lays out the cards of the slot's
/// packs in the popup. One pack gets a big card; several get two small cards one above the other, the lower
/// `sort` on top; packs after the second are not shown. A slot without packs leaves its column empty.
class ShopSlotProxy : public IShopSlot {
public:
    /// The second small card stands this many design pixels below the first.
    static constexpr double SMALL_CARD_PITCH = 187;

    /// `x` and `y`, in screen pixels from the popup's middle, are the column's top left; `container` takes the cards.
    ShopSlotProxy(std::string viewToken, int x, int y, Container& container, double scaleFactor);
    ~ShopSlotProxy() override;

    const Products& data() const override { return _data; }
    /// Keeps the list and adds the cards to the container; several packs are shown in ascending `sort`.
    void setData(Products products) override;
    /// The same for a store slot's own list, which is sorted in place first and so stays in that order.
    void setSlotList(std::vector<std::shared_ptr<StoreProduct>>& list);

    const std::vector<std::shared_ptr<ShopSlotCard>>& cards() const { return _cards; }

private:
    std::string _viewToken;
    int _x;
    int _y;
    Container& _container;
    double _sf;
    Products _data;
    std::vector<std::shared_ptr<ShopSlotCard>> _cards;
};

}  // namespace rez
