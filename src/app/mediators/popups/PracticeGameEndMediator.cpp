/*
 * Turns the popup's buttons into either a decline or a request for a new match. The request is a
 * handshake over the event dispatcher: playAgain listens for two possible answers and then
 * dispatches the initiation. The popup stays open meanwhile; a completed start flow confirms it,
 * and a failed resources check only ends the waiting. Removing the popup or destroying the
 * mediator ends the waiting too.
 */
#include "app/mediators/popups/PracticeGameEndMediator.hpp"

#include "app/views/common/popups/results/PracticeGameEndPopup.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

PracticeGameEndMediator::PracticeGameEndMediator()
    : _events(this),
      _mediation(this, PracticeGameEndPopup::CLASS, &PracticeGameEndMediator::viewAdded, &PracticeGameEndMediator::viewRemoved) {}

PracticeGameEndMediator::~PracticeGameEndMediator() = default;

void PracticeGameEndMediator::preDestroy() { stopWaiting(); }

void PracticeGameEndMediator::viewAdded(PracticeGameEndPopup& popup) {
    _view = &popup;
    popup.listen(this, ButtonEvents::TRIGGERED, &PracticeGameEndMediator::onTriggered);
    // The button's x and y are relative to its parent, so the parent maps them to global
    // coordinates. The point is taken once, when the popup is added, and playAgain sends that
    // stored value.
    if (const auto& button = popup.playAgainBtn(); button && button->parent() != nullptr)
        _playAgainPoint = button->parent()->localToGlobal({button->x(), button->y()});
}

void PracticeGameEndMediator::viewRemoved(PracticeGameEndPopup& popup) {
    // A late answer of the handshake finds nobody.
    stopWaiting();
    popup.unlistenAll(*this);
    if (_view == &popup) _view = nullptr;
}

void PracticeGameEndMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr) return;
    const DisplayObject* source = context.target();
    if (source == _view->playAgainBtn().get()) {
        playAgain();
    } else if (source == _view->lobbyBtn().get() || source == _view->closeBtn().get()) {
        _view->decline();
    }
}

void PracticeGameEndMediator::playAgain() {
    // Registered by member, so a second press before the answer still waits once for each.
    _events->listen(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
                    &PracticeGameEndMediator::onMatchStartFlowCompleted);
    _events->listen(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &PracticeGameEndMediator::onResourcesCheckFailed);
    // Dispatched last: an answer that comes during this very call would be missed if the listeners
    // were added after it.
    _events->dispatch(AppEvent::INITIATE_MATCH,
                      MatchInitiation{std::string(MatchInitSourceEnum::PRACTICE_REMATCH_POPUP), _playAgainPoint, {}, {}});
}

void PracticeGameEndMediator::onMatchStartFlowCompleted(const MatchStartSource& /*source*/) {
    // Both listeners go before the confirm, so neither answer is handled again for this request.
    stopWaiting();
    if (_view != nullptr) _view->confirm();
}

// The popup is left open with its buttons still answered, so another press on play again starts a
// new handshake.
void PracticeGameEndMediator::onResourcesCheckFailed() { stopWaiting(); }

// Can be called at any time, also when nothing was requested, as when the player leaves by the
// lobby button and viewRemoved calls it.
void PracticeGameEndMediator::stopWaiting() {
    if (!_events) return;
    _events->unlisten(this, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
                      &PracticeGameEndMediator::onMatchStartFlowCompleted);
    _events->unlisten(this, PlatformEvent::USER_RESOURCES_CHECK_FAILED, &PracticeGameEndMediator::onResourcesCheckFailed);
}

}  // namespace rez
