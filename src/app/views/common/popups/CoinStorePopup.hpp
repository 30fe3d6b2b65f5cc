#pragma once

#include <memory>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class ShopSlotProxy;
class Store;
class StoresModel;
class ZoneButton;

/// "Get More Coins!": the coin store, its packs in three columns, one for each of the store's slots 1, 2 and 3, and
/// a close button. It lays out the coins store as it is when the popup is wired and never changes afterwards; its
/// mediator ("CoinStoreMediator") buys what a card's button asks for.
class CoinStorePopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, times the scale factor.
    static constexpr int WIDTH = 733;
    static constexpr int HEIGHT = 518;
    static constexpr int INNER_WIDTH = 680;
    static constexpr int INNER_HEIGHT = 488;
    static constexpr int INNER_CORNER = 18;
    /// The columns' left edges and their top, as shares of the panel's width and height from its middle.
    static constexpr double COLUMN_X[] = {-0.45, -0.143, 0.165};
    static constexpr double COLUMN_Y = -0.21;
    static constexpr int FIRST_SLOT = 1;
    /// The whole popup stands this far below the screen's middle.
    static constexpr double DROP = 10;

    explicit CoinStorePopup(const SharedPopupOptions& options = nullptr);
    ~CoinStorePopup() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The coins store it shows; none before it is wired or when none is known.
    const std::shared_ptr<Store>& store() const { return _store; }
    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeButton; }
    const std::vector<std::unique_ptr<ShopSlotProxy>>& columns() const { return _columns; }

private:
    void addBackdrop(double sf);
    void addTitle(double sf);

    Inject<StoresModel> _storesModel;
    std::shared_ptr<Store> _store;
    std::shared_ptr<ZoneButton> _closeButton;
    std::vector<std::unique_ptr<ShopSlotProxy>> _columns;
};

}  // namespace rez
