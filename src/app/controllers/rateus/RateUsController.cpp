/*
 * Remembers how the last match ended and holds the lobby chain's callback, while the rating steps
 * stay empty for a derived class to fill. The win and loss events set and clear one flag, which is
 * false until the first win.
 */
#include "app/controllers/rateus/RateUsController.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"

namespace rez {

RateUsController::RateUsController() : _events(this) {}

RateUsController::~RateUsController() = default;

void RateUsController::postConstruct() {
    _events->listen(this, AppEvent::USER_WINS, &RateUsController::onUserWin);
    _events->listen(this, AppEvent::USER_LOST, &RateUsController::onUserLost);
}

void RateUsController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
}

void RateUsController::submit(int /*rating*/) {}

void RateUsController::onThankYouSubmit() {}

void RateUsController::onThankYouDeclined() {}

void RateUsController::onUserWin(const MatchEndData& /*result*/) { _isLastGameWasWin = true; }

void RateUsController::onUserLost(const MatchEndData& /*result*/) { _isLastGameWasWin = false; }

void RateUsController::finishAction() const {
    // Calling an empty std::function throws, so nothing happens before a callback is set.
    if (_onLobbyShownActionFinish) _onLobbyShownActionFinish();
}

}  // namespace rez
