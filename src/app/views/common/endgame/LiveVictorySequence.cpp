/*
 * Extends the base result sequence for a won match with a tip line under the coins box, a drop of
 * the coin figure to the award's total, bursts of stars, and the Home and share sub-steps.
 * Sub-steps come in pairs: one method animates and reports through notifyAnimationComplete(), its
 * "Complete" partner puts the end state in place at once. The tip and both star emitters are
 * children of the result bar, so the base initGui() runs before anything is attached. Stars can be
 * asked for from either half of the coins pair, and _barStars keeps them from starting twice.
 */
#include "app/views/common/endgame/LiveVictorySequence.hpp"

#include "app/views/common/PresetEmitter.hpp"
#include "app/views/common/endgame/AnimationStep.hpp"
#include "app/views/common/endgame/ResultBar.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/GuiUtil.hpp"
#include "platform/vo/MatchAward.hpp"

namespace rez {

namespace {

constexpr double TIP_SIZE = 24;
constexpr float TIP_HEIGHT_SHARE = 0.4f;
constexpr double TIP_DROP = 7;
// The tip's part of the count is told in real seconds, not scaled with the scene.
constexpr double TIP_SHOW_DELAY = 2;
constexpr double TIP_HIDE_DELAY = 3;
constexpr double TIP_FADE = 0.5;
constexpr double COINS_DROP_DELAY = 2;
constexpr double COINS_DROP = 1;
constexpr double STARS_SECONDS = 7;
constexpr float STARS_SPREAD = 0.25f;
constexpr double BONUS_STARS_DROP = 15;
constexpr float STAR_FADE = 0.15f;

// Lets a tween drive the coin figure: it reads and writes fractional values through the bar, whose
// setter shows whole coins only.
constexpr auto COINS_FIGURE = memberProperty<&ResultBar::coinsValue, &ResultBar::setCoinsValue>;

}  // namespace

const PopupClass LiveVictorySequence::CLASS{"app.views.common.endgame::LiveVictorySequence", &EndGameSequence::CLASS, true,
                                            &makePopup<LiveVictorySequence>};

LiveVictorySequence::LiveVictorySequence(const SharedPopupOptions& options) : LiveVictorySequence(CLASS, options) {}

// Takes the popup class as an argument, so that a derived scene can pass its own and keep all of
// this behaviour.
LiveVictorySequence::LiveVictorySequence(const PopupClass& popupClass, SharedPopupOptions options)
    : EndGameSequence(popupClass, std::move(options)) {}

LiveVictorySequence::~LiveVictorySequence() = default;

std::shared_ptr<DisplayObject> LiveVictorySequence::createCongratsText() { return createWinnerBanner(); }

void LiveVictorySequence::initGui() {
    EndGameSequence::initGui();
    const auto& box = resultBar()->coinsBox();
    // Without a coins box there is nothing to hang the tip on. _tipText then stays empty, and the
    // tip's sub-steps pass straight on.
    if (!box) return;
    _tipText = std::make_shared<Image>(
        _textsFactory->createOrangeGradientedFigure("Tip: -" + GuiUtil::commaNum(award().tip()), TIP_SIZE));
    // Brings the text to 40 percent of the box's height: a box 60 high and a text 30 high give a
    // scale of 0.4 * 60 / 30 = 0.8. The floor of 1 avoids dividing by zero when the text has no
    // height.
    _tipText->setScale(TIP_HEIGHT_SHARE * box->height() / std::max(1.0f, _tipText->height()));
    // The pivot is measured in unscaled units, so it comes from the texture and not from the
    // image, whose size already includes the scale.
    _tipText->setPivot(_tipText->texture() ? _tipText->texture()->width() / 2 : 0,
                       _tipText->texture() ? _tipText->texture()->height() / 2 : 0);
    _tipText->setPosition(box->x() + box->width() / 2, box->y() + box->height() + px(TIP_DROP));
    _tipText->setVisible(false);
    _tipText->setAlpha(0);
    _tipText->setTouchable(false);
    resultBar()->addChild(_tipText);
}

void LiveVictorySequence::setupResultAnimations() {
    EndGameSequence::setupResultAnimations();
    AnimationStep* values = getStepByName(ANIMATE_XP_AND_COINS_VALUES);
    if (!values) return;
    // The method pointers are captured by value because the sub-steps are kept by the step and run
    // after this function has returned.
    const auto add = [this, values](void (LiveVictorySequence::*show)(), void (LiveVictorySequence::*complete)()) {
        values->addSubStep([this, show] { (this->*show)(); }, [this, complete] { (this->*complete)(); },
                           AnimationEvent::EGS_SUB_STEP_COMPLETE);
    };
    // The order tells the story: the tip appears, the tip goes, then the coins fall to the total.
    add(&LiveVictorySequence::showTip, &LiveVictorySequence::showTipComplete);
    add(&LiveVictorySequence::hideTip, &LiveVictorySequence::hideTipComplete);
    add(&LiveVictorySequence::animateCoinsValueTotal, &LiveVictorySequence::animateCoinsValueTotalComplete);
}

void LiveVictorySequence::setupRematchAnimations() {
    EndGameSequence::setupRematchAnimations();
    AnimationStep* buttons = getStepByName(SHOW_BUTTONS_BLOCK);
    if (!buttons) return;
    addSubStep(*buttons, &LiveVictorySequence::showHomeButton, &LiveVictorySequence::showHomeButtonComplete);
    addSubStep(*buttons, &LiveVictorySequence::animateShareBox, &LiveVictorySequence::animateShareBoxComplete);
}

void LiveVictorySequence::prepareRefillScene() {
    EndGameSequence::prepareRefillScene();
    // Jumps to the end of the count: the tip is hidden and both figures stand at their totals. The
    // last call also starts the stars if they have not been started yet.
    hideTipComplete();
    animateXpValueTotalComplete();
    animateCoinsValueTotalComplete();
}

void LiveVictorySequence::preDestroy() {
    // The emitters are stopped and cleared while the bar that holds them is still in place; the
    // references are dropped after the base teardown.
    for (const auto& stars : {_barStars, _bonusStars}) {
        if (stars) stars->stop(true);
    }
    EndGameSequence::preDestroy();
    _barStars.reset();
    _bonusStars.reset();
    _tipText.reset();
}

void LiveVictorySequence::showTip() {
    if (!_tipText) {
        // With no tip to fade, the end is reported at once, or the sequence would wait for a
        // signal that no tween sends.
        notifyAnimationComplete();
        return;
    }
    _tipText->setVisible(true);
    // The signal comes 2.5 seconds after the call: 2 of waiting and 0.5 of fading. hideTip() takes
    // 3.5 in the same way.
    addTween(_juggler->tween(*this, *_tipText, TIP_FADE).delay(TIP_SHOW_DELAY).to(props::ALPHA, 1).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

void LiveVictorySequence::showTipComplete() {
    if (!_tipText) return;
    _tipText->setVisible(true);
    _tipText->setAlpha(1);
}

void LiveVictorySequence::hideTip() {
    if (!_tipText) {
        notifyAnimationComplete();
        return;
    }
    addTween(_juggler->tween(*this, *_tipText, TIP_FADE).delay(TIP_HIDE_DELAY).to(props::ALPHA, 0).onComplete(*this, [this] {
        notifyAnimationComplete();
    }));
}

void LiveVictorySequence::hideTipComplete() {
    // Hiding is enough here and the alpha is left as it is, since showTipComplete() sets both
    // again.
    if (_tipText) _tipText->setVisible(false);
}

void LiveVictorySequence::animateCoinsValueTotal() {
    // The stars start at once, while the figure waits 2 seconds and then falls for 1, so the
    // sub-step ends after 3.
    addStarsMotion();
    addTween(_juggler->tween(*this, *resultBar(), COINS_DROP, Easing::EASE_OUT)
                 .delay(COINS_DROP_DELAY)
                 .to(COINS_FIGURE, award().coinsTotal())
                 .onComplete(*this, [this] { notifyAnimationComplete(); }));
}

void LiveVictorySequence::animateCoinsValueTotalComplete() {
    setCoins(award().coinsTotal());
    addStarsMotion();
}

// Gives back null when the preset yields no emitter. A maxParticles of 0 keeps the preset's own
// count.
std::shared_ptr<ParticleSystem> LiveVictorySequence::makeStars(float spread, int maxParticles) {
    auto star = _endGameAtlas ? _endGameAtlas->texture("star") : nullptr;
    auto stars = makePresetEmitter(*_assetManager, "result-stars", std::move(star), *_juggler, *_random);
    if (!stars) return nullptr;
    const auto sf = static_cast<float>(*_sf);
    ParticleConfig& config = stars->config();
    // The preset's lengths are in design units, so value and variance are both scaled: 80 give or
    // take 20 becomes 120 give or take 30 at a scale of 1.5.
    config.speed = {config.speed.value * sf, config.speed.variance * sf};
    config.startSize = {config.startSize.value * sf, config.startSize.variance * sf};
    config.finishSize = {config.finishSize.value * sf, config.finishSize.variance * sf};
    config.sourcePositionVariance.x = spread;
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    config.fadeInTime = STAR_FADE;
    config.fadeOutTime = STAR_FADE;
    config.fadeInShare = 0;
    config.fadeOutShare = 0;
    if (maxParticles > 0) config.maxParticles = maxParticles;
    return stars;
}

void LiveVictorySequence::addStarsMotion() {
    if (_barStars || !resultBar()) return;
    ResultBar& bar = *resultBar();
    // The spread goes both ways from the bar's middle: on a screen 1000 wide it is 250 to each
    // side, a band of 500.
    _barStars = makeStars(STARS_SPREAD * static_cast<float>(*_w), 0);
    if (!_barStars) return;
    bar.addChild(_barStars);
    _barStars->start(STARS_SECONDS);
    if (const auto& bonus = bar.bonusTitle()) {
        // The smaller burst gets half the count of the large one, rounded down: 51 gives 25. Its
        // spread of half the title's width covers the title from end to end.
        const int half = _barStars->config().maxParticles / 2;
        _bonusStars = makeStars(bonus->width() / 2, half);
        if (!_bonusStars) return;
        _bonusStars->setPosition(bonus->x(), bonus->y() + px(BONUS_STARS_DROP));
        bar.addChild(_bonusStars);
        _bonusStars->start(STARS_SECONDS);
    }
}

}  // namespace rez
