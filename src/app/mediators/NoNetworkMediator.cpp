/*
 * Starts a practice match from the popup's offline button and closes the popup when the start has
 * gone through. A press sets the game mode and location, then dispatches INITIATE_MATCH. One of
 * two events ends the wait: the completed start animation, which confirms the popup, or a failed
 * resource check, which leaves it open for another press.
 */
#include "app/mediators/NoNetworkMediator.hpp"

#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSessionControl.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

NoNetworkMediator::NoNetworkMediator()
    : _events(this),
      _match(this, "MatchManager"),
      _session(this, "MatchManager"),
      _mediation(this, NoNetworkPopup::CLASS, &NoNetworkMediator::viewAdded, &NoNetworkMediator::viewRemoved) {}

NoNetworkMediator::~NoNetworkMediator() = default;

void NoNetworkMediator::viewAdded(NoNetworkPopup& view) {
    _view = &view;
    const auto& button = view.offlineBtn();
    // A popup without the button falls back to the stage position of its own origin, so a point is
    // there for the dispatch either way.
    _playOfflinePoint = button ? view.localToGlobal(Point{button->x(), button->y()}) : view.localToGlobal(Point{});
    view.listen(this, ButtonEvents::TRIGGERED, &NoNetworkMediator::onTriggered);
}

void NoNetworkMediator::viewRemoved(NoNetworkPopup& view) {
    view.unlisten(this, ButtonEvents::TRIGGERED, &NoNetworkMediator::onTriggered);
    // A popup that leaves during the handshake takes the wait with it, so a late ending finds no
    // listener.
    endPendingStart();
    _view = nullptr;
}

void NoNetworkMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr || !_view->offlineBtn() || context.target() != _view->offlineBtn().get()) return;
    _session->setGameMode(std::string(MatchManager::SINGLE));
    _match->selectPracticeLocation();
    // A second press while the handshake runs asks again; the endings are heard once all the same.
    if (!_pending) {
        // Both listeners stand before the dispatch below, since an answer may arrive while it is
        // still running.
        _pending = true;
        _events->listen(_pendingStart, PlatformEvent::ON_START_MATCH_FLOW_ANIMATION_COMPLETED,
                        [this] { onStartMatchFlowCompleted(); });
        _events->listen(_pendingStart, PlatformEvent::USER_RESOURCES_CHECK_FAILED, [this] { onResourcesCheckFailed(); });
    }
    _events->dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{std::string(MatchInitSourceEnum::NO_NETWORK_POPUP),
                                                                _playOfflinePoint, std::nullopt, std::nullopt});
}

void NoNetworkMediator::onStartMatchFlowCompleted() {
    endPendingStart();
    // The queue hears the outcome on the popup, fades it out and raises "go to gamescreen".
    if (_view != nullptr) _view->confirm(PopupResult{}, true);
}

void NoNetworkMediator::onResourcesCheckFailed() { endPendingStart(); }

void NoNetworkMediator::endPendingStart() {
    // The separate owner lets both endings go in one call, whichever of them came.
    if (_events) _events->unlistenAll(_pendingStart);
    _pending = false;
}

}  // namespace rez
