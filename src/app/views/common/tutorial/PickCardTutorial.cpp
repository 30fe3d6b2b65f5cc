/*
 * Runs the words of the first game's step by checking the practice model again after each touch
 * that ends. The checks go through update, which clears the old words and then picks between the
 * first part, a delayed second part and completion. The state lives in _partOneShown, the optional
 * _partTwo and _completed, so neither part shows twice.
 */
#include "app/views/common/tutorial/PickCardTutorial.hpp"

#include <algorithm>

#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Touch.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez {

namespace {

constexpr double MESSAGE_Y = -0.3;
constexpr double MESSAGE_WIDTH = 400;
/// The gold cards of the first game; the second part speaks to a player who has freed at most one.
constexpr int ALL_GOLD_CARDS = 4;
constexpr int SECOND_PART_LEAST = 3;

}  // namespace

const PopupClass PickCardTutorial::CLASS{"app.views.common.tutorial::PickCardTutorial", &TutorialViewClass::PICK_CARD_TUTORIAL,
                                         false, &makePopup<PickCardTutorial>};

PickCardTutorial::PickCardTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

PickCardTutorial::~PickCardTutorial() = default;

void PickCardTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    std::tie(_partOne, _partTwo) = splitMessage(message());
    if (GameScreenView* table = gameScreen()) table->addTip();
    update();
}

void PickCardTutorial::preDestroy() {
    // The pending call captures this, so it is cancelled before the base tears the view down.
    if (_juggler) _juggler->remove(_secondPartCall);
    _secondPartCall = {};
    AbstractTutorial::preDestroy();
}

void PickCardTutorial::onTouch(const TouchEvent& event) {
    const bool ended = std::any_of(event.touches.begin(), event.touches.end(),
                                   [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
    if (ended) update();
}

void PickCardTutorial::update() {
    if (_completed) return;
    removeDialogBox();
    const int possibleCards = _practiceModel ? static_cast<int>(_practiceModel->getPossibleCardsIds().size()) : 0;
    // With no practice model both counts are 0, so the step completes at its first check.
    const int cardsLeft = _practiceModel ? _practiceModel->goldenCardsLeft() : 0;
    if (!_partOne.empty() && !_partOneShown && cardsLeft == ALL_GOLD_CARDS) {
        addDialogBox(_partOne, 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
        _partOneShown = true;
    }
    // With 4 or 3 cards left the second part stays possible; from 2 down it is dropped, and a call
    // already pending then finds nothing to show.
    if (cardsLeft < SECOND_PART_LEAST) _partTwo.reset();
    if (cardsLeft <= 0) {
        // Set before confirm, so that a later touch cannot complete the step again.
        _completed = true;
        if (GameScreenView* table = gameScreen(); table != nullptr && table->tipWidget())
            table->tipWidget()->setConditional(true);
        // Done with no step to follow at once: the next one waits for its own moment.
        confirm(PopupResult{}, true);
        return;
    }
    if (_partTwo && possibleCards == 0 && _juggler) {
        // A further touch replaces the pending call, so at most one waits and the delay starts
        // over.
        _juggler->remove(_secondPartCall);
        _secondPartCall = _juggler->delayCall(_eventMap, SECOND_PART_DELAY, [this] { showSecondPart(); });
    }
}

void PickCardTutorial::showSecondPart() {
    if (!_partTwo) return;
    addDialogBox(*_partTwo, 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
    _partTwo.reset();
}

}  // namespace rez
