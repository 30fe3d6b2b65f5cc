#pragma once

#include "engine/core/WallClock.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class TournamentMapPopup;

/// Keeps the bracket map lively ("TournamentMapMediator"): when the map comes, and shortly after players enter or
/// leave the rooms, it plays the arrivals of the semi-final and final seats; it closes the map when the player is
/// sent back to the lobby.
class TournamentMapMediator final : public Wireable {
public:
    /// A burst of room entries and exits gives one refresh, this long after the last of them.
    static constexpr WallClock::Milliseconds REFRESH_DELAY_MS = 100;

    TournamentMapMediator();
    ~TournamentMapMediator() override;

    void preDestroy() override;

    /// The map on screen, or none.
    TournamentMapPopup* view() const { return _view; }

private:
    void viewAdded(TournamentMapPopup& popup);
    void viewRemoved(TournamentMapPopup& popup);
    void refresh();
    void close();
    void playTreeAnimationIfNeeded();
    void stopListening();

    TournamentMapPopup* _view = nullptr;
    TimerHandle _refresh;
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Mediation<TournamentMapPopup> _mediation;
};

}  // namespace rez
