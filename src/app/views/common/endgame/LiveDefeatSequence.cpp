/*
 * Plays the base result sequence for a lost or tied match and adds only a Home button sub-step to
 * the step that shows the buttons.
 */
#include "app/views/common/endgame/LiveDefeatSequence.hpp"

#include "app/views/common/endgame/AnimationStep.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"

namespace rez {

const PopupClass LiveDefeatSequence::CLASS{"app.views.common.endgame::LiveDefeatSequence", &EndGameSequence::CLASS, true,
                                           &makePopup<LiveDefeatSequence>};

LiveDefeatSequence::LiveDefeatSequence(const SharedPopupOptions& options) : EndGameSequence(CLASS, options) {}

LiveDefeatSequence::~LiveDefeatSequence() = default;

void LiveDefeatSequence::setupRematchAnimations() {
    EndGameSequence::setupRematchAnimations();
    // Looked up after the base set-up, which has to come first if it is to supply the step;
    // without the step nothing is added.
    if (AnimationStep* buttons = getStepByName(SHOW_BUTTONS_BLOCK)) {
        addSubStep(*buttons, &LiveDefeatSequence::showHomeButton, &LiveDefeatSequence::showHomeButtonComplete);
    }
}

}  // namespace rez
