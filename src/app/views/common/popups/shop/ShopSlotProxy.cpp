/*
 * Turns a slot's products into cards in the popup's container. Nulls are dropped first, and the
 * number left then decides between no card, one big card and two small ones. A card gets its
 * product before `addChild`, since it is built on entering the display tree.
 */
#include "app/views/common/popups/shop/ShopSlotProxy.hpp"

#include <algorithm>

#include "app/views/common/popups/shop/ShopSlotDouble.hpp"
#include "app/views/common/popups/shop/ShopSlotSmall.hpp"
#include "engine/display/Container.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"

namespace rez {

ShopSlotProxy::ShopSlotProxy(std::string viewToken, int x, int y, Container& container, double scaleFactor)
    : _viewToken(std::move(viewToken)), _x(x), _y(y), _container(container), _sf(scaleFactor) {}

ShopSlotProxy::~ShopSlotProxy() = default;

namespace {

/// Ascending `sort`; equal ones keep no particular order.
template <class List>
void sortBySort(List& products) {
    // Nulls come before products; two nulls compare as equal, which `std::sort` needs for a valid
    // order.
    std::sort(products.begin(), products.end(),
              [](const auto& a, const auto& b) { return a && b ? a->sort() < b->sort() : b != nullptr; });
}

}  // namespace

void ShopSlotProxy::setSlotList(std::vector<std::shared_ptr<StoreProduct>>& list) {
    if (list.size() > 1) sortBySort(list);
    setData(Products(list.begin(), list.end()));
}

void ShopSlotProxy::setData(Products products) {
    _data = std::move(products);
    _data.erase(std::remove(_data.begin(), _data.end(), nullptr), _data.end());
    if (_data.empty()) return;
    if (_data.size() == 1) {
        auto card = std::make_shared<ShopSlotDouble>(_viewToken);
        card->setData(_data);
        card->setPosition(static_cast<float>(_x), static_cast<float>(_y));
        _container.addChild(card);
        _cards.push_back(card);
        return;
    }
    sortBySort(_data);
    // At least two products are left here, so both indices exist.
    for (std::size_t i = 0; i < 2; ++i) {
        auto card = std::make_shared<ShopSlotSmall>(_viewToken, static_cast<double>(i) * SMALL_CARD_PITCH);
        card->setData({_data[i]});
        // At scale 1.5 the second card stands 187 * 1.5 = 280.5 pixels below `_y`.
        card->setPosition(static_cast<float>(_x), static_cast<float>(_y + card->designY() * _sf));
        _container.addChild(card);
        _cards.push_back(card);
    }
}

}  // namespace rez
