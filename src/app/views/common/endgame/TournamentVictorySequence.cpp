#include "app/views/common/endgame/TournamentVictorySequence.hpp"

#include "app/views/common/endgame/AnimationStep.hpp"
#include "app/views/common/endgame/GameResultWidget.hpp"
#include "app/views/common/endgame/TournamentCupIcon.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez {

namespace {

/// Where the cup waits below the screen, and where it rests, as shares of the screen's height from its middle.
constexpr float CUP_START_AT = 0.4f;
constexpr float CUP_REST_AT = -0.05f;

}  // namespace

const PopupClass TournamentVictorySequence::CLASS{"app.views.common.endgame::TournamentVictorySequence",
                                                  &TournamentEndGameSequence::CLASS, true, &makePopup<TournamentVictorySequence>};

TournamentVictorySequence::TournamentVictorySequence(const SharedPopupOptions& options)
    : TournamentEndGameSequence(CLASS, options) {}

TournamentVictorySequence::~TournamentVictorySequence() = default;

float TournamentVictorySequence::cupRestY() const { return CUP_REST_AT * static_cast<float>(*_h); }

std::shared_ptr<DisplayObject> TournamentVictorySequence::createCongratsText() { return createWinnerBanner(); }

void TournamentVictorySequence::initGui() {
    EndGameSequence::initGui();
    // When the header comes down the two players flank the cup: the banner says who won, and the header's own
    // titles and sign would stand over the banner and behind the cup.
    if (const std::shared_ptr<GameResultWidget>& header = resultWidget()) {
        for (const std::shared_ptr<Image>& mark :
             {header->playerTitle(), header->opponentTitle(), header->vsSign(), header->score()}) {
            if (mark) mark->setVisible(false);
        }
    }
    _cupIcon = std::make_shared<TournamentCupIcon>(viewToken(), false);
    _cupIcon->setTouchable(false);
    addChild(_cupIcon);
    _cupIcon->setAlpha(0);
    _cupIcon->setPosition(0, CUP_START_AT * static_cast<float>(*_h));
}

void TournamentVictorySequence::setupCongratsAnimations() {
    // The banner stays for the whole scene and the header waits above the screen: the cup is the scene's subject.
    // The deck's departure, or a tap on the results, brings the header down as in the other scenes.
    AnimationStep& congrats = addStep(SHOW_CONGRATS);
    addSubStep(congrats, &TournamentVictorySequence::showCongrats, &TournamentVictorySequence::showCongratsComplete);
    congrats.addSubStep([this] { showCupIcon(); }, [this] { showCupIconComplete(); }, AnimationEvent::EGS_SUB_STEP_COMPLETE);
    addSubStep(addStep(SHOW_MAIN_UI), &TournamentVictorySequence::showPurpleBar,
               &TournamentVictorySequence::showPurpleBarComplete);
}

void TournamentVictorySequence::prepareResultsScene() {
    showPurpleBarComplete();
    showCupIconComplete();
}

void TournamentVictorySequence::prepareEndScene() {
    // Both claims are made whatever the award holds.
    animateTopBarXpComplete();
    animateTopBarCoinsComplete();
    hidePurpleBarComplete();
    hideTopBarComplete();
}

void TournamentVictorySequence::showCupIcon() {
    if (!_cupIcon) {
        notifyAnimationComplete();
        return;
    }
    addTween(_juggler->tween(*this, *_cupIcon, CUP_RISE, Easing::EASE_IN_OUT)
                 .delay(CUP_DELAY)
                 .to(props::ALPHA, 1)
                 .to(props::Y, cupRestY())
                 .onComplete(*this, [this] {
                     _cupIcon->addBubblesAnimation();
                     notifyAnimationComplete();
                 }));
}

void TournamentVictorySequence::showCupIconComplete() {
    if (!_cupIcon) return;
    _juggler->removeByTarget(_cupIcon.get());
    _cupIcon->setAlpha(1);
    _cupIcon->setY(cupRestY());
    _cupIcon->addBubblesAnimation();
}

void TournamentVictorySequence::preDestroy() {
    EndGameSequence::preDestroy();
    _cupIcon.reset();
}

}  // namespace rez
