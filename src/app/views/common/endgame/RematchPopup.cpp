#include "app/views/common/endgame/RematchPopup.hpp"

#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez {

const PopupClass RematchPopup::CLASS{"app.views.common.endgame::RematchPopup", &EndGameSequence::CLASS, true,
                                     &makePopup<RematchPopup>};

RematchPopup::RematchPopup(const SharedPopupOptions& options) : EndGameSequence(CLASS, options) {}

RematchPopup::~RematchPopup() = default;

void RematchPopup::prepareRematchScene() {
    EndGameSequence::prepareRematchScene();
    // The box stands where the live scene slides it, at once: nothing leads up to this screen.
    if (matchEndOptions()->isWin) animateShareBoxComplete();
}

}  // namespace rez
