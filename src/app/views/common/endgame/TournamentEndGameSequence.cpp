/*
 * Adds the tournament's button labels and one more step to the base scene's flow, which takes the
 * top bar away after the refill.
 */
#include "app/views/common/endgame/TournamentEndGameSequence.hpp"

#include "app/views/common/endgame/AnimationStep.hpp"

namespace rez {

const ClassDescriptor TournamentEndGameSequence::CLASS{"app.views.common.endgame::TournamentEndGameSequence",
                                                       &EndGameSequence::CLASS, true};

TournamentEndGameSequence::TournamentEndGameSequence(const PopupClass& popupClass, SharedPopupOptions options)
    : EndGameSequence(popupClass, std::move(options)) {}

TournamentEndGameSequence::~TournamentEndGameSequence() = default;

std::string_view TournamentEndGameSequence::leftButtonText() const { return "Back to Lobby"; }

std::string_view TournamentEndGameSequence::rightButtonText() const { return "Play Again"; }

void TournamentEndGameSequence::setupRefillTopBarAnimations() {
    // The base goes first so that its refill steps are already added when the hiding step joins
    // them; the other order would hide the bar before it fills.
    EndGameSequence::setupRefillTopBarAnimations();
    addSubStep(addStep(HIDE_TOP_BAR), &TournamentEndGameSequence::hideTopBar, &TournamentEndGameSequence::hideTopBarComplete);
}

}  // namespace rez
