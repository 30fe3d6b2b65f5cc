#include "devserver/Logins.hpp"

#include <fmt/format.h>

#include <utility>

#include "devserver/EventQueue.hpp"
#include "devserver/GameDesign.hpp"
#include "devserver/ProgressBookkeeper.hpp"
#include "engine/codec/SignedToken.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr int RANDOM_WORDS = 4;  // 128 bits for every token, session id and secret
constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr std::int64_t MS_PER_DAY = 86'400'000;
constexpr const char* LOG_SOURCE = "devserver";
// The digest under which the social-login bonus is booked: a batch that can exist once per player.
constexpr const char* SOCIAL_BONUS_BATCH = "social-login-bonus";

std::string textMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

Logins::Logins(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock, std::string socialTokenSecret)
    : _books(books), _design(design), _events(events), _clock(clock), _socialTokenSecret(std::move(socialTokenSecret)) {}

ApiReply Logins::guest(const nlohmann::json& data) {
    if (!data.is_object() || !data.contains("cid"))
        return ApiReply::error(400, "guest login needs \"cid\" and the device fields");
    std::string token = textMember(data, "t");
    std::optional<std::int64_t> playerId = token.empty() ? std::nullopt : _books.playerByToken(token);
    const bool isNew = !playerId.has_value();
    if (isNew) {
        // An unknown token makes a new player too: a token is never taken over from what the caller sends.
        token = randomText();
        playerId = _books.createPlayer(token, _design.startingCoins(), _clock.epochMs());
        startDailyBonusTomorrow(*playerId);
        EngineLog::info(LOG_SOURCE, "new guest player {}", *playerId);
    }
    return opened(*playerId, isNew, token);
}

ApiReply Logins::social(const nlohmann::json& data) {
    if (!data.is_object() || !data.contains("cid"))
        return ApiReply::error(400, "social login needs \"cid\" and the device fields");
    const nlohmann::json guestToken = data.value("gt", nlohmann::json());
    if (!guestToken.is_null() && !guestToken.is_string()) return ApiReply::error(400, "\"gt\" must be a text or null");
    const std::string token = textMember(data, "t");
    if (token.empty()) return ApiReply::error(401, "social login needs the social network's token \"t\"");
    const std::optional<std::string> account = socialAccountOf(token);
    if (!account) return ApiReply::error(401, "the social network's token is not valid");
    bool isNew = false;
    const std::int64_t player = playerForSocialAccount(*account, guestToken, isNew);
    return opened(player, isNew, std::nullopt);
}

std::optional<std::string> Logins::socialAccountOf(const std::string& token) const {
    // The development network signs its tokens with the secret the server shares, as a real one would be
    // asked whose token it is.
    const std::optional<nlohmann::json> claims = SignedToken::verify(token, _socialTokenSecret);
    if (!claims) {
        EngineLog::info(LOG_SOURCE, "a social token with no valid signature was refused");
        return std::nullopt;
    }
    const std::string account = textMember(*claims, "sub");
    const auto expires = claims->find("exp");
    if (account.empty() || expires == claims->end() || !expires->is_number_integer()) return std::nullopt;
    if (expires->get<std::int64_t>() <= _clock.epochMs()) {
        EngineLog::info(LOG_SOURCE, "an expired social token was refused");
        return std::nullopt;
    }
    return account;
}

std::int64_t Logins::playerForSocialAccount(const std::string& account, const nlohmann::json& guestToken, bool& isNew) {
    if (const auto known = _books.playerBySocialAccount(account)) return *known;
    const std::string guest = guestToken.is_string() ? guestToken.get<std::string>() : std::string();
    std::optional<std::int64_t> player = guest.empty() ? std::nullopt : _books.playerByToken(guest);
    if (player && _books.hasSocialAccount(*player)) {
        // That guest already went over to another social account; this one starts afresh rather than share it.
        player.reset();
    }
    isNew = !player.has_value();
    if (isNew) {
        // A social player needs no guest token: it gets one that nobody is ever told.
        player = _books.createPlayer(randomText(), _design.startingCoins(), _clock.epochMs());
        startDailyBonusTomorrow(*player);
        EngineLog::info(LOG_SOURCE, "new social player {}", *player);
    } else {
        EngineLog::info(LOG_SOURCE, "guest player {} linked to a social account", *player);
    }
    _books.linkSocialAccount(account, *player);
    paySocialBonus(*player);
    return *player;
}

void Logins::startDailyBonusTomorrow(std::int64_t player) {
    Books::Player record = _books.player(player);
    record.lastDailyBonusDay = _clock.epochMs() / MS_PER_DAY;
    _books.savePlayer(record);
}

void Logins::paySocialBonus(std::int64_t player) {
    // Booked as a batch of its own, so that the journal still accounts for every coin of the wallet.
    if (_books.bookedReply(player, SOCIAL_BONUS_BATCH)) return;
    const std::int64_t coins = _design.socialLoginBonusCoins();
    _books.transaction([&] {
        const std::int64_t batch = _books.bookBatch(player, SOCIAL_BONUS_BATCH, _clock.epochMs(), "{}");
        _books.journal(batch, "social_login_bonus", coins, 0, "first social login");
        _books.addCoins(player, coins);
    });
    _events.push(player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
}

ApiReply Logins::opened(std::int64_t playerId, bool isNew, const std::optional<std::string>& guestToken) {
    const Books::Session session{randomText(), playerId, randomText(), _clock.epochMs() + _design.sessionLifetimeMs()};
    _books.openSession(session);
    // Each login brings the current tips; an older list still waiting is no longer worth sending.
    _events.replace(playerId, {{"t", "upd_lt"}, {"d", {{"tips", _design.loadingTips()}}}});
    const Books::Player player = _books.player(playerId);
    nlohmann::json reply = {{"uid", std::to_string(playerId)},
                            {"s", session.id},
                            {"secret", session.secret},
                            {"is_new", isNew},
                            {"config", config(player)}};
    if (guestToken) reply["token"] = *guestToken;
    return ApiReply::ok(std::move(reply));
}

nlohmann::json Logins::config(const Books::Player& player) const {
    const std::int64_t now = _clock.epochMs();
    // Whole seconds, rounded up: a game that counts them down never finds the bonus ready before the books do.
    const std::int64_t untilBonus =
        (std::max<std::int64_t>(0, player.nextCoinsBonusMs - now) + MS_PER_SECOND - 1) / MS_PER_SECOND;
    return {{"features", featuresFor(player)},
            {"game_actions", _design.gameActions()},
            // Fees and prizes as they stand at the player's level; each level gained later brings its changes.
            {"locations", _design.locationsAt(_design.levelFor(player.xp).level)},
            {"coins_bonus",
             {{"time_left", untilBonus},
              {"items", nlohmann::json::array({{{"classId", "coins"}, {"value", _design.coinsBonusCoins()}}})}}},
            {"energy", nlohmann::json::object()},
            {"d", false}};
}

nlohmann::json Logins::featuresFor(const Books::Player& player) const {
    nlohmann::json features = _design.features();
    const std::vector<std::string> done = _books.takenUnder(player.id, std::string(ProgressBookkeeper::TUTORIAL_STEP_PREFIX));
    if (done.empty()) return features;
    for (auto& feature : features) {
        if (feature.value("id", "") != "tutorial" || !feature.contains("settings")) continue;
        nlohmann::json& steps = feature["settings"]["steps"];
        for (const std::string& key : done) {
            if (steps.contains(key) && steps[key].is_object()) steps[key]["completed"] = true;
        }
    }
    return features;
}

std::string Logins::randomText() {
    std::string text;
    for (int word = 0; word < RANDOM_WORDS; ++word) text += fmt::format("{:08x}", _randomness());
    return text;
}

}  // namespace rez::devserver
