/*
 * Shows the reward for a won item and pays out its coins and XP awards one after another, each
 * with its own stream. startChain turns the awards into a queue of steps; a step credits its
 * amount at once, then waits for its stream, and the end of the last step brings Continue. A coin
 * callback, the animation event, a tap and a step with nothing to animate all report to endStep,
 * where a running flag and a step number decide whether the report still counts.
 */
#include "app/views/common/popups/collections/CollectionRewardPopup.hpp"

#include <algorithm>

#include "app/animations/StreamAnimation.hpp"
#include "app/controllers/CollectionController.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/CollectionItem.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/rewards/RewardForCollectionItem.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/common/topbar/XpWidget.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/AwardTypesEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

constexpr double LIGHT_SHARE = 0.8;
constexpr Rgb LIGHT = 0xDFA1FF;
/// The title's middle stands this share of the frame's height above the popup's middle.
constexpr double TITLE_RISE = 0.35;
// Design pixels.
constexpr double CONTINUE_BELOW_EDGE = 10;
/// The XP sparks aim a little right of the XP widget's middle, at its top.
constexpr double XP_TARGET_RIGHT = 20;

}  // namespace

const PopupClass CollectionRewardPopup::CLASS{"app.views.common.popups.collections::CollectionRewardPopup", &AbstractPopup::CLASS,
                                              true, &makePopup<CollectionRewardPopup>};

CollectionRewardPopup::CollectionRewardPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options),
      _collections(this, "CollectionController"),
      _stats(this, "StatsModel"),
      _screens(this, "AppController"),
      _random(this) {}

CollectionRewardPopup::~CollectionRewardPopup() = default;

void CollectionRewardPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    if (!permanent) return;
    const double sf = *_sf;
    addChild(UiFactory::createPurplePopupBkg(*permanent, DEFAULT_WIDTH, DEFAULT_HEIGHT, sf));
    // At scale 1 the light is 384 by 272 inside the 480 by 340 frame.
    auto light = centredPicture(_textureUtil->createEllipseTexture(truncateToInt(LIGHT_SHARE * DEFAULT_WIDTH * sf),
                                                                   truncateToInt(LIGHT_SHARE * DEFAULT_HEIGHT * sf),
                                                                   {LIGHT, LIGHT}, 0, 0, {0.45f, 0.0f}, {0, 255}));
    light->setTouchable(false);
    addChild(light);
    // A missing atlas or picture costs only the title; the rest is built all the same.
    if (const auto texts = _assetManager->getTextureAtlas("texts-extended-assets")) {
        if (auto words = texts->texture(FixedTexts::lowerCase(TextsFactory::REWARD_COLLECTED))) {
            auto title = centredPicture(std::move(words));
            title->setY(static_cast<float>(truncateToInt(-TITLE_RISE * DEFAULT_HEIGHT * sf)));
            title->setTouchable(false);
            addChild(title);
        }
    }

    // Only the tile depends on this check. startChain reads the item's awards for itself and
    // brings Continue even when there are none.
    if (_collections->isAvailableReward()) {
        _rewardClassId = _collections->getRewardClassId();
        _rewardAmount = _collections->getRewardQuantity();
        _rewardIcon = std::make_shared<RewardForCollectionItem>(viewToken(), _collections->rewardImageName().value_or(""),
                                                                _rewardClassId, _rewardAmount);
        addChild(_rewardIcon);
    }
    // The XP sparks are started without a callback, so their end is picked up from this event. It
    // carries no step number, and the current one is used.
    listen(*this, AnimationEvent::STREAM_ANIMATION_COMPLETED, [this] { endStep(_stepToken); });
    // The handle is kept so that preDestroy can cancel the start if the popup closes during the
    // delay.
    _startCall = _juggler->delayCall(*this, START_DELAY, [this] { startChain(); });
}

void CollectionRewardPopup::preDestroy() {
    // Nothing of the chain may run for a popup that has gone: a coin stream still flying lands on nobody's step.
    if (Stage* screen = stage()) screen->unlistenAll(*this);
    if (_juggler) {
        _juggler->remove(_startCall);
        _juggler->remove(_continueCall);
    }
    _steps.clear();
    _stepRunning = false;
    // A coin callback still holds the number it was given; moving the count on means it no longer
    // matches.
    ++_stepToken;
    AbstractPopup::preDestroy();
    _rewardIcon.reset();
    _continueBtn.reset();
}

void CollectionRewardPopup::startChain() {
    _steps.clear();
    if (const auto& item = _collections->rewardItem()) {
        // Each coins or XP award becomes a step of its own, in award order: XP 20, coins 100, XP 5
        // makes three steps. Awards of other classes add no step and are not credited here.
        for (const CollectionItem::Award& award : item->awards()) {
            if (award.classId == AwardTypesEnum::AWARD_TYPE_XP) _steps.push_back({true, award.value});
            if (award.classId == AwardTypesEnum::AWARD_TYPE_COINS) _steps.push_back({false, award.value});
        }
    }
    // runStep takes the front of the queue without looking, so an empty queue must go straight to
    // Continue.
    if (_steps.empty()) {
        finishChain();
        return;
    }
    if (Stage* screen = stage()) screen->listen(this, DisplayEvents::TOUCH, &CollectionRewardPopup::onStageTouch);
    runStep();
}

// The step is copied and taken off the queue before it runs, because a step with nothing to
// animate ends at once and comes back here through endStep.
void CollectionRewardPopup::runStep() {
    const Step step = _steps.front();
    _steps.erase(_steps.begin());
    // Flag and number are set before the step starts; otherwise endStep would turn away a step
    // that ends at once.
    _stepRunning = true;
    ++_stepToken;
    if (step.xp) {
        runXpStep(step.amount);
    } else {
        runCoinsStep(step.amount);
    }
}

void CollectionRewardPopup::runCoinsStep(int amount) {
    // Credited before any animation, so the amount counts even without a top bar or when a tap
    // cuts the stream short.
    _stats->claimCoinsRewardForCollection(amount);
    const auto overlay = _screens->topBarAndStreams();
    if (!overlay) {
        endStep(_stepToken);
        return;
    }
    RewardStream stream;
    stream.showOnParent = true;
    stream.owner = this;
    // The number is captured by value. If a tap has ended step 1 and step 2 is running, this
    // callback still says 1 and endStep ignores it.
    stream.callback = [this, token = _stepToken] { endStep(token); };
    overlay->showCoinsStreamFrom(tileOnStage(), std::move(stream));
}

void CollectionRewardPopup::runXpStep(int amount) {
    _stats->claimXpRewardForCollection(amount);
    const auto overlay = _screens->topBarAndStreams();
    const auto endGame = _assetManager->getTextureAtlas(AtlasEnum::END_GAME_SEQUENCE);
    const auto particle = endGame ? endGame->texture("xp-particle") : nullptr;
    const auto& bar = overlay ? overlay->topBar() : nullptr;
    const auto widget = bar ? bar->xpWidget() : nullptr;
    // The sparks need their picture and a widget with a parent, since the aim is worked out in the
    // parent's coordinates. Without them the XP is already credited and the step just ends.
    if (!particle || !widget || widget->parent() == nullptr) {
        endStep(_stepToken);
        return;
    }
    const Point aim = widget->parent()->localToGlobal(
        {static_cast<float>(widget->x() + widget->width() / 2 + XP_TARGET_RIGHT * *_sf), widget->y()});
    // The sparks fly inside this popup, so both ends are brought into its coordinates by way of
    // the stage.
    const Point to = globalToLocal(aim);
    const Point from = globalToLocal(tileOnStage());
    // Ten sparks 0.05 s apart, each flying 0.75 s, take about 9 * 0.05 + 0.75 = 1.2 s.
    StreamAnimation::create(*_juggler, *_random, particle, std::static_pointer_cast<Container>(self()),
                            std::make_shared<std::vector<Point>>(std::vector<Point>{from}),
                            std::make_shared<std::vector<Point>>(std::vector<Point>{
                                {static_cast<float>(truncateToInt(to.x)), static_cast<float>(truncateToInt(to.y))}}),
                            XP_FLIGHT, XP_PARTICLE_NUM, XP_INTERVAL);
}

void CollectionRewardPopup::endStep(int token) {
    // The flag turns away a second end of the same step; the number turns away the end of an older
    // step while a newer one runs.
    if (!_stepRunning || token != _stepToken) return;
    _stepRunning = false;
    if (!_steps.empty()) {
        runStep();
    } else {
        finishChain();
    }
}

void CollectionRewardPopup::finishChain() {
    if (Stage* screen = stage()) screen->unlistenAll(*this);
    // Neither a waiting call nor a finished button may be doubled if the chain ends again.
    if (_continueBtn || _juggler->contains(_continueCall)) return;
    _continueCall = _juggler->delayCall(*this, CONTINUE_DELAY, [this] {
        const auto permanent = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
        if (!permanent || _continueBtn) return;
        const double sf = *_sf;
        _continueBtn = _uiFactory->createGreenBrickButton(*permanent, "Continue", static_cast<int>(CONTINUE_WIDTH), sf);
        // The popup's origin is its middle, so at scale 1 this is 170 + 10 = 180.
        _continueBtn->setPosition(0, static_cast<float>(truncateToInt((DEFAULT_HEIGHT / 2.0 + CONTINUE_BELOW_EDGE) * sf)));
        _continueBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { decline({}, true); });
        addChild(_continueBtn);
    });
}

void CollectionRewardPopup::onStageTouch(const TouchEvent& event) {
    if (!_stepRunning) return;
    const bool ended = std::any_of(event.touches.begin(), event.touches.end(),
                                   [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    if (!ended) return;
    // The sparks stop where they are; the top bar's coins fly on to the balance, which is already credited.
    StreamAnimation::remove();
    // Ends only the step in flight. The next one, if there is one, starts straight away with its
    // own stream.
    endStep(_stepToken);
}

Point CollectionRewardPopup::tileOnStage() const { return localToGlobal({0, 0}); }

}  // namespace rez
