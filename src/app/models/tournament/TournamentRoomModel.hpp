#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/models/tournament/ITournamentRoomModel.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez {

class ILogger;
class ITournamentApi;
class Random;

/// What the player's game knows of one room of the tournament bracket: its position, the game-server room last
/// applied, the ids and profiles of its two seats with their arrival windows, its title and status, the winner,
/// and each seat's gold cards and stuck flag. The tournament controller feeds it the room's events, the live
/// tournament model what happens in its match; the map follows its own dispatcher.
class TournamentRoomModel final : public Owner, public ITournamentRoomModel {
public:
    /// Prefix of the cache key of a player's user record.
    static constexpr std::string_view USER_PREFIX = "user_";
    static constexpr Event<> ON_ROOM_UPDATED{"on_room_updated"};
    static constexpr Event<> ON_ROOM_HEADER_UPDATED{"on_room_header_updated"};
    static constexpr Event<> ON_ROOM_PLAYER_STATUS_UPDATED{"on_room_player_status_updated"};
    static constexpr std::string_view ROOM_TITLE_WAITING_FOR_OPPONENT = "Waiting for opponent...";
    static constexpr std::string_view ROOM_TITLE_READY_TO_START = "Ready to start";
    static constexpr std::string_view ROOM_TITLE_MATCH_STARTED = "Game in progress";
    static constexpr std::string_view ROOM_TITLE_MATCH_ENDED = "Player {X} Wins";
    /// The winner's name when it is not known.
    static constexpr std::string_view UNKNOWN_WINNER = "-\?\?\?-";
    /// The arrival window of a semi-final or final seat, in seconds; a quarter-final seat's is a second.
    static constexpr int FADEIN_ANIMATION_DURATION_SEC = 4;
    static constexpr int QUARTER_FINAL_FADEIN_DURATION_SEC = 1;

    /// Profiles are asked of `service`; arrival windows run on `clock`; made-up guests draw their names from `random`.
    TournamentRoomModel(int pPos, ITournamentApi& pService, const WallClock& clock, Random& random);
    ~TournamentRoomModel() override;

    EventDispatcher& dispatcher() override { return _dispatcher; }
    const std::shared_ptr<UserAvatar>& uid0Avatar() const override { return _seats[0].avatar; }
    const std::shared_ptr<UserAvatar>& uid1Avatar() const override { return _seats[1].avatar; }
    const std::string& title() const override { return _title; }
    int uid0GoldenCards() const override { return _seats[0].goldenCards; }
    int uid1GoldenCards() const override { return _seats[1].goldenCards; }
    const ETournamentRoomStatus& status() const override { return *_status; }
    const ETournamentRound* roundType() const override;
    double uid0AnimationSeconsLeft() const override { return secondsLeft(_seats[0]); }
    double uid1AnimationSeconsLeft() const override { return secondsLeft(_seats[1]); }
    bool isUid0Winner() const override { return isWinner(_seats[0]); }
    bool isUid1Winner() const override { return isWinner(_seats[1]); }
    bool isUid0Stuck() const override { return _seats[0].stuck; }
    bool isUid1Stuck() const override { return _seats[1].stuck; }

    const std::optional<GameServerRoom>& SFSRoom() const { return _SFSRoom; }
    int pos() const { return _pos; }
    const std::string& uid0() const { return _seats[0].uid; }
    const std::string& uid1() const { return _seats[1].uid; }
    const std::string& winnerUID() const { return _winnerUID; }
    bool isUpdated() const { return _SFSRoom.has_value(); }
    /// Whether a profile request for that seat is under way.
    bool isUid0AvatarRequestSent() const { return _seats[0].requestSent; }
    bool isUid1AvatarRequestSent() const { return _seats[1].requestSent; }

    /// Takes the seats from a game-server room at this model's position; a room at another position is ignored.
    void updateRoom(const GameServerRoom& pSFSRoom);
    /// A user left the room: before its match, the seats that user held become free.
    void onUserExitRoom(const std::string& pleaverUid);
    void updateMatchStart();
    /// The room's match is decided; an id of neither seat (none after a tie) names nobody.
    void updateWinner(const std::optional<std::string>& pWinnerId);
    void updateGoldenCardNum(const std::string& pUid, int pGoldenCardsNum);
    void updatePlayerStuck(const std::string& pUid, bool pIsStuck);

private:
    struct Seat {
        std::string uid;
        std::shared_ptr<UserAvatar> avatar;
        bool requestSent = false;
        WallClock::Milliseconds animationEndTime = 0;
        int goldenCards = 0;
        bool stuck = false;
    };

    /// Starts the arrival of a newly seen player and finds the profile: true when the cache had it.
    bool findProfile(std::size_t seatIndex);
    void onProfile(std::size_t seatIndex, const std::string& uid, const nlohmann::json* record);
    void onProfileFailed(std::size_t seatIndex, const std::string& uid);
    Seat* seatOf(const std::string& uid);
    double secondsLeft(const Seat& seat) const;
    bool isWinner(const Seat& seat) const;
    bool hasStarted() const;
    /// The tail of a warning about a player of neither seat.
    std::string describe(std::string_view argument, const std::string& value) const;

    int _pos;
    ITournamentApi& _service;
    const WallClock& _clock;
    Random& _random;
    std::shared_ptr<ILogger> _log;
    std::optional<GameServerRoom> _SFSRoom;
    EventDispatcher _dispatcher;
    std::string _title;
    std::array<Seat, 2> _seats;
    std::string _winnerUID;
    const ETournamentRoomStatus* _status;
};

}  // namespace rez
