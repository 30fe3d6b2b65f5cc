/*
 * Holds the one bracket map popup now on screen and replays its seats' fade-in when the rooms
 * change. A new popup is stored, subscribed for and played at once, while room events pass through
 * a timer that each of them restarts. Removal and preDestroy undo the same two things, the pending
 * timer and the subscriptions, before the pointer is dropped.
 */
#include "app/mediators/popups/TournamentMapMediator.hpp"

#include "app/views/common/popups/tournament/TournamentMapPopup.hpp"
#include "app/views/common/tournament/FinalPanel.hpp"
#include "app/views/common/tournament/SemiFinalPanel.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez {

TournamentMapMediator::TournamentMapMediator()
    : _events(this),
      _clock(this),
      _mediation(this, TournamentMapPopup::CLASS, &TournamentMapMediator::viewAdded, &TournamentMapMediator::viewRemoved) {}

TournamentMapMediator::~TournamentMapMediator() = default;

void TournamentMapMediator::preDestroy() {
    stopListening();
    _view = nullptr;
}

void TournamentMapMediator::viewAdded(TournamentMapPopup& popup) {
    stopListening();
    _view = &popup;
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT, &TournamentMapMediator::refresh);
    events.listen(this, PlatformEvent::ON_USER_EXIT_ROOM_IN_TOURNAMENT, &TournamentMapMediator::refresh);
    events.listen(this, PlatformEvent::BACK_TO_LOBBY, &TournamentMapMediator::close);
    playTreeAnimationIfNeeded();
}

void TournamentMapMediator::viewRemoved(TournamentMapPopup& popup) {
    // A popup that has already been replaced may leave late: its removal must not end the newer
    // one's timer and subscriptions.
    if (_view != &popup) return;
    stopListening();
    _view = nullptr;
}

void TournamentMapMediator::stopListening() {
    if (_clock) _clock->cancel(_refresh);
    _refresh = {};
    if (_events) _events->unlistenAll(*this);
}

void TournamentMapMediator::refresh() {
    // Entries at 0, 60 and 90 ms leave one timer, which fires at 190 ms.
    _clock->cancel(_refresh);
    _refresh = _clock->setTimeout(*this, REFRESH_DELAY_MS, [this] {
        _refresh = {};
        playTreeAnimationIfNeeded();
    });
}

void TournamentMapMediator::close() {
    if (_view != nullptr) _view->confirm();
}

void TournamentMapMediator::playTreeAnimationIfNeeded() {
    if (_view == nullptr) return;
    for (const auto& panel : _view->semiFinalPanels()) {
        if (panel) panel->playFadeInAnimationIfNeeded();
    }
    if (_view->finalPanel()) _view->finalPanel()->playFadeInAnimationIfNeeded();
}

}  // namespace rez
