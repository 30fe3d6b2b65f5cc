/*
 * Draws one location of the lobby carousel and plays its unlock and upgrade animations. Each new
 * or cleared entry goes through build, which first empties the icon with clean, then stacks the
 * touch area, body, title, stars, chain and badge, and ends in the idle pose; update(percent)
 * moves that pose between idle and active. An unlock runs from playUnlockAnimation through two
 * frame clips that may end in either order, meets in tryPop and reports through finishUnlock. An
 * upgrade is a set of parallel tweens and delayed calls on the juggler. Callbacks registered with
 * _animations end in preDestroy, not at a rebuild.
 */
#include "app/views/lobby/LocationIcon.hpp"

#include <utility>

#include "app/models/vo/LocationData.hpp"
#include "app/models/vo/LocationIconDataVO.hpp"
#include "app/views/common/collections/CollectionStarsHolder.hpp"
#include "app/views/lobby/LocationUpgradeEffects.hpp"
#include "app/views/lobby/TournamentAwardIcon.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/FrameClip.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Touch.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

// Design pixels.
constexpr double SYMBOL_Y = -10;
constexpr double TOUCH_X = 40;
constexpr double TOUCH_Y = 20;
constexpr double TOUCH_WIDTH_SHARE = 0.7;
constexpr double TOUCH_HEIGHT_SHARE = 1.27;
constexpr double TOUCH_HEIGHT_CUT = 54;
constexpr double DECK_OPENED_X = -30;  // from the closed picture's middle
constexpr double DECK_OPENED_Y = 71;   // below the closed picture's top
constexpr double OPEN_PIVOT_X = 0.6;   // shares of the opened picture's size
constexpr double OPEN_PIVOT_Y = 0.75;
constexpr double SIDE_LIFT = 40;
constexpr double STARS_ACROSS = 0.52;  // of the title's width
constexpr double STARS_SCALE = 0.8;    // of the title's scale
constexpr double BADGE_Y = 10;         // below the item
constexpr double GLOW_X = 2;
constexpr double GLOW_Y = 10;
constexpr double CARDS_CLIP_X = 14.5;
constexpr double CARDS_CLIP_Y = 61.5;
constexpr double BAND_CLIP_X = 18;
constexpr double BAND_CLIP_Y = 188;
constexpr double ARROWS_START_Y = 300;
constexpr double ARROWS_END_Y = 150;

// Seconds.
constexpr double POP_START_SCALE = 0.2;
constexpr double POP_TIME = 0.5;
constexpr double AFTER_POP = 1;
// Shorter than UPGRADE_DONE, so the entry's upgrade flag is cleared a second before the caller
// hears that the upgrade is over.
constexpr double UPGRADE_FLAG_CLEARED = 2;
constexpr double UPGRADE_DONE = 3;

const std::string CARDS_FRAMES = "unlock_cards_frames_";
const std::string BAND_FRAMES = "unlock_band_frames_";

// Without an atlas the image is still made, with a null texture, so callers can place and scale it
// without a check.
std::shared_ptr<Image> pictureOf(const std::shared_ptr<TextureAtlas>& atlas, std::string_view name) {
    auto image = std::make_shared<Image>(atlas ? atlas->texture(name) : nullptr);
    image->setTouchable(false);
    return image;
}

void centrePivot(DisplayObject& object) {
    // Bounds are read in the object's own space, so its scale and position play no part. Adding
    // own.x covers content that does not begin at 0: from -10 and 100 wide, the pivot is 40.
    const Rect own = object.bounds(&object);
    object.setPivot(own.x + own.width / 2, own.y + own.height / 2);
}

/// Calls a completion once, later in the frame loop, unless its owner has gone.
void callLater(FrameClock& clock, const Owner& owner, OwnerLink caller, std::function<void()> call, double seconds = 0) {
    if (!call) return;
    // Two lifetimes guard the call: the clock entry belongs to `owner`, and `caller` is tested
    // only when the time comes, since it may go while the call waits.
    clock.delayCall(owner, seconds, [caller, call = std::move(call)] {
        if (caller.alive()) call();
    });
}

}  // namespace

// A cubic that starts at 0, ends at 1 and overshoots between: at t 0.5 the inverse is -0.5, giving
// 0.25 * 1.05 + 1 = 1.2625, about its peak.
double LocationIcon::customEaseOutBack(double t) {
    const double inverse = t - 1;
    return inverse * inverse * (4.1 * inverse + 3.1) + 1;
}

LocationIcon::LocationIcon(std::string viewToken, double pWidth, double pHeight)
    : _juggler(this),
      _assetManager(this, "AssetsManager"),
      _random(this),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _viewToken(std::move(viewToken)),
      _width(pWidth),
      _height(pHeight) {
    // The whole icon is one target: its pictures are never hit on their own.
    setTouchGroup(true);
    setScale(static_cast<float>(BASE_SCALE_IDLE));
}

LocationIcon::~LocationIcon() = default;

void LocationIcon::postConstruct() {
    // The static local registers the ease once for all icons, before tryPop can ask for it by
    // name.
    static const bool easeDefined = (Easing::define(POP_EASE, &LocationIcon::customEaseOutBack), true);
    (void)easeDefined;
    // A first pivot from the constructor's size, used until a build measures the real symbol.
    setPivot(static_cast<float>(_width / 2), static_cast<float>(_height));
    _permanentAssets = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    _lobbyAtlas = _assetManager->getTextureAtlas(AtlasEnum::LOBBY_ASSETS);
    // The glow and arrows are made once and outlive rebuilds, because clean detaches them without
    // disposing of them; a second wiring finds them here.
    if (!_tournamentAwardIconGlow) {
        _tournamentAwardIconGlow = pictureOf(_lobbyAtlas, "location-upgrade-glow");
        centrePivot(*_tournamentAwardIconGlow);
        for (auto& arrow : _arrows) {
            arrow = pictureOf(_lobbyAtlas, "location-upgrade-sign");
            centrePivot(*arrow);
        }
    }
    for (const auto& picture : {_tournamentAwardIconGlow, _arrows[0], _arrows[1], _arrows[2]}) {
        picture->setVisible(false);
        picture->setAlpha(0);
    }
    listen(_touches, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onTouch(event); });
    // Handed an entry before it was wired: it is built now.
    if (_data) build();
}

void LocationIcon::preDestroy() {
    _touches.endRegistrations();
    // Leaving the tree ends what was still to play; whoever waited for it has left with it.
    _animations.endRegistrations();
    // Emptied before clean(), which would otherwise put a pending completion on the clock.
    _unlockCompletion = {};
    clean();
}

// With a location the size is the location's own, so clips, arrows and effects that reach past the
// picture do not change it.
float LocationIcon::width() const { return _location ? static_cast<float>(_location->width()) : Container::width(); }
float LocationIcon::height() const { return _location ? static_cast<float>(_location->height()) : Container::height(); }

void LocationIcon::setData(const std::shared_ptr<LocationIconDataVO>& item, std::size_t /*index*/) {
    _data = item;
    // Before wiring there is no assets manager to build from; the entry is only kept, and
    // postConstruct builds it.
    if (_assetManager) build();
}

void LocationIcon::clearData() {
    _data.reset();
    if (_assetManager) build();
}

// Returns the icon to an empty state, from build and from preDestroy. Tweens on the holder and the
// glow are taken off the juggler first, while their targets still exist, and the references are
// dropped once the children have left the tree.
void LocationIcon::clean() {
    if (_locationIconHolder) {
        if (_juggler) _juggler->removeByTarget(_locationIconHolder.get());
        _locationIconHolder->setY(0);
        _locationIconHolder->removeChildren(true);
    }
    if (_tournamentAwardIconGlow && _juggler) _juggler->removeByTarget(_tournamentAwardIconGlow.get());
    // Widgets that leave with the icon are torn down here: the icon's own teardown has emptied it before the tree
    // beneath would be walked.
    if (_tournamentAwardIcon) _tournamentAwardIcon->preDestroy();
    if (_starsHolder) _starsHolder->preDestroy();
    // The glow, the arrows and the chain come back at the next build; everything else goes.
    for (std::size_t i = numChildren(); i-- > 0;) {
        auto child = childAt(i)->self();
        const bool kept = child == _tournamentAwardIconGlow || child == _deckLockedIcon || child == _arrows[0] ||
                          child == _arrows[1] || child == _arrows[2];
        child->removeFromParent(!kept);
    }
    for (auto& effect : _effects) effect.reset();
    _cardsAnimation.reset();
    _bandAnimation.reset();
    _locationIconHolder.reset();
    _touchArea.reset();
    _atlas.reset();
    _atlasUnlockAnim.reset();
    _symbol.reset();
    _deckOpened.reset();
    _openSymbol.reset();
    _title.reset();
    _starsHolder.reset();
    _tournamentAwardIcon.reset();
    // An unlock that a rebuild cut short still reports its end, so the lobby's sequence goes on.
    _unlockRunning = false;
    if (_unlockCompletion.call && _juggler) {
        callLater(*_juggler, _animations, _unlockCompletion.owner, std::move(_unlockCompletion.call));
        _unlockCompletion = {};
    }
}

void LocationIcon::build() {
    _symbolY = SYMBOL_Y * *_sf;
    clean();
    auto shown = _data ? _data->locationData() : nullptr;
    // The back reference is cleared only if it still names this icon: another icon may have taken
    // over the location since, and its link must stay.
    if (_location && _location != shown && _location->view().get() == this) _location->setView(nullptr);
    _location = std::move(shown);
    if (!_location) {
        setHandCursor(false);
        return;
    }
    _location->setView(self());
    // A hidden location keeps its slot and its link to this icon, but gets no children; onTouch
    // turns its touches away too.
    if (!_location->visible()) {
        setAlpha(0);
        setHandCursor(false);
        return;
    }
    setAlpha(1);
    setHandCursor(true);

    const double sf = *_sf;
    // The pictures are untouchable, so this unseen quad is what the hit test in onTouch finds. For
    // a location of 280 by 250 at scale factor 1 it is 196 wide and 1.27 * 250 - 54 = 263.5 high.
    _touchArea = std::make_shared<Quad>(static_cast<float>(TOUCH_WIDTH_SHARE * _location->width()),
                                        static_cast<float>(TOUCH_HEIGHT_SHARE * _location->height() - TOUCH_HEIGHT_CUT * sf));
    _touchArea->setAlpha(0);
    _touchArea->setPosition(static_cast<float>(TOUCH_X * sf), static_cast<float>(TOUCH_Y * sf));
    addChild(_touchArea);

    _atlas = _assetManager->getTextureAtlas(_location->atlasID());
    _atlasUnlockAnim = _assetManager->getTextureAtlas(AtlasEnum::LOCATION_UNLOCK_ANIMATION);
    const bool unlocked = !_location->locked();
    const bool unlockPending = _data->isUnlockAnimation();
    // Must come before the title and the chain, which are placed by the symbol made here. While an
    // unlock is pending, the opened pictures are built but hidden, and the chain is added as for a
    // locked location.
    buildBody(unlocked, unlockPending);

    _title = pictureOf(_permanentAssets, _location->textID());
    centrePivot(*_title);
    _title->setPosition(static_cast<float>(_symbol->width() / 2), 0);
    addChild(_title);

    if (unlocked) {
        _starsHolder = std::make_shared<CollectionStarsHolder>(_viewToken, _location, true);
        _starsHolder->setTouchable(false);
        addChild(_starsHolder);
    }
    if (!unlocked || unlockPending) {
        if (!_deckLockedIcon) _deckLockedIcon = pictureOf(_atlas, "deck-locked-icon");
        // The chain may be left from an earlier build with another location's atlas, so its
        // texture is set again and its size fitted to it.
        _deckLockedIcon->setTexture(_atlas ? _atlas->texture("deck-locked-icon") : nullptr);
        _deckLockedIcon->readjustSize();
        _deckLockedIcon->setPosition(_symbol->x(), static_cast<float>(_symbolY));
        addChild(_deckLockedIcon);
    }
    buildBadge();
    // Sets the title's height, the stars' place and the final vertical pivot, none of which the
    // steps above have settled.
    update(0);
}

void LocationIcon::buildBody(bool unlocked, bool unlockPending) {
    if (!_locationIconHolder) _locationIconHolder = std::make_shared<Container>();
    _locationIconHolder->setTouchable(false);
    if (unlocked) {
        _deckOpened = pictureOf(_atlas, "deck-opened-top");
        _deckOpened->setPivotX(_deckOpened->width() / 2);
        _deckOpened->setVisible(!unlockPending);
    }
    _symbol = pictureOf(_atlas, _location->symbolID());
    _symbol->setPosition(0, static_cast<float>(_symbolY));
    _locationIconHolder->addChild(_symbol);
    setPivotX(_symbol->width() / 2);
    setPivotY(static_cast<float>(_symbolY) + _symbol->height());
    if (_deckOpened) {
        const double sf = *_sf;
        // With a symbol 280 wide at scale factor 1 this is x 140 - 30 = 110 and y -10 + 71 = 61.
        _deckOpened->setPosition(static_cast<float>(_symbol->width() / 2 + DECK_OPENED_X * sf),
                                 static_cast<float>(_symbolY + DECK_OPENED_Y * sf));
        _locationIconHolder->addChild(_deckOpened);

        _openSymbol = pictureOf(_atlas, _location->openSymbolID());
        // The position adds the pivot back, so at scale 1 the picture's corner lies on the
        // symbol's corner while the pop grows from a point low and right of its middle. A picture
        // of 200 by 160 has its pivot at (120, 120) and, with the symbol at (0, -10), stands at
        // (120, 110).
        _openSymbol->setPivot(static_cast<float>(OPEN_PIVOT_X * _openSymbol->width()),
                              static_cast<float>(OPEN_PIVOT_Y * _openSymbol->height()));
        _openSymbol->setPosition(_symbol->x() + _openSymbol->pivotX(), _symbol->y() + _openSymbol->pivotY());
        _openSymbol->setVisible(!unlockPending);
        _locationIconHolder->addChild(_openSymbol);
    }
    // It scales about its lower part and stays where it is.
    const float bodyHeight = _locationIconHolder->height();
    // Pivot and position move together. With a height of 240, a vertical scale of 0.95 leaves the
    // foot at 240 and lowers the top by 12.
    _locationIconHolder->setPivotY(bodyHeight);
    _locationIconHolder->setY(bodyHeight);
    addChild(_locationIconHolder);
    // Added after the body and before the title, the arrows rise in front of the box but behind
    // the title, stars and badge.
    for (const auto& arrow : _arrows) addChild(arrow);
}

void LocationIcon::buildBadge() {
    const double sf = *_sf;
    _tournamentAwardIcon = std::make_shared<TournamentAwardIcon>(_viewToken, _data);
    _tournamentAwardIcon->setTouchable(false);
    addChild(_tournamentAwardIcon);
    centrePivot(*_tournamentAwardIcon);
    // For an icon of 280 by 250 at scale factor 1 the badge's middle is at (140, 260) and the
    // glow's at (142, 270); the glow is added later and so lies over the badge.
    _tournamentAwardIcon->setPosition(static_cast<float>(_width / 2), static_cast<float>(_height + BADGE_Y * sf));
    _tournamentAwardIconGlow->setPosition(_tournamentAwardIcon->x() + static_cast<float>(GLOW_X * sf),
                                          _tournamentAwardIcon->y() + static_cast<float>(GLOW_Y * sf));
    _tournamentAwardIconGlow->setAlpha(0);
    addChild(_tournamentAwardIconGlow);
}

// Poses the icon for its place in the carousel: 0 is idle, 1 is active, and values between are
// blended. It can be called at any time, since the title and stars are skipped when absent.
void LocationIcon::update(double pPercent) {
    const double sf = *_sf;
    setScale(static_cast<float>(lerp(BASE_SCALE_IDLE, BASE_SCALE_ACTIVE, pPercent)));
    double starsScale = STARS_SCALE;
    if (_title) {
        _title->setY(static_cast<float>(lerp(TITLE_Y_MIN * sf, TITLE_Y_MAX * sf, pPercent)));
        _title->setScale(static_cast<float>(lerp(1, BASE_SCALE_IDLE, pPercent)));
        starsScale = STARS_SCALE * _title->scaleX();
    }
    if (_starsHolder) {
        // The pivot is taken afresh at each call, so stars whose bounds have changed are still
        // centred.
        centrePivot(*_starsHolder);
        _starsHolder->setScale(static_cast<float>(starsScale));
        if (_title) {
            // Read after the title's new height and scale are set, because the stars hang from its
            // foot. A title starting at 20 and 200 wide puts their middle at 20 + 0.52 * 200 =
            // 124.
            const Rect title = _title->boundsInParent();
            _starsHolder->setPosition(title.x + static_cast<float>(STARS_ACROSS) * title.width, title.y + title.height);
        }
    }
    // A larger pivot lifts the icon. With a height of 250 at scale factor 1 it goes from 290 at 0
    // through 270 at 0.5 to 250 at 1, so idle icons stand higher. This replaces the vertical pivot
    // set in buildBody.
    setPivotY(static_cast<float>(lerp(_height + SIDE_LIFT * sf, _height, pPercent)));
}

void LocationIcon::onTouch(const TouchEvent& event) {
    const Touch* touch = event.touch(*this, TouchPhase::Ended);
    if (touch == nullptr || !_location || !_location->visible()) return;
    // The finger must also lift over the icon: a touch that began here and slid off does not
    // trigger it.
    if (hitTest(touch->location(*this)) == nullptr) return;
    // A listener may drop the icon while the event is being handled; this reference keeps it alive
    // until dispatch returns.
    auto keep = self();
    dispatchEvent(TRIGGERED, _location, true);
}

// Starts whichever clips have frames and leaves the rest to their end handlers. The completion is
// stored in a field rather than captured, so that clean can still deliver it if a rebuild cuts the
// animation short.
void LocationIcon::playUnlockAnimation(const Owner& owner, std::function<void()> onAnimationComplete) {
    _unlockCompletion = {OwnerLink(owner), std::move(onAnimationComplete)};
    _unlockRunning = true;
    // A location locked again has no opened box to show: there is nothing to play, but the lobby still hears the end.
    if (!_openSymbol) {
        finishUnlock();
        return;
    }
    if (_atlasUnlockAnim && !_cardsAnimation) {
        _cardsAnimation = startClip(CARDS_FRAMES, CARDS_CLIP_X, CARDS_CLIP_Y, &LocationIcon::cardsClipEnded);
        // Hidden only when the clip really started, since cardsClipEnded is what shows the opened
        // box again.
        if (_cardsAnimation && _deckOpened) _deckOpened->setVisible(false);
    }
    if (_atlasUnlockAnim && !_bandAnimation) {
        _bandAnimation = startClip(BAND_FRAMES, BAND_CLIP_X, BAND_CLIP_Y, &LocationIcon::bandClipEnded);
        if (_bandAnimation && _deckLockedIcon) _deckLockedIcon->removeFromParent();
    }
    // Without frames of either clip the box opens at once.
    tryPop();
}

// Returns null when the atlas has no frames under `prefix`, which tryPop reads as a clip already
// finished. The end handler is attached before the clip starts, so its end cannot be missed.
std::shared_ptr<FrameClip> LocationIcon::startClip(const std::string& prefix, double x, double y, void (LocationIcon::*ended)()) {
    auto frames = _atlasUnlockAnim->textures(prefix);
    if (frames.empty()) return nullptr;
    auto clip = std::make_shared<FrameClip>(std::move(frames));
    clip->setLoop(false);
    clip->setTouchable(false);
    clip->setPosition(static_cast<float>(x * *_sf), static_cast<float>(y * *_sf));
    addChild(clip);
    clip->listen(_animations, FrameClipEvents::COMPLETE, [this, ended] { (this->*ended)(); });
    clip->start(*_juggler);
    return clip;
}

void LocationIcon::cardsClipEnded() {
    if (!_cardsAnimation) return;
    _cardsAnimation->stop();
    _cardsAnimation->removeFromParent(true);
    // The field must be empty before tryPop, which takes a held clip for one still playing.
    _cardsAnimation.reset();
    if (_deckOpened) _deckOpened->setVisible(true);
    tryPop();
}

void LocationIcon::bandClipEnded() {
    if (!_bandAnimation) return;
    _bandAnimation->stop();
    _bandAnimation->removeFromParent(true);
    _bandAnimation.reset();
    // The entry is told as soon as the band clip ends, even if the cards still play; tryPop tells
    // it again, which covers an unlock without a band clip.
    if (_data) _data->setUnlockComplete();
    tryPop();
}

void LocationIcon::tryPop() {
    // The meeting point of both clips, reached from the start and from each end handler. If the
    // cards end first, the held band clip stops the call here, and the band's own end gets
    // through. Clearing _unlockRunning next lets one unlock pop only once.
    if (_cardsAnimation || _bandAnimation || !_openSymbol || !_unlockRunning) return;
    _unlockRunning = false;
    // Without a band clip the chain goes now.
    if (_deckLockedIcon) _deckLockedIcon->removeFromParent();
    if (_data) _data->setUnlockComplete();
    if (_deckOpened) _deckOpened->setVisible(true);
    if (_starsHolder) _starsHolder->setVisible(false);
    _openSymbol->setVisible(true);
    // Growing from 0.2 to 1 with the overshooting ease, the picture peaks near 0.2 + 0.8 * 1.2625
    // = 1.21 before it settles. The stars stay hidden until then.
    _openSymbol->setScale(static_cast<float>(POP_START_SCALE));
    _juggler->tween(_animations, *_openSymbol, POP_TIME, Easing::named(POP_EASE))
        .to(props::SCALE, 1)
        .onComplete(_animations, [this] {
            if (_starsHolder) _starsHolder->setVisible(true);
            if (_tournamentAwardIcon) _tournamentAwardIcon->setVisible(true);
            // finishUnlock thus runs about 1.5 seconds after the pop began: 0.5 of tween and 1 of
            // rest.
            _juggler->delayCall(_animations, AFTER_POP, [this] { finishUnlock(); });
        });
}

void LocationIcon::finishUnlock() {
    _unlockRunning = false;
    // The field is emptied before anything is called, so the completion runs once, and a new
    // unlock begun from inside it keeps its own.
    auto completion = std::exchange(_unlockCompletion, {});
    if (_juggler) {
        callLater(*_juggler, _animations, completion.owner, std::move(completion.call));
    } else if (completion.call && completion.owner.alive()) {
        // Off the stage there is no clock to wait on.
        completion.call();
    }
}

void LocationIcon::playUpgradeAnimation(const Owner& owner, std::function<void()> onAnimationComplete) {
    if (!_juggler || !_tournamentAwardIconGlow) {
        // Off the stage there is nothing to play and no clock to wait on.
        if (onAnimationComplete) onAnimationComplete();
        return;
    }
    const double sf = *_sf;
    const double f = FRAME;
    // Clears particle effects left from an earlier upgrade, as startUpgradeEffects overwrites the
    // array that holds them.
    stopUpgradeEffects();
    for (const auto& arrow : _arrows) {
        arrow->setPosition(width() / 2, static_cast<float>(ARROWS_START_Y * sf));
        arrow->setVisible(true);
    }
    _tournamentAwardIconGlow->setVisible(true);

    if (_locationIconHolder) {
        // An earlier bounce is taken off first, or two tweens would drive the same scale. The new
        // one squashes to 0.95, stretches to 1.05 and is back at 1 after 2.5 + 2.5 + 8 + 8 = 21
        // frames.
        _juggler->removeByTarget(_locationIconHolder.get());
        _juggler->tween(_animations, *_locationIconHolder, 2.5 * f, Easing::EASE_OUT)
            .to(props::SCALE_Y, 0.95)
            .then(2.5 * f, Easing::EASE_IN)
            .to(props::SCALE_Y, 1)
            .then(8 * f, Easing::EASE_OUT)
            .to(props::SCALE_Y, 1.05)
            .then(8 * f, Easing::EASE_IN)
            .to(props::SCALE_Y, 1);
    }
    _juggler->removeByTarget(_tournamentAwardIconGlow.get());
    _tournamentAwardIconGlow->setAlpha(0);
    // Waits 2 frames, is fully lit at frame 7 and gone at frame 12.
    _juggler->tween(_animations, *_tournamentAwardIconGlow, 5 * f)
        .delay(2 * f)
        .to(props::ALPHA, 1)
        .then(5 * f)
        .to(props::ALPHA, 0);
    for (std::size_t i = 0; i < _arrows.size(); ++i) {
        Image& arrow = *_arrows[i];
        // The arrows start at frames 2, 8 and 14. Each fades in for 9 frames and out for 10, which
        // matches the 19 of its climb, so the last is gone at frame 33.
        const double start = (2 + 6 * static_cast<double>(i)) * f;
        // Called once, ahead of both tweens: between them it would remove the fade just added.
        _juggler->removeByTarget(&arrow);
        arrow.setAlpha(0);
        _juggler->tween(_animations, arrow, 9 * f).delay(start).to(props::ALPHA, 1).then(10 * f).to(props::ALPHA, 0);
        _juggler->tween(_animations, arrow, 19 * f).delay(start).to(props::Y, ARROWS_END_Y * sf);
    }
    if (_tournamentAwardIcon) _tournamentAwardIcon->animateText(4 * f);
    startUpgradeEffects();

    // The lambda holds the entry that was upgraded, so if the icon is handed another within the
    // two seconds, the flag is still cleared on the right one.
    auto entry = _data;
    _juggler->delayCall(_animations, UPGRADE_FLAG_CLEARED, [entry] {
        if (entry) entry->setUpgradeComplete();
    });
    callLater(*_juggler, _animations, OwnerLink(owner), std::move(onAnimationComplete), UPGRADE_DONE);
}

void LocationIcon::stopUpgradeEffects() {
    for (auto& effect : _effects) {
        if (!effect) continue;
        // Each effect is stopped before it leaves the tree and its reference is dropped.
        effect->stop(true);
        effect->removeFromParent(true);
        effect.reset();
    }
}

void LocationIcon::startUpgradeEffects() {
    // Without a body, atlas or random source only the particles are left out; the tweens and the
    // completion go on.
    if (!_locationIconHolder || !_permanentAssets || !_random) return;
    const Rect body = _locationIconHolder->boundsInParent();
    const LocationUpgradeEffects::Place place{width() / 2, body.y + body.height, width(), static_cast<float>(*_sf)};
    _effects = LocationUpgradeEffects::make(*_assetManager, *_permanentAssets, *_juggler, *_random, place);
    // The first place just above the body, which keeps the effects behind the arrows and title; if
    // the body is not a child, they go on top. The index advances only for effects that exist, so
    // their order has no gaps.
    std::size_t index = childIndex(_locationIconHolder.get()).value_or(numChildren() - 1) + 1;
    for (const auto& effect : _effects) {
        if (!effect) continue;
        addChildAt(effect, index++);
    }
    // Started only after all of them are in the tree.
    LocationUpgradeEffects::start(_effects);
}

}  // namespace rez
