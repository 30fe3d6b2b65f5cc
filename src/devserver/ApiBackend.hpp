#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "devserver/ApiReply.hpp"
#include "devserver/ApiRequest.hpp"
#include "devserver/Books.hpp"
#include "devserver/EventQueue.hpp"
#include "devserver/FaultSwitches.hpp"
#include "devserver/GameDesign.hpp"
#include "devserver/PlayerData.hpp"
#include "devserver/ProgressBookkeeper.hpp"
#include "devserver/ServerSettings.hpp"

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
    void expireAllSessions() { _books.expireAllSessions(); }
    void pushEvent(std::int64_t player, nlohmann::json event) { _events.push(player, std::move(event)); }
    /// Runs an admin request: fault switches, {"expire_sessions": true}, or {"push": {"uid": "1", "t": ..., "d": ...}}.
    ApiReply admin(const nlohmann::json& request);

    const GameDesign& design() const { return _design; }

private:
    ApiReply adminChecked(const nlohmann::json& request);
    ApiReply dispatch(const ApiRequest& request);
    std::optional<Books::Session> liveSession(const std::string& id);
    ApiReply rest(const ApiRequest& request);
    ApiReply guestLogin(const nlohmann::json& data);
    ApiReply stats(const Books::Session& session, const nlohmann::json& envelope);
    ApiReply wallet(const Books::Session& session);
    nlohmann::json config(const Books::Player& player);
    std::string randomText();

    const WallClock& _clock;
    GameDesign _design;
    ServerSettings _settings;
    Books& _books;
    EventQueue _events;
    FaultSwitches _faults;
    ProgressBookkeeper _progress;
    PlayerData _playerData;
    std::random_device _randomness;
};

}  // namespace rez::devserver
