/*
 * Lets a step arm a timer that completes it as a touch would; arming it again drops the pending
 * call, so the time restarts.
 */
#include "app/views/common/tutorial/TimedTutorial.hpp"

#include "engine/core/FrameClock.hpp"

namespace rez {

TimedTutorial::TimedTutorial(const PopupClass& popupClass, SharedPopupOptions options)
    : AbstractTutorial(popupClass, std::move(options)) {}

TimedTutorial::~TimedTutorial() = default;

void TimedTutorial::startHideTimer() {
    _juggler->remove(_tutorialCompleteTimer);
    _tutorialCompleteTimer = _juggler->delayCall(_eventMap, HIDE_TIME, [this] { notifyTutorialComplete(); });
}

}  // namespace rez
