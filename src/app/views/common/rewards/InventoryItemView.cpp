/*
 * Shows an item in two stages. Building the tile makes the picture's holder, the badge, the count,
 * the button and the arrow, then setModel applies what depends on the quantity and requests the
 * picture. The picture's arrival is heard on the holder; it centres the picture, places the badge
 * by the picture's width and decides whether the badge shows. A part whose atlas, texture or font
 * is missing stays null, so the later steps check for it. A subclass can replace the create
 * methods and the arrival handler.
 */
#include "app/views/common/rewards/InventoryItemView.hpp"

#include <algorithm>

#include "app/views/common/UiFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/vo/store/InventoryItem.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

namespace {

// Places on the tile, as shares of the picture's box from the tile's origin.
constexpr double BADGE_X = -0.2, BADGE_Y = -0.25;
constexpr double COUNT_X = -0.15, COUNT_Y = -0.3;
constexpr double USE_Y = 0.85;
constexpr double ARROW_X = -0.25, ARROW_Y = 0.5;
// Once the picture is in, the badge stands this share of its width left of the middle.
constexpr double BADGE_SHIFT = 0.4;
constexpr int USE_WIDTH = 83;
constexpr float DISABLED_ALPHA = 0.6f;
constexpr float COUNT_SCALE = 0.7f;

}  // namespace

InventoryItemView::InventoryItemView(std::string viewToken, std::shared_ptr<const InventoryItem> item)
    : AbstractWidget(std::move(viewToken)),
      _remoteImages(this, "AsyncRemoteImagesManager"),
      _uploadedImages(this, "UploadedImagesManager"),
      _item(std::move(item)) {}

InventoryItemView::~InventoryItemView() = default;

void InventoryItemView::postConstruct() {
    AbstractWidget::postConstruct();
    const double sf = *_sf;
    _coinsStore = _assetManager->getTextureAtlas(AtlasEnum::COINS_STORE);
    const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    createIcon();
    // Half the box's height puts the middle of the box on the tile's origin. The horizontal
    // centring has to wait until the picture's real width is known.
    _icon->setPivotY(static_cast<float>(ICON_HEIGHT * sf / 2));
    createQuantityBackground();
    if (_quantityBackground) {
        // At scale 1 this is (-36, -15.5). The x holds only until placeBadge derives it from the
        // picture; the y stays.
        _quantityBackground->setPosition(static_cast<float>(BADGE_X * ICON_WIDTH * sf),
                                         static_cast<float>(BADGE_Y * ICON_HEIGHT * sf));
    }
    createQuantityText();
    if (_quantityText) {
        _quantityText->setPosition(static_cast<float>(COUNT_X * ICON_WIDTH * sf), static_cast<float>(COUNT_Y * ICON_HEIGHT * sf));
    }
    if (permanent) {
        _useButton = _uiFactory->createPurpleRoundedButton(*permanent, "Use", USE_WIDTH, sf);
        _useButton->setY(static_cast<float>(USE_Y * ICON_HEIGHT * sf));
        addChild(_useButton);
    }
    if (_coinsStore) {
        if (auto arrow = _coinsStore->texture("shop-arrow")) {
            _shopArrow = std::make_shared<Image>(std::move(arrow));
            _shopArrow->setPivot(_shopArrow->width() / 2, _shopArrow->height() / 2);
            _shopArrow->setPosition(static_cast<float>(ARROW_X * ICON_WIDTH * sf),
                                    static_cast<float>(ARROW_Y * ICON_HEIGHT * sf));
            addChild(_shopArrow);
        }
    }
    // Comes last because it sets the state of the button, the arrow and the badge made above. The
    // argument is a copy of the pointer, so replacing _item inside does not lose the item.
    setModel(_item);
}

void InventoryItemView::createIcon() {
    _icon = std::make_shared<Container>();
    // The holder is also what loadPicture hands to the image manager. The listener is added here,
    // before any picture is requested, so that an early arrival is not missed.
    _icon->listen(*this, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { remoteImageLoadedEventHandler(); });
    addChild(_icon);
}

void InventoryItemView::createQuantityBackground() {
    if (!_coinsStore) return;
    auto badge = _coinsStore->texture("shop-counter-background");
    if (!badge) return;
    _quantityBackground = std::make_shared<Image>(std::move(badge));
    _quantityBackground->setPivot(_quantityBackground->width() / 2, _quantityBackground->height() / 2);
    // Stays hidden until a picture arrives, so no badge hangs over an empty tile.
    _quantityBackground->setVisible(false);
    addChild(_quantityBackground);
}

void InventoryItemView::createQuantityText() {
    auto font = _assetManager->getBitmapFont(AtlasEnum::GAME_INFO_FONT);
    // The text field takes its size from the badge, so createQuantityBackground must run first;
    // without a badge there is no count either.
    if (!font || !_quantityBackground) return;
    const float size = font->size() * COUNT_SCALE;
    _quantityText = std::make_shared<BitmapFontTextField>(_quantityBackground->width(), _quantityBackground->height(), "",
                                                          std::move(font), size, 0xFFFFFF);
    _quantityText->setPivot(_quantityText->width() / 2, _quantityText->height() / 2);
    _quantityText->setVisible(false);
    addChild(_quantityText);
}

// A null item counts as a quantity of 0: the button is disabled and faded, the arrow is hidden and
// no picture is requested.
void InventoryItemView::setModel(std::shared_ptr<const InventoryItem> item) {
    _item = std::move(item);
    const int quantity = _item ? _item->quantity() : 0;
    if (_useButton) {
        _useButton->setEnabled(quantity > 0);
        _useButton->setAlpha(quantity == 0 ? DISABLED_ALPHA : 1.0f);
    }
    if (_shopArrow) _shopArrow->setVisible(quantity > 0);
    // The old count must not stand beside the new item; the arrival handler shows the badge again
    // if it is needed.
    if (_quantityBackground) _quantityBackground->setVisible(false);
    if (_quantityText) _quantityText->setVisible(false);
    // Before the tile is built and after preDestroy there is no holder, and the item is just
    // stored.
    if (!_icon) return;
    _icon->removeChildren(true);
    if (_item) loadPicture(_item->imageID(), ICON_WIDTH, ICON_HEIGHT);
}

void InventoryItemView::loadPicture(std::string_view imageId, double width, double height) {
    const auto url = _uploadedImages->getImageURLFor(imageId);
    if (!url) return;
    const double sf = *_sf;
    // The box is scaled, then cut to whole pixels: 180 by 62 at scale 1.5 asks for 270 by 93.
    _remoteImages->getImage(static_cast<int>(width * sf), static_cast<int>(height * sf), *url, true, *url,
                            IRemoteImageManager::DEFAULT_TRIES, true, _icon);
}

void InventoryItemView::remoteImageLoadedEventHandler() {
    _icon->setX(-_icon->width() / 2);
    const int quantity = _item ? _item->quantity() : 0;
    placeBadge(quantity);
    // A single item needs no count, so the badge starts at two.
    const bool counted = quantity > 1;
    if (_quantityBackground) _quantityBackground->setVisible(counted);
    if (_quantityText) _quantityText->setVisible(counted);
}

// A picture 160 pixels wide puts the badge at x = -64, and a count of 150 is written as 99. The
// text is written even when the badge will stay hidden; showing it is left to the caller.
void InventoryItemView::placeBadge(int count) {
    const float x = static_cast<float>(-BADGE_SHIFT * _icon->width());
    if (_quantityBackground) _quantityBackground->setX(x);
    if (_quantityText) {
        _quantityText->setText(std::to_string(std::min(MAX_DISPLAY_VALUE, count)));
        _quantityText->setX(x);
    }
}

void InventoryItemView::preDestroy() {
    // The tile's own references go before the base class is torn down. With them null, a later
    // setModel touches no display object.
    _icon.reset();
    _quantityBackground.reset();
    _quantityText.reset();
    _useButton.reset();
    _shopArrow.reset();
    AbstractWidget::preDestroy();
}

}  // namespace rez
