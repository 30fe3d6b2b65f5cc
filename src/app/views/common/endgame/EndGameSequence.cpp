/*
 * Plays the end of a match as a list of named steps, built from the award by setupAnimations. Each
 * sub-step pairs a show method, which starts tweens and leads to one "sub-step complete" event on
 * this scene, with a Complete method that puts the same widgets into their end state without
 * calling notifyAnimationComplete. The prepare methods reach the state of a whole screen by
 * calling Complete methods directly, so they work even when no step has run. Tweens go through
 * addTween, so that flushAnimations can stop them together before the widgets are released in
 * preDestroy.
 */
#include "app/views/common/endgame/EndGameSequence.hpp"

#include <algorithm>
#include <cmath>

#include "app/animations/BannerParticles.hpp"
#include "app/animations/RadialAnimation.hpp"
#include "app/animations/ResultNotification.hpp"
#include "app/animations/StreamAnimation.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/IMatchCollections.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/endgame/AnimationStep.hpp"
#include "app/views/common/endgame/DeckFan.hpp"
#include "app/views/common/endgame/GameResultWidget.hpp"
#include "app/views/common/endgame/ResultBar.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/results/MatchEndPopupOptions.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/common/widgets/FbShareBox.hpp"
#include "app/views/game/TableLayout.hpp"
#include "app/views/game/cards/CardsFactory.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "rules/Card.hpp"

namespace rez {

namespace {

// Durations built on M change together with the scene's time multiplier; the plain numbers among
// them keep their length.
constexpr double M = EndGameSequence::ANIMATIONS_TIME_MULTIPLIER;
constexpr double CONGRATS_HOLD = 3 * M;
constexpr double CONGRATS_END = 2.25 * M;
constexpr double CONGRATS_FADE = 1 * M;
constexpr double SHELVES_RISE = 0.5 * M;
constexpr double HEADER_MOVE = 0.8;
constexpr double BAR_MOVE = 0.8;
constexpr double BAR_HIDE = 0.3 * M;
constexpr double COUNT_TIME = 1 * M;
constexpr double DECK_HIDE = 0.25 * M;
constexpr double TOP_BAR_WAIT = 0.25 * M;
constexpr double WIDGET_WAIT = 1 * M;
constexpr double BUTTONS_MOVE = 0.25 * M;
constexpr double HOME_FADE = 0.8;
constexpr double SHARE_MOVE = 0.2;

// Shares of the screen's height, counted from its middle, with negative values above it. On a
// screen 800 high the bar rests at 200 and the header at -120, while BUTTONS_OUT_AT gives 480,
// beyond the bottom edge at 400.
constexpr float BAR_AT = 0.25f;
constexpr float BAR_FOR_DECK_AT = 0.15f;
constexpr float HEADER_AT = -0.15f;
constexpr float HEADER_FOR_DECK_AT = -0.25f;
constexpr float BUTTONS_AT = 0.3f;
constexpr float BUTTONS_OUT_AT = 0.6f;
constexpr int BUTTON_WIDTH = 200;
constexpr double BUTTON_GAP = 8;
constexpr double HOME_MARGIN = 5;
constexpr double SHARE_DROP = 75;
/// The deck stream: from a little inside the fan's top to the XP figure.
constexpr float DECK_STREAM_FROM = 0.6f;
constexpr double DECK_PARTICLE_FLIGHT = 0.6;
constexpr double DECK_PARTICLE_GAP = 0.05;
constexpr int XP_PARTICLE_NUM = 30;
constexpr int BURST_PARTICLES = TopBarAndStreamsView::DEFAULT_PARTICLES;

// Reads and writes the figure through the bar's own getter and setter, so a tween can count it up
// like any other property.
constexpr auto XP_FIGURE = memberProperty<&ResultBar::xpValue, &ResultBar::setXpValue>;
constexpr auto COINS_FIGURE = memberProperty<&ResultBar::coinsValue, &ResultBar::setCoinsValue>;

const MatchAward& emptyAward() {
    // award() returns a reference, so the empty award has to outlive the call.
    static const MatchAward none;
    return none;
}

}  // namespace

const ClassDescriptor EndGameSequence::CLASS{"app.views.common.endgame::EndGameSequence", &AbstractPopup::CLASS, true};

// After construction _matchEndOptions is set in every case, which is why award() reads it without
// a test. The live model is injected only if it is registered, so each use of it tests for its
// absence first.
EndGameSequence::EndGameSequence(const PopupClass& popupClass, SharedPopupOptions options)
    : AbstractPopup(popupClass, std::move(options)),
      _appController(this, "AppController"),
      _matchManager(this, "MatchManager"),
      _statsModel(this, "StatsModel"),
      _practiceModel(this, "PracticeModel"),
      _liveModel(this, "LiveModel", InjectNeed::IfRegistered),
      _cardsFactory(this, "CardsFactory"),
      _collectionController(this, "CollectionController"),
      _random(this) {
    const auto* endOptions = AbstractPopup::options<MatchEndPopupOptions>();
    if (endOptions && endOptions->options) {
        _matchEndOptions = endOptions->options;
        return;
    }
    // A match that ended without a result reads as a plain loss, not as a tie.
    auto loss = std::make_shared<MatchEndOptions>();
    // createCongratsText reads type 0 as a tie, so the type has to be set explicitly here.
    loss->type = LiveModel::WIN_STATUS_NORMAL;
    _matchEndOptions = std::move(loss);
}

EndGameSequence::~EndGameSequence() = default;

// Scales a design length and cuts it to whole pixels: 75 at scale 1.5 is 112.5 and becomes 112.
float EndGameSequence::px(double designPixels) const { return static_cast<float>(truncateToInt(designPixels * *_sf)); }

// The reference points into _matchEndOptions or to the shared empty award, so callers need no null
// test and a match without an award reads as one with the default values.
const MatchAward& EndGameSequence::award() const { return _matchEndOptions->award ? *_matchEndOptions->award : emptyAward(); }

// Decides both which steps are built and where the bar and header first rest. prepareResultsScene
// asks the same question, so a skipped screen matches a played one.
bool EndGameSequence::hasDeckXp() const { return award().xpForDeck() > 0; }

void EndGameSequence::postConstruct() {
    AbstractPopup::postConstruct();
    // The atlases have to be fetched before initGui, which leaves out the buttons whose atlas is
    // missing.
    _endGameAtlas = atlas(AtlasEnum::END_GAME_SEQUENCE);
    _permanentAtlas = atlas(AtlasEnum::PERMANENT_ASSETS);
    _rematchAtlas = atlas(AtlasEnum::REMATCH_POPUP);
    initGui();
    _isRematchSceneReady = false;
    // Every scene that is up takes the news, whichever scene it was raised for.
    _dispatcher->listen(_globalEvents, AnimationEvent::REMATCH_SCENE_READY, [this] { onRematchSceneReady(); });
}

void EndGameSequence::onRematchSceneReady() { _isRematchSceneReady = true; }

// Builds the widgets in their starting state: the bar and header above the top edge, the buttons
// below the bottom edge, the home button hidden. The scene's origin is the middle of the screen,
// so the edges lie at plus and minus half its width and height.
void EndGameSequence::initGui() {
    const float w = static_cast<float>(*_w);
    const float h = static_cast<float>(*_h);
    const auto location = _matchManager->location();
    _bar = std::make_shared<ResultBar>(viewToken(), *this, award(), location ? location->xpMultiplayer() : 1,
                                       _collectionController->rewardItem());
    addChild(_bar);
    // The bar is placed by its middle. With a screen 800 high and a bar of 100, y is -450 and the
    // bar's lower edge just touches the top of the screen at -400.
    _bar->setY(-0.5f * (h + _bar->barHeight()));

    _deck = std::make_shared<DeckFan>(*this, *_juggler, *_random);
    addChild(_deck);

    _congratsText = createCongratsText();

    _resultWidget = std::make_shared<GameResultWidget>(viewToken(), _matchEndOptions, true);
    addChild(_resultWidget);
    _resultWidget->addBubblesAnimation();
    _resultWidget->setPosition(0, -0.5f * h - _resultWidget->height() / 2);
    // Turns true with the first moveHeaderTo. Until then hiding the bar leaves the header where it
    // is, so a header that was not yet brought in does not appear by that route.
    _headerPlaced = false;

    // The three buttons are made together or not at all, and the methods that move them cope with
    // their absence.
    if (_permanentAtlas) {
        const double sf = *_sf;
        _playAgainBtn = _uiFactory->createGreenBrickButton(*_permanentAtlas, leftButtonText(), BUTTON_WIDTH, sf);
        _playNewBtn = _uiFactory->createPurpleBrickButton(*_permanentAtlas, rightButtonText(), BUTTON_WIDTH, sf);
        _playAgainOnlyBtn = _uiFactory->createPurpleBrickButton(*_permanentAtlas, leftButtonText(), BUTTON_WIDTH, sf);
        // The gap is kept between the drawn faces, which stand out beyond the buttons' touch zones.
        const float half = _playAgainBtn->bounds(_playAgainBtn.get()).width / 2;
        const float outY = BUTTONS_OUT_AT * h;
        _playAgainBtn->setPosition(-px(BUTTON_GAP) - half, outY);
        _playNewBtn->setPosition(px(BUTTON_GAP) + half, outY);
        // This button stands in the place of the left one and stays hidden until
        // setRematchOnlyMode swaps it in for the pair.
        _playAgainOnlyBtn->setPosition(_playAgainBtn->x(), outY);
        _playAgainOnlyBtn->setVisible(false);
        addChild(_playAgainBtn);
        addChild(_playNewBtn);
        addChild(_playAgainOnlyBtn);
    }
    if (_rematchAtlas) {
        auto out = _rematchAtlas->texture("home_button_out");
        auto pressed = _rematchAtlas->texture("home_button_pressed");
        if (out) {
            _homeBtn = UiFactory::createZoneButton(out, out, nullptr, pressed);
            _homeBtn->setPosition(-0.5f * w + px(HOME_MARGIN), 0.5f * h - _homeBtn->height());
            // Hidden as well as transparent; showHomeButton makes it visible first and then fades
            // it in.
            _homeBtn->setVisible(false);
            _homeBtn->setAlpha(0);
            addChild(_homeBtn);
        }
    }
    // The figures start at zero so that the counting tweens run up from there, and they stay
    // transparent for now.
    setXp(0);
    setCoins(0);
    _bar->setFiguresAlpha(0);
}

// The listener, tweens, bursts and banner are stopped while the widgets they use still exist; only
// after the base class has cleaned up are the widgets themselves released.
void EndGameSequence::preDestroy() {
    _globalEvents.endRegistrations();
    flushAnimations();
    // The bursts carry a callback that captures this scene, so they are cleared before it goes.
    // The loop walks copies of the pointers, which is why the members are reset separately below.
    for (const auto& burst : {_xpBurst, _coinsBurst}) {
        if (burst) burst->clear();
    }
    _xpBurst.reset();
    _coinsBurst.reset();
    removeCongrats();
    AbstractPopup::preDestroy();
    _congratsText.reset();
    _userCard.reset();
    _opponentCard.reset();
    _resultWidget.reset();
    _bar.reset();
    _deck.reset();
    _playAgainBtn.reset();
    _playAgainOnlyBtn.reset();
    _playNewBtn.reset();
    _homeBtn.reset();
    _shareBox.reset();
}

// The steps.

AnimationStep& EndGameSequence::addStep(std::string_view name) {
    auto step = std::make_shared<AnimationStep>(*this, std::string(name));
    // The reference is taken before the pointer is moved into the list. The step itself lives on
    // the heap, so the reference stays good when the list grows.
    AnimationStep& added = *step;
    if (!_animationSteps) _animationSteps = std::make_shared<StepList>();
    _animationSteps->push_back(std::move(step));
    return added;
}

// Ties a sub-step to the scene's common event, so its show method must lead to one
// notifyAnimationComplete, directly or through a tween, timer or helper. A null `complete` becomes
// an empty operation, which completeAnimations passes over.
void EndGameSequence::addSubStep(AnimationStep& step, void (EndGameSequence::*show)(), void (EndGameSequence::*complete)()) {
    step.addSubStep([this, show] { (this->*show)(); },
                    complete ? AnimationStep::Operation([this, complete] { (this->*complete)(); }) : AnimationStep::Operation(),
                    AnimationEvent::EGS_SUB_STEP_COMPLETE);
}

// The counts are running totals, not sizes: each tells how many steps exist once that screen's
// steps are added. An award with XP and coins but no deck XP gives 2, 4, 10 and 11. Steps and
// counts are appended in playing order, and nothing here clears earlier ones.
void EndGameSequence::setupAnimations() {
    if (!_stepsPerScreen) _stepsPerScreen = std::make_shared<ScreenCounts>();
    const auto built = [this] { return _animationSteps ? static_cast<int>(_animationSteps->size()) : 0; };
    setupCongratsAnimations();
    _stepsPerScreen->push_back(built());
    setupResultAnimations();
    _stepsPerScreen->push_back(built());
    setupRefillTopBarAnimations();
    _stepsPerScreen->push_back(built());
    setupRematchAnimations();
    _stepsPerScreen->push_back(built());
}

void EndGameSequence::setupCongratsAnimations() {
    AnimationStep& congrats = addStep(SHOW_CONGRATS);
    addSubStep(congrats, &EndGameSequence::showCongrats, &EndGameSequence::showCongratsComplete);
    // The shelves are added and signalled in one go, so there is no later end state to force.
    addSubStep(congrats, &EndGameSequence::showUserAndOpponentCards, nullptr);

    AnimationStep& mainUi = addStep(SHOW_MAIN_UI);
    addSubStep(mainUi, &EndGameSequence::hideCongrats, &EndGameSequence::removeCongrats);
    addSubStep(mainUi, &EndGameSequence::hideUserAndOpponentCards, &EndGameSequence::hideUserAndOpponentCardsComplete);
    // With deck XP to come, the bar and header first rest higher and leave room for the fan below;
    // HIDE_DRAW_DECK later brings them to their usual places.
    if (hasDeckXp()) {
        addSubStep(mainUi, &EndGameSequence::showPurpleBarForDeck, &EndGameSequence::showPurpleBarForDeckComplete);
        addSubStep(mainUi, &EndGameSequence::showUserAvatarsForDeck, &EndGameSequence::showUserAvatarsForDeckComplete);
    } else {
        addSubStep(mainUi, &EndGameSequence::showPurpleBar, &EndGameSequence::showPurpleBarComplete);
        addSubStep(mainUi, &EndGameSequence::showUserAvatars, &EndGameSequence::showUserAvatarsComplete);
    }
}

void EndGameSequence::setupResultAnimations() {
    AnimationStep& sights = addStep(ANIMATE_COINS_AND_XP_SIGHTS);
    addSubStep(sights, &EndGameSequence::showXpAndCoinsSights, &EndGameSequence::showXpAndCoinsSightsComplete);
    addSubStep(sights, &EndGameSequence::showCollectionItem, &EndGameSequence::showCollectionItemComplete);

    AnimationStep& values = addStep(ANIMATE_XP_AND_COINS_VALUES);
    addSubStep(values, &EndGameSequence::animateXpValue, &EndGameSequence::animateXpValueComplete);
    addSubStep(values, &EndGameSequence::showLocationBonusMultiplier, &EndGameSequence::showLocationBonusMultiplierComplete);
    addSubStep(values, &EndGameSequence::animateCoinsValue, &EndGameSequence::animateCoinsValueComplete);
    // Without deck XP the screen ends with the counting, and the fan is neither dealt nor
    // streamed.
    if (!hasDeckXp()) return;
    addSubStep(values, &EndGameSequence::showDeck, &EndGameSequence::showDeckComplete);

    AnimationStep& deckXp = addStep(ANIMATE_XP_FOR_DECK);
    // Added to the step directly because this sub-step ends on the stream's own event, not on the
    // one the helper waits for.
    deckXp.addSubStep([this] { animateXpForDeck(); }, [this] { removeDeckStreams(); },
                      AnimationEvent::STREAM_ANIMATION_COMPLETED);
    addSubStep(deckXp, &EndGameSequence::animateXpValueTotal, &EndGameSequence::animateXpValueTotalComplete);

    // The bar and header take their usual places while the fan leaves, through the same methods
    // that the screen without a deck uses from the start.
    AnimationStep& hideDeckStep = addStep(HIDE_DRAW_DECK);
    addSubStep(hideDeckStep, &EndGameSequence::hideDeck, &EndGameSequence::removeDeck);
    addSubStep(hideDeckStep, &EndGameSequence::showPurpleBar, &EndGameSequence::showPurpleBarComplete);
    addSubStep(hideDeckStep, &EndGameSequence::showUserAvatars, &EndGameSequence::showUserAvatarsComplete);
}

void EndGameSequence::setupRefillTopBarAnimations() {
    addSubStep(addStep(SHOW_TOP_BAR), &EndGameSequence::showTopBar, &EndGameSequence::showTopBarComplete);
    // XP and coins each get two steps, first the stream and then the claim, so the reward is
    // claimed only after the particles have flown. A total of zero adds neither, and the scene
    // goes from the top bar straight to what is left.
    if (award().xpTotal() > 0) {
        addSubStep(addStep(STREAM_FROM_XP_TO_XP_WIDGET), &EndGameSequence::animateXpToWidget,
                   &EndGameSequence::animateXpToWidgetComplete);
        addSubStep(addStep(UPDATE_XP_WIDGET), &EndGameSequence::animateTopBarXp, &EndGameSequence::animateTopBarXpComplete);
    }
    if (award().coinsTotal() > 0) {
        addSubStep(addStep(STREAM_FROM_COINS_TO_COINS_WIDGET), &EndGameSequence::animateCoinsToWidget,
                   &EndGameSequence::animateCoinsToWidgetComplete);
        addSubStep(addStep(UPDATE_COINS_WIDGET), &EndGameSequence::animateTopBarCoins,
                   &EndGameSequence::animateTopBarCoinsComplete);
    }
    addSubStep(addStep(HIDE_PURPLE_BAR), &EndGameSequence::hidePurpleBar, &EndGameSequence::hidePurpleBarComplete);
}

void EndGameSequence::setupRematchAnimations() {
    addSubStep(addStep(SHOW_BUTTONS_BLOCK), &EndGameSequence::showButtonsBlock, &EndGameSequence::showButtonsBlockComplete);
}

// Returns the first step of that name, or none when the name is unknown or no steps have been
// built. The list keeps ownership, so the pointer is good only as long as the step stays in it.
AnimationStep* EndGameSequence::getStepByName(std::string_view name) const {
    if (!_animationSteps) return nullptr;
    for (const auto& step : *_animationSteps) {
        if (step && step->stepName() == name) return step.get();
    }
    return nullptr;
}

// The end signal of a sub-step. The running step waits for it on this scene, so a show method with
// nothing to animate still has to call this or the step would not end. The call can start the next
// step or even tear the scene down, so callers make it their last action.
void EndGameSequence::notifyAnimationComplete() { dispatchEvent(AnimationEvent::EGS_SUB_STEP_COMPLETE); }

// The handle stays in the list after its tween has ended, until flushAnimations empties it.
void EndGameSequence::addTween(const ClockHandle& tween) { _tweens.push_back(tween); }

// For sub-steps whose effect runs elsewhere and reports no end here: a fixed time stands in for
// it.
void EndGameSequence::signalAfter(double seconds) {
    addTween(_juggler->delayCall(*this, seconds, [this] { notifyAnimationComplete(); }));
}

void EndGameSequence::flushAnimations() {
    // Without the clock there is nothing to remove from, but the handles are dropped all the same.
    if (_juggler) {
        for (const ClockHandle& tween : _tweens) _juggler->remove(tween);
    }
    _tweens.clear();
}

// Skipping screens.

void EndGameSequence::prepareResultsScene() {
    // Gives the end state of the SHOW_MAIN_UI step, with the same choice by deck XP that
    // setupCongratsAnimations makes.
    removeCongrats();
    hideUserAndOpponentCardsComplete();
    if (hasDeckXp()) {
        showPurpleBarForDeckComplete();
        showUserAvatarsForDeckComplete();
    } else {
        showPurpleBarComplete();
        showUserAvatarsComplete();
    }
}

void EndGameSequence::prepareRefillScene() {
    // The fan is taken away first, and the bar and header go to their usual places rather than the
    // raised ones, whether or not there was deck XP.
    removeDeck();
    showPurpleBarComplete();
    showUserAvatarsComplete();
    showXpAndCoinsSightsComplete();
    showLocationBonusMultiplierComplete();
    animateXpValueComplete();
    animateCoinsValueComplete();
    showCollectionItemComplete();
}

void EndGameSequence::prepareEndScene() {
    // Skipping the refill screen still claims the rewards, through the two Complete methods in the
    // middle. They run here whatever the totals are, while the steps for them exist only for
    // totals above zero.
    showTopBarComplete();
    animateTopBarXpComplete();
    animateTopBarCoinsComplete();
    hidePurpleBarComplete();
}

void EndGameSequence::prepareRematchScene() {
    _dispatcher->dispatch(AppEvent::SHOW_TOP_BAR, TopBarMove{});
    // Where the header rests once the bar has gone.
    moveHeaderTo(headerRestY(), false);
    showButtonsBlockComplete();
    showHomeButtonComplete();
}

void EndGameSequence::setRematchOnlyMode() {
    // The single button moves to the middle and the pair disappears. Only x changes:
    // showButtonsBlock moves all three buttons, so the height is right whether this is called
    // before or after it.
    if (_playAgainOnlyBtn) {
        _playAgainOnlyBtn->setX(0);
        _playAgainOnlyBtn->setVisible(true);
    }
    for (const auto& button : {_playAgainBtn, _playNewBtn}) {
        if (button) button->setVisible(false);
    }
}

void EndGameSequence::onKeyBackPressed() {
    // The back key is swallowed until the rematch scene has been reported ready, so the player
    // cannot close the popup with it in the middle of the sequence.
    if (!_isRematchSceneReady) return;
    AbstractPopup::onKeyBackPressed();
}

// Congrats.

std::shared_ptr<DisplayObject> EndGameSequence::createCongratsText() {
    auto banner = _textsFactory->createLossMessage(_matchEndOptions->type == 0 ? "Tie Game" : "Lost!");
    if (!banner) return nullptr;
    // With the pivot in its middle, the position below places the banner's centre, on the screen's
    // vertical axis.
    banner->setPivot(banner->width() / 2, banner->height() / 2);
    banner->setPosition(0, -px(BANNER_RISE));
    return banner;
}

std::shared_ptr<DisplayObject> EndGameSequence::createWinnerBanner() {
    // A missing atlas or texture gives no banner, which showCongrats accepts.
    const auto texts = _assetManager->getTextureAtlas(AtlasEnum::TEXTS_ASSETS);
    auto texture = texts ? texts->texture(FixedTexts::lowerCase(TextsFactory::NOTIFICATION_WINNER)) : nullptr;
    if (!texture) return nullptr;
    auto banner = std::make_shared<Image>(std::move(texture));
    banner->setPivot(banner->width() / 2, banner->height() / 2);
    banner->setPosition(0, -px(BANNER_RISE));
    banner->setTouchable(false);
    return banner;
}

std::string_view EndGameSequence::leftButtonText() const { return "Rematch"; }

std::string_view EndGameSequence::rightButtonText() const { return "Play New Opponent"; }

void EndGameSequence::showCongrats() {
    // The screen lasts as long as its timer, whatever the banner does.
    addTween(_juggler->delayCall(*this, CONGRATS_HOLD + CONGRATS_END, [this] { notifyAnimationComplete(); }));
    // The timer is already running, so the step ends on time even with no banner to show.
    if (!_congratsText) return;
    const BannerContext context{
        *_juggler, *_random, *_assetManager, static_cast<float>(*_sf), static_cast<float>(*_w), static_cast<float>(*_h)};
    // The scene hands itself over as the banner's container, so it must already be owned by a
    // shared_ptr when this runs.
    _congrats = ResultNotification::create(context, _congratsText, std::static_pointer_cast<Container>(shared_from_this()), true,
                                           ANIMATIONS_TIME_MULTIPLIER);
}

void EndGameSequence::showCongratsComplete() {
    // Only stops the banner's own tween. The banner stays up, because the next step fades it out
    // through hideCongrats.
    if (_congrats) _congrats->removeTween();
}

void EndGameSequence::hideCongrats() {
    // Nothing to fade, so the sub-step ends at once.
    if (!_congrats || !_congrats->holder()) {
        notifyAnimationComplete();
        return;
    }
    addTween(_juggler->tween(*this, *_congrats->holder(), CONGRATS_FADE, Easing::EASE_IN)
                 .to(props::ALPHA, 0)
                 .onComplete(*this, [this] {
                     // The banner is removed before the signal, since the signal may start the
                     // next step and nothing here should be touched after it.
                     removeCongrats();
                     notifyAnimationComplete();
                 }));
}

void EndGameSequence::removeCongrats() {
    if (!_congrats) return;
    // The fade from hideCongrats works on the holder and is stopped before the notification goes.
    // The clock is tested because preDestroy comes through here as well; a repeated call returns
    // at the top.
    if (_juggler && _congrats->holder()) _juggler->removeByTarget(_congrats->holder().get());
    _congrats->remove();
    _congrats.reset();
}

void EndGameSequence::showUserAndOpponentCards() {
    // Without a live model both shelves appear with no golden cards lit.
    addShelves(_liveModel ? _liveModel->goldenCardsNum() : 0, _liveModel ? _liveModel->oppGoldenCardsNum() : 0);
    notifyAnimationComplete();
}

void EndGameSequence::addShelves(int user, int opponent) {
    const float w = static_cast<float>(*_w);
    const float y = shelvesTop();
    _userCard = std::make_shared<UserProfileWidget>(viewToken(), true);
    _opponentCard = std::make_shared<UserProfileWidget>(viewToken(), false);
    addChild(_userCard);
    addChild(_opponentCard);
    // The shelves are placed by their middle, so half the width is added on the left and taken off
    // on the right to keep the margins at the screen's edges.
    _userCard->setPosition(-0.5f * w + px(TableLayout::USER_PROFILE_X) + _userCard->width() / 2, y);
    _opponentCard->setPosition(0.5f * w - _opponentCard->width() / 2 - px(TableLayout::OPPONENT_PROFILE_MARGIN), y);
    _userCard->setAvatar(_matchManager->userAvatar());
    _opponentCard->setAvatar(_matchManager->opponentAvatar());
    // One call for each golden card, cut to the number of slots on the shelf; a count of zero
    // makes none.
    for (int i = 0; i < std::min(user, UserProfileWidget::SLOTS); ++i) _userCard->activateCards(true);
    for (int i = 0; i < std::min(opponent, UserProfileWidget::SLOTS); ++i) _opponentCard->activateCards(true);
}

void EndGameSequence::hideUserAndOpponentCards() {
    if (!_userCard || !_opponentCard) {
        notifyAnimationComplete();
        return;
    }
    // Both shelves rise by their own height in the same time, but only the player's tween signals,
    // so the sub-step sends one signal and not two.
    const float raised = _userCard->y() - _userCard->height();
    addTween(_juggler->tween(*this, *_opponentCard, SHELVES_RISE).to(props::Y, _opponentCard->y() - _opponentCard->height()));
    addTween(_juggler->tween(*this, *_userCard, SHELVES_RISE).to(props::Y, raised).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

void EndGameSequence::hideUserAndOpponentCardsComplete() {
    if (!_userCard || !_opponentCard) return;
    // Out of view above the top edge, from wherever the rise was cut.
    _userCard->setY(shelvesTop() - _userCard->height());
    _opponentCard->setY(shelvesTop() - _opponentCard->height());
}

// The shelves' resting height, counted down from the top edge. It serves both to place them and to
// work out their hidden position, so the two agree even after an interrupted rise.
float EndGameSequence::shelvesTop() const {
    const float h = static_cast<float>(*_h);
    return -0.5f * h + static_cast<float>(truncateToInt(TableLayout::PROFILE_Y_PART * h));
}

// Every move of the header to a resting place goes through here except the one in hidePurpleBar.
// An animated move signals its end, even when there is no header; an immediate one stays silent,
// as Complete methods need.
void EndGameSequence::moveHeaderTo(float y, bool animated) {
    if (!_resultWidget) {
        if (animated) notifyAnimationComplete();
        return;
    }
    _headerPlaced = true;
    // An earlier move still running would go on writing y and pull the header away from the new
    // place.
    _juggler->removeByTarget(_resultWidget.get());
    if (!animated) {
        _resultWidget->setY(y);
        return;
    }
    addTween(_juggler->tween(*this, *_resultWidget, HEADER_MOVE, Easing::EASE_IN_OUT).to(props::Y, y).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

// For a screen 800 high the usual place is -0.15 * 800 = -120. A header reaching 300 above its
// middle needs -400 + 300 = -100 to stay in view, so it rests at -100. With a reach of 200 the
// need is only -200 and the usual place stands. If the bar leaves less room, its limit replaces
// the need for the top, but the result does not go above the usual place.
float EndGameSequence::headerOverBarY(float heightShare, float barShare) const {
    const float h = static_cast<float>(*_h);
    const float y = heightShare * h;
    if (!_resultWidget) return y;
    // On a wide screen the header's titles, far above its middle, would stand above the top edge: the header
    // then rests lower, as far as the bar below it leaves room for its names.
    const float clearOfTop = -0.5f * h + _resultWidget->reachAbove();
    const float clearOfBar = barShare * h - (_bar ? _bar->barHeight() / 2 : 0) - _resultWidget->reachBelow();
    return std::max(y, std::min(clearOfTop, clearOfBar));
}

float EndGameSequence::headerRestY() const {
    const float h = static_cast<float>(*_h);
    const float y = HEADER_AT * h;
    if (!_resultWidget) return y;
    // Once the bar has gone, the titles stand just clear of the top bar when the usual place is under it.
    const auto bar = topBar();
    // With a screen 800 high, a top bar of 60 and a reach of 300 the header rests at -400 + 60 +
    // 300 = -40 instead of -120. No lower limit is needed, as the bar is gone. Without a top bar
    // its height counts as 0.
    return std::max(y, -0.5f * h + (bar ? bar->barHeight() : 0) + _resultWidget->reachAbove());
}

void EndGameSequence::showUserAvatars() { moveHeaderTo(headerOverBarY(HEADER_AT, BAR_AT), true); }
void EndGameSequence::showUserAvatarsComplete() { moveHeaderTo(headerOverBarY(HEADER_AT, BAR_AT), false); }
void EndGameSequence::showUserAvatarsForDeck() { moveHeaderTo(headerOverBarY(HEADER_FOR_DECK_AT, BAR_FOR_DECK_AT), true); }
void EndGameSequence::showUserAvatarsForDeckComplete() {
    moveHeaderTo(headerOverBarY(HEADER_FOR_DECK_AT, BAR_FOR_DECK_AT), false);
}

// Results.

void EndGameSequence::moveBarTo(float heightShare, bool animated) {
    // The height is a share of the screen, so the same call fits any screen size. The bar needs no
    // null test here: initGui always creates it, and only preDestroy releases it.
    const float y = heightShare * static_cast<float>(*_h);
    // Stops a move still under way, so that a forced end state is not overwritten on a later
    // frame.
    _juggler->removeByTarget(_bar.get());
    if (!animated) {
        _bar->setY(y);
        return;
    }
    addTween(_juggler->tween(*this, *_bar, BAR_MOVE, Easing::EASE_OUT_BOUNCE).to(props::Y, y).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

void EndGameSequence::showPurpleBar() { moveBarTo(BAR_AT, true); }
void EndGameSequence::showPurpleBarComplete() { moveBarTo(BAR_AT, false); }
void EndGameSequence::showPurpleBarForDeck() { moveBarTo(BAR_FOR_DECK_AT, true); }
void EndGameSequence::showPurpleBarForDeckComplete() { moveBarTo(BAR_FOR_DECK_AT, false); }

void EndGameSequence::hidePurpleBar() {
    // The header takes the room the bar leaves, when it had to stand higher for it.
    if (_resultWidget && _headerPlaced) {
        _juggler->removeByTarget(_resultWidget.get());
        // This tween raises no signal; it lasts as long as the bar's fade, whose end closes the
        // sub-step for both.
        addTween(_juggler->tween(*this, *_resultWidget, BAR_HIDE).to(props::Y, headerRestY()));
    }
    addTween(_juggler->tween(*this, *_bar, BAR_HIDE).to(props::ALPHA, 0).onComplete(*this, [this] {
        // Settles the end state, including the header's exact place, before the signal lets the
        // next step begin.
        hidePurpleBarComplete();
        notifyAnimationComplete();
    }));
}

void EndGameSequence::hidePurpleBarComplete() {
    _bar->setVisible(false);
    // The header's resting place depends on the bar, so hiding the bar at once has to move the
    // header too.
    if (_headerPlaced) moveHeaderTo(headerRestY(), false);
}

// No signal is raised here or in the other two show methods that only call the bar: that is left
// to the bar, which initGui handed this scene.
void EndGameSequence::showXpAndCoinsSights() { _bar->showSights(); }
void EndGameSequence::showXpAndCoinsSightsComplete() { _bar->showSightsComplete(); }
void EndGameSequence::showCollectionItem() { _bar->showItem(); }
void EndGameSequence::showCollectionItemComplete() { _bar->showItemComplete(); }
void EndGameSequence::showLocationBonusMultiplier() { _bar->showBonus(); }
void EndGameSequence::showLocationBonusMultiplierComplete() { _bar->showBonusComplete(); }

int EndGameSequence::xp() const { return _bar ? _bar->xp() : 0; }
void EndGameSequence::setXp(int value) {
    if (_bar) _bar->setXp(value);
}
int EndGameSequence::coins() const { return _bar ? _bar->coins() : 0; }
void EndGameSequence::setCoins(int value) {
    if (_bar) _bar->setCoins(value);
}

void EndGameSequence::animateXpValue() {
    // Counts only what the match and the advantage brought. The deck's share is left out, so that
    // animateXpValueTotal can run the figure on to the total while the stream from the fan
    // arrives.
    addTween(_juggler->tween(*this, *_bar, COUNT_TIME, Easing::EASE_OUT)
                 .to(XP_FIGURE, award().xpForMatch() + award().xpForAdv())
                 .onComplete(*this, [this] { notifyAnimationComplete(); }));
}

// Uses the same sum as the tween's target, so a cut count shows the figure it was heading for.
void EndGameSequence::animateXpValueComplete() { setXp(award().xpForMatch() + award().xpForAdv()); }

void EndGameSequence::animateCoinsValue() {
    addTween(_juggler->tween(*this, *_bar, COUNT_TIME, Easing::EASE_OUT)
                 .to(COINS_FIGURE, award().coinsTotal() + award().tip())
                 .onComplete(*this, [this] { notifyAnimationComplete(); }));
}

void EndGameSequence::animateCoinsValueComplete() { setCoins(award().coinsTotal() + award().tip()); }

std::vector<std::shared_ptr<rules::Card>> EndGameSequence::fetchDrawCards() const {
    // An empty pile is a valid answer: the fan then signals after the time of one card, and the
    // step goes on.
    if (!_liveModel) return {};
    return _liveModel->drawCards();
}

void EndGameSequence::showDeck() {
    // The fan signals this scene itself when its last card lands, so nothing is raised here.
    _deck->deal(*_cardsFactory, fetchDrawCards(), static_cast<float>(*_w), static_cast<float>(*_h), static_cast<float>(*_sf));
}

void EndGameSequence::showDeckComplete() { _deck->dealComplete(); }

void EndGameSequence::hideDeck() {
    // The fan's origin is at its top, so moving it to the bottom edge puts the cards out of view.
    addTween(_juggler->tween(*this, *_deck, DECK_HIDE, Easing::EASE_IN)
                 .to(props::Y, 0.5f * static_cast<float>(*_h))
                 .onComplete(*this, [this] { notifyAnimationComplete(); }));
}

void EndGameSequence::removeDeck() {
    // The parent test makes a repeated call harmless. The fan only leaves the display; _deck still
    // holds it until preDestroy.
    if (_deck && _deck->parent() == this) removeChild(_deck.get());
}

void EndGameSequence::animateXpForDeck() {
    const MatchAward& prize = award();
    // The stream gets the deck's share of a full stream of 30, rounded to the nearest whole
    // particle: 25 XP of 100 gives 7.5, rounded to 8. The test on the total avoids dividing by
    // zero.
    const int count =
        prize.xpTotal() > 0
            ? static_cast<int>(std::floor(XP_PARTICLE_NUM * static_cast<double>(prize.xpForDeck()) / prize.xpTotal() + 0.5))
            : 0;
    auto from = std::make_shared<std::vector<Point>>();
    auto to = std::make_shared<std::vector<Point>>();
    // The fan is centred on the scene, so the stream starts at x 0. Both points are in the scene's
    // space, because the scene is the particles' container.
    from->push_back({0, _deck->y() + DECK_STREAM_FROM * _deck->cardHeight()});
    to->push_back(_bar->xpFigureInScene());
    auto particle = _endGameAtlas ? _endGameAtlas->texture("xp-particle") : nullptr;
    StreamAnimation::create(*_juggler, *_random, std::move(particle), std::static_pointer_cast<Container>(shared_from_this()),
                            std::move(from), std::move(to), DECK_PARTICLE_FLIGHT, count, DECK_PARTICLE_GAP);
}

void EndGameSequence::removeDeckStreams() { StreamAnimation::remove(); }

void EndGameSequence::animateXpValueTotal() {
    // Starts from the figure the match count left on the bar and runs beside the particle stream;
    // the step waits for both.
    addTween(
        _juggler->tween(*this, *_bar, COUNT_TIME, Easing::EASE_OUT).to(XP_FIGURE, award().xpTotal()).onComplete(*this, [this] {
            notifyAnimationComplete();
        }));
}

void EndGameSequence::animateXpValueTotalComplete() { setXp(award().xpTotal()); }

// Refill.

std::shared_ptr<TopBar> EndGameSequence::topBar() const {
    // Either the overlay or its bar can be absent, so callers have to test the result.
    const auto overlay = _appController->topBarAndStreams();
    return overlay ? overlay->topBar() : nullptr;
}

void EndGameSequence::initTopBar() {}

void EndGameSequence::showTopBar() {
    initTopBar();
    _dispatcher->dispatch(AppEvent::SHOW_TOP_BAR, TopBarMove{true});
    // The request goes out as an event with no reply, so a fixed wait ends the sub-step.
    signalAfter(TOP_BAR_WAIT);
}

void EndGameSequence::showTopBarComplete() {
    initTopBar();
    // Sends the default move, where the show method passes true, and starts no wait, since no step
    // is listening for an end.
    _dispatcher->dispatch(AppEvent::SHOW_TOP_BAR, TopBarMove{});
}

void EndGameSequence::hideTopBar() {
    _dispatcher->dispatch(AppEvent::HIDE_TOP_BAR, TopBarMove{true});
    signalAfter(TOP_BAR_WAIT);
}

void EndGameSequence::hideTopBarComplete() { _dispatcher->dispatch(AppEvent::HIDE_TOP_BAR, TopBarMove{}); }

RewardStream EndGameSequence::burstOf(int total) {
    // The particle count does not grow with the prize: 5 XP and 5000 XP get the same burst, and
    // only a total of zero or less gets none. The callback ends the sub-step and captures this
    // scene, so the burst must be cleared before the scene goes, as preDestroy does.
    RewardStream stream;
    stream.particleNum = total > 0 ? BURST_PARTICLES : 0;
    stream.timeMultiplier = ANIMATIONS_TIME_MULTIPLIER;
    stream.owner = this;
    stream.callback = [this] { notifyAnimationComplete(); };
    return stream;
}

void EndGameSequence::animateXpToWidget() {
    const auto overlay = _appController->topBarAndStreams();
    if (!overlay) {
        notifyAnimationComplete();
        return;
    }
    // The start point is the figure's global position, because the overlay is not part of this
    // scene. The handle is kept so that the flight can be cleared when the step is cut short.
    _xpBurst = overlay->showXpStreamFrom(_bar->xpFigureGlobal(), burstOf(award().xpTotal()));
}

void EndGameSequence::animateXpToWidgetComplete() {
    if (_xpBurst) _xpBurst->clear();
    _xpBurst.reset();
}

void EndGameSequence::animateTopBarXp() {
    // The claim is made as the step starts, not after the wait, so cutting the wait short does not
    // lose it.
    _statsModel->claimXpRewardForMatch(award());
    signalAfter(WIDGET_WAIT);
}

// Claims the reward when the screen is skipped and the show method has not run.
void EndGameSequence::animateTopBarXpComplete() { _statsModel->claimXpRewardForMatch(award()); }

void EndGameSequence::animateCoinsToWidget() {
    const auto overlay = _appController->topBarAndStreams();
    if (!overlay) {
        notifyAnimationComplete();
        return;
    }
    // Works as the XP burst does: the burst's callback ends the sub-step, and without the overlay
    // the signal is sent directly.
    _coinsBurst = overlay->showCoinsStreamFrom(_bar->coinsFigureGlobal(), burstOf(award().coinsTotal()));
}

void EndGameSequence::animateCoinsToWidgetComplete() {
    if (_coinsBurst) _coinsBurst->clear();
    _coinsBurst.reset();
}

void EndGameSequence::animateTopBarCoins() {
    _statsModel->claimCoinsRewardForMatch(award());
    signalAfter(WIDGET_WAIT);
}

void EndGameSequence::animateTopBarCoinsComplete() { _statsModel->claimCoinsRewardForMatch(award()); }

// Rematch.

float EndGameSequence::buttonsY() const { return BUTTONS_AT * static_cast<float>(*_h); }

// Measured from the buttons' resting height, so the box keeps its distance below them on any
// screen.
float EndGameSequence::shareBoxY() const { return buttonsY() + px(SHARE_DROP); }

void EndGameSequence::showButtonsBlock() {
    // Without the permanent atlas there are no buttons, and the step has to end all the same.
    if (!_playAgainBtn || !_playNewBtn || !_playAgainOnlyBtn) {
        notifyAnimationComplete();
        return;
    }
    // The hidden single button travels along with the visible one, so setRematchOnlyMode can show
    // it without moving it vertically. These two tweens are silent; the third button's, equally
    // long, gives the signal.
    for (const auto& button : {_playAgainBtn, _playAgainOnlyBtn}) {
        addTween(_juggler->tween(*this, *button, BUTTONS_MOVE, Easing::EASE_OUT).to(props::Y, buttonsY()));
    }
    addTween(
        _juggler->tween(*this, *_playNewBtn, BUTTONS_MOVE, Easing::EASE_OUT).to(props::Y, buttonsY()).onComplete(*this, [this] {
            notifyAnimationComplete();
        }));
}

void EndGameSequence::showButtonsBlockComplete() {
    for (const auto& button : {_playAgainBtn, _playAgainOnlyBtn, _playNewBtn}) {
        // Unlike the animated version this takes each button on its own and skips a missing one.
        if (!button) continue;
        _juggler->removeByTarget(button.get());
        button->setY(buttonsY());
    }
}

void EndGameSequence::showHomeButton() {
    if (!_homeBtn) {
        notifyAnimationComplete();
        return;
    }
    // Made visible before the fade, as an invisible button would not show its rising alpha.
    _homeBtn->setVisible(true);
    addTween(_juggler->tween(*this, *_homeBtn, HOME_FADE).to(props::ALPHA, 1).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

void EndGameSequence::showHomeButtonComplete() {
    if (!_homeBtn) return;
    // The fade is stopped first, or it would go on writing alpha over the final value.
    _juggler->removeByTarget(_homeBtn.get());
    _homeBtn->setVisible(true);
    _homeBtn->setAlpha(1);
}

void EndGameSequence::initShareBox() {
    if (_shareBox) {
        _shareBox->removeFromParent();
        _shareBox.reset();
        return;
    }
    _shareBox = std::make_shared<FbShareBox>(viewToken(), "Share your win", "victorySharing");
    addChild(_shareBox);
    // Half the width to the left centres the box. Its height follows the button's present place,
    // so it starts below the screen while the buttons are still there.
    _shareBox->setPosition(-_shareBox->width() / 2, (_playNewBtn ? _playNewBtn->y() : buttonsY()) + px(SHARE_DROP));
}

void EndGameSequence::animateShareBox() {
    initShareBox();
    if (!_shareBox) {
        notifyAnimationComplete();
        return;
    }
    addTween(_juggler->tween(*this, *_shareBox, SHARE_MOVE, Easing::EASE_OUT).to(props::Y, shareBoxY()).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

void EndGameSequence::animateShareBoxComplete() {
    initShareBox();
    if (_shareBox) _shareBox->setY(shareBoxY());
}

// The header's speech bubbles.

void EndGameSequence::addNotificationToPlayer(std::string_view text) {
    // This call and the three below pass straight to the header and do nothing once preDestroy has
    // released it.
    if (_resultWidget) _resultWidget->addNotificationToPlayer(text);
}

void EndGameSequence::addNotificationToOpponent(std::string_view text) {
    if (_resultWidget) _resultWidget->addNotificationToOpponent(text);
}

void EndGameSequence::removeNotificationFromPlayer() {
    if (_resultWidget) _resultWidget->removeNotificationFromPlayer();
}

void EndGameSequence::removeNotificationFromOpponent() {
    if (_resultWidget) _resultWidget->removeNotificationFromOpponent();
}

}  // namespace rez
