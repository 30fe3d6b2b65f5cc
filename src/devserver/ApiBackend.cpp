#include "devserver/ApiBackend.hpp"

#include <fmt/format.h>

#include "engine/codec/Digest.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr int RANDOM_WORDS = 4;  // 128 bits for every token, session id and secret
constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr const char* LOG_SOURCE = "devserver";
constexpr const char* GARBAGE = "<html>not what anyone asked for";

const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found != object.end() ? *found : none;
}

std::string textMember(const nlohmann::json& object, const char* key) {
    const nlohmann::json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

ApiBackend::ApiBackend(const WallClock& clock, GameDesign design, ServerSettings settings, Books& books)
    : _clock(clock),
      _design(std::move(design)),
      _settings(std::move(settings)),
      _books(books),
      _progress(_books, _design, _settings, _events, _clock),
      _playerData(_books, _design, _clock) {}

ApiReply ApiBackend::handle(const ApiRequest& request) {
    int status = 0;
    const FaultSwitches::Kind fault = _faults.take(status);
    if (fault == FaultSwitches::Kind::Status) return ApiReply::error(status, "switched-on fault");
    ApiReply reply;
    try {
        reply = dispatch(request);
    } catch (const std::exception& error) {
        // A broken store or a malformed member must cost one call, never the server.
        EngineLog::error(LOG_SOURCE, "call \"{}\" failed: {}", request.method, error.what());
        reply = ApiReply::error(500, "the server failed on this call");
    }
    if (fault == FaultSwitches::Kind::Stall) reply.stall = true;
    if (fault == FaultSwitches::Kind::Garbage) reply.rawBody = GARBAGE;
    return reply;
}

ApiReply ApiBackend::dispatch(const ApiRequest& request) {
    const nlohmann::json& data = member(request.envelope, "d");
    if (request.rest) return rest(request);
    if (request.method == "gstl") return guestLogin(data);
    if (request.method == "tue") {
        // Start records and error reports come without a session and their replies are not read: they get no events.
        const std::string id = textMember(request.envelope, "s");
        const auto session = id.empty() ? std::nullopt : liveSession(id);
        ApiReply reply = ApiReply::ok(nlohmann::json::object());
        if (session) {
            nlohmann::json events = _events.takeForReply(session->player);
            if (!events.empty()) reply.body["e"] = std::move(events);
        }
        return reply;
    }

    static const char* const SESSION_CALLS[] = {"gus", "guw", "sud", "gse", "cls", "gua", "gic", "gia", "gust", "gm"};
    const bool known = std::find(std::begin(SESSION_CALLS), std::end(SESSION_CALLS), request.method) != std::end(SESSION_CALLS);
    if (!known) return ApiReply::error(400, fmt::format("unknown method \"{}\"", request.method));

    const auto session = liveSession(textMember(request.envelope, "s"));
    if (!session) return ApiReply::error(401, "no such session, or it has run out");
    if (request.method == "cls") {
        _books.closeSession(session->id);
        return ApiReply::ok(nlohmann::json::object());
    }

    ApiReply reply;
    if (request.method == "gus") {
        reply = stats(*session, request.envelope);
    } else if (request.method == "guw") {
        reply = wallet(*session);
    } else if (request.method == "sud") {
        reply = _progress.book(*session, data);
    } else if (request.method == "gua") {
        reply = _playerData.users(data);
    } else if (request.method == "gic") {
        reply = _playerData.itemClasses(textMember(request.envelope, "h"));
    } else if (request.method == "gia") {
        reply = _playerData.imageAssets(textMember(request.envelope, "h"));
    } else if (request.method == "gust") {
        reply = _playerData.stores(textMember(request.envelope, "h"));
    } else if (request.method == "gm") {
        reply = _playerData.messages(textMember(request.envelope, "h"));
    } else {
        reply = ApiReply::ok(nlohmann::json::object());
    }
    if (reply.status == 200) {
        nlohmann::json events = _events.takeForReply(session->player);
        if (!events.empty()) reply.body["e"] = std::move(events);
    }
    return reply;
}

ApiReply ApiBackend::rest(const ApiRequest& request) {
    if (request.method != "/user/items") return ApiReply::error(404, fmt::format("no call \"{}\" here", request.method));
    static const std::string SCHEME = "SID ";
    const auto header = request.headers.find("Authorization");
    const std::string authorization = header != request.headers.end() ? header->second : std::string();
    const auto session = authorization.rfind(SCHEME, 0) == 0 ? liveSession(authorization.substr(SCHEME.size())) : std::nullopt;
    if (!session) return ApiReply::error(401, "no such session, or it has run out");
    ApiReply reply = _playerData.items(session->player, textMember(request.envelope, "h"));
    nlohmann::json events = _events.takeForReply(session->player);
    if (!events.empty()) reply.body["e"] = std::move(events);
    return reply;
}

std::optional<Books::Session> ApiBackend::liveSession(const std::string& id) {
    if (id.empty()) return std::nullopt;
    auto session = _books.session(id);
    const std::int64_t now = _clock.epochMs();
    if (!session) return std::nullopt;
    if (session->expiresMs <= now) {
        _books.closeSession(id);
        return std::nullopt;
    }
    // Sessions stay alive while they are used.
    session->expiresMs = now + _design.sessionLifetimeMs();
    _books.extendSession(id, session->expiresMs);
    return session;
}

ApiReply ApiBackend::guestLogin(const nlohmann::json& data) {
    if (!data.is_object() || !data.contains("cid"))
        return ApiReply::error(400, "guest login needs \"cid\" and the device fields");
    std::string token = textMember(data, "t");
    std::optional<std::int64_t> playerId = token.empty() ? std::nullopt : _books.playerByToken(token);
    const bool isNew = !playerId.has_value();
    if (isNew) {
        // An unknown token makes a new player too: a token is never taken over from what the caller sends.
        token = randomText();
        playerId = _books.createPlayer(token, _design.startingCoins(), _clock.epochMs());
        EngineLog::info(LOG_SOURCE, "new guest player {}", *playerId);
    }
    const Books::Session session{randomText(), *playerId, randomText(), _clock.epochMs() + _design.sessionLifetimeMs()};
    _books.openSession(session);
    const Books::Player player = _books.player(*playerId);
    return ApiReply::ok({{"uid", std::to_string(*playerId)},
                         {"s", session.id},
                         {"secret", session.secret},
                         {"is_new", isNew},
                         {"token", token},
                         {"config", config(player)}});
}

ApiReply ApiBackend::stats(const Books::Session& session, const nlohmann::json& envelope) {
    const Books::Player player = _books.player(session.player);
    const GameDesign::Level& level = _design.levelFor(player.xp);
    const nlohmann::json data = {
        {"xp", player.xp}, {"lvl", level.level}, {"lvl_limit", level.xpTo}, {"lvl_prev_limit", level.xpFrom}};
    const std::string hash = Digest::md5Hex(data.dump());
    if (textMember(envelope, "h") == hash) return {200, {{"c", 1}}};
    return {200, {{"d", data}, {"h", hash}}};
}

ApiReply ApiBackend::wallet(const Books::Session& session) {
    return ApiReply::ok(nlohmann::json::array({{{"cur", "coins"}, {"val", _books.coins(session.player)}}}));
}

nlohmann::json ApiBackend::config(const Books::Player& player) {
    const std::int64_t now = _clock.epochMs();
    const std::int64_t untilBonus = std::max<std::int64_t>(0, player.nextCoinsBonusMs - now) / MS_PER_SECOND;
    return {{"features", _design.features()},
            {"game_actions", _design.gameActions()},
            {"locations", _design.locations()},
            {"coins_bonus",
             {{"time_left", untilBonus},
              {"items", nlohmann::json::array({{{"classId", "coins"}, {"value", _design.coinsBonusCoins()}}})}}},
            {"energy", nlohmann::json::object()},
            {"d", false}};
}

ApiReply ApiBackend::admin(const nlohmann::json& request) {
    try {
        return adminChecked(request);
    } catch (const nlohmann::json::exception&) {
        return ApiReply::error(400, "a member has the wrong type");
    }
}

ApiReply ApiBackend::adminChecked(const nlohmann::json& request) {
    if (request.is_object() && request.value("expire_sessions", false)) {
        expireAllSessions();
        return ApiReply::ok(nlohmann::json::object());
    }
    if (request.is_object() && request.contains("push")) {
        const nlohmann::json& push = request["push"];
        const std::string uid = textMember(push, "uid");
        const std::string type = textMember(push, "t");
        if (uid.empty() || type.empty()) return ApiReply::error(400, "\"push\" needs the texts \"uid\" and \"t\"");
        pushEvent(std::atoll(uid.c_str()), {{"t", type}, {"d", push.value("d", nlohmann::json::object())}});
        return ApiReply::ok(nlohmann::json::object());
    }
    std::string reason;
    if (!_faults.apply(request, reason)) return ApiReply::error(400, reason);
    return ApiReply::ok(nlohmann::json::object());
}

std::string ApiBackend::randomText() {
    std::string text;
    for (int word = 0; word < RANDOM_WORDS; ++word) text += fmt::format("{:08x}", _randomness());
    return text;
}

}  // namespace rez::devserver
