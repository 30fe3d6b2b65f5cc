#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/models/liveModel/LiveModelMulti.hpp"

namespace rez {

class ETournamentRound;
class Random;
class TournamentController;
class TournamentRoomModel;
struct GameServerRoom;

/// The live model of a tournament: it plays each of the player's matches as a one-against-one match, and since
/// the game server sends the messages of every room of the bracket, it sorts them by their room, plays those of
/// the player's room and hands the others' progress to their room models for the map. The layout is the room's,
/// asked for once the map's arrivals are over; the opponent sits in the room's other seat; no ping, no start
/// watch and no fee at the start. Prize coins come only with the final, and each result shows the sum of the
/// tournament so far.
class LiveModelTournament final : public LiveModelMulti {
public:
    explicit LiveModelTournament(const ClassDescriptor* liveCountdown = nullptr);
    ~LiveModelTournament() override;

    void preDestroy() override;
    /// Resigns the running match; outside one, leaves the tournament for the lobby.
    void resign() override;
    /// Besides leaving the servers, forgets the layout still to be asked for and a countdown held for it.
    void disconnectFromServers(bool clearLocation = false) override;

    /// The tournament's award so far, shown with every result.
    const MatchAward& tournamentAward() const { return _tournamentAward; }
    /// The opponent of the player's current match: the other seat of the player's room.
    std::optional<std::string> opponentId() const override;

protected:
    void onGameMessage(const GameApiMessage& message) override;
    std::int32_t countCoinsForMatchAward() const override;
    MatchAward shownAward(const MatchAward& matchAward) override;
    void onLayoutPrepared() override;
    /// As in a one-against-one match, except that a decision without a win type only ends the match and follows
    /// the server to the host it names: the bracket, not a result, comes next.
    void analyzeServerMatchEnd(const JsonReader& params) override;
    /// The end of another room's match: its winner goes to the map.
    void analyzeServerMatchEndOpponentRoom(const JsonReader& params, TournamentRoomModel& roomModel);

private:
    void onOwnRoomMessage(const std::string& cmd, const JsonReader& params, const GameServerRoom& room,
                          TournamentRoomModel& roomModel);
    void onOtherRoomMessage(const std::string& cmd, const JsonReader& params, TournamentRoomModel& roomModel);
    void onOwnMatchReady(const JsonReader& params, const GameServerRoom& room, TournamentRoomModel& roomModel);
    void takeOpponent(const GameServerRoom& room, TournamentRoomModel& roomModel);
    void startCountdown();
    void beginOwnMatch(TournamentRoomModel& roomModel);
    /// The round of the player's match: its room's, or the controller's while the room is not known.
    const ETournamentRound& ownRound() const;
    /// Ends the wait for the arrivals and for the layout.
    void forgetPending();

    MatchAward _tournamentAward;
    std::optional<std::string> _opponentUid;
    std::string _currentSpreadId;
    TimerHandle _layoutRequest;
    /// The countdown came before this match's layout was prepared: it waits for it, and so does the start.
    bool _countdownHeld = false;
    bool _startHeld = false;
    std::weak_ptr<TournamentRoomModel> _ownRoom;

    Inject<TournamentController> _tournament;
    Inject<Random> _random;
};

}  // namespace rez
