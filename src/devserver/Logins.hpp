#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

class EventQueue;
class GameDesign;

/// Guest and social logins: finds or makes the player, opens a session with a new secret and answers with the
/// configuration.
class Logins {
public:
    Logins(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock);

    /// "gstl": the player of a known guest token, or a new player with a token of its own.
    ApiReply guest(const nlohmann::json& data);
    /// "fbl": the player of a known social token; else the guest of `gt`, which the social account then takes over;
    /// else a new player. The first social login of a player pays the social-login bonus.
    ApiReply social(const nlohmann::json& data);

private:
    ApiReply opened(std::int64_t player, bool isNew, const std::optional<std::string>& guestToken);
    std::int64_t playerForSocialToken(const std::string& token, const nlohmann::json& guestToken, bool& isNew);
    void paySocialBonus(std::int64_t player);
    nlohmann::json config(const Books::Player& player) const;
    std::string randomText();

    Books& _books;
    const GameDesign& _design;
    EventQueue& _events;
    const WallClock& _clock;
    std::random_device _randomness;
};

}  // namespace rez::devserver
