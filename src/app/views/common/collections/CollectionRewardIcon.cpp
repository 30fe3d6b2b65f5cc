/*
 * Shows a won item's large picture on a backing, with a caption and sparkles for the end-game
 * sequence, and plays its fade-in and its flight to a point on the screen. The fade-in acts on the
 * whole widget, while the flight moves just the picture and leaves the backing and caption in
 * place. The flight needs the picture made in postConstruct() and raises an event when it ends.
 */
#include "app/views/common/collections/CollectionRewardIcon.hpp"

#include "app/models/vo/CollectionItem.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/PresetEmitter.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

// The flight: a swell, the journey, a shrink to nothing.
constexpr double SWELL_TIME = 0.5;
constexpr double SWELL_SCALE = 0.6;
constexpr double TRAVEL_TIME = 1;
constexpr double VANISH_TIME = 0.5;
constexpr double VANISH_SCALE = 0.1;
constexpr double FADE_IN_TIME = 0.5;
// The caption, in design pixels: the first line's middle above the backing's foot, the second's middle
// above the first's foot (each caption picture carries a wide transparent margin).
constexpr double FIRST_LINE_RISE = 15;
constexpr double SECOND_LINE_RISE = 30;
constexpr float SPARKLES_AT = 0.1f;

}  // namespace

CollectionRewardIcon::CollectionRewardIcon(std::string viewToken, std::shared_ptr<const CollectionItem> item,
                                           bool isEndGameSequence)
    : AbstractWidget(std::move(viewToken)),
      _item(std::move(item)),
      _isEndGameSequence(isEndGameSequence),
      _log(Logging::getLogger<CollectionRewardIcon>()) {}

CollectionRewardIcon::~CollectionRewardIcon() = default;

void CollectionRewardIcon::postConstruct() {
    AbstractWidget::postConstruct();
    if (!_item) return;
    const std::string atlasName = _item->bigAtlas();
    const auto atlas = _assetManager->getTextureAtlas(atlasName);
    auto big = atlas ? atlas->find(_item->imageToken() + std::string(BIG)) : nullptr;
    const auto permanent = _assetManager->getTextureAtlas("permanent-assets");
    auto backing = permanent ? permanent->texture("collection_reward_bg") : nullptr;
    // Picture and backing are both required. If either is missing the widget stays empty and
    // `_picture` stays null, which makes the flight and the skip do nothing.
    if (!big || !backing) {
        _log->error("Wrong collection icon image token for icon id {}  imageToken {}   atlasName {}", _item->id(),
                    _item->imageToken(), atlasName);
        return;
    }
    _background = centredPicture(std::move(backing));
    addChild(_background);
    _picture = centredPicture(std::move(big));
    _picture->setScale(PICTURE_SCALE);
    addChild(_picture);
    if (_isEndGameSequence) addCaption();
}

void CollectionRewardIcon::addCaption() {
    const auto texts = _assetManager->getTextureAtlas("texts-extended-assets");
    if (!texts) return;
    auto first = texts->texture(FixedTexts::lowerCase(TextsFactory::COLLECT_ITEM_1));
    auto second = texts->texture(FixedTexts::lowerCase(TextsFactory::COLLECT_ITEM_2));
    if (!first || !second) return;
    const double sf = *_sf;
    auto top = centredPicture(std::move(first));
    top->setY(static_cast<float>(_background->height() / 2 - FIRST_LINE_RISE * sf));
    auto bottom = centredPicture(std::move(second));
    bottom->setY(static_cast<float>(top->y() + top->height() / 2 - SECOND_LINE_RISE * sf));
    addChild(top);
    addChild(bottom);

    // Sparkles rise from near the top of the caption.
    const auto endGame = _assetManager->getTextureAtlas(AtlasEnum::END_GAME_SEQUENCE);
    if (!endGame) return;
    // Covers both lines in this widget's coordinates, which the sparkles share as its child. A
    // block at y 50 and 120 high puts them at 50 + 12 = 62.
    const Rect block = top->boundsInParent().united(bottom->boundsInParent());
    _sparkles =
        makeRewardSparkles(*_assetManager, endGame->find("star"), *_juggler, *_random, static_cast<float>(sf), block.width);
    if (!_sparkles) return;
    _sparkles->setPosition(block.x + block.width / 2, block.y + SPARKLES_AT * block.height);
    addChild(_sparkles);
    _sparkles->start();
}

void CollectionRewardIcon::preDestroy() {
    if (_juggler) {
        // The flight keeps no handle, so it is found by its target, which has to happen before the
        // pointer is reset. The fade-in targets the widget itself and is removed by its handle.
        if (_picture) _juggler->removeByTarget(_picture.get());
        _juggler->remove(_fadeIn);
    }
    _picture.reset();
    _background.reset();
    _sparkles.reset();
    AbstractWidget::preDestroy();
}

void CollectionRewardIcon::moveIconToGlobalPoint(Point point) {
    if (!_picture || !_juggler) return;
    // The picture is this widget's child, so its x and y are local. The point is converted once,
    // at the start of the flight.
    const Point target = globalToLocal(point);
    _juggler->removeByTarget(_picture.get());
    _juggler->tween(*this, *_picture, SWELL_TIME, Easing::EASE_OUT)
        .to(props::SCALE, SWELL_SCALE)
        .then(TRAVEL_TIME, Easing::EASE_OUT)
        .to(props::X, target.x)
        .to(props::Y, target.y)
        .to(props::SCALE, PICTURE_SCALE)
        .then(VANISH_TIME)
        .to(props::SCALE, VANISH_SCALE)
        .to(props::ALPHA, 0)
        .onComplete(*this, [this] { dispatchEvent(ICON_ANIMATION_FINISHED, true); });
}

// Hides the picture at once and dispatches no finish event itself; the backing and caption stay.
void CollectionRewardIcon::skipAnimation() {
    if (!_picture) return;
    if (_juggler) _juggler->removeByTarget(_picture.get());
    _picture->setAlpha(0);
}

void CollectionRewardIcon::showWithAnimation() {
    // Only the first call fades in. The flag is set after the clock check, so a call made without
    // a clock doesn't use it up.
    if (_shown || !_juggler) return;
    _shown = true;
    _fadeIn = _juggler->tween(*this, FADE_IN_TIME).to(props::ALPHA, 1);
}

}  // namespace rez
