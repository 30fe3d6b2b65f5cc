/*
 * Builds the data replies a game asks for: user records, a player's own items, and the design's
 * item classes, pictures and stores. Records and items are computed afresh from the books and the
 * design on each call, and nothing is written back. Except for user records, the replies go
 * through hashed(), which spares the game data it already holds. Bots get their name and picture
 * through the matchmaking, when one is attached.
 */
#include "devserver/PlayerData.hpp"

#include <fmt/format.h>

#include <cstdlib>

#include "devserver/Matchmaking.hpp"
#include "engine/codec/Digest.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr std::int64_t MS_PER_DAY = 86'400'000;
constexpr const char* COLLECTED_PREFIX = "item:";

/// Data the game caches by hash: a bare {"c":1} when the game already holds this very data.
ApiReply hashed(nlohmann::json data, const std::string& knownHash) {
    // The hash covers the dumped text, and it must be taken before `data` is moved into the reply.
    // The JSON object type keeps its keys sorted, so equal data gives an equal hash however it was
    // put together.
    const std::string hash = Digest::md5Hex(data.dump());
    if (knownHash == hash) return {200, {{"c", 1}}};
    return {200, {{"d", std::move(data)}, {"h", hash}}};
}

/// User ids arrive as texts or numbers; anything else, or a text that is not wholly a number, names nobody.
std::int64_t userId(const nlohmann::json& value) {
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_string()) return 0;
    const std::string text = value.get<std::string>();
    char* end = nullptr;
    const long long id = std::strtoll(text.c_str(), &end, 10);
    // `end` must have reached the end of the text: "12" gives 12, while "12x" stops at the x and
    // gives 0, the id that users() skips.
    return !text.empty() && *end == '\0' ? id : 0;
}

// Falls back to the class id itself when the class is not listed or has no "image" attribute.
std::string imageOf(const nlohmann::json& itemClasses, const std::string& classId) {
    for (const auto& itemClass : itemClasses) {
        if (itemClass.value("id", "") != classId) continue;
        for (const auto& attribute : itemClass.value("attributes", nlohmann::json::array())) {
            if (attribute.value("name", "") == "image") return attribute.value("value", "");
        }
    }
    return classId;
}

}  // namespace

PlayerData::PlayerData(Books& books, const GameDesign& design, const WallClock& clock)
    : _books(books), _design(design), _clock(clock) {}

ApiReply PlayerData::users(const nlohmann::json& data) {
    const nlohmann::json ids = data.is_object() ? data.value("u", nlohmann::json()) : nlohmann::json();
    if (!ids.is_array()) return ApiReply::error(400, "\"gua\" needs the list \"u\" of user ids");
    nlohmann::json records = nlohmann::json::array();
    for (const auto& value : ids) {
        const std::int64_t id = userId(value);
        // Ids that name nobody are left out without an error, so the list can be shorter than the
        // one asked for. Those found keep their order, and an id sent twice is answered twice.
        if (id > 0 && _books.playerExists(id)) records.push_back(userRecord(id));
    }
    return ApiReply::ok({{"u", std::move(records)}});
}

// The player must exist; users() checks that first. Without a matchmaking, or before it has set up
// its bots, a bot is shown like a guest, for instance "Guest 12" with the default avatar.
nlohmann::json PlayerData::userRecord(std::int64_t id) {
    const Books::Player player = _books.player(id);
    const GameDesign::Bot* bot = _matchmaking != nullptr ? _matchmaking->bot(id) : nullptr;
    // Match results are not booked yet: every player stands at rank 0 with no games played.
    return {{"uid", std::to_string(id)},
            {"name", bot != nullptr ? bot->name : "Guest " + std::to_string(id)},
            {"avatar", _pictureHost + (bot != nullptr ? bot->picture : _design.defaultAvatar())},
            {"gender", ""},
            {"created", 0},
            {"stats",
             {{"exp", {{"level", _design.levelFor(player.xp).level}}},
              {"sl", {{"rank", 0}, {"tiesl", 0}, {"wins", 0}, {"losses", 0}}}}},
            {"wallet", nlohmann::json::array({{{"cur", "coins"}, {"val", _books.coins(id)}}})},
            {"collection_items", _books.takenUnder(id, COLLECTED_PREFIX)}};
}

// The class id appears both outside and inside "item". `attrs` belongs to the owned piece, whereas
// the inner "attributes" holds the image of its class.
nlohmann::json PlayerData::ownedItem(const char* classId, std::int64_t qty, nlohmann::json value, nlohmann::json attrs) const {
    return {{"id", classId},
            {"qty", qty},
            {"attrs", std::move(attrs)},
            {"item",
             {{"classId", classId},
              {"value", std::move(value)},
              {"attributes", {{"image", imageOf(_design.itemClasses(), classId)}}}}}};
}

ApiReply PlayerData::items(std::int64_t id, const std::string& hash) {
    const Books::Player player = _books.player(id);
    const int level = _design.levelFor(player.xp).level;
    nlohmann::json owned = nlohmann::json::array();
    // The game's lock pass does not look at the level again when the profile arrives: a reached location must be owned.
    for (const auto& location : _design.locations()) {
        // A location without a level counts as level 1. At level 3 the player owns the locations
        // of levels 1, 2 and 3.
        if (location.value("level", 1) <= level) {
            owned.push_back(ownedItem("location", 1, location.at("id"), nlohmann::json::array()));
        }
    }
    // Both bonuses are listed even when they cannot be taken; a quantity of 0 then says so.
    owned.push_back(ownedItem("welcome_bonus", _design.welcomeBonusOffered() && !player.welcomeBonusTaken ? 1 : 0,
                              _design.welcomeBonusCoins(), nlohmann::json::array()));
    // Days are whole days since the epoch, so the bonus opens at midnight UTC, not 24 hours after
    // the last one. Taken at 172'800'000 ms or later on day 2, it opens again at 259'200'000 ms,
    // when day 3 begins. The login code stores the current day for a new player, who therefore
    // starts with it closed.
    const bool dailyOpen = player.lastDailyBonusDay != _clock.epochMs() / MS_PER_DAY;
    owned.push_back(
        ownedItem("daily_bonus", dailyOpen ? 1 : 0, _design.dailyBonusCoins(),
                  nlohmann::json::array(
                      {{{"name", "bonus"}, {"value", _design.dailyBonusCoins()}, {"type", "bonus"}, {"dataType", "int"}}})));
    // The hash takes in the quantities, so a new level or a bonus that opens or closes brings the
    // full data again.
    return hashed({{"collection_items", _books.takenUnder(id, COLLECTED_PREFIX)}, {"items", std::move(owned)}}, hash);
}

ApiReply PlayerData::itemClasses(const std::string& hash) const { return hashed(_design.itemClasses(), hash); }

ApiReply PlayerData::imageAssets(const std::string& hash) const {
    nlohmann::json images = nlohmann::json::object();
    // The host is put before the name as it stands, with no separator added. As it becomes part of
    // the hashed data, a changed host also makes the game's cached copy out of date.
    for (const auto& [id, name] : _design.imageAssets().items()) images[id] = _pictureHost + name.get<std::string>();
    return hashed({{"image_assets", std::move(images)}}, hash);
}

ApiReply PlayerData::stores(const std::string& hash) const { return hashed({{"stores", _design.stores()}}, hash); }

}  // namespace rez::devserver
