/*
 * Answers the game's calls and the test admin's requests by routing each one to the desk that
 * keeps its part of the books. A call passes the fault switches, then a matchmaking tick, then
 * dispatch, which sorts methods by whether they need a session. Events queued for a player leave
 * on replies to calls that name a live session, and each such call also prolongs that session.
 * Admin requests take a separate path that changes the switches, sessions and queues the later
 * calls will meet. Nothing here locks the mutex, so the caller must hold it.
 */
#include "devserver/ApiBackend.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/codec/Digest.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "devserver";
constexpr const char* GARBAGE = "<html>not what anyone asked for";
/// More than the last level asks for.
constexpr std::int64_t MAX_GRANTED_XP = 1'000'000;

// A missing key and a value that is no object both give the shared null, so lookups can be chained
// without checks. The result refers into `object`, which must outlive it.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
    static const nlohmann::json none;
    if (!object.is_object()) return none;
    const auto found = object.find(key);
    return found != object.end() ? *found : none;
}

// A member of another type reads as empty text, just like a missing one.
std::string textMember(const nlohmann::json& object, const char* key) {
    const nlohmann::json& value = member(object, key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

/// Every member of a reply with a type no reader expects.
nlohmann::json wrongShape() { return {{"d", "not what was asked for"}, {"h", 0}, {"c", "1"}, {"e", {{"t", 7}}}}; }

}  // namespace

// Members are initialised in the order the class declares them, so the design, settings, books and
// event queue must stay declared above the desks that receive them. The desks are given the
// members, not the parameters, which have been moved from by then.
ApiBackend::ApiBackend(const WallClock& clock, GameDesign design, ServerSettings settings, Books& books)
    : _clock(clock),
      _design(std::move(design)),
      _settings(std::move(settings)),
      _books(books),
      _progress(_books, _design, _settings, _events, _clock),
      _playerData(_books, _design, _clock),
      _social(_books, _design, _events, _clock),
      _logins(_books, _design, _events, _clock, _settings.socialTokenSecret),
      _benefits(_books, _design, _clock),
      _purchases(_books, _design, _events, _clock),
      _pushDesk(_books),
      _reports(_books, _clock),
      _matchmaking(_books, _design, _events, _clock),
      _tournaments(_books, _design, _matchmaking) {
    // Done in the body because the player data is built before the matchmaking it has to know.
    _playerData.knowBots(_matchmaking);
}

// A status fault returns before anything runs, so the call leaves no trace in the books. Stall and
// garbage faults are applied after dispatch: the call has done its work, and only its reply is
// spoiled. That lets a test see how the game copes when a booked call seems to have failed.
ApiReply ApiBackend::handle(const ApiRequest& request) {
    const FaultSwitches::Fault fault = _faults.take(request.method);
    if (fault.kind == FaultSwitches::Kind::Status) return ApiReply::error(fault.status, "switched-on fault");
    ApiReply reply;
    try {
        // Whoever has waited long enough for an opponent gets a bot before this reply takes its events.
        _matchmaking.tick();
        reply = dispatch(request);
    } catch (const std::exception& error) {
        // A broken store or a malformed member must cost one call, never the server.
        EngineLog::error(LOG_SOURCE, "call \"{}\" failed: {}", request.method, error.what());
        reply = ApiReply::error(500, "the server failed on this call");
    }
    if (fault.kind == FaultSwitches::Kind::Stall) reply.stall = true;
    if (fault.kind == FaultSwitches::Kind::Garbage) {
        // The first two kinds replace the raw body, while the wrong shape stays valid JSON and
        // fails only when its members are read.
        switch (fault.garbage) {
            case FaultSwitches::Garbage::NotJson: reply.rawBody = GARBAGE; break;
            case FaultSwitches::Garbage::Empty: reply.rawBody = std::string(); break;
            case FaultSwitches::Garbage::WrongShape: reply.body = wrongShape(); break;
        }
    }
    return reply;
}

void ApiBackend::keepTrackedRecords(const nlohmann::json& data) {
    const nlohmann::json& records = member(data, "e");
    if (!records.is_array()) return;
    for (const nlohmann::json& record : records) {
        if (record.is_object()) _trackedRecords.push_back(record);
    }
    // Trimming after the append keeps the newest records: 498 kept and 5 new make 503, so the
    // oldest 3 go. A single batch of 700 leaves just its last 500.
    if (_trackedRecords.size() > TRACKED_RECORDS_KEPT) {
        _trackedRecords.erase(_trackedRecords.begin(), _trackedRecords.end() - static_cast<std::ptrdiff_t>(TRACKED_RECORDS_KEPT));
    }
}

// The order of the checks decides the answer. REST paths go first, then the calls that need no
// session, then those that merely may name one. An unknown method gets 400 before its session is
// looked up, so it neither prolongs nor closes one.
ApiReply ApiBackend::dispatch(const ApiRequest& request) {
    const nlohmann::json& data = member(request.envelope, "d");
    if (request.rest) return rest(request);
    if (request.method == "gstl") return _logins.guest(data);
    if (request.method == "fbl") return _logins.social(data);
    if (request.method == "gls") return layout(data);
    // Only stores the records; the reply comes from the branch below, which this method shares
    // with "gas".
    if (request.method == "tue") keepTrackedRecords(data);
    if (request.method == "tue" || request.method == "gas") {
        // Start records and error reports come without a session and their replies are not read: events ride only
        // on the replies of calls that name a live session.
        ApiReply reply =
            request.method == "gas" ? _assets.configuration(request.envelope) : ApiReply::ok(nlohmann::json::object());
        const std::string id = textMember(request.envelope, "s");
        // An unknown or expired id is no error here; the reply simply carries no events.
        const auto session = id.empty() ? std::nullopt : liveSession(id);
        if (session && reply.status == 200) attachEvents(reply, session->player);
        return reply;
    }

    // A new session call needs an entry here and a branch in the chain below. With an entry alone
    // it is answered 200 with an empty object, as "gse" is.
    static const char* const SESSION_CALLS[] = {"gus", "guw",  "sud", "gse",  "cls", "gua",    "gic",
                                                "gia", "gust", "gm",  "ssrc", "sds", "stm",    "fnm",
                                                "ggs", "grb",  "jt",  "pchs", "gf",  "actmsg", "sndmsg"};
    const bool known = std::find(std::begin(SESSION_CALLS), std::end(SESSION_CALLS), request.method) != std::end(SESSION_CALLS);
    if (!known) return ApiReply::error(400, fmt::format("unknown method \"{}\"", request.method));

    const auto session = liveSession(textMember(request.envelope, "s"));
    if (!session) return ApiReply::error(401, "no such session, or it has run out");
    // Returns before events are attached, so those still waiting stay in the queue for the
    // player's next session.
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
        reply = _social.messages(session->player, textMember(request.envelope, "h"));
    } else if (request.method == "gf") {
        reply = _social.friends(session->player);
    } else if (request.method == "actmsg") {
        reply = _social.accept(session->player, data);
    } else if (request.method == "sndmsg") {
        reply = _social.send(session->player, data);
    } else if (request.method == "ssrc") {
        reply = _reports.installSource(session->player, data);
    } else if (request.method == "sds") {
        reply = _reports.deviceSettings(session->player, data);
    } else if (request.method == "stm") {
        reply = _matchmaking.start(session->player, data);
    } else if (request.method == "fnm") {
        reply = _matchmaking.finish(session->player, data);
    } else if (request.method == "ggs") {
        reply = gameServer(data);
    } else if (request.method == "jt") {
        reply = _tournaments.join(session->player, data);
    } else if (request.method == "grb") {
        reply = _matchmaking.randomBot();
    } else if (request.method == "pchs") {
        reply = _purchases.report(session->player, data);
    } else {
        reply = ApiReply::ok(nlohmann::json::object());
    }
    // A refused call takes no events, so they wait for the next one that succeeds.
    if (reply.status == 200) attachEvents(reply, session->player);
    return reply;
}

// Here the method holds the path, and the session id comes from a header instead of the envelope.
// The path is checked first, so an unknown one gives 404 even without a session.
ApiReply ApiBackend::rest(const ApiRequest& request) {
    static const char* const PATHS[] = {"/user/items", "/facebook/benefits", "/videoads/benefits"};
    if (std::find(std::begin(PATHS), std::end(PATHS), request.method) == std::end(PATHS))
        return ApiReply::error(404, fmt::format("no call \"{}\" here", request.method));
    static const std::string SCHEME = "SID ";
    const auto header = request.headers.find("Authorization");
    const std::string authorization = header != request.headers.end() ? header->second : std::string();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test: "SID abc" yields the id "abc", and a header without the prefix ends in 401.
    const auto session = authorization.rfind(SCHEME, 0) == 0 ? liveSession(authorization.substr(SCHEME.size())) : std::nullopt;
    if (!session) return ApiReply::error(401, "no such session, or it has run out");
    ApiReply reply;
    if (request.method == "/user/items") {
        reply = _playerData.items(session->player, textMember(request.envelope, "h"));
    } else if (request.method == "/facebook/benefits") {
        reply = _benefits.socialLogin(session->player);
    } else {
        reply = _benefits.videoAds(session->player);
    }
    attachEvents(reply, session->player);
    return reply;
}

void ApiBackend::attachEvents(ApiReply& reply, std::int64_t player) {
    nlohmann::json events = _events.takeForReply(player);
    // With nothing waiting, the reply has no "e" at all rather than an empty list.
    if (!events.empty()) reply.body["e"] = std::move(events);
}

std::optional<Books::Session> ApiBackend::liveSession(const std::string& id) {
    if (id.empty()) return std::nullopt;
    auto session = _books.session(id);
    const std::int64_t now = _clock.epochMs();
    if (!session) return std::nullopt;
    // The moment of expiry already counts as expired. With a lifetime of 60000 ms, a call at
    // 100000 sets the end to 160000; a call at 159999 moves it to 219999, but one at 160000 closes
    // the session.
    if (session->expiresMs <= now) {
        _books.closeSession(id);
        return std::nullopt;
    }
    // Sessions stay alive while they are used.
    session->expiresMs = now + _design.sessionLifetimeMs();
    _books.extendSession(id, session->expiresMs);
    return session;
}

ApiReply ApiBackend::stats(const Books::Session& session, const nlohmann::json& envelope) {
    const Books::Player player = _books.player(session.player);
    const GameDesign::Level& level = _design.levelFor(player.xp);
    const nlohmann::json data = {
        {"xp", player.xp}, {"lvl", level.level}, {"lvl_limit", level.xpTo}, {"lvl_prev_limit", level.xpFrom}};
    // The JSON library keeps object keys sorted, so equal values always dump to the same text and
    // hash. A client that sends back the hash it last got receives only "c": 1 until its
    // experience or the level's limits change.
    const std::string hash = Digest::md5Hex(data.dump());
    if (textMember(envelope, "h") == hash) return {200, {{"c", 1}}};
    return {200, {{"d", data}, {"h", hash}}};
}

ApiReply ApiBackend::wallet(const Books::Session& session) {
    return ApiReply::ok(nlohmann::json::array({{{"cur", "coins"}, {"val", _books.coins(session.player)}}}));
}

ApiReply ApiBackend::gameServer(const nlohmann::json& data) const {
    // Reading a member with a default throws on anything but an object, hence the check. A missing
    // "h" becomes null and is refused as 400, while a well-formed id of another host gets 404, as
    // does every id until the game server's port is set.
    const nlohmann::json host = data.is_object() ? data.value("h", nlohmann::json()) : nlohmann::json();
    if (!host.is_number_integer()) return ApiReply::error(400, "\"ggs\" needs the host id \"h\"");
    if (host.get<int>() != _design.matching().hostId || _gameServerPort <= 0)
        return ApiReply::error(404, "no such game-server host");
    // Only TCP is spoken; the other ports are named for the client's configuration alone.
    const int port = _gameServerPort;
    return ApiReply::ok({{"h", _gameServerHost}, {"p", {{"tcp", port}, {"http", port}, {"https", port}, {"udp", port}}}});
}

ApiReply ApiBackend::layout(const nlohmann::json& data) const {
    const nlohmann::json id = data.is_object() ? data.value("l", nlohmann::json()) : nlohmann::json();
    // Accepts the id as text or as a whole number, so "7" and 7 name the same layout. Only a text
    // found in the pool goes on into the address below.
    const std::string text = id.is_string() ? id.get<std::string>() : id.is_number_integer() ? id.dump() : std::string();
    const auto& pool = _design.spreadPool();
    if (std::find(pool.begin(), pool.end(), text) == pool.end()) return ApiReply::error(404, "no such layout");
    // The asset host serves spreads under any version and density; the file name is what the game reads.
    const std::string url = fmt::format("{}/fl/assets/live/en/phone/hdpi/spread_{}.json", _address, text);
    return ApiReply::ok({{"urls", nlohmann::json::array({{{"url", url}}})}});
}

ApiReply ApiBackend::admin(const nlohmann::json& request) {
    try {
        // The JSON library throws when a member has another type than the one read, such as a text
        // for "expire_sessions". Those errors become a 400 here; exceptions of other kinds pass
        // through to the caller.
        return adminChecked(request);
    } catch (const nlohmann::json::exception&) {
        return ApiReply::error(400, "a member has the wrong type");
    }
}

std::optional<std::int64_t> ApiBackend::existingPlayer(const nlohmann::json& uid) {
    // Only a whole decimal number that names a player: a typo must fail the test that made it, not go nowhere.
    if (!uid.is_string()) return std::nullopt;
    const std::string text = uid.get<std::string>();
    char* end = nullptr;
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // The end pointer rests on the first character not read, so "12x" stops at the x and is
    // refused. Empty text needs its own check, because there the end pointer is already at the
    // terminator. A uid given as a bare number was turned away above.
    if (text.empty() || *end != '\0' || !_books.playerExists(id)) return std::nullopt;
    return id;
}

// The first member recognised wins and the rest are ignored: a request with both "grant_xp" and
// "push" only grants. Each branch checks its input before it changes anything, so a refused
// request has no effect.
ApiReply ApiBackend::adminChecked(const nlohmann::json& request) {
    if (request.is_object() && request.value("expire_sessions", false)) {
        // Only a request with no "uid" at all expires everyone; one that names no player is an
        // error, so a typo cannot end all sessions.
        if (!request.contains("uid")) {
            expireAllSessions();
            return ApiReply::ok(nlohmann::json::object());
        }
        const auto player = existingPlayer(request["uid"]);
        if (!player) return ApiReply::error(400, "\"uid\" names no player");
        expireSessionsOf(*player);
        return ApiReply::ok(nlohmann::json::object());
    }
    if (request.is_object() && request.contains("grant_xp")) {
        const nlohmann::json& grant = request["grant_xp"];
        const auto player = existingPlayer(member(grant, "uid"));
        const nlohmann::json& xp = member(grant, "xp");
        // The type is tested before the value is read. Both ends of the range are allowed: 1 and
        // 1000000 pass, 0 and 1000001 do not.
        if (!player || !xp.is_number_integer() || xp.get<std::int64_t>() < 1 || xp.get<std::int64_t>() > MAX_GRANTED_XP)
            return ApiReply::error(
                400, fmt::format("\"grant_xp\" needs \"uid\" naming a player and \"xp\" from 1 to {}", MAX_GRANTED_XP));
        _progress.grantXp(*player, xp.get<std::int64_t>());
        return ApiReply::ok(nlohmann::json::object());
    }
    if (request.is_object() && request.contains("purchases")) {
        const std::string answer = textMember(request, "purchases");
        if (answer == "reject") {
            _purchases.answerNext(Purchases::Answer::Reject);
        } else if (answer == "wrong_receipt") {
            _purchases.answerNext(Purchases::Answer::WrongReceipt);
        } else if (answer == "honest") {
            // Drops the prepared answers instead of queuing one, which brings back the normal
            // handling of receipts.
            _purchases.clear();
        } else {
            return ApiReply::error(400, "\"purchases\" is \"reject\", \"wrong_receipt\" or \"honest\"");
        }
        return ApiReply::ok(nlohmann::json::object());
    }
    if (request.is_object() && request.contains("push")) {
        const nlohmann::json& push = request["push"];
        const std::string type = textMember(push, "t");
        const auto player = existingPlayer(member(push, "uid"));
        if (!player || type.empty()) return ApiReply::error(400, "\"push\" needs \"uid\" naming a player and the text \"t\"");
        // An event may come without data, as the game's readers allow.
        nlohmann::json event = {{"t", type}};
        // `push` is surely an object by now, since a text was found in it.
        if (push.contains("d")) event["d"] = push["d"];
        pushEvent(*player, std::move(event));
        return ApiReply::ok(nlohmann::json::object());
    }
    if (request.is_object() && request.contains("notification")) {
        const nlohmann::json& notification = request["notification"];
        const auto player = existingPlayer(member(notification, "uid"));
        const nlohmann::json& text = member(notification, "u");
        const bool raw = notification.is_object() && notification.contains("data");
        if (!player || (!text.is_string() && !raw))
            return ApiReply::error(400, "\"notification\" needs \"uid\" naming a player and the text \"u\" or \"data\"");
        // When both are given, "data" wins over "u". {"u": "hi"} is sent as {"u":"hi"}, while
        // {"data": [1]} is sent as plain [1].
        const std::string customData = raw ? notification["data"].dump() : nlohmann::json{{"u", text}}.dump();
        return ApiReply::ok({{"devices", _pushDesk.send(*player, customData)}});
    }
    std::string reason;
    bool forTheGameServer = false;
    // Each handler can take the request, refuse it or leave it to the next. The flag tells the
    // last two apart: a refusal with the flag set ends here with that handler's reason, and one
    // without it moves on. The fault switches come last and need no flag, because nobody is left
    // to ask.
    if (_gameServerSwitches.apply(request, forTheGameServer, reason)) return ApiReply::ok(nlohmann::json::object());
    if (forTheGameServer) return ApiReply::error(400, reason);
    bool forTheHost = false;
    if (_assets.apply(request, forTheHost, reason)) return ApiReply::ok(nlohmann::json::object());
    if (forTheHost) return ApiReply::error(400, reason);
    if (!_faults.apply(request, reason)) return ApiReply::error(400, reason);
    // Reached only after the fault switches have accepted the request; this extends the clearing
    // to the asset host and to the prepared purchase answers.
    if (request.value("clear", false)) {
        _assets.clear();
        _purchases.clear();
    }
    return ApiReply::ok(nlohmann::json::object());
}

}  // namespace rez::devserver
