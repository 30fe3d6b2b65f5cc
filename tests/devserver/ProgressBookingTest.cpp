#include <algorithm>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

constexpr std::int64_t MS_PER_DAY = 86'400'000;

bool hasEvent(const devserver::ApiReply& reply, const std::string& type) {
    for (const auto& event : reply.body.value("e", nlohmann::json::array())) {
        if (event["t"] == type) return true;
    }
    return false;
}

class ProgressBookingTest : public BackendFixture {
protected:
    /// The data of every level-up news from `reply` on, one news a reply, asking for the next while there is one.
    std::vector<nlohmann::json> levelUps(const Login& player, devserver::ApiReply reply) {
        std::vector<nlohmann::json> news;
        for (; hasEvent(reply, "upd_lvl"); reply = call("gse", player.session)) {
            for (const auto& event : reply.body["e"]) {
                if (event["t"] == "upd_lvl") news.push_back(event["d"]);
            }
        }
        return news;
    }
    nlohmann::json grant(const std::string& uid, nlohmann::json xp) {
        return {{"grant_xp", {{"uid", uid}, {"xp", std::move(xp)}}}};
    }
};

TEST_F(ProgressBookingTest, ASignedBatchIsBookedAndAnnounced) {
    const Login player = login();
    // s10 pays 10 XP and 5 coins; two cards left in the deck pay 2 x (2 XP, 2 coins).
    const std::string value =
        pack({record("game_action", {{"action", "s10"}}), record("game_action", {{"action", "deck_cards"}, {"count", 2}})});
    const devserver::ApiReply reply = call("sud", player.session, signedBatch(player, value));
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(coins(player), 1000 + 5 + 4);
    EXPECT_EQ(call("gus", player.session).body["d"]["xp"], 14);
    EXPECT_TRUE(hasEvent(reply, "upd_wt"));
    EXPECT_EQ(books.journalCoinsTotal(std::stoll(player.uid)), 9);
}

TEST_F(ProgressBookingTest, ForgedOrMalformedBatchesBookNothing) {
    const Login player = login();
    const Login other = login();
    const std::string value = pack({record("game_action", {{"action", "s20"}})});
    struct Case {
        const char* name;
        nlohmann::json data;
        int status;
    };
    const Case cases[] = {
        {"hash of another value", {{"value", value}, {"hash", signedBatch(player, pack({}))["hash"]}}, 403},
        {"another player's session", signedBatch(other, value), 403},
        {"no hash", {{"value", value}}, 400},
        {"hash not a text", {{"value", value}, {"hash", 1}}, 400},
        {"value not Base64", signedBatch(player, "%%%"), 400},
        {"value not deflated", signedBatch(player, Base64::encode(std::string_view("{\"actions\":[]}"))), 400},
        {"no actions", signedBatch(player, Base64::encode(Deflate::compress(std::vector<std::uint8_t>{'{', '}'}))), 400},
    };
    for (const Case& scenario : cases) {
        EXPECT_EQ(call("sud", player.session, scenario.data).status, scenario.status) << scenario.name;
    }
    EXPECT_EQ(coins(player), 1000);
    EXPECT_EQ(call("gus", player.session).body["d"]["xp"], 0);
}

TEST_F(ProgressBookingTest, ABatchSentAgainIsBookedOnce) {
    const Login player = login();
    const std::string value =
        pack({record("collect_coins_bonus", nlohmann::json::object()), record("game_action", {{"action", "s15"}})});
    const devserver::ApiReply first = call("sud", player.session, signedBatch(player, value));
    ASSERT_EQ(first.status, 200);
    const std::int64_t afterFirst = coins(player);
    EXPECT_EQ(afterFirst, 1000 + 150 + 10);

    // The reply was lost: the game sends the same batch, at first unchanged, then after a relogin signed anew.
    const devserver::ApiReply repeat = call("sud", player.session, signedBatch(player, value));
    EXPECT_EQ(repeat.status, 200);
    EXPECT_EQ(repeat.body["d"], first.body["d"]);
    const Login relogged = login(player.token);
    EXPECT_EQ(call("sud", relogged.session, signedBatch(relogged, value)).status, 200);
    // Signed with the secret of the old login under the new session, the batch cannot verify.
    Login mixed = relogged;
    mixed.secret = player.secret;
    EXPECT_EQ(call("sud", relogged.session, signedBatch(mixed, value)).status, 403);

    EXPECT_EQ(coins(player), afterFirst);
    EXPECT_EQ(books.journalCoinsTotal(std::stoll(player.uid)), afterFirst - 1000);
}

TEST_F(ProgressBookingTest, ANamedBatchIsKnownByItsNameNotItsContents) {
    Login player = login();
    // A timed bonus collected alone carries no time stamp: two collections three hours apart look alike.
    const nlohmann::json bonus = nlohmann::json::array({record("collect_coins_bonus", nlohmann::json::object())});
    auto named = [&](const nlohmann::json& name, const nlohmann::json& actions) {
        const std::string text = nlohmann::json{{"actions", actions}, {"batch", name}}.dump();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        return signedBatch(player, Base64::encode(Deflate::compress({bytes, text.size()})));
    };
    // Sessions end within the hour: each later batch goes under a new login.
    auto threeHoursLater = [&] {
        clock.advance(3 * 3'600'000);
        player = login(player.token);
    };
    ASSERT_EQ(call("sud", player.session, named("first", bonus)).status, 200);
    threeHoursLater();
    ASSERT_EQ(call("sud", player.session, named("second", bonus)).status, 200);
    EXPECT_EQ(coins(player), 1000 + 2 * 150);

    // The same name again is a repeat, even when the bonus would be due; the name alone tells it.
    threeHoursLater();
    EXPECT_EQ(call("sud", player.session, named("second", bonus)).status, 200);
    const nlohmann::json streak = nlohmann::json::array({record("game_action", {{"action", "s20"}})});
    EXPECT_EQ(call("sud", player.session, named("second", streak)).status, 200);
    EXPECT_EQ(coins(player), 1000 + 2 * 150);
    for (const nlohmann::json& bad : {nlohmann::json(""), nlohmann::json(7), nlohmann::json(std::string(65, 'x'))}) {
        EXPECT_EQ(call("sud", player.session, named(bad, bonus)).status, 400) << bad;
    }
    EXPECT_EQ(coins(player), 1000 + 2 * 150);
}

TEST_F(ProgressBookingTest, InMatchBuysAreChargedAtTheStoresEscalatingPrice) {
    const Login player = login();
    auto buy = [&](const std::string& product, const std::string& store, const std::string& match) {
        nlohmann::json purchase = record(
            "buy",
            {{"productId", product}, {"price", 0}, {"store_id", store}, {"store_slot_id", "in_game"}, {"store_sort", "in_game"}});
        purchase["matchID"] = match;
        return purchase;
    };
    // Joker 10, doubled by each buy in a match; undo 5, times 1.5 (7.5 charges 7); a new match starts again.
    // Coin packs are sold through billing, never for a record.
    const nlohmann::json batch = {buy("in_game_joker", "in_game_store", "m1"),  buy("in_game_joker", "in_game_store", "m1"),
                                  buy("in_game_undo", "in_game_store", "m1"),   buy("in_game_undo", "in_game_store", "m1"),
                                  buy("in_game_joker", "in_game_store", "m2"),  buy("coins_pack_5", "coins_store", "m2"),
                                  buy("no_such_product", "in_game_store", "m2")};
    ASSERT_EQ(call("sud", player.session, signedBatch(player, packList(batch))).status, 200);
    EXPECT_EQ(coins(player), 1000 - (10 + 20) - (5 + 7) - 10);

    // A buy the wallet cannot pay is refused; what it can still pay goes through.
    nlohmann::json many = nlohmann::json::array();
    for (int buys = 0; buys < 7; ++buys) many.push_back(buy("in_game_cards", "in_game_store", "m3"));  // 20, 40 ... 1280
    const devserver::ApiReply reply = call("sud", player.session, signedBatch(player, packList(many)));
    ASSERT_EQ(reply.status, 200);
    EXPECT_TRUE(hasEvent(reply, "upd_wt"));
    EXPECT_EQ(coins(player), 948 - (20 + 40 + 80 + 160 + 320));
    EXPECT_EQ(books.journalCoinsTotal(std::stoll(player.uid)), coins(player) - 1000);
}

TEST_F(ProgressBookingTest, AVideoRewardIsPaidOncePerTransactionAndOffer) {
    const Login player = login();
    auto video = [&](const std::string& transaction, const std::string& offer) {
        return record("collect_video_bonus", {{"transaction_id", transaction}, {"bonus", 5000}, {"benefits_id", offer}});
    };
    const std::string offer = rest("/videoads/benefits", player.session).body["d"]["id"];
    const std::string past = std::to_string(std::stoll(offer) - 2);
    const nlohmann::json batch = {video("tx-1", offer), video("tx-1", offer), video("tx-2", offer), video("tx-3", past),
                                  video("", offer)};
    ASSERT_EQ(call("sud", player.session, signedBatch(player, packList(batch))).status, 200);
    EXPECT_EQ(coins(player), 1000 + 50) << "the server's own amount, once";
    EXPECT_GT(rest("/videoads/benefits", player.session).body["d"]["time_to_next_video"], 0);

    // The next interval's offer pays again, for a new video.
    clock.advance(1'800'000);
    const std::string next = rest("/videoads/benefits", player.session).body["d"]["id"];
    ASSERT_EQ(call("sud", player.session, signedBatch(player, pack({video("tx-1", next), video("tx-4", next)}))).status, 200);
    EXPECT_EQ(coins(player), 1000 + 100);
}

TEST_F(ProgressBookingTest, TimedBonusPaysWhenDueAndSaysWhenNext) {
    const Login player = login();
    const std::string bonus = pack({record("collect_coins_bonus", nlohmann::json::object())});
    const nlohmann::json paid = call("sud", player.session, signedBatch(player, bonus)).body["d"];
    ASSERT_TRUE(paid.is_array());
    EXPECT_EQ(paid[0]["time_left"], 10800);
    EXPECT_EQ(paid[0]["items"][0], (nlohmann::json{{"classId", "coins"}, {"value", 150}}));

    // Another collection 50 minutes later is a new batch (a new time stamp), and too early to pay.
    clock.advance(3'000'000);
    nlohmann::json early = record("collect_coins_bonus", nlohmann::json::object());
    early["ts"] = 1'798'419'000;
    EXPECT_EQ(call("sud", player.session, signedBatch(player, pack({early}))).body["d"][0]["time_left"], 7800);
    EXPECT_EQ(coins(player), 1150);
}

TEST_F(ProgressBookingTest, OnceOnlyRewardsAndRefusedRecords) {
    // The daily bonus opens on the day after the player's first.
    const Login first = login();
    clock.advance(MS_PER_DAY);
    const Login player = login(first.token);
    const nlohmann::json batch = {
        record("use", {{"item", "welcome_bonus"}}),
        record("use", {{"item", "welcome_bonus"}}),
        record("use", {{"item", "daily_bonus"}}),
        record("use", {{"item", "daily_bonus"}}),
        record("collect_item", {{"item", "egypt-1"}}),
        record("collect_item", {{"item", "egypt-1"}}),
        record("collect_item", {{"item", "van-gogh-1"}}),  // that location is far above level 1
        record("rate_us", {{"rate", 0}}),                  // closed unrated
        record("rate_us", {{"rate", 5}}),
        record("rate_us", {{"rate", 5}}),
        record("game_action", {{"action", "no_such_action"}}),
        record("game_action", {{"action", "deck_cards"}, {"count", 100000}}),
        record("buy", {{"productId", "coins-1"}, {"price", 0}}),
        "not a record",
    };
    ASSERT_EQ(call("sud", player.session, signedBatch(player, packList(batch))).status, 200);
    // welcome 500 + daily 200 + egypt-1 (50) + rating 200.
    EXPECT_EQ(coins(player), 1000 + 500 + 200 + 50 + 200);
}

TEST_F(ProgressBookingTest, LevelUpPaysItsAwardOpensLocationsAndRaisesFees) {
    const Login player = login();
    nlohmann::json batch = nlohmann::json::array();
    for (int streak = 0; streak < 16; ++streak) batch.push_back(record("game_action", {{"action", "s20"}}));  // 400 XP
    const devserver::ApiReply reply = call("sud", player.session, signedBatch(player, packList(batch)));
    ASSERT_EQ(reply.status, 200);

    // One level-up a reply, the lowest first: level 3 opens the first tournament, level 4 the second one-against-one
    // location, and raises the first one's fee and prize.
    const std::vector<nlohmann::json> news = levelUps(player, reply);
    ASSERT_EQ(news.size(), 3U);
    EXPECT_EQ(news[0]["v"], 2);
    EXPECT_EQ(news[0]["award"], nlohmann::json::parse(R"([{"cid": "coins", "v": 100}])"));
    EXPECT_EQ(news[0]["updated_locations"], nlohmann::json::array());
    EXPECT_EQ(news[1]["award"], nlohmann::json::parse(R"([{"cid": "coins", "v": 150}, {"cid": "location", "v": 6}])"));
    EXPECT_EQ(news[1]["updated_locations"], nlohmann::json::array());
    EXPECT_EQ(news[2]["award"], nlohmann::json::parse(R"([{"cid": "coins", "v": 200}, {"cid": "location", "v": 2}])"));
    ASSERT_EQ(news[2]["updated_locations"].size(), 1U);
    const nlohmann::json& raised = news[2]["updated_locations"][0];
    EXPECT_EQ(raised["id"], 1);
    EXPECT_EQ(raised["attributes"]["entrance_fee"], 125);
    EXPECT_EQ(raised["attributes"]["prize"], 225);
    EXPECT_EQ(raised["attributes"]["token"], "egypt") << "a whole record, as the configuration lists it";
    EXPECT_EQ(call("gus", player.session).body["d"]["lvl"], 4);
    // 16 x 20 coins, then the awards of levels 2, 3 and 4.
    EXPECT_EQ(coins(player), 1000 + 320 + 100 + 150 + 200);

    // The next login serves the raised record in the configuration.
    const devserver::ApiReply again = call("gstl", {}, {{"cid", "client"}, {"t", player.token}});
    ASSERT_EQ(again.status, 200);
    const nlohmann::json& locations = again.body["d"]["config"]["locations"];
    ASSERT_FALSE(locations.empty());
    EXPECT_EQ(locations[0], raised);
    for (const auto& location : locations) EXPECT_FALSE(location.contains("upgrades")) << location["name"];
}

// A test grants experience through the admin switch; the server books it and tells of it as of a match's.
TEST_F(ProgressBookingTest, GrantedExperienceIsBookedAndToldAsAMatchsWouldBe) {
    const Login granted = login();
    const Login played = login();
    ASSERT_EQ(backend.admin(grant(granted.uid, 400)).status, 200);
    nlohmann::json batch = nlohmann::json::array();
    for (int streak = 0; streak < 16; ++streak) batch.push_back(record("game_action", {{"action", "s20"}}));
    const std::vector<nlohmann::json> fromTheMatch =
        levelUps(played, call("sud", played.session, signedBatch(played, packList(batch))));
    EXPECT_EQ(levelUps(granted, call("gse", granted.session)), fromTheMatch);
    EXPECT_EQ(call("gus", granted.session).body["d"]["xp"], 400);
    EXPECT_EQ(coins(granted), 1000 + 100 + 150 + 200);
    EXPECT_EQ(books.journalCoinsTotal(std::stoll(granted.uid)), 450);

    // The same grant again is a grant of its own.
    ASSERT_EQ(backend.admin(grant(granted.uid, 400)).status, 200);
    EXPECT_EQ(call("gus", granted.session).body["d"]["xp"], 800);

    for (const nlohmann::json& refused :
         {grant("999", 10), grant(granted.uid, 0), grant(granted.uid, -5), grant(granted.uid, "10"),
          grant(granted.uid, 2'000'000), nlohmann::json{{"grant_xp", {{"xp", 10}}}}}) {
        EXPECT_EQ(backend.admin(refused).status, 400) << refused.dump();
    }
    EXPECT_EQ(call("gus", granted.session).body["d"]["xp"], 800);
}

TEST_F(ProgressBookingTest, ReachingARatingLevelAsksOnceForARating) {
    struct Case {
        const char* name;
        bool ratedBefore;
        int streaks;  // 20 XP each: 4 reach level 2, 10 level 3
        bool asks;
    };
    const Case cases[] = {
        {"level 2 asks nothing", false, 4, false},
        {"level 3 asks", false, 10, true},
        {"a player who rated is not asked", true, 10, false},
    };
    for (const Case& scenario : cases) {
        SCOPED_TRACE(scenario.name);
        const Login player = login();
        if (scenario.ratedBefore) {
            nlohmann::json rating = record("rate_us", {{"rate", 4}});
            rating["ts"] = 1'798'000'000;
            ASSERT_EQ(call("sud", player.session, signedBatch(player, pack({rating}))).status, 200);
        }
        nlohmann::json batch = nlohmann::json::array();
        for (int streak = 0; streak < scenario.streaks; ++streak) batch.push_back(record("game_action", {{"action", "s20"}}));
        std::vector<std::string> news;
        for (devserver::ApiReply next = call("sud", player.session, signedBatch(player, packList(batch)));
             next.body.contains("e"); next = call("gse", player.session)) {
            const std::vector<std::string> types = eventTypes(next);
            // Listed first, so that the game takes it after the level-ups of the same reply.
            if (std::find(types.begin(), types.end(), "rate_us") != types.end()) {
                EXPECT_EQ(types.front(), "rate_us");
            }
            news.insert(news.end(), types.begin(), types.end());
        }
        EXPECT_EQ(std::count(news.begin(), news.end(), "rate_us"), scenario.asks ? 1 : 0);
    }
}

}  // namespace
}  // namespace rez::test
