/*
 * Walks a fixed list of popup sources when the lobby appears, stopping at each one that has
 * something to show until it reports back. The event handlers set the flags and rewind `_counter`;
 * advance() alone moves it forward and asks the handlers, entered from a lobby show, a push or a
 * finish callback. `_counter` is the position asked last, so -1 makes the next step ask the first.
 */
#include "app/controllers/lobbyShownEventController/LobbyShownEventController.hpp"

#include <typeinfo>

#include "app/controllers/lobbyShownEventController/ILobbyShownEventHandler.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

LobbyShownEventController::LobbyShownEventController()
    : _log(Logging::getLogger<LobbyShownEventController>()),
      _events(this),
      _messageCenter(this, "MessageCenter", InjectNeed::IfRegistered),
      _rateUs(this, "RateUsController", InjectNeed::IfRegistered),
      _dailyBonus(this, "DailyBonusController", InjectNeed::IfRegistered) {}

LobbyShownEventController::~LobbyShownEventController() = default;

void LobbyShownEventController::postConstruct() {
    for (ILobbyShownEventHandler* handler : {_messageCenter.get(), _rateUs.get(), _dailyBonus.get()}) {
        // An absent component keeps its place as a null link, so the positions do not shift.
        std::string name = handler != nullptr ? Logging::className(typeid(*handler)) : "none";
        // The callback holds its own copy of the name, since the next line moves the original into
        // the list.
        if (handler != nullptr) handler->setOnLobbyShownActionFinish([this, name] { onActionFinish(name); });
        _handlers.push_back({handler, std::move(name)});
    }
    EventDispatcher& events = *_events;
    events.listen(this, AppEvent::SHOW_LOBBY, &LobbyShownEventController::onShowLobby);
    events.listen(this, PlatformEvent::APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT,
                  &LobbyShownEventController::onNotificationLastEvent);
    events.listen(this, AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION, &LobbyShownEventController::onPlayUnlockAnimation);
    events.listen(this, AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION, &LobbyShownEventController::onFinishUnlockAnimation);
    events.listen(this, AppEvent::INITIATE_MATCH, &LobbyShownEventController::onInitiateMatch);
}

void LobbyShownEventController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
}

void LobbyShownEventController::onShowLobby() {
    _log->info("onShowLobby unlockAnimation={}", _isUnlockAnimationActive);
    if (_isUnlockAnimationActive) return;
    _isLobbyActive = true;
    _counter = -1;
    _isAllHandlersDone = false;
    advance();
}

void LobbyShownEventController::onNotificationLastEvent(const NotificationOpening& /*opening*/) {
    if (_isUnlockAnimationActive || !_isLobbyActive) return;
    // A held action goes on; its finish starts again from the message center, which has the push's markers now.
    _counter = -1;
    // With the run over, no held action is left to continue it, so the chain is restarted here.
    // Otherwise the rewind is enough: held at position 1, the counter goes to -1 and the finish
    // callback asks position 0 next.
    if (_isAllHandlersDone) {
        _isAllHandlersDone = false;
        advance();
    }
}

void LobbyShownEventController::onPlayUnlockAnimation() { _isUnlockAnimationActive = true; }

void LobbyShownEventController::onFinishUnlockAnimation() {
    // Cleared before the call, because onShowLobby() returns at once while it is set; a show
    // dropped during the animation is made up for here.
    _isUnlockAnimationActive = false;
    onShowLobby();
}

// A finish callback that comes after this still reaches advance(), but its loop asks nobody and
// the run is marked as done.
void LobbyShownEventController::onInitiateMatch() { _isLobbyActive = false; }

void LobbyShownEventController::onActionFinish(const std::string& name) {
    _log->info("onActionFinish {}", name);
    advance();
}

void LobbyShownEventController::advance() {
    while (_isLobbyActive && _counter + 1 < static_cast<int>(_handlers.size())) {
        // Moved on before the handler is asked, so that its finish callback continues with the
        // following link.
        ++_counter;
        const Link& link = _handlers[static_cast<std::size_t>(_counter)];
        if (link.handler != nullptr && link.handler->tryRunOnLobbyShownAction()) {
            _log->info("handler run successful! {}", link.name);
            return;
        }
        _log->info("handler not runed! {}", link.name);
    }
    _isAllHandlersDone = true;
    _log->info("all handlers are done!");
}

}  // namespace rez
