/*
 * Builds the level-up scene in its hidden starting state, then plays it in as a chain of tweens on
 * the frame clock. postConstruct creates the parts, starts the animation and listens for touches
 * on the stage. The background's fade leads to the bubble, and the bubble's to the wings, through
 * completion callbacks, while the badge, title, tabs, CONTINUE and share box run on fixed delays.
 * The tweens gathered in _tweens can be stopped together, either by a skip, which then sets the
 * final state by hand, or by the teardown. CONTINUE stays disabled until its own tween ends or a
 * skip comes.
 */
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"

#include <numbers>

#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"
#include "app/views/common/popups/levelup/LevelUpTab.hpp"
#include "app/views/common/widgets/FbShareBox.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFont.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

constexpr std::string_view ATLAS = "levelup-popup";
constexpr std::string_view HALO_PRESET = "notification-bubbles";
constexpr std::string_view HALO_TEXTURE = "particle-purrple";

// The layout, in design pixels from the popup's middle; the whole stands a little above the screen's middle.
constexpr double RISE = 10;
constexpr double BUBBLE_Y = -167;
constexpr double TITLE_Y = -92;
constexpr double FIRST_TAB_Y = -30;
// Three tabs stand at -30, 40 and 110, which leaves 68 between the last one and CONTINUE at 178.
constexpr double TAB_STEP = 70;
constexpr double CONTINUE_Y = 178;
/// The share box's middle below CONTINUE's.
constexpr double SHARE_BELOW_CONTINUE = 46;
/// Where the wings join the badge, either side of the bubble's middle.
constexpr double WING_ROOT_X = 86;
/// The level is fitted into the bubble's width less this.
constexpr double LEVEL_ROOM = 80;
constexpr double LEVEL_SIZE = 80;
constexpr float LABEL_SHARE = 0.8f;

constexpr float START_SCALE = 0.66f;
constexpr float BACKGROUND_OVERSHOOT = 1.03f;
// A fifth of pi, or 36 degrees.
constexpr float WING_TURN = 0.2f * std::numbers::pi_v<float>;
constexpr double GLOW_TURN_S = 8;
// It stops 0.01 radians, about half a degree, short of the full circle, so the end of a round and
// its start at 0 look almost the same.
constexpr float GLOW_FULL_TURN = 2 * std::numbers::pi_v<float> - 0.01f;

// The staged animation, in seconds.
constexpr double BACKGROUND_FADE = 0.5;
constexpr double BACKGROUND_GROW = 0.4;
constexpr double BACKGROUND_SETTLE = 0.3;
constexpr double BADGE_AT = 0.3;
constexpr double BADGE_FADE = 0.4;
constexpr double BUBBLE_FADE = 0.4;
constexpr double TITLE_AT = 0.8;
constexpr double TITLE_GROW = 0.7;
constexpr double TITLE_FADE = 0.3;
constexpr double HALO_BURST = 0.5;
constexpr double WINGS_AFTER_BUBBLE = 0.1;
constexpr double WINGS_TURN = 0.8;
constexpr double WINGS_FADE = 0.6;
constexpr double TABS_AT = 1;
constexpr double TABS_TIMER = 0.1;
constexpr double TAB_STAGGER = 0.5;
constexpr double TAB_RISE = 1.9;
constexpr double TAB_FADE = 0.5;
constexpr double TAB_GLOW_AT = 0.8;
constexpr double TAB_GLOW_IN = 0.3;
constexpr double TAB_GLOW_OUT = 1.8;
// Together with CONTINUE_GROW this gives 1.7 + 0.6 = 2.3 seconds, the value of READY_AFTER_S in
// the header; change them together.
constexpr double CONTINUE_AT = 1.7;
constexpr double CONTINUE_FADE = 0.5;
constexpr double CONTINUE_GROW = 0.6;
constexpr double SHARE_AT = 2.0;
constexpr double SHARE_FADE = 0.5;

/// How the halos differ from their preset: sizes in design pixels, speeds as shares of the preset's.
struct HaloLook {
    int maxParticles;
    float lifespan;
    float speedShare;
    float speedVarianceShare;
    float spreadShare;
    Ranged startSize;
    Ranged finishSize;
};
// Each size is a value and its variance: slow halos start at 15 give or take 10, so from 5 to 25,
// and shrink to between 3 and 7. The fast ones start at 40 to 60, and their zero variance share
// gives them one common speed.
constexpr HaloLook SLOW_HALOS{100, 0.7f, 0.3f, 1.3f, 0.7f, {15, 10}, {5, 2}};
constexpr HaloLook FAST_HALOS{40, 0.3f, 3, 0, 0.25f, {50, 10}, {5, 2}};
/// The halos rise from the bubble's lower half.
constexpr double HALOS_BELOW_BUBBLE = 40;

// Turns design pixels into the float coordinates of the display list: -167 at a scale factor of 2
// gives -334.
float design(double value, double sf) { return static_cast<float>(value * sf); }

}  // namespace

const PopupClass LevelUpPopup::CLASS{"app.views.common.popups.levelup::LevelUpPopup", &AbstractPopup::CLASS, true,
                                     &makePopup<LevelUpPopup>};

LevelUpPopup::LevelUpPopup(const SharedPopupOptions& options) : AbstractPopup(CLASS, options), _random(this) {
    const auto* record = PopupOptions::as<LevelUpPopupOptions>(_options);
    // The aliasing pointer points at the level record but shares ownership of _options, so the
    // record lives as long as this popup holds it. Null options or a record of another type get a
    // default record instead, which keeps levelOptions() valid.
    _levelOptions = record != nullptr ? std::shared_ptr<const LevelUpPopupOptions>(_options, record)
                                      : std::make_shared<const LevelUpPopupOptions>(nullptr);
}

LevelUpPopup::~LevelUpPopup() = default;

void LevelUpPopup::postConstruct() {
    AbstractPopup::postConstruct();
    _atlas = atlas(ATLAS);
    // Without the atlas nothing is built and the popup stays empty, so preDestroy has to cope with
    // parts that are null.
    if (!_atlas) return;
    _content = std::make_shared<Container>();
    _content->setY(-design(RISE, *_sf));
    addChild(_content);
    // The build order is also the drawing order, from the background up to the halos on top.
    // buildHalos measures the background and startAnimation dereferences the parts, so both need
    // the earlier steps done.
    buildElements();
    buildTabs();
    buildContinue();
    addShareBox();
    buildHalos();
    startAnimation();
    // Without a stage there is no skipping, and the animation enables CONTINUE by itself.
    if (Stage* screen = stage()) {
        screen->listen(_screenTouches, DisplayEvents::TOUCH, [this](const TouchEvent& event) { onScreenTouch(event); });
        _listensToScreen = true;
    }
}

void LevelUpPopup::preDestroy() {
    // The tweens act on the parts and call back into this popup, so they are stopped before the
    // parts are let go.
    for (const ClockHandle& tween : _tweens) _juggler->remove(tween);
    _tweens.clear();
    // The glow's turning is kept out of _tweens, so it needs its own removal here.
    if (_glow) _juggler->removeByTarget(static_cast<DisplayObject*>(_glow.get()));
    _juggler->remove(_glowTurn);
    for (const auto& halos : {_slowHalos, _fastHalos}) {
        if (!halos) continue;
        halos->stop(true);
        halos->dispose();
    }
    stopListeningToScreen();
    // The base tears down while the members still hold their parts; the references are dropped
    // afterwards.
    AbstractPopup::preDestroy();
    _content.reset();
    _background.reset();
    _bubble.reset();
    _level.reset();
    _glow.reset();
    _leftWing.reset();
    _rightWing.reset();
    _badge.reset();
    _title.reset();
    _tabs.clear();
    _continueBtn.reset();
    _shareBox.reset();
    _slowHalos.reset();
    _fastHalos.reset();
}

std::shared_ptr<Image> LevelUpPopup::centred(const std::shared_ptr<TextureAtlas>& atlas, std::string_view region, float y) {
    auto image = std::make_shared<Image>(atlas->texture(region));
    // The pivot is taken while the image is unscaled, so later scaling and turning happen about
    // its middle.
    image->setPivot(image->width() / 2, image->height() / 2);
    image->setY(y);
    image->setTouchable(false);
    return image;
}

void LevelUpPopup::buildElements() {
    const double sf = *_sf;
    _background = std::make_shared<Container>();
    _background->setTouchable(false);
    // The common backdrop is optional and lies beneath the popup's own background; both fade and
    // grow as one container.
    if (const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS)) _background->addChild(centred(permanent, "common-bg", 0));
    _background->addChild(centred(_atlas, "background", 0));
    _background->setAlpha(0);
    _background->setScale(START_SCALE);
    _content->addChild(_background);

    const float bubbleY = design(BUBBLE_Y, sf);
    _glow = centred(_atlas, "level-glow", bubbleY);
    _glow->setAlpha(0);
    _content->addChild(_glow);

    // Each wing turns about its root, where it tucks in behind the badge.
    const auto wing = [&](float side) {
        auto image = std::make_shared<Image>(_atlas->texture("wing"));
        // The texture's right edge is the root. The left wing uses it as it is and the right wing
        // is mirrored by a negative scale, so both turn about their inner ends, by opposite
        // angles.
        image->setPivot(image->width(), image->height() / 2);
        image->setScaleX(side < 0 ? 1.0f : -1.0f);
        image->setPosition(side * design(WING_ROOT_X, sf), bubbleY);
        image->setRotation(side < 0 ? -WING_TURN : WING_TURN);
        image->setAlpha(0);
        image->setTouchable(false);
        _content->addChild(image);
        return image;
    };
    _leftWing = wing(-1);
    _rightWing = wing(1);

    _badge = centred(_atlas, "badge", bubbleY);
    _badge->setAlpha(0);
    _content->addChild(_badge);

    _bubble = centred(_atlas, "level-bobble", bubbleY);
    _bubble->setAlpha(0);
    _content->addChild(_bubble);

    // A level of 0 counts as not given and shows UNKNOWN_LEVEL.
    const int level = _levelOptions->level != 0 ? _levelOptions->level : UNKNOWN_LEVEL;
    _level = std::make_shared<Image>(_textsFactory->createPopupTitleGold(std::to_string(level), LEVEL_SIZE));
    _level->setPivot(_level->width() / 2, _level->height() / 2);
    _level->setTouchable(false);
    // The room is the bubble's width less 80 scaled pixels: a bubble 300 wide at a scale factor of
    // 2 leaves 140. Narrower numbers keep their size.
    const float room = _bubble->width() - design(LEVEL_ROOM, sf);
    if (_level->width() > room) UiFactory::adjustDisplayObject(room, 0, *_level);
    _level->setY(bubbleY);
    _level->setAlpha(0);
    _content->addChild(_level);

    _title = centred(_atlas, "title", design(TITLE_Y, sf));
    _title->setAlpha(0);
    _title->setScale(START_SCALE);
    _content->addChild(_title);
}

void LevelUpPopup::buildTabs() {
    const double sf = *_sf;
    const LevelUpTab::Looks looks{_atlas->texture("tab"), _atlas->texture("tap-glow"),
                                  _assetManager->getBitmapFont(AtlasEnum::FACEBOOK_NAMES_FONT),
                                  _assetManager->getBitmapFont(AtlasEnum::END_GAME_FONT), sf};
    const LevelUpPopupOptions& record = *_levelOptions;
    // A reward that is missing leaves no gap, because places follow the index in _tabs: without an
    // unlock, the coins take -30 and the update 40. A coin bonus of zero or less gets no tab.
    if (record.hasUnlock()) _tabs.push_back(LevelUpTab::withCaption(looks, _atlas->texture("unlock-icon"), UNLOCK_CAPTION));
    if (record.coinBonus > 0) _tabs.push_back(LevelUpTab::withCoins(looks, _atlas->texture("coin-icon"), record.coinBonus));
    if (record.hasUpdate) _tabs.push_back(LevelUpTab::withCaption(looks, _atlas->texture("upgrade-icon"), UPDATE_CAPTION));
    for (std::size_t index = 0; index < _tabs.size(); ++index) {
        LevelUpTab& tab = *_tabs[index];
        const float place = design(FIRST_TAB_Y + TAB_STEP * static_cast<double>(index), sf);
        // _tabPlaces runs parallel to _tabs and holds the resting heights that animateTabs and
        // skip use. Until then each tab waits, unseen, its own height further down.
        _tabPlaces.push_back(place);
        tab.setY(place + tab.height());
        tab.setAlpha(0);
        _content->addChild(_tabs[index]);
    }
}

void LevelUpPopup::buildContinue() {
    const double sf = *_sf;
    const auto body = _atlas->texture("continue-button");
    _continueBtn = std::make_shared<AnimatedZoneButton>(body, body, *_juggler, std::nullopt, true, 1.0f);
    // Measured before START_SCALE is applied, so the label's box and the pivot fit the button at
    // full size.
    const float width = _continueBtn->width();
    const float height = _continueBtn->height();
    // Without the font the button goes unlabelled but still works.
    if (const auto font = _assetManager->getBitmapFont(AtlasEnum::BUTTON_BROWN_FONT)) {
        auto label =
            std::make_shared<BitmapFontTextField>(width, height, CONTINUE_LABEL, font, font->size() * LABEL_SHARE, 0xFFFFFF);
        label->setHAlign(TextAlign::Center);
        label->setVAlign(VerticalAlign::Center);
        label->setAutoScale(true);
        label->setTouchable(false);
        _continueBtn->addElement(label);
    }
    _continueBtn->setPivot(width / 2, height / 2);
    _continueBtn->setY(design(CONTINUE_Y, sf));
    _continueBtn->setAlpha(0);
    _continueBtn->setScale(START_SCALE);
    // Disabled while the animation runs, so an early tap skips and does not also press CONTINUE.
    _continueBtn->setEnabled(false);
    _content->addChild(_continueBtn);
}

void LevelUpPopup::addShareBox() {
    _shareBox = std::make_shared<FbShareBox>(viewToken(), SHARE_CAPTION, std::string(FbShareBox::LEVEL_UP_SHARING));
    _content->addChild(_shareBox);
    // The box lays itself out from its left end: its middle goes under CONTINUE's.
    const Rect bounds = _shareBox->bounds(_shareBox.get());
    // The bounds are in the box's own space. With a left edge at -10 and a width of 200, x becomes
    // 10 - 100 = -90, and the box spans -100 to 100 around the middle.
    _shareBox->setPosition(-bounds.x - bounds.width / 2, design(CONTINUE_Y + SHARE_BELOW_CONTINUE, *_sf));
    _shareBox->setAlpha(0);
}

void LevelUpPopup::buildHalos() {
    const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // Halos are decoration: without this atlas, or if the emitter can't be made, the pointers stay
    // null and the later steps check for that.
    if (!permanent) return;
    const auto sf = static_cast<float>(*_sf);
    // The background already stands at START_SCALE, so dividing by its scale gives back the full
    // width: 396 / 0.66 = 600. The slow halos then spread 420 to either side of the middle and the
    // fast ones 150.
    const float backgroundWidth = _background->width() / _background->scaleX();
    const auto make = [&](const HaloLook& look) {
        auto halos = makePresetEmitter(*_assetManager, HALO_PRESET, permanent->texture(HALO_TEXTURE), *_juggler, *_random);
        if (!halos) return halos;
        ParticleConfig& config = halos->config();
        config.maxParticles = look.maxParticles;
        config.lifespan = {look.lifespan, 0};
        // The preset's speed is scaled by the look's share and by the scale factor: a preset speed
        // of 100 at a factor of 2 gives 60 for the slow halos and 600 for the fast ones.
        config.speed = {config.speed.value * look.speedShare * sf, config.speed.variance * look.speedVarianceShare * sf};
        config.angle = {-90, 0};
        config.sourcePositionVariance = {look.spreadShare * backgroundWidth, 0};
        config.startSize = {look.startSize.value * sf, look.startSize.variance * sf};
        config.finishSize = {look.finishSize.value * sf, look.finishSize.variance * sf};
        // Source alpha with a destination factor of one adds the halos' light to what lies
        // beneath, so overlapping halos brighten.
        config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
        config.blendFuncDestination = ParticleConfig::BLEND_ONE;
        halos->setEmitterPosition(0, design(BUBBLE_Y + HALOS_BELOW_BUBBLE, sf));
        _content->addChild(halos);
        return halos;
    };
    _slowHalos = make(SLOW_HALOS);
    if (_slowHalos) {
        // The slow halos start now but stay hidden, so particles are already in the air when
        // onBackgroundShown reveals them. The fast ones wait for onBubbleShown to start their
        // burst.
        _slowHalos->setVisible(false);
        _slowHalos->start();
    }
    _fastHalos = make(FAST_HALOS);
}

// Handles are not taken out when their tweens end, so the list also holds finished ones until a
// skip or the teardown clears it.
void LevelUpPopup::addTween(ClockHandle tween) { _tweens.push_back(std::move(tween)); }

void LevelUpPopup::startAnimation() {
    FrameClock& clock = *_juggler;
    DisplayObject& background = *_background;
    addTween(clock.tween(background, BACKGROUND_FADE).to(props::ALPHA, 1).onComplete(*this, [this] { onBackgroundShown(); }));
    // The scale goes from 0.66 to 1.03 in 0.4 seconds and settles at 1 by 0.7. The second tween is
    // delayed by the first one's length, so the two don't pull at the scale together.
    addTween(clock.tween(background, BACKGROUND_GROW, Easing::EASE_IN_OUT).to(props::SCALE, BACKGROUND_OVERSHOOT));
    addTween(clock.tween(background, BACKGROUND_SETTLE, Easing::EASE_IN_OUT).to(props::SCALE, 1).delay(BACKGROUND_GROW));
    addTween(clock.tween(*_badge, BADGE_FADE, Easing::EASE_IN_OUT).to(props::ALPHA, 1).delay(BADGE_AT));
    addTween(clock.tween(*_title, TITLE_GROW, Easing::EASE_OUT_BACK).to(props::SCALE, 1).delay(TITLE_AT));
    addTween(clock.tween(*_title, TITLE_FADE).to(props::ALPHA, 1).delay(TITLE_AT));
    // The tabs start at 1 + 0.1 = 1.1 seconds.
    addTween(clock.delayCall(*this, TABS_AT + TABS_TIMER, [this] { animateTabs(); }));
    addTween(clock.tween(*_continueBtn, CONTINUE_FADE).to(props::ALPHA, 1).delay(CONTINUE_AT));
    addTween(clock.tween(*_continueBtn, CONTINUE_GROW, Easing::EASE_OUT_BACK)
                 .to(props::SCALE, 1)
                 .delay(CONTINUE_AT)
                 .onComplete(*this, [this] { enableContinue(); }));
    // The share box comes last and is left to finish even when the rest is skipped.
    clock.tween(*_shareBox, SHARE_FADE).to(props::ALPHA, 1).delay(SHARE_AT);
}

// Runs half a second in, when the background's fade ends. The bubble, level and glow appear
// together, and the bubble's tween carries the callback to the next stage.
void LevelUpPopup::onBackgroundShown() {
    if (_slowHalos) _slowHalos->setVisible(true);
    FrameClock& clock = *_juggler;
    addTween(clock.tween(*_bubble, BUBBLE_FADE).to(props::ALPHA, 1).onComplete(*this, [this] { onBubbleShown(); }));
    addTween(clock.tween(*_level, BUBBLE_FADE).to(props::ALPHA, 1));
    addTween(clock.tween(*_glow, BUBBLE_FADE).to(props::ALPHA, 1));
    startGlowTurning();
}

// Runs at about 0.9 seconds: the fast halos burst for half a second, and from 1.0 the wings turn
// back to level while fading in, done at 1.8.
void LevelUpPopup::onBubbleShown() {
    if (_fastHalos) _fastHalos->start(HALO_BURST);
    FrameClock& clock = *_juggler;
    for (DisplayObject* wing : {static_cast<DisplayObject*>(_leftWing.get()), static_cast<DisplayObject*>(_rightWing.get())}) {
        addTween(clock.tween(*wing, WINGS_TURN, Easing::EASE_OUT_BACK).to(props::ROTATION, 0).delay(WINGS_AFTER_BUBBLE));
        addTween(clock.tween(*wing, WINGS_FADE).to(props::ALPHA, 1).delay(WINGS_AFTER_BUBBLE));
    }
}

void LevelUpPopup::startGlowTurning() {
    // Both onBackgroundShown and skip come here. If the glow already turns, it is left alone, as a
    // restart would make it jump back to 0.
    if (_juggler->contains(_glowTurn)) return;
    _glow->setRotation(0);
    _glowTurn = _juggler->tween(*_glow, GLOW_TURN_S).to(props::ROTATION, GLOW_FULL_TURN).repeat(0);
}

void LevelUpPopup::animateTabs() {
    FrameClock& clock = *_juggler;
    for (std::size_t index = 0; index < _tabs.size(); ++index) {
        LevelUpTab& tab = *_tabs[index];
        // The tabs start 0, 0.5 and 1 second after this call, so a third one settles about 4
        // seconds into the animation, well after CONTINUE is enabled. Each light begins 0.8 after
        // its tab's start, is full at 1.1 and gone at 2.9.
        const double start = TAB_STAGGER * static_cast<double>(index);
        addTween(clock.tween(tab, TAB_RISE, Easing::EASE_OUT_BACK).to(props::Y, _tabPlaces[index]).delay(start));
        addTween(clock.tween(tab, TAB_FADE).to(props::ALPHA, 1).delay(start));
        // Only the light's coming is stopped by a skip, which hides it anyway.
        addTween(clock.tween(*tab.glow(), TAB_GLOW_IN)
                     .to(props::ALPHA, 1)
                     .delay(start + TAB_GLOW_AT)
                     .then(TAB_GLOW_OUT)
                     .to(props::ALPHA, 0));
    }
}

// From here on a tap no longer skips, even if tabs are still rising; they finish on their own.
void LevelUpPopup::enableContinue() {
    stopListeningToScreen();
    if (_continueBtn) _continueBtn->setEnabled(true);
}

void LevelUpPopup::onScreenTouch(const TouchEvent& event) {
    // Turns away a touch that still arrives after listening has ended.
    if (!_listensToScreen) return;
    for (const Touch& touch : event.touches) {
        // The skip waits for a finger to lift. One such touch is enough, so a second finger lifted
        // in the same event is not looked at.
        if (touch.phase != TouchPhase::Ended) continue;
        skip();
        return;
    }
}

// Removing the tweens also cancels the callbacks still pending on them, so this must set by hand
// what those stages would have reached. A part added to the animation needs its final state here
// too.
void LevelUpPopup::skip() {
    stopListeningToScreen();
    // The tweens go first, since one left running would overwrite the values set below on a later
    // frame.
    for (const ClockHandle& tween : _tweens) _juggler->remove(tween);
    _tweens.clear();
    _background->setAlpha(1);
    _background->setScale(1);
    _continueBtn->setAlpha(1);
    _continueBtn->setScale(1);
    _continueBtn->setEnabled(true);
    _shareBox->setAlpha(1);
    // A skip before the background's fade ends would otherwise leave these hidden. The fast burst
    // is simply left out if it has not begun.
    if (_slowHalos) _slowHalos->setVisible(true);
    _level->setAlpha(1);
    _bubble->setAlpha(1);
    for (Image* wing : {_leftWing.get(), _rightWing.get()}) {
        wing->setAlpha(1);
        wing->setRotation(0);
    }
    _title->setAlpha(1);
    _title->setScale(1);
    _badge->setAlpha(1);
    _glow->setAlpha(1);
    startGlowTurning();
    for (std::size_t index = 0; index < _tabs.size(); ++index) {
        LevelUpTab& tab = *_tabs[index];
        tab.setY(_tabPlaces[index]);
        tab.setAlpha(1);
        // Hidden by visibility, not alpha, so a fade that still changes the alpha can't bring the
        // light back.
        tab.glow()->setVisible(false);
    }
}

// Called when CONTINUE is enabled, on a skip and at teardown. The flag lets the first call through
// and turns later ones into nothing; skippable() reports the same flag.
void LevelUpPopup::stopListeningToScreen() {
    if (!_listensToScreen) return;
    _listensToScreen = false;
    _screenTouches.endRegistrations();
}

}  // namespace rez
