#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/ITournamentJoin.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class ETournamentRound;
class EventDispatcher;
class FrameClock;
class IGameMode;
class ILogger;
class IMatchContext;
class ITournamentApi;
class ITournamentRoomModel;
class PopupManager;
class Random;
class TournamentRoomModel;
class WallClock;
struct GameServerRoom;
struct ServerReply;
struct TournamentRoomJoin;
struct TournamentRoomUser;

/// The player's side of an eight-player knock-out tournament ("TournamentController"): it joins one through the
/// back end, keeps a model of each of the bracket's seven game-server rooms and applies the rooms' events to them,
/// knows the player's room and the round being played, shows the bracket map after the login and after every won
/// round, and moves on to the next round after a win.
class TournamentController final : public Wireable, public ITournamentJoin {
public:
    static constexpr int TOTAL_ROOMS_AMOUNT = 7;
    static constexpr int TOTAL_ROUNDS = 3;
    /// After a won match: the map comes back, then the round moves on (or, after the final, the map goes).
    static constexpr double SHOW_MAP_AFTER_WIN_S = 2;
    static constexpr double NEXT_ROUND_AFTER_WIN_S = 3;
    /// How long the map takes to fade away after the final is won.
    static constexpr double MAP_FADE_OUT_AFTER_FINAL_S = 2.5;

    /// `tournamentMap` is the class of the bracket map popup; none while the game has none, and no map is shown.
    explicit TournamentController(const PopupClass* tournamentMap = nullptr);
    ~TournamentController() override;

    void postConstruct() override;
    void preDestroy() override;

    void joinTournament(int pLocationId) override;

    /// The seven rooms in bracket order; empty before the first join.
    std::vector<std::shared_ptr<ITournamentRoomModel>> rooms() const;
    const std::string& tournamentId() const { return _tournamentId; }
    std::shared_ptr<ITournamentRoomModel> getRoomModelBySFSId(int pRoomSFSId) const;
    /// The first room, in bracket order, whose game-server room has that id; none when no room has it.
    std::shared_ptr<TournamentRoomModel> getRoomModelBySFSIdRoot(int pRoomSFSId) const;
    std::shared_ptr<TournamentRoomModel> getCurrentPlayerRoomModel() const;
    /// The live countdown of the player's match, in its play-again form: the opponent is known already.
    void onStartCountDown();

    const ETournamentRound& tournamentRound() const { return *_currentTournamentRound; }
    bool isFinalRound() const;
    int currentPlayerSFSRoomID() const { return _currentPlayerSFSRoomID; }
    /// The longest arrival still running in any seat of the bracket, in seconds; 0 when none runs.
    double roomAnimationTimeInSec() const;
    const PopupClass* tournamentMap() const { return _tournamentMap; }

private:
    void onJoinTournamentSuccess(const ServerReply& reply);
    void onJoinTournamentFailed();
    void showTournamentMap();
    void onJoinRoom(const TournamentRoomJoin& joined);
    void onUserEnterRoom(const TournamentRoomUser& entered);
    void onUserExitRoom(const TournamentRoomUser& left);
    void onUserWins(const MatchEndData& options);
    void onBackToLobby();
    void cancelAfterWin();
    /// The room's bracket position, -1 with an error line when it has none.
    int getRoomPos(const GameServerRoom& room) const;
    std::shared_ptr<TournamentRoomModel> getRoomModelByPos(int pos) const;
    bool isTournamentMode() const;

    const PopupClass* _tournamentMap;
    std::shared_ptr<ILogger> _log;
    std::vector<std::shared_ptr<TournamentRoomModel>> _rooms;
    std::string _tournamentId;
    int _currentPlayerSFSRoomID = 0;
    const ETournamentRound* _currentTournamentRound;
    ClockHandle _showMapAfterWin;
    ClockHandle _nextRoundAfterWin;

    Inject<EventDispatcher> _events;
    Inject<FrameClock> _juggler;
    Inject<WallClock> _clock;
    Inject<Random> _random;
    Inject<ITournamentApi> _service;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IMatchContext> _match;
    Inject<IGameMode> _gameMode;
};

}  // namespace rez
