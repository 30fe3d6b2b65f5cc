/*
 * Completes the tile by one of two paths. XP is finished while the tile is built, as text without
 * a picture; other classes request a picture, and its arrival centres the holder and adds either
 * the coin amount or the count badge. Both paths end by adding the particles around the holder's
 * middle. The holder, the badge and the loading come from the base class, but the base gets a null
 * item and the count is taken from _amount instead.
 */
#include "app/views/common/rewards/RewardForCollectionItem.hpp"

#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/rewards/CoinsRewardQuantityText.hpp"
#include "app/views/common/rewards/XpRewardQuantityText.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/AwardTypesEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"

namespace rez {

namespace {

constexpr int BUBBLES = 12;

}  // namespace

RewardForCollectionItem::RewardForCollectionItem(std::string viewToken, std::string pictureName, std::string classId, int amount)
    : InventoryItemView(std::move(viewToken), nullptr),
      _pictureName(std::move(pictureName)),
      _classId(std::move(classId)),
      _amount(amount) {}

RewardForCollectionItem::~RewardForCollectionItem() = default;

void RewardForCollectionItem::postConstruct() {
    // The tile is built afresh: no Use button and no shop arrow.
    AbstractWidget::postConstruct();
    _coinsStore = _assetManager->getTextureAtlas(AtlasEnum::COINS_STORE);
    // The order matters: the badge's texture comes from the atlas fetched above, and the count's
    // field takes its size from the badge.
    createIcon();
    createQuantityBackground();
    createQuantityText();
    if (_classId == AwardTypesEnum::AWARD_TYPE_XP) {
        _amountText = UpdatableTextField::make<XpRewardQuantityText>(viewToken(), _assetManager.get(),
                                                                     std::to_string(_amount) + " XP", *_sf);
        _amountText->setPivot(_amountText->width() / 2, _amountText->height() / 2);
        _amountText->setY(_icon->y());
        addChild(_amountText);
        // XP has no picture to wait for, so the effects are added at once.
        addBubblesAndSparkles();
        return;
    }
    // These are this class's own 200 by 200 constants, which hide the base class's 180 by 62.
    loadPicture(_pictureName, ICON_WIDTH, ICON_HEIGHT);
}

void RewardForCollectionItem::createIcon() {
    _icon = std::make_shared<Container>();
    _icon->listen(*this, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { remoteImageLoadedEventHandler(); });
    addChild(_icon);
}

void RewardForCollectionItem::remoteImageLoadedEventHandler() {
    const float width = _icon->width(), height = _icon->height();
    // Both axes are centred by moving the corner, as no pivot is set on the holder here: a picture
    // of 200 by 160 puts it at (-100, -80).
    _icon->setPosition(-width / 2, -height / 2);
    // Made at the first arrival only, as an invisible rectangle over the picture, directly above
    // the holder in the drawing order.
    if (!_touchArea) {
        _touchArea = std::make_shared<Quad>(width, height, 0x000000);
        _touchArea->setAlpha(0);
        _touchArea->setPosition(_icon->x(), _icon->y());
        addChildAt(_touchArea, childIndex(_icon.get()).value_or(0) + 1);
    }
    // This also runs for coins, but there the badge and its count keep the hidden state they were
    // created with.
    placeBadge(_amount);
    if (_classId == AwardTypesEnum::AWARD_TYPE_COINS) {
        // A further arrival reuses the text and only places it again.
        if (!_amountText) {
            _amountText = UpdatableTextField::make<CoinsRewardQuantityText>(viewToken(), _assetManager.get(),
                                                                            std::to_string(_amount), *_sf);
            addChild(_amountText);
        }
        // The amount stands on the picture's foot, over its lower part.
        _amountText->setPivot(_amountText->width() / 2, _amountText->height());
        // The text's pivot is its bottom middle and the picture is centred on the origin, so for a
        // picture 160 pixels high the text ends at y = 80, the picture's lower edge.
        _amountText->setPosition(0, height / 2);
    } else {
        const bool counted = _amount > 1;
        if (_quantityBackground) _quantityBackground->setVisible(counted);
        if (_quantityText) _quantityText->setVisible(counted);
    }
    addBubblesAndSparkles();
}

void RewardForCollectionItem::addBubblesAndSparkles() {
    const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // The check on the bubbles keeps a repeated picture arrival from adding a second set.
    if (!permanent || _bubbles) return;
    const auto sf = static_cast<float>(*_sf);
    const float width = _icon->width(), height = _icon->height();
    const Point centre{_icon->x() + width / 2, _icon->y() + height / 2};
    _bubbles = makePresetEmitter(*_assetManager, "notification-bubbles", permanent->find("halo"), *_juggler, *_random);
    if (_bubbles) {
        ParticleConfig& config = _bubbles->config();
        config.maxParticles = BUBBLES;
        // The preset's mean speed is cut to three quarters and scaled, its variance just scaled:
        // 100 with variance 20 becomes 150 with variance 40 at scale 2.
        config.speed = {config.speed.value * 0.75f * sf, config.speed.variance * sf};
        // Bubbles start from a wide, nearly flat strip: for a picture of 200 by 200, up to 80
        // pixels to either side and 4 up or down.
        config.sourcePositionVariance = {0.4f * width, 0.02f * height};
        config.startSize = {90 * sf, 15 * sf};
        config.finishSize = {80 * sf, 30 * sf};
        config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
        config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
        // From white to a pale yellow, some of them paler still.
        config.startColor = {{1, 1, 1, 1}, {0, 0, 0, 0}};
        // Blue ends around 0.53, give or take 0.27, while red and green stay full, which keeps
        // each colour between yellow and white.
        config.finishColor = {{1, 1, 0x88 / 255.0f, 1}, {0, 0, 0x44 / 255.0f, 0}};
        _bubbles->setPosition(centre.x, centre.y);
        // Index 0 puts the bubbles behind the picture and the text, whereas the sparkles below are
        // appended on top.
        addChildAt(_bubbles, 0);
        _bubbles->start();
    }
    _sparkles = makeRewardSparkles(*_assetManager, permanent->find("star"), *_juggler, *_random, sf, width);
    if (_sparkles) {
        _sparkles->setPosition(centre.x, centre.y);
        addChild(_sparkles);
        _sparkles->start();
    }
}

void RewardForCollectionItem::preDestroy() {
    _bubbles.reset();
    _sparkles.reset();
    _amountText.reset();
    _touchArea.reset();
    InventoryItemView::preDestroy();
}

}  // namespace rez
