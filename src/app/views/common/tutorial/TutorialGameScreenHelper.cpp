/*
 * Listens for tutorial events at the game table and, for the steps that need it, dims the table
 * and moves the parts a step speaks of into a layer above it. Such a handler calls makeDimLayer,
 * fills _dimmContainer with dims and adds the lifted parts; a matching restore method returns them
 * and ends in fadeOut. _firstGameLifted, _streakLifted and _glowSprite record what is lifted, so a
 * restore with nothing to put back moves nothing. Call start to begin listening and destroy before
 * the table goes.
 */
#include "app/views/common/tutorial/TutorialGameScreenHelper.hpp"

#include <cmath>

#include "app/controllers/IMatchTutorial.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/tutorial/TutorialDimPictures.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Texture.hpp"
#include "engine/render/GpuTexture.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/EventData.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/ui/MaskedSprite.hpp"
#include "platform/utils/common/DynamicAsset.hpp"

namespace rez {

namespace {

using Steps = TutorialsEnum;

constexpr Rgb BLACK = 0x000000;
/// The first game's gold card 1 lies under one card; the second game's gold card 2 under two. Their places in the
/// card box, in design pixels.
constexpr TutorialDimPictures::Cover FIRST_GAME_COVERS[] = {{40, 40}};
constexpr TutorialDimPictures::Cover SECOND_GAME_COVERS[] = {{31, 75}, {67, 61}};

std::shared_ptr<Quad> dimQuad(float x, float y, float width, float height) {
    auto quad = std::make_shared<Quad>(width, height, BLACK);
    quad->setPosition(x, y);
    // The container that holds these quads fades up to the same constant, so changing it changes
    // both.
    quad->setAlpha(TutorialGameScreenHelper::DIM_LAYER_ALPHA);
    quad->setTouchable(false);
    return quad;
}

/// A texture of pixels drawn here, kept under the table's token so that it goes with the table's assets.
std::shared_ptr<Texture> runTimeTexture(IAssetsManager& assets, const std::string& viewToken, Bitmap pixels,
                                        std::string_view key) {
    auto bitmap = std::make_shared<Bitmap>(std::move(pixels));
    auto texture = Texture::fromGpu(GpuTexture::fromBitmap(bitmap));
    assets.storeDynamicAsset(viewToken, std::make_shared<DynamicAsset>(bitmap, texture, std::string(key)));
    return texture;
}

// Moves both axes by the same amount, so a second call with the negative amount undoes the first.
void shift(DisplayObject& object, float by) { object.setPosition(object.x() + by, object.y() + by); }

}  // namespace

// The box size is read from _table, not from the argument, which has been moved from by then;
// _table must therefore be declared before _cardWidth and _cardHeight. BOX_WIDTH and BOX_HEIGHT
// are design pixels, cut to whole screen pixels here.
TutorialGameScreenHelper::TutorialGameScreenHelper(Table table, std::shared_ptr<Container> dimLayer,
                                                   std::shared_ptr<const CardViews> cards, std::shared_ptr<Container> motions,
                                                   std::shared_ptr<Container> gameHolder)
    : _table(std::move(table)),
      _dimLayer(std::move(dimLayer)),
      _cards(std::move(cards)),
      _motions(std::move(motions)),
      _gameHolder(std::move(gameHolder)),
      _cardWidth(truncateToInt(BOX_WIDTH * _table.sf)),
      _cardHeight(truncateToInt(BOX_HEIGHT * _table.sf)) {}

TutorialGameScreenHelper::~TutorialGameScreenHelper() = default;

void TutorialGameScreenHelper::start() {
    EventDispatcher& events = _table.events;
    const TutorialsEnum* current = currentStep();
    // The first game's events are heard only if a step of tutorial 1 is current when start runs.
    // They have a listener object of their own, from which each handler takes its event off by
    // name.
    if (current != nullptr && current->tutorialNumber() == 1) {
        events.listen(_firstGameEvents, TutorialEvent::ON_RELEASED_FIRST_GC, [this] { onReleasedFirstGoldCard(); });
        events.listen(_firstGameEvents, TutorialEvent::ON_ONE_MORE_GC_TO_GO, [this] { onOneMoreGoldCardToGo(); });
    }
    events.listen(this, TutorialEvent::ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC,
                  &TutorialGameScreenHelper::onOpponentCollectedGoldCard);
    events.listen(this, TutorialEvent::ON_FAKE_MATCHING_PLAYER_COLLECT_SECOND_GOLD_CARD,
                  &TutorialGameScreenHelper::onPlayerCollectedSecondGoldCard);
    events.listen(this, TutorialEvent::ON_FAKE_MATCHING_START_STREAK_TUTORIAL, &TutorialGameScreenHelper::onStartStreak);
    events.listen(this, TutorialEvent::CONDITIONAL_TUTORIAL_COMPLETED, &TutorialGameScreenHelper::onConditionalCompleted);
    // A step put away with Back never completes: whatever it dimmed or lifted goes back when the game ends, so that
    // the result scenes and the next game find the table whole.
    events.listen(*this, AppEvent::USER_WINS, [this](const MatchEndData&) { restoreAll(); });
    events.listen(*this, AppEvent::USER_LOST, [this](const MatchEndData&) { restoreAll(); });
}

// Safe to run whichever step is open: each restore checks its own record of what was lifted. False
// lets the dim fade instead of vanishing.
void TutorialGameScreenHelper::restoreAll() {
    restoreFirstGame(false);
    restoreGlows(false);
    restoreStreakMeter(false);
}

void TutorialGameScreenHelper::destroy() {
    // The table goes: whatever a step still waits for, nothing may stay dimmed or lifted over the next screen.
    restoreFirstGame(true);
    restoreGlows(true);
    restoreStreakMeter(true);
    // A fade already running has cleared its lifted mark, so the restores above pass it by; this
    // call takes its layer down at once.
    fadeOut(true);
    _table.events.unlistenAll(*this);
    _table.events.unlistenAll(_firstGameEvents);
    // Listeners and clock calls registered on these four owners capture this, so their
    // registrations end before the helper goes.
    endRegistrations();
    _firstGameEvents.endRegistrations();
    _glowWait.endRegistrations();
    _streakWait.endRegistrations();
}

// With no current step, or the empty one, the awaited point counts as passed, so a tutorial that
// has ended still gets its table restored. Otherwise the sorting ids decide: if the awaited step
// has id 12, a current id of 11 is too early, while 12 and 13 pass.
bool TutorialGameScreenHelper::isAtOrPast(const TutorialsEnum* current, const TutorialsEnum& awaited) {
    if (current == nullptr || current == &Steps::EMPTY_STEP) return true;
    return current->toSortingId() >= awaited.toSortingId();
}

const TutorialsEnum* TutorialGameScreenHelper::currentStep() const {
    return _table.tutorials != nullptr ? _table.tutorials->currentTutorialKey() : nullptr;
}

// The first game: a gold card freed, and one gold card to go.

void TutorialGameScreenHelper::onReleasedFirstGoldCard() {
    // Taken off at the first delivery, so this dim opens once per listening.
    _table.events.unlistenName(_firstGameEvents, TutorialEvent::ON_RELEASED_FIRST_GC.name);
    Container& layer = makeDimLayer();
    addFullScreenDim(*_dimmContainer);
    liftUserShelf(layer);
    // Added after the dim and the shelf, so the motions draw above both. restoreFirstGame gives
    // them back to the game holder.
    layer.addChild(_motions);
    // The layer lies over the table and would otherwise stand in the way of touches meant for it.
    layer.setTouchable(false);
    _firstGameLifted = true;
    // Kept for onConditionalCompleted, which takes a filled _destroyDimLayer as the sign that a
    // first-game dim is open.
    _destroyDimLayer = [this] { restoreFirstGame(false); };
}

void TutorialGameScreenHelper::onOneMoreGoldCardToGo() {
    _table.events.unlistenName(_firstGameEvents, TutorialEvent::ON_ONE_MORE_GC_TO_GO.name);
    Container& layer = makeDimLayer();
    // Leaves the gold card's box clear, where the step before dims the full screen.
    addCardDim(*_dimmContainer, FIRST_GAME_GOLD_CARD);
    liftUserShelf(layer);
    layer.addChild(_motions);
    layer.setTouchable(false);
    _firstGameLifted = true;
    _destroyDimLayer = [this] { restoreFirstGame(false); };
}

void TutorialGameScreenHelper::onConditionalCompleted(const PopupResult& result) {
    if (!_destroyDimLayer || result.popup == nullptr) return;
    const ClassDescriptor& view = *result.popup;
    // Other conditional steps may complete while the dim is up; only the two views that go with
    // these dims close it.
    if (!view.isA(TutorialViewClass::REALEASED_FIRST_GOLD_CARD_TUTORIAL) &&
        !view.isA(TutorialViewClass::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL)) {
        return;
    }
    // Moved out and cleared before the call, because restoreFirstGame also sets _destroyDimLayer
    // to null and would otherwise destroy the function while it runs.
    const std::function<void()> restore = std::move(_destroyDimLayer);
    _destroyDimLayer = nullptr;
    restore();
    if (_table.userProfile) _table.userProfile->reactivateCards();
}

void TutorialGameScreenHelper::restoreFirstGame(bool now) {
    if (!_firstGameLifted) return;
    // Cleared first, so a second call, such as destroy after a won game, returns at once.
    _firstGameLifted = false;
    _destroyDimLayer = nullptr;
    _gameHolder->addChild(_motions);
    putUserShelfBack();
    fadeOut(now);
}

// The second game: the simulated opponent's first gold card, and the streak.

void TutorialGameScreenHelper::onOpponentCollectedGoldCard() {
    Container& layer = makeDimLayer();
    addCardDim(*_dimmContainer, SECOND_GAME_GOLD_CARD);
    // Goes in between the dim and the shelf, so the glows draw above the one and below the other.
    addGlowSprite(layer);
    liftOpponentShelf(layer);
    layer.addChild(_motions);
    layer.setTouchable(false);
    // Drops the listener of an earlier opening, so a repeated event does not leave two.
    _table.events.unlistenAll(_glowWait);
    _table.events.listen(_glowWait, TutorialEvent::USUAL_TUTORIAL_COMPLETED, [this] {
        // The controller moves to its next step while this event is raised; look once it has.
        _table.clock.delayCall(_glowWait, 0, [this] { checkGlowRestore(); });
    });
}

// This dim may outlast several messages. Each completed one leads to a check, and the dim stays
// until the controller has reached the streak meter step, gone past it or run out of steps.
void TutorialGameScreenHelper::checkGlowRestore() {
    if (isAtOrPast(currentStep(), Steps::FTUE2_USE_THE_STREAKMETER)) restoreGlows(false);
}

void TutorialGameScreenHelper::restoreGlows(bool now) {
    if (!_glowSprite) return;
    _table.events.unlistenAll(_glowWait);
    // Ends the repeating mask refresh as well, which is registered on the same owner.
    _glowWait.endRegistrations();
    // The card may no longer be in the map, or may not be a GoldCard; the lights are then just
    // taken off the sprite and released.
    const auto found = _cards->find(SECOND_GAME_GOLD_CARD);
    const auto gold = found != _cards->end() ? std::dynamic_pointer_cast<GoldCard>(found->second) : nullptr;
    // Back under the card, each to the bottom: the purple light ends lowest, then the red light, then the outline.
    for (std::shared_ptr<Image>* light : {&_outlineRed, &_glowRed, &_glowPurple}) {
        if (!*light) continue;
        // Takes back exactly what addGlowSprite added, so the light stands where it stood on the
        // card.
        shift(**light, -_glowShift);
        if (gold) {
            gold->addChildAt(*light, 0);
        } else {
            (*light)->removeFromParent();
        }
        light->reset();
    }
    _glowSprite->removeFromParent();
    _glowSprite.reset();
    _gameHolder->addChild(_motions);
    putOpponentShelfBack();
    if (_table.opponentProfile) {
        _table.opponentProfile->activateCardByVector({SECOND_GAME_GOLD_CARD}, {SECOND_GAME_GOLD_CARD}, true);
    }
    fadeOut(now);
}

void TutorialGameScreenHelper::onPlayerCollectedSecondGoldCard() {
    if (_table.opponentProfile) {
        _table.opponentProfile->activateCardByVector({SECOND_GAME_GOLD_CARD, FIRST_GAME_GOLD_CARD}, {}, true);
    }
}

// Raises the streak meter over a full dim. Unlike the other dimmed steps it leaves the layer
// itself touchable, while the dims inside stay untouchable.
void TutorialGameScreenHelper::onStartStreak() {
    Container& layer = makeDimLayer();
    addFullScreenDim(*_dimmContainer);
    if (_table.streakMeter) {
        layer.addChild(_table.streakMeter);
        _streakLifted = true;
    }
    // As with the glows, a completed message leads to a check one clock call later, when the
    // controller has moved on.
    _table.events.unlistenAll(_streakWait);
    _table.events.listen(_streakWait, TutorialEvent::USUAL_TUTORIAL_COMPLETED,
                         [this] { _table.clock.delayCall(_streakWait, 0, [this] { checkStreakRestore(); }); });
}

void TutorialGameScreenHelper::checkStreakRestore() {
    if (isAtOrPast(currentStep(), Steps::FTUE2_PLAY_JOKER_AS_ANY_CARD)) restoreStreakMeter(false);
}

void TutorialGameScreenHelper::restoreStreakMeter(bool now) {
    // The waiting ends even when no meter was lifted, so this comes before the check of the mark.
    _table.events.unlistenAll(_streakWait);
    _streakWait.endRegistrations();
    if (!_streakLifted) return;
    _streakLifted = false;
    if (_table.streakMeter) _gameHolder->addChild(_table.streakMeter);
    fadeOut(now);
}

// Dims.

Container& TutorialGameScreenHelper::makeDimLayer() {
    if (_dimLayer) {
        // Its lifted parts go with it until the new layer takes them.
        _table.views.removeView(*_dimLayer);
        _dimLayer.reset();
    }
    _dimLayer = std::make_shared<Container>();
    _dimmContainer = std::make_shared<Container>();
    _dimmContainer->setTouchable(false);
    // The dim is the layer's first child, so whatever the handlers add later draws above it.
    _dimLayer->addChild(_dimmContainer);
    // Above the table and the top bar, below the popups and the step's message.
    _table.views.addView(_dimLayer);
    // A tween still running belongs to the previous layer, which has just been taken down.
    _table.clock.remove(_dimLayerTween);
    _dimmContainer->setAlpha(0);
    _dimLayerTween = _table.clock.tween(*this, *_dimmContainer, FADE_SECONDS, Easing::EASE_IN).to(props::ALPHA, DIM_LAYER_ALPHA);
    return *_dimLayer;
}

void TutorialGameScreenHelper::addFullScreenDim(Container& container) const {
    container.addChild(dimQuad(0, 0, _table.w, _table.h));
}

// Gives the top left corner of a card's box in screen pixels, or false, with both outputs
// untouched, when the card is missing or null. On a screen 1000 wide, a card at x -100 with a box
// 135 wide gives -100 + 500 - 67.5 = 332.5, cut to 332. Whole pixels let the dim panels and the
// card's picture meet edge to edge.
bool TutorialGameScreenHelper::cardBox(int cardId, float& left, float& top) const {
    const auto found = _cards->find(cardId);
    if (found == _cards->end() || !found->second) return false;
    // Card views stand on their middles in a layer at the screen's centre.
    left = static_cast<float>(truncateToInt(found->second->x() + _table.w / 2 - _cardWidth / 2.0));
    top = static_cast<float>(truncateToInt(found->second->y() + _table.h / 2 - _cardHeight / 2.0));
    return true;
}

void TutorialGameScreenHelper::addCardDim(Container& container, int cardId) {
    float left = 0;
    float top = 0;
    // Without the card there is no place to leave clear, so the whole table is dimmed.
    if (!cardBox(cardId, left, top)) {
        addFullScreenDim(container);
        return;
    }
    const float w = _table.w;
    const float h = _table.h;
    const auto cw = static_cast<float>(_cardWidth);
    const auto ch = static_cast<float>(_cardHeight);
    // Four panels surround the box without overlapping, since translucent panels would show darker
    // where they cross. On a 1000 x 700 screen with a 100 x 130 box at (300, 200) they are 1000 x
    // 200 above, 300 x 500 to the left, 600 x 500 to the right and 100 x 370 below.
    container.addChild(dimQuad(0, 0, w, top));
    container.addChild(dimQuad(0, top, left, h - top));
    container.addChild(dimQuad(left + cw, top, w - left - cw, h - top));
    container.addChild(dimQuad(left, top + ch, cw, h - top - ch));

    const float sf = _table.sf;
    std::vector<TutorialDimPictures::Cover> covers;
    // The places belong to a particular card, and any id but the first game's gets the second
    // game's pair. At a scale of 2, {31, 75} becomes {62, 150}.
    if (cardId == FIRST_GAME_GOLD_CARD) {
        for (const auto& cover : FIRST_GAME_COVERS) covers.push_back({cover.x * sf, cover.y * sf});
    } else {
        for (const auto& cover : SECOND_GAME_COVERS) covers.push_back({cover.x * sf, cover.y * sf});
    }
    const Bitmap pixels =
        TutorialDimPictures::cardBoxDim(_cardWidth, _cardHeight, static_cast<float>(BOX_CORNER * sf), covers,
                                        static_cast<float>(COVER_SIDE * sf), static_cast<float>(COVER_CORNER * sf));
    auto image = std::make_shared<Image>(runTimeTexture(_table.assets, _table.viewToken, pixels, CARD_DIM_KEY));
    image->setPosition(left, top);
    // The same alpha as the panels, so the dark corners of the box blend into them.
    image->setAlpha(DIM_LAYER_ALPHA);
    image->setTouchable(false);
    container.addChild(image);
}

void TutorialGameScreenHelper::addGlowSprite(Container& layer) {
    const auto found = _cards->find(SECOND_GAME_GOLD_CARD);
    const auto gold = found != _cards->end() ? std::dynamic_pointer_cast<GoldCard>(found->second) : nullptr;
    float left = 0;
    float top = 0;
    if (!gold || !cardBox(SECOND_GAME_GOLD_CARD, left, top)) return;
    const float sf = _table.sf;
    // The margin, in whole pixels, by which the sprite reaches beyond the card's box on each side.
    const int s = truncateToInt(GLOW_SHIFT * sf);
    _glowSprite = std::make_shared<MaskedSprite>();
    _glowSprite->setPosition(left - static_cast<float>(s), top - static_cast<float>(s));
    _glowSprite->setTouchable(false);
    layer.addChild(_glowSprite);

    // The sprite's origin lies s up and left of the box, so the lights move by s plus one design
    // pixel: with s at 20 and a scale of 1.5, 21.5 is cut to 21. It is kept in a member because
    // restoreGlows must subtract the same value.
    _glowShift = static_cast<float>(truncateToInt(s + sf));
    _outlineRed = gold->outlineRed();
    _glowRed = gold->glowRed();
    _glowPurple = gold->glowPurple();
    for (std::shared_ptr<Image>* light : {&_outlineRed, &_glowRed, &_glowPurple}) {
        // A card may lack one of the lights; the others are still moved.
        if (!*light) continue;
        shift(**light, _glowShift);
        _glowSprite->addChild(*light);
    }

    // The glows show above and left of the card and on the card itself, not over the cards on its lower right.
    const Rect card{static_cast<float>(s), static_cast<float>(s), static_cast<float>(truncateToInt(_cardWidth - sf)),
                    static_cast<float>(truncateToInt(_cardHeight - sf))};
    // The margin counts on both sides: a box 100 wide with s at 20 needs a mask 140 wide, and the
    // card's rectangle starts at (20, 20) in it.
    const Bitmap pixels = TutorialDimPictures::glowMask(_cardWidth + 2 * s, _cardHeight + 2 * s,
                                                        truncateToInt(GLOW_TOP_BAND * sf), truncateToInt(GLOW_LEFT_BAND * sf),
                                                        card, static_cast<float>(truncateToInt(GLOW_CORNER * sf)));
    _glowSprite->setMask(std::make_shared<Image>(runTimeTexture(_table.assets, _table.viewToken, pixels, GLOW_MASK_KEY)));
    _glowSprite->refreshRenderTextures();
    // Registered on _glowWait so that restoreGlows stops it; the check inside covers a sprite
    // already released.
    _table.clock.repeatCall(_glowWait, GLOW_REFRESH_SECONDS, GLOW_REFRESHES, [this] {
        if (_glowSprite) _glowSprite->refreshRenderTextures();
    });
}

void TutorialGameScreenHelper::liftUserShelf(Container& layer) {
    const std::shared_ptr<UserProfileWidget>& shelf = _table.userProfile;
    if (!shelf) return;
    layer.addChild(shelf);
    // Built again up there: it shows its slots lowered and must be told again what it showed.
    shelf->reactivateCards();
    shelf->setAvatar(_table.match.userAvatar());
}

// Only the avatar is set again here. The gold card is marked on this shelf in restoreGlows, after
// the shelf is back in place.
void TutorialGameScreenHelper::liftOpponentShelf(Container& layer) {
    const std::shared_ptr<UserProfileWidget>& shelf = _table.opponentProfile;
    if (!shelf) return;
    layer.addChild(shelf);
    shelf->setAvatar(_table.match.opponentAvatar());
}

void TutorialGameScreenHelper::putUserShelfBack() {
    const std::shared_ptr<UserProfileWidget>& shelf = _table.userProfile;
    if (!shelf) return;
    putBelowGameHolder(shelf);
    shelf->reactivateCards();
    shelf->setAvatar(_table.match.userAvatar());
}

void TutorialGameScreenHelper::putOpponentShelfBack() {
    const std::shared_ptr<UserProfileWidget>& shelf = _table.opponentProfile;
    if (!shelf) return;
    putBelowGameHolder(shelf);
    shelf->setAvatar(_table.match.opponentAvatar());
}

void TutorialGameScreenHelper::putBelowGameHolder(const std::shared_ptr<UserProfileWidget>& shelf) {
    Container& screen = _table.screen;
    // Taken off first, so that the game layer's place is counted without it.
    shelf->removeFromParent();
    // Inserting at the game holder's index pushes the holder up by one, so the shelf lands just
    // beneath it. With the holder at 1, the shelf takes 1 and the holder becomes 2. If the holder
    // is not on the screen, the shelf goes on top.
    if (const auto index = screen.childIndex(_gameHolder.get())) {
        screen.addChildAt(shelf, *index);
    } else {
        screen.addChild(shelf);
    }
}

void TutorialGameScreenHelper::fadeOut(bool now) {
    if (!_dimLayer) return;
    _table.clock.remove(_dimLayerTween);
    // Held by value, because makeDimLayer may put a new layer into _dimLayer before the fade ends.
    const std::shared_ptr<Container> layer = _dimLayer;
    const auto done = [this, layer] {
        _table.views.removeView(*layer);
        // Only the layer that faded is forgotten; a newer one and its dim container stay.
        if (_dimLayer == layer) {
            _dimLayer.reset();
            _dimmContainer.reset();
        }
    };
    // A layer without a dim container has nothing to fade, so it goes at once too.
    if (now || !_dimmContainer) {
        done();
        return;
    }
    _dimLayerTween =
        _table.clock.tween(*this, *_dimmContainer, FADE_SECONDS, Easing::EASE_OUT).to(props::ALPHA, 0).onComplete(*this, done);
}

}  // namespace rez
