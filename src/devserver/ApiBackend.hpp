#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "devserver/ApiReply.hpp"
#include "devserver/ApiRequest.hpp"
#include "devserver/AssetHost.hpp"
#include "devserver/Benefits.hpp"
#include "devserver/Books.hpp"
#include "devserver/ClientReports.hpp"
#include "devserver/EventQueue.hpp"
#include "devserver/FaultSwitches.hpp"
#include "devserver/GameDesign.hpp"
#include "devserver/GameServerSwitches.hpp"
#include "devserver/Logins.hpp"
#include "devserver/Matchmaking.hpp"
#include "devserver/PlayerData.hpp"
#include "devserver/ProgressBookkeeper.hpp"
#include "devserver/Purchases.hpp"
#include "devserver/PushDesk.hpp"
#include "devserver/ServerSettings.hpp"
#include "devserver/SocialMessages.hpp"
#include "devserver/Tournaments.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

/// The back end without its transport: one call in, one reply out, on the clock it is given.
class ApiBackend {
public:
    ApiBackend(const WallClock& clock, GameDesign design, ServerSettings settings, Books& books);

    ApiReply handle(const ApiRequest& request);

    /// Test switches: faults of the next calls, sessions that run out, events pushed to a player.
    FaultSwitches& faults() { return _faults; }
    /// The asset server: "gas" and the hosted files, with their own switches.
    AssetHost& assets() { return _assets; }
    /// Matching, whose pairings the game server seats.
    Matchmaking& matchmaking() { return _matchmaking; }
    /// The tournaments players joined, which the game server admits them to.
    Tournaments& tournaments() { return _tournaments; }
    /// The game server's fault switches, set through `admin`.
    GameServerSwitches& gameServerSwitches() { return _gameServerSwitches; }
    Books& books() { return _books; }
    /// The purchase desk: the billing stand-in's test shop and the receipt reports, with its test answers.
    Purchases& purchases() { return _purchases; }
    /// The friends who play and the message centers.
    SocialMessages& socialMessages() { return _social; }
    /// The push service's desk: the pushes sent to players' devices, until each device fetches its own.
    PushDesk& pushDesk() { return _pushDesk; }
    const WallClock& clock() const { return _clock; }
    /// Held by every thread that calls the back end: its transports and the game server take turns with it.
    std::mutex& mutex() { return _mutex; }
    /// Where the game server listens, as "ggs" names it; until it is set "ggs" knows no host.
    void gameServerAt(std::string host, int port) {
        _gameServerHost = std::move(host);
        _gameServerPort = port;
    }
    void expireAllSessions() { _books.expireAllSessions(); }
    void expireSessionsOf(std::int64_t player) { _books.expireSessionsOf(player); }
    /// `event` is {t, d?}; it rides on the player's next reply to a call with a live session.
    void pushEvent(std::int64_t player, nlohmann::json event) { _events.push(player, std::move(event)); }
    /// Runs an admin request: {"purchases": "reject" | "wrong_receipt" | "honest"} for the next receipt report,
    /// fault switches, {"expire_sessions": true, "uid"?: "1"},
    /// {"push": {"uid": "1", "t": ..., "d"?: ...}}, {"notification": {"uid": "1", "u": text}} (a push to the player's
    /// devices that take them, with {"u": text} as its custom data; "data" in place of "u" sends any JSON as it
    /// stands; the reply's "devices" counts them), {"grant_xp": {"uid": "1", "xp": 400}} (booked and announced as
    /// a match's experience is), or a switch of the asset host or of the game server; {"clear": true} clears the
    /// calls' and the host's switches.
    ApiReply admin(const nlohmann::json& request);

    const GameDesign& design() const { return _design; }
    /// Whether logins from now on bring the tutorial; call while holding `mutex`.
    void setTutorialEnabled(bool enabled) { _design.setTutorialEnabled(enabled); }
    /// Whether players from now on own the welcome bonus until they take it; call while holding `mutex`.
    void setWelcomeBonusOffered(bool offered) { _design.setWelcomeBonusOffered(offered); }
    /// The usage records the game has sent, {ts, t, st, p?}, oldest first; only the latest ones are kept. Read it
    /// while holding `mutex`.
    const std::vector<nlohmann::json>& trackedRecords() const { return _trackedRecords; }
    static constexpr std::size_t TRACKED_RECORDS_KEPT = 500;
    /// The address the server is reached at, as "http://127.0.0.1:8750": the pictures that replies name are hosted
    /// there. Set before the first call.
    void serveAt(const std::string& address) {
        _address = address;
        _playerData.servePicturesAt(address + AssetHost::PICTURES_PATH);
        _social.servePicturesAt(address + AssetHost::PICTURES_PATH);
    }

private:
    ApiReply adminChecked(const nlohmann::json& request);
    std::optional<std::int64_t> existingPlayer(const nlohmann::json& uid);
    ApiReply dispatch(const ApiRequest& request);
    void keepTrackedRecords(const nlohmann::json& data);
    std::optional<Books::Session> liveSession(const std::string& id);
    void attachEvents(ApiReply& reply, std::int64_t player);
    ApiReply rest(const ApiRequest& request);
    ApiReply stats(const Books::Session& session, const nlohmann::json& envelope);
    ApiReply wallet(const Books::Session& session);
    ApiReply gameServer(const nlohmann::json& data) const;
    ApiReply layout(const nlohmann::json& data) const;

    const WallClock& _clock;
    GameDesign _design;
    ServerSettings _settings;
    Books& _books;
    EventQueue _events;
    FaultSwitches _faults;
    AssetHost _assets;
    ProgressBookkeeper _progress;
    PlayerData _playerData;
    SocialMessages _social;
    Logins _logins;
    Benefits _benefits;
    Purchases _purchases;
    PushDesk _pushDesk;
    ClientReports _reports;
    Matchmaking _matchmaking;
    Tournaments _tournaments;
    GameServerSwitches _gameServerSwitches;
    std::mutex _mutex;
    std::vector<nlohmann::json> _trackedRecords;
    std::string _address = "http://127.0.0.1";
    std::string _gameServerHost;
    int _gameServerPort = 0;
};

}  // namespace rez::devserver
