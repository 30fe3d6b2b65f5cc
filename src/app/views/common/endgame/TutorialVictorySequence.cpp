/*
 * Replaces several steps of the live victory sequence with fixed or practice-game data. The
 * gold-card counts are constants, the draw cards come from the practice model, and the top bar's
 * balance is set to zero before it is counted up to the award's coin total. The steps for the gold
 * cards and for the coins each report their end through notifyAnimationComplete().
 */
#include "app/views/common/endgame/TutorialVictorySequence.hpp"

#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "platform/vo/MatchAward.hpp"

namespace rez {

namespace {

/// The balance counts to the prize in one real second, the widget's own count.
constexpr double BALANCE_COUNT = 1;

}  // namespace

const PopupClass TutorialVictorySequence::CLASS{"app.views.common.endgame::TutorialVictorySequence", &LiveVictorySequence::CLASS,
                                                true, &makePopup<TutorialVictorySequence>};

TutorialVictorySequence::TutorialVictorySequence(const SharedPopupOptions& options) : LiveVictorySequence(CLASS, options) {}

TutorialVictorySequence::~TutorialVictorySequence() = default;

void TutorialVictorySequence::showUserAndOpponentCards() {
    addShelves(USER_GOLD_CARDS, OPPONENT_GOLD_CARDS);
    // Nothing is waited for here, so the step is reported as done within the same call.
    notifyAnimationComplete();
}

std::vector<std::shared_ptr<rules::Card>> TutorialVictorySequence::fetchDrawCards() const { return _practiceModel->drawCards(); }

void TutorialVictorySequence::initTopBar() {
    const auto bar = topBar();
    if (!bar || !bar->balanceWidget()) return;
    bar->balanceWidget()->setEnabled(false);
    // Zero is the figure from which animateTopBarCoinsComplete() later sends the widget to the
    // prize.
    bar->balanceWidget()->setBalance(0);
}

void TutorialVictorySequence::animateTopBarCoins() {
    animateTopBarCoinsComplete();
    // Runs even without a balance widget, so the step still ends after one second.
    addTween(_juggler->delayCall(*this, BALANCE_COUNT, [this] { notifyAnimationComplete(); }));
}

void TutorialVictorySequence::animateTopBarCoinsComplete() {
    // The tutorial's prize is only shown: the wallet is not credited.
    const auto bar = topBar();
    if (bar && bar->balanceWidget()) bar->balanceWidget()->setBlcVal(award().coinsTotal());
}

}  // namespace rez
