/*
 * Checks the data a game reads once it is logged in: user records, owned items, the design's
 * catalogues and the assets config. The cacheable replies carry a hash "h"; a request that sends
 * the current hash back gets only {"c": 1}, and one with an old hash gets the data again. The
 * items call stands apart, since it takes its session from the Authorization header and not from
 * the envelope. To see replies change, the tests alter the player through signed batches, through
 * books or by moving the clock, and then ask again.
 */
#include <functional>
#include <map>
#include <set>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

// 24 hours of 3600 seconds of 1000 milliseconds.
constexpr std::int64_t MS_PER_DAY = 86'400'000;

// Builds by hand the requests that carry a hash or an Authorization header, and searches the item
// lists that come back.
class PlayerDataTest : public BackendFixture {
protected:
    // Asks for the owned items. An empty argument leaves its field out, so an empty authorization
    // means a request with no header at all, and an empty hash means one that wants the full list.
    devserver::ApiReply items(const std::string& authorization, const std::string& hash = {}) {
        devserver::ApiRequest request;
        request.method = "/user/items";
        request.rest = true;
        request.envelope = nlohmann::json::object();
        if (!hash.empty()) request.envelope["h"] = hash;
        if (!authorization.empty()) request.headers["Authorization"] = authorization;
        return backend.handle(request);
    }

    // Repeats a call with the hash of an earlier reply, to tell "unchanged" from "here is the
    // data".
    devserver::ApiReply withHash(const std::string& method, const std::string& session, const std::string& hash) {
        devserver::ApiRequest request;
        request.method = method;
        request.envelope = {{"m", method}, {"s", session}, {"h", hash}};
        return backend.handle(request);
    }

    // Points into the given list, so the list has to outlive the result. Gives the first entry of
    // the class, or null if there is none; the tests dereference it at once and so rely on a class
    // being listed even at quantity 0.
    static const nlohmann::json* owned(const nlohmann::json& list, const std::string& classId) {
        for (const auto& item : list) {
            if (item["item"]["classId"] == classId) return &item;
        }
        return nullptr;
    }

    // Each owned location is an entry of its own, of class "location", with its number as the
    // value. A set makes the order of the list irrelevant.
    static std::set<int> locationIds(const nlohmann::json& list) {
        std::set<int> ids;
        for (const auto& item : list) {
            if (item["item"]["classId"] == "location") ids.insert(item["item"]["value"].get<int>());
        }
        return ids;
    }
};

TEST_F(PlayerDataTest, UserRecordsHaveTheShapeTheGameReads) {
    const Login player = login();
    // Collects an item first, so that the collection in the record below has something to show.
    ASSERT_EQ(call("sud", player.session, signedBatch(player, pack({record("collect_item", {{"item", "egypt-1"}})}))).status,
              200);

    // Ids come as texts or numbers; ids of nobody, and texts that only start with a number, are left out.
    const devserver::ApiReply reply =
        call("gua", player.session, {{"u", {player.uid, "999", "1/../2", std::stoll(player.uid), true}}});
    ASSERT_EQ(reply.status, 200);
    const nlohmann::json& users = reply.body["d"]["u"];
    // Five ids were asked for and two are answered: the player's uid as a text and again as a
    // number, which also shows that a repeated id is answered twice. The unknown, the half-numeric
    // and the boolean one are dropped without an error.
    ASSERT_EQ(users.size(), 2U);
    const nlohmann::json& own = users[0];
    EXPECT_EQ(own["uid"], player.uid);
    EXPECT_TRUE(own["name"].is_string() && own["avatar"].is_string() && own["gender"].is_string());
    EXPECT_TRUE(own["created"].is_number_integer());
    EXPECT_EQ(own["stats"]["exp"]["level"], 1);
    // Compares the whole object, so a field added to or missing from the record fails as well.
    EXPECT_EQ(own["stats"]["sl"], (nlohmann::json{{"rank", 0}, {"tiesl", 0}, {"wins", 0}, {"losses", 0}}));
    EXPECT_EQ(own["wallet"], (nlohmann::json::array({{{"cur", "coins"}, {"val", coins(player)}}})));
    EXPECT_EQ(own["collection_items"], (nlohmann::json::array({"egypt-1"})));

    // The ids have to come as a list; a single one outside a list is refused.
    EXPECT_EQ(call("gua", player.session, {{"u", player.uid}}).status, 400);
    EXPECT_EQ(call("gua", {}, {{"u", {player.uid}}}).status, 401);
}

TEST_F(PlayerDataTest, ItemsFollowTheLevelAndTheBonusesTaken) {
    const Login player = login();
    const std::string authorization = "SID " + player.session;
    const devserver::ApiReply first = items(authorization);
    ASSERT_EQ(first.status, 200);
    const nlohmann::json& fresh = first.body["d"]["items"];
    // A new player owns the first live location and the practice one, and the welcome bonus is open; the daily bonus
    // opens from the next day on.
    EXPECT_EQ(locationIds(fresh), (std::set<int>{1, 8}));
    // Quantity tells whether a bonus can be taken: 1 is open, 0 is closed but still listed.
    EXPECT_EQ((*owned(fresh, "welcome_bonus"))["qty"], 1);
    EXPECT_EQ((*owned(fresh, "daily_bonus"))["qty"], 0);
    EXPECT_EQ(first.body["d"]["collection_items"], nlohmann::json::array());
    // Nothing has changed since the first reply, so its hash brings the short answer and no items.
    EXPECT_EQ(items(authorization, first.body["h"]).body, (nlohmann::json{{"c", 1}}));

    clock.advance(MS_PER_DAY);
    const Login back = login(player.token);
    const std::string backAuthorization = "SID " + back.session;
    const devserver::ApiReply second = items(backAuthorization);
    const nlohmann::json& daily = *owned(second.body["d"]["items"], "daily_bonus");
    EXPECT_EQ(daily["qty"], 1);
    // The entry's own "attrs" is a list of name and value pairs, while "attributes" of the item
    // inside it is an object keyed by name.
    EXPECT_EQ(daily["attrs"][0]["name"], "bonus");
    EXPECT_EQ(daily["attrs"][0]["value"], backend.design().dailyBonusCoins());
    EXPECT_TRUE(daily["item"]["attributes"]["image"].is_string());

    // Takes both bonuses and collects an item in one batch, signed with the newest login.
    const std::string used = pack({record("use", {{"item", "welcome_bonus"}}), record("use", {{"item", "daily_bonus"}}),
                                   record("collect_item", {{"item", "egypt-2"}})});
    ASSERT_EQ(call("sud", back.session, signedBatch(back, used)).status, 200);
    // Sends the hash from before the batch. Were it still current, the answer would hold no "d"
    // and the game would go on showing the bonuses as open.
    const devserver::ApiReply after = items(backAuthorization, second.body["h"]);
    ASSERT_TRUE(after.body.contains("d")) << "the hash must change with the items";
    EXPECT_EQ((*owned(after.body["d"]["items"], "welcome_bonus"))["qty"], 0);
    EXPECT_EQ((*owned(after.body["d"]["items"], "daily_bonus"))["qty"], 0);
    EXPECT_EQ(after.body["d"]["collection_items"], (nlohmann::json::array({"egypt-2"})));

    // The next day opens the daily bonus again; a level reached grants the locations it opens.
    clock.advance(MS_PER_DAY);
    // Read afresh after the batch, because savePlayer gets the whole record: an older copy would
    // carry the state from before the bonuses were taken.
    devserver::Books::Player stored = books.player(std::stoll(player.uid));
    // Sets the experience to the first point of level 4, the lowest value that counts as that
    // level.
    stored.xp = backend.design().level(4)->xpFrom;
    books.savePlayer(stored);
    // Copied, not referenced, since the reply it comes from is gone at the end of this statement.
    const nlohmann::json later = items("SID " + login(player.token).session).body["d"]["items"];
    EXPECT_EQ((*owned(later, "daily_bonus"))["qty"], 1);
    // The welcome bonus stays closed for good, unlike the daily one, which the new day has opened
    // again.
    EXPECT_EQ((*owned(later, "welcome_bonus"))["qty"], 0);
    // Level 4 adds locations 2 and 6 to the two a new player starts with.
    EXPECT_EQ(locationIds(later), (std::set<int>{1, 2, 6, 8}));
}

TEST_F(PlayerDataTest, ItemsNeedTheSessionInTheAuthorizationHeader) {
    const Login player = login();
    const Login expired = login();
    // This session was valid once, so its row tests that closing a session takes effect and not
    // just that unknown ones are refused.
    books.closeSession(expired.session);
    // Covers no header, the scheme without a session, another scheme, a session without a scheme,
    // a closed session and an unknown one.
    const std::string refused[] = {
        "", "SID", "SID ", "Bearer " + player.session, player.session, "SID " + expired.session, "SID unknown"};
    for (const std::string& authorization : refused) {
        EXPECT_EQ(items(authorization).status, 401) << '"' << authorization << '"';
    }
    // The same session in the right form gets through, so the rows above that use it were refused
    // for their form.
    EXPECT_EQ(items("SID " + player.session).status, 200);
}

TEST_F(PlayerDataTest, DesignDataIsSentOnceUntilItChanges) {
    const Login player = login();
    // Pairs a method with the check of its content; the hash and session rules, which are the same
    // for all of them, are tested in the loop below.
    struct Case {
        const char* method;
        std::function<void(const nlohmann::json&)> check;
    };
    const Case cases[] = {
        {"gic",
         [](const nlohmann::json& d) {
             std::set<std::string> ids;
             for (const auto& itemClass : d) {
                 ids.insert(itemClass["id"].get<std::string>());
                 // The reward tiles show nothing for a class without its picture.
                 std::set<std::string> names;
                 for (const auto& attribute : itemClass["attributes"]) names.insert(attribute["name"].get<std::string>());
                 EXPECT_TRUE(names.count("image")) << itemClass["id"];
             }
             // The set has to match exactly, so a class added to the design has to be added here
             // too.
             EXPECT_EQ(ids, (std::set<std::string>{"welcome_bonus", "card", "coins", "daily_bonus", "energy", "energy_pack_1",
                                                   "energy_pack_2", "energy_pack_3", "joker", "location", "refill_energy", "undo",
                                                   "wildcard", "xp"}));
         }},
        {"gia",
         [this](const nlohmann::json& d) {
             // Pictures asked for by fixed names. Those that the design itself names are added
             // below, so a new location or item class without its picture fails here.
             std::set<std::string> needed = {"coins-pack-1-big", "coins-pack-2-big", "coins-pack-3-big", "coins-pack-4-big",
                                             "coins-pack-5-big", "game-win-share",   "level-up-share",   "inviteRezavovovLogo"};
             for (const auto& location : backend.design().locations()) needed.insert(location["attributes"]["share_image"]);
             // The owned-item tiles show the picture of each class's "image".
             for (const auto& itemClass : backend.design().itemClasses()) {
                 for (const auto& attribute : itemClass["attributes"]) {
                     if (attribute["name"] == "image") needed.insert(attribute["value"].get<std::string>());
                 }
             }
             for (const std::string& id : needed) {
                 // A failed ASSERT leaves only this lambda, so the hash and session checks after
                 // it still run.
                 ASSERT_TRUE(d["image_assets"].contains(id)) << id;
                 // A search limited to position 0 can only match at the very start, so the result
                 // 0 means that the text begins with "http".
                 EXPECT_EQ(d["image_assets"][id].get<std::string>().rfind("http", 0), 0U) << id;
             }
         }},
        {"gust",
         [](const nlohmann::json& d) {
             std::map<std::string, nlohmann::json> byType;
             // Keyed by type, so the checks below do not depend on the order of the stores.
             for (const auto& store : d["stores"]) byType[store["attributes"]["type"]] = store;
             for (const char* type : {"coins_store", "in_game_store", "special_offers_store"}) {
                 ASSERT_TRUE(byType.count(type)) << type;
                 EXPECT_TRUE(byType[type]["id"].is_string()) << type;
                 for (const auto& product : byType[type]["products"]) {
                     EXPECT_TRUE(product["id"].is_string());
                     EXPECT_TRUE(product["price"]["value"].is_number() && product["price"]["currency"]["code"].is_string());
                     EXPECT_FALSE(product["items"].empty()) << product["id"];
                 }
             }
             // The coin store shows three columns, slots 1 to 3, of one big card or two small ones each.
             std::map<int, int> perSlot;
             // A slot seen for the first time starts at 0, so two products in slot 1 leave
             // perSlot[1] at 2.
             for (const auto& product : byType["coins_store"]["products"]) perSlot[product["attributes"]["slot"]]++;
             EXPECT_EQ(perSlot.size(), 3U);
             for (const auto& [slot, count] : perSlot) {
                 // Three different slots, each within 1 to 3, can only be 1, 2 and 3, so no column
                 // is empty.
                 EXPECT_TRUE(slot >= 1 && slot <= 3 && count <= 2) << "slot " << slot;
             }
             std::set<std::string> inMatch;
             for (const auto& product : byType["in_game_store"]["products"]) {
                 // Only the first item of a product is looked at, as the one that says what is
                 // sold.
                 inMatch.insert(product["items"][0]["classId"].get<std::string>());
                 EXPECT_GT(product["attributes"]["multiplier"].get<double>(), 1.0);
             }
             EXPECT_EQ(inMatch, (std::set<std::string>{"joker", "undo", "card"}));
             EXPECT_EQ(byType["special_offers_store"]["products"][0]["attributes"]["type"], "double_welcome_bonus");
         }},
        {"gm", [](const nlohmann::json& d) { EXPECT_EQ(d["messages"], nlohmann::json::array()); }},
    };
    // Each method is called four times: without a hash, with the current one, with an outdated one
    // and without a session.
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.method);
        const devserver::ApiReply full = call(scenario.method, player.session);
        ASSERT_EQ(full.status, 200);
        ASSERT_TRUE(full.body["h"].is_string());
        scenario.check(full.body["d"]);
        EXPECT_EQ(withHash(scenario.method, player.session, full.body["h"]).body, (nlohmann::json{{"c", 1}}));
        // A hash the backend does not recognise must bring the full data, the same as no hash at
        // all.
        EXPECT_EQ(withHash(scenario.method, player.session, "stale").body["d"], full.body["d"]);
        EXPECT_EQ(call(scenario.method).status, 401);
    }
}

TEST_F(PlayerDataTest, AssetsConfigNeedsNoSession) {
    const nlohmann::json device = {{"assets_version", "1.37.335"}, {"device_type", "phone"}, {"density_type", "xhdpi"}};
    const devserver::ApiReply full = call("gas", {}, device);
    ASSERT_EQ(full.status, 200);
    ASSERT_TRUE(full.body["h"].is_string());
    EXPECT_TRUE(full.body["d"]["urls"].is_array());
    EXPECT_TRUE(full.body["d"]["version"].is_string());
    devserver::ApiRequest again;
    again.method = "gas";
    // Repeats the device data next to the hash, so that only the hash differs from the first
    // request.
    again.envelope = {{"m", "gas"}, {"h", full.body["h"]}, {"d", device}};
    EXPECT_EQ(backend.handle(again).body, (nlohmann::json{{"c", 1}}));
    // The web device in the middle density sends the version alone.
    EXPECT_EQ(call("gas", {}, {{"assets_version", "1.37.335"}}).body, full.body);

    const Login player = login();
    const devserver::ApiReply withSession = call("gas", player.session, device);
    // The session is optional here, but when one is sent the reply also delivers what waits for
    // the player, in this case the tips from the login.
    EXPECT_EQ(eventTypes(withSession), (std::vector<std::string>{"upd_lt"}));

    // The version is required and has to be a text. The density may be left out, as above, but an
    // explicit null is refused.
    for (const nlohmann::json& refused : {nlohmann::json::object(), nlohmann::json{{"assets_version", 1}},
                                          nlohmann::json{{"assets_version", "1.37.335"}, {"density_type", nullptr}}}) {
        EXPECT_EQ(call("gas", {}, refused).status, 400) << refused.dump();
    }
}

}  // namespace
}  // namespace rez::test
