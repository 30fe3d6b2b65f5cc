#pragma once

#include <memory>
#include <vector>

#include "app/mediators/EndGameMediator.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class EventContext;
class IMatchContext;
class ITournamentJoin;
class TournamentEndGameSequence;
struct NoPayload;
struct PopupResult;

/// Drives the result scenes of tournament matches ("EndGameTournamentMediator") as the live scenes are driven,
/// step by step and screen by screen, and answers their two buttons, since the table queues them without events
/// of their own. "Back to Lobby" (and the Back key once the buttons are up) closes the scene, leaves for the lobby
/// and then shows the levels the tournament reached; "Play Again" closes it and joins a new tournament at the same
/// location, once the player has seen those levels.
class EndGameTournamentMediator final : public EndGameMediator {
public:
    EndGameTournamentMediator();
    ~EndGameTournamentMediator() override;

    /// Besides the base's reset at each match start, leaving for the lobby gives up a join still waiting on the
    /// level-ups.
    void postConstruct() override;
    void preDestroy() override;

    /// The level-up popups still to be closed before the new tournament is joined; 0 when none is awaited.
    int levelUpPopupsCounter() const { return _levelUpPopupsCounter; }

protected:
    /// Only the tournament scenes are driven here; any other result view is the base component's.
    void viewAdded(EndGameSequence& view) override;
    void viewRemoved(EndGameSequence& view) override;

    void onTriggered(const NoPayload& none, EventContext& context);
    void onBackToLobby();
    void onPlayNewTournament();

private:
    void onViewDefeatAdded(TournamentEndGameSequence& view);
    void onViewDefeatRemoved(TournamentEndGameSequence& view);
    /// The scene closed by the Back key: the player leaves as by "Back to Lobby".
    void onViewDeclined();
    void leaveToLobby();
    /// Queues a level-up popup for each level reached, taken from the front of the stats model's list until it is
    /// empty; gives the requests made. `awaited` lets the join count them as they close, by Continue or by Back.
    std::vector<SharedPopupOptions> addLevelUpPopups(bool awaited);
    /// A popup of the queue has closed: the count is what is left of the level-ups awaited.
    void onPopupClosed();
    void joinNewTournament();
    void stopWaiting();
    TournamentEndGameSequence* currentView() const;

    int _levelUpPopupsCounter = 0;
    std::vector<SharedPopupOptions> _awaitedLevelUps;
    Owner _waiting;

    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IMatchContext> _matchManager;
    Inject<ITournamentJoin> _tournamentController;
    Mediation<TournamentEndGameSequence> _tournamentMediation;
};

}  // namespace rez
