/*
 * Answers the game's friend and message requests out of the books. Reading the message center
 * first leaves the welcome messages and then lists what waits; accepting takes messages out, books
 * their coins and sends a gift back for a request; asking leaves requests with friends. Friends
 * are found through a lookup that may create their player, so it is called outside the
 * transactions here. Each change of messages shares a transaction with the mark, coins or time
 * that belongs to it.
 */
#include "devserver/SocialMessages.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <vector>

#include "devserver/EventQueue.hpp"
#include "devserver/GameDesign.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;
constexpr std::int64_t SECONDS_PER_MINUTE = 60;
constexpr const char* WELCOME_KEY = "message-center-welcome";
constexpr const char* FRIEND_SECRET_PREFIX = "friend-player:";
constexpr const char* REQUEST_TYPE = "Request";
constexpr const char* REQUEST_RESPONSE_TYPE = "RequestResponse";
constexpr const char* ASK_COINS = "request";

/// User ids arrive as texts or numbers; anything else, or a text that is not wholly a number, names nobody.
std::int64_t idOf(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_string()) return 0;
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // The whole text must be consumed: "12" gives 12, while "12a" stops at the "a" and gives 0, as
    // does an empty text. Callers take 0 and negative ids as no id.
    return !text.empty() && *end == '\0' ? id : 0;
}

}  // namespace

SocialMessages::SocialMessages(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock)
    : _books(books), _design(design), _events(events), _clock(clock) {}

// The player's id is kept in the books as a secret named after the friend's social id, so later
// calls, also after a restart, find the same player instead of making another. The index must lie
// within the design's friends.
std::int64_t SocialMessages::friendPlayer(std::size_t index) {
    const std::string key = FRIEND_SECRET_PREFIX + _design.socialFriends()["friends"][index]["social_id"].get<std::string>();
    if (const auto known = _books.secret(key)) return std::stoll(*known);
    // A player nobody logs in as: its token is the key, which no client is ever told.
    const std::int64_t id = _books.createPlayer(key + ":" + Digest::md5Hex(key), _design.startingCoins(), _clock.epochMs());
    _books.storeSecret(key, std::to_string(id));
    return id;
}

// Compares the id with each friend's in turn, which makes the friends' players that do not exist
// yet up to the match. It must therefore not be called inside a transaction.
std::optional<std::size_t> SocialMessages::friendIndexOf(std::int64_t friendPlayerId) {
    const std::size_t count = _design.socialFriends()["friends"].size();
    for (std::size_t index = 0; index < count; ++index) {
        if (friendPlayer(index) == friendPlayerId) return index;
    }
    return std::nullopt;
}

ApiReply SocialMessages::friends(std::int64_t player) {
    nlohmann::json list = nlohmann::json::array();
    if (_books.hasSocialAccount(player)) {
        const nlohmann::json& design = _design.socialFriends()["friends"];
        const std::int64_t now = _clock.epochMs();
        for (std::size_t index = 0; index < design.size(); ++index) {
            const std::int64_t id = friendPlayer(index);
            nlohmann::json record = {
                {"id", std::to_string(id)},
                {"fb_uid", design[index]["social_id"]},
                {"name", design[index]["name"]},
                {"picture", {{"data", {{"url", _pictureHost + design[index]["picture"].get<std::string>()}}}}},
                {"sendIn", 0}};
            // Any earlier request sets "sendIn", even one older than the request interval.
            // "requestIn" counts whole seconds: a request made 90,500 ms ago gives 90.
            if (const auto asked = _books.lastCoinRequest(player, id)) {
                record["sendIn"] = 1;
                record["requestIn"] = (now - *asked) / MS_PER_SECOND;
            }
            list.push_back(std::move(record));
        }
    }
    // The game keeps its earlier list when the member is missing: an empty list is sent all the same.
    return ApiReply::ok({{"friends", std::move(list)}});
}

void SocialMessages::welcome(std::int64_t player) {
    // The mark is per player, so someone who reads the center as a guest is not marked and still
    // gets the welcome after gaining a social account.
    if (!_books.hasSocialAccount(player) || _books.taken(player, WELCOME_KEY)) return;
    const std::int64_t now = _clock.epochMs();
    // The friends are made first: making a player is a transaction of its own, and these do not nest.
    std::vector<Books::Message> welcome;
    for (const auto& entry : _design.socialFriends()["inbox"]) {
        welcome.push_back({0, player, friendPlayer(entry["from"].get<std::size_t>()), entry["type"].get<std::string>(),
                           entry["title"].get<std::string>(), entry["coins"].get<std::int64_t>(), now});
    }
    // Mark and messages are written together: if one of them fails, the mark is gone too and the
    // next reading tries again.
    _books.transaction([&] {
        _books.markTaken(player, WELCOME_KEY);
        for (const Books::Message& message : welcome) _books.addMessage(message);
    });
}

ApiReply SocialMessages::messages(std::int64_t player, const std::string& hash) {
    welcome(player);
    nlohmann::json list = nlohmann::json::array();
    for (const Books::Message& message : _books.messagesFor(player)) {
        list.push_back({{"id", std::to_string(message.id)},
                        {"type", message.type},
                        {"title", message.title},
                        {"body", ""},
                        {"senderId", std::to_string(message.sender)},
                        {"sent", std::to_string(message.sentMs / MS_PER_SECOND)},
                        {"attachments", nlohmann::json::array({{{"classId", "coins"}, {"value", message.coins}}})}});
    }
    nlohmann::json data = {{"messages", std::move(list)}};
    // The digest covers the serialized list, whose object keys nlohmann::json keeps sorted, so an
    // unchanged list gives the same text and digest. A message that came or was taken changes it,
    // and the full list is sent.
    const std::string digest = Digest::md5Hex(data.dump());
    if (hash == digest) return {200, {{"c", 1}}};
    return {200, {{"d", std::move(data)}, {"h", digest}}};
}

ApiReply SocialMessages::accept(std::int64_t player, const nlohmann::json& data) {
    const nlohmann::json ids = data.is_object() ? data.value("mids", nlohmann::json()) : nlohmann::json();
    if (!ids.is_array()) return ApiReply::error(400, "\"actmsg\" needs the list \"mids\" of message ids");
    bool credited = false;
    const std::int64_t now = _clock.epochMs();
    for (const nlohmann::json& value : ids) {
        const std::int64_t id = idOf(value);
        if (id <= 0) continue;
        // Taking the message and booking its coins are one step: a message is credited once, however often it is sent.
        _books.transaction([&] {
            // An id listed twice, or one already taken, finds no message the second time and
            // leaves the transaction without booking anything.
            const std::optional<Books::Message> message = _books.takeMessage(player, id);
            if (!message) return;
            // The batch is named after the message, "message:42" for id 42, so its journal entry
            // can be traced back to it.
            const std::int64_t batch = _books.bookBatch(player, fmt::format("message:{}", id), now, "{}");
            _books.journal(batch, "message_" + message->type, message->coins, 0, fmt::format("from player {}", message->sender));
            _books.addCoins(player, message->coins);
            credited = true;
            // Only a request is answered. The gift has the other type, so accepting a gift sends
            // nothing back and the exchange ends there.
            if (message->type == REQUEST_TYPE) {
                _books.addMessage({0, message->sender, player, REQUEST_RESPONSE_TYPE, "answered your request",
                                   _design.socialFriends()["gift_coins"].get<std::int64_t>(), now});
            }
        });
    }
    // One event covers all the messages of the call, and it is pushed after their transactions are
    // over; with nothing credited there is none.
    if (credited) _events.push(player, {{"t", "upd_wt"}, {"d", nlohmann::json::object()}});
    return ApiReply::ok(nlohmann::json::object());
}

ApiReply SocialMessages::send(std::int64_t player, const nlohmann::json& data) {
    const nlohmann::json to = data.is_object() ? data.value("t", nlohmann::json()) : nlohmann::json();
    const nlohmann::json type = data.is_object() ? data.value("mt", nlohmann::json()) : nlohmann::json();
    if (!to.is_array() || type != ASK_COINS)
        return ApiReply::error(400, "\"sndmsg\" needs the list \"t\" and \"mt\": \"request\"");
    if (!_books.hasSocialAccount(player)) return ApiReply::error(403, "a guest has no friends to ask");
    const std::int64_t now = _clock.epochMs();
    // Minutes become milliseconds to match the clock: 5 minutes are 300,000 ms.
    const std::int64_t intervalMs = _design.requestIntervalMinutes() * SECONDS_PER_MINUTE * MS_PER_SECOND;
    for (const nlohmann::json& value : to) {
        const std::int64_t friendId = idOf(value);
        // The index itself is not used further; it proves that the id belongs to one of the
        // design's friends, so no message can be left with any other player.
        const std::optional<std::size_t> index = friendId > 0 ? friendIndexOf(friendId) : std::nullopt;
        if (!index) continue;
        const std::optional<std::int64_t> asked = _books.lastCoinRequest(player, friendId);
        // A request exactly one interval old no longer blocks. A friend listed twice in one call
        // is asked once, as the first pass has stored this same time.
        if (asked && now - *asked < intervalMs) continue;
        _books.transaction([&] {
            _books.addMessage({0, friendId, player, REQUEST_TYPE, "asks you for coins",
                               _design.socialFriends()["gift_coins"].get<std::int64_t>(), now});
            // Stored with the message, so that a request never stands without the time that holds
            // back the next one.
            _books.storeCoinRequest(player, friendId, now);
        });
    }
    return ApiReply::ok(nlohmann::json::object());
}

}  // namespace rez::devserver
