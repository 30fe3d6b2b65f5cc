#pragma once

#include <memory>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"
#include "app/views/common/popups/shop/IShopSlot.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class IRemoteImageManager;
class IUploadedImages;
class TextureAtlas;
class ZoneButton;

/// One pack of the coin store on its card: the pack's picture, its coins and a buy button with its price. The two
/// kinds of card differ in their look alone (`Look`). The product is set before the card enters the display tree,
/// where it is built; the card never changes afterwards. Only the buy button takes touches.
class ShopSlotCard : public AbstractWidget, public IShopSlot {
public:
    /// A kind of card; sizes in design pixels, times the scale factor.
    struct Look {
        std::string_view background;
        int pictureWidth = 0;
        int pictureHeight = 0;
        /// The glow over the picture; none when empty.
        std::string_view foreground;
        double quantitySize = 0;
        bool commas = false;
        bool bestDealBadge = false;
        /// How far left of the middle the loaded picture stands.
        double pictureLeft = 0;
        /// The middles of the quantity and of the buy button, as shares of the card's height.
        double quantityRow = 0;
        double buttonRow = 0;
    };

    /// The loaded picture stands this share of the card's height above the card's middle.
    static constexpr double PICTURE_RAISE = 0.05;
    static constexpr int PICTURE_TRIES = 3;
    /// The buy button's touch zone is its picture enlarged this much.
    static constexpr float BUY_ZONE_SCALE = 1.5f;
    /// The pressed and hovered button stands this many design pixels higher.
    static constexpr double BUY_PRESSED_RISE = 1;
    /// "Buy" and the price stand at these shares of the button's width.
    static constexpr double BUY_LABEL_AT = 0.27;
    static constexpr double PRICE_AT = 0.70;

    ShopSlotCard(std::string viewToken, const Look& look);
    ~ShopSlotCard() override;

    const Products& data() const override { return _data; }
    /// Keeps the first product; call before the card enters the display tree.
    void setData(Products products) override;
    /// The product the card sells, or none.
    std::shared_ptr<const StoreProduct> product() const { return _data.empty() ? nullptr : _data.front(); }

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<ZoneButton>& buyButton() const { return _buyButton; }
    /// The picture's holder; it takes the picture once loaded.
    const std::shared_ptr<Container>& picture() const { return _picture; }
    /// The best-deal badge, or none.
    const std::shared_ptr<DisplayObject>& badge() const { return _badge; }
    const std::shared_ptr<DisplayObject>& quantity() const { return _quantity; }

private:
    void addPicture();
    void onPictureLoaded();
    void addBuyButton(const TextureAtlas& store, const TextureAtlas& texts);

    Look _look;
    Products _data;
    Inject<IUploadedImages> _uploadedImages;
    Inject<IRemoteImageManager> _remoteImages;
    std::shared_ptr<Container> _picture;
    std::shared_ptr<DisplayObject> _foreground;
    std::shared_ptr<DisplayObject> _badge;
    std::shared_ptr<DisplayObject> _quantity;
    std::shared_ptr<ZoneButton> _buyButton;
    float _cardWidth = 0;
    float _cardHeight = 0;
};

}  // namespace rez
