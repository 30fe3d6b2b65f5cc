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
    /// `socialTokenSecret` is the secret the development social network signs its access tokens with.
    Logins(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock, std::string socialTokenSecret);

    /// "gstl": the player of a known guest token, or a new player with a token of its own.
    ApiReply guest(const nlohmann::json& data);
    /// "fbl": the player of the social account that the token names; else the guest of `gt`, which the social account
    /// then takes over; else a new player. The first social login of a player pays the social-login bonus. A token
    /// the social network did not sign, or one that has expired, is refused.
    ApiReply social(const nlohmann::json& data);

private:
    /// A new player's gift of the first day is the welcome bonus; the daily bonus opens from the next day on.
    void startDailyBonusTomorrow(std::int64_t player);
    ApiReply opened(std::int64_t player, bool isNew, const std::optional<std::string>& guestToken);
    /// The social network's account id that a token names; none for a forged or expired token.
    std::optional<std::string> socialAccountOf(const std::string& token) const;
    std::int64_t playerForSocialAccount(const std::string& account, const nlohmann::json& guestToken, bool& isNew);
    void paySocialBonus(std::int64_t player);
    nlohmann::json config(const Books::Player& player) const;
    /// The design's features, with the tutorial steps that the player has done reported done.
    nlohmann::json featuresFor(const Books::Player& player) const;
    std::string randomText();

    Books& _books;
    const GameDesign& _design;
    EventQueue& _events;
    const WallClock& _clock;
    std::string _socialTokenSecret;
    std::random_device _randomness;
};

}  // namespace rez::devserver
