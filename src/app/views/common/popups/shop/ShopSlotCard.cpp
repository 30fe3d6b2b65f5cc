/*
 * Builds one coin pack's card from a product handed over beforehand: the background, then the
 * picture's holder, the glow, the coins, the badge and the buy button, each drawn over the ones
 * before. The background's size is kept in `_cardWidth` and `_cardHeight`, and every later part is
 * placed by it, so it has to come first. The picture itself arrives by an event on its holder,
 * which stays hidden until then.
 */
#include "app/views/common/popups/shop/ShopSlotCard.hpp"

#include <string>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/popups/items/CoinsQuantityText.hpp"
#include "app/views/common/popups/items/ShopPriceText.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/GuiUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view BEST_DEAL = "shop-best-deal-icon-big";
constexpr std::string_view BUY_UP = "shop-buy-button";
constexpr std::string_view BUY_OVER = "shop-buy-button-over";
constexpr std::string_view BUY_LABEL = "buy-button-text";
/// The badge leans out over the card's top-right corner by this many design pixels.
constexpr double BADGE_OVERHANG = 10;

// `x` and `y` give the picture's middle. With touches off, a label laid over the buy button does
// not catch the tap meant for the button.
std::shared_ptr<Image> placedAt(std::shared_ptr<Texture> texture, float x, float y) {
    auto image = centredPicture(std::move(texture));
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

}  // namespace

// Nothing is built here. The look is copied, but its names are views, so the characters behind
// them must outlive the card; the `LOOK` constants use literals.
ShopSlotCard::ShopSlotCard(std::string viewToken, const Look& look)
    : AbstractWidget(std::move(viewToken)),
      _look(look),
      _uploadedImages(this, "UploadedImagesManager"),
      _remoteImages(this, "AsyncRemoteImagesManager") {}

ShopSlotCard::~ShopSlotCard() = default;

// A null first entry leaves the card without a product, even when later entries hold one.
void ShopSlotCard::setData(Products products) {
    _data.clear();
    if (!products.empty() && products.front()) _data.push_back(std::move(products.front()));
}

void ShopSlotCard::postConstruct() {
    AbstractWidget::postConstruct();
    const auto store = _assetManager->getTextureAtlas(AtlasEnum::COINS_STORE);
    const auto texts = _assetManager->getTextureAtlas(AtlasEnum::TEXTS_ASSETS);
    const auto item = product();
    // Without both atlases and a product the card stays empty and its part pointers stay null.
    if (!store || !texts || !item) return;
    const double sf = *_sf;

    auto background = std::make_shared<Image>(store->texture(_look.background));
    background->setTouchable(false);
    addChild(background);
    _cardWidth = background->width();
    _cardHeight = background->height();

    addPicture();
    if (!_look.foreground.empty()) {
        // The same middle as in `onPictureLoaded`, so glow and picture stay together. On a card of
        // 400 by 500 pixels at scale 2, a `pictureLeft` of 30 gives x = 200 - 60 = 140 and y = 500
        // * 0.45 = 225.
        _foreground = placedAt(store->texture(_look.foreground), static_cast<float>(_cardWidth / 2 - _look.pictureLeft * sf),
                               static_cast<float>(_cardHeight * (0.5 - PICTURE_RAISE)));
        addChild(_foreground);
    }

    const std::string amount = _look.commas ? GuiUtil::commaNum(item->quantity()) : std::to_string(item->quantity());
    auto quantity = UpdatableTextField::make<CoinsQuantityText>(viewToken(), _assetManager.get(), amount, _look.quantitySize, sf);
    // With the pivot in the middle, a long amount grows evenly to both sides of the card's middle.
    quantity->setPivot(quantity->width() / 2, quantity->height() / 2);
    quantity->setPosition(_cardWidth / 2, static_cast<float>(_cardHeight * _look.quantityRow));
    quantity->setTouchable(false);
    addChild(quantity);
    _quantity = quantity;

    if (_look.bestDealBadge && item->isBest()) {
        const auto texture = store->texture(BEST_DEAL);
        const auto overhang = static_cast<float>(BADGE_OVERHANG * sf);
        // A badge of 80 by 80 on a card 300 wide at scale 1 has its middle at (270, 30), so it
        // reaches 10 pixels past the right and the top edge.
        _badge = placedAt(texture, _cardWidth - texture->width() / 2 + overhang, texture->height() / 2 - overhang);
        addChild(_badge);
    }
    addBuyButton(*store, *texts);
}

// The holder joins the card at once, empty, which fixes its place between background and glow
// however late the picture comes.
void ShopSlotCard::addPicture() {
    _picture = std::make_shared<Container>();
    _picture->setTouchable(false);
    _picture->setVisible(false);
    addChild(_picture);
    const auto item = product();
    const std::optional<std::string> url = _uploadedImages->getImageURLFor(item->imageID());
    // With no uploaded picture for the product the holder stays hidden and the rest of the card is
    // built as usual.
    if (!url) return;
    // Listening starts before the request, so an event sent while `getImage` still runs is heard
    // too.
    _picture->listen(*this, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { onPictureLoaded(); });
    const double sf = *_sf;
    _remoteImages->getImage(truncateToInt(_look.pictureWidth * sf), truncateToInt(_look.pictureHeight * sf), *url, true, *url,
                            PICTURE_TRIES, true, _picture);
}

// The holder has its final size only once it is filled, so it is centred here and not in
// `addPicture`. The listener goes at the first event, so this runs once.
void ShopSlotCard::onPictureLoaded() {
    if (!_picture) return;
    _picture->unlistenAll(*this);
    const double sf = *_sf;
    const float middleX = static_cast<float>(_cardWidth / 2 - _look.pictureLeft * sf);
    const float middleY = static_cast<float>(_cardHeight * (0.5 - PICTURE_RAISE));
    _picture->setPosition(middleX - _picture->width() / 2, middleY - _picture->height() / 2);
    _picture->setVisible(true);
}

void ShopSlotCard::addBuyButton(const TextureAtlas& store, const TextureAtlas& texts) {
    const double sf = *_sf;
    const auto up = store.texture(BUY_UP);
    const auto over = store.texture(BUY_OVER);
    _buyButton = std::make_shared<ZoneButton>(up, up, std::nullopt, BUY_ZONE_SCALE);
    _buyButton->setOverState(over);
    _buyButton->setDownState(over);
    const Point raised{0, -static_cast<float>(BUY_PRESSED_RISE * sf)};
    _buyButton->setOverCoords(raised);
    _buyButton->setDownCoords(raised);
    // Measured before the label and the price go in, so their shares refer to the bare button: at
    // a width of 200 they stand at 54 and 140.
    const float width = _buyButton->width();
    const float middle = _buyButton->height() / 2;
    _buyButton->addElement(placedAt(texts.texture(BUY_LABEL), static_cast<float>(width * BUY_LABEL_AT), middle));
    auto price = UpdatableTextField::make<ShopPriceText>(viewToken(), _assetManager.get(), product()->price(), sf);
    price->setPivot(price->width() / 2, price->height() / 2);
    price->setPosition(static_cast<float>(width * PRICE_AT), middle);
    price->setTouchable(false);
    _buyButton->addElement(price);
    _buyButton->setPivot(width / 2, middle);
    _buyButton->setPosition(_cardWidth / 2, static_cast<float>(_cardHeight * _look.buttonRow));
    addChild(_buyButton);
}

void ShopSlotCard::preDestroy() {
    // The listener holds a bare `this`, and the holder was also handed to the image manager, so a
    // late picture must find no listener left.
    if (_picture) _picture->unlistenAll(*this);
    AbstractWidget::preDestroy();
    _picture.reset();
    _foreground.reset();
    _badge.reset();
    _quantity.reset();
    _buyButton.reset();
}

}  // namespace rez
