/*
 * Drives the player's stats, wallet and items model through dispatched events and checks both what
 * it shows and what it tells the rest of the game. The fixture wires the model with its API
 * service and configuration, wraps plain JSON into the reply events the model listens for, and
 * records the bankroll, level and shortage events that come back. A central theme is the switch
 * enabledSynchWithServer: turned off, the model shows a copy frozen at that moment while replies
 * go on changing the live records; turned on, the live records show again. The last test runs the
 * model inside a whole player state and reads the saved file back from disk.
 */
#include "app/models/UserStatsModel.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/PlayerRun.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/MatchAward.hpp"
#include "platform/vo/Stats.hpp"

namespace rez {
namespace {

using nlohmann::json;

// The reply events carry their JSON behind a shared pointer to const, so listeners share one
// unchangeable value. The parameter is taken by value so that a temporary is moved in and not
// copied.
SharedJson shared(json value) { return std::make_shared<const json>(std::move(value)); }

class UserStatsModelTest : public test::ApiServiceFixture {
protected:
    // Both the parts under test and the recorders are set up here, so the recorders hear what the
    // wiring itself provokes too. Tests therefore look at the last recorded update or compare
    // counts, unless they know the history from its start.
    void addComponents(WiringContainer& container) override {
        container.add("ApiServiceExt", apiExt);
        container.add("ConfigManager", config);
        container.add("StatsModel", model);
        // The whole update is kept, because the tests compare the flag is_instant as well as the
        // value.
        events.listen(heard, AppEvent::UPDATE_BANKROLL, [this](const BankrollUpdate& update) { bankrolls.push_back(update); });
        events.listen(heard, PlatformEvent::OUT_OF_CURRENCY, [this](const CurrencyShortage&) { ++shortages; });
        events.listen(heard, AppEvent::LEVEL_CHANGED, [this](const LevelChange& change) { levels.push_back(change.level); });
    }

    void stats(const json& reply) { events.dispatch(PlatformEvent::USER_STATS_SUCCESS, ServerReply{shared(reply)}); }
    void wallet(int coins, std::optional<int> requestId = std::nullopt) {
        // The extra pair of braces makes "d" a list with one currency record, [{"cur": "coins",
        // "val": 500}]; with one pair fewer it would be a plain object.
        json reply = {{"d", {{{"cur", "coins"}, {"val", coins}}}}};
        // The id goes beside "d" and is left out entirely when none is given, since the model
        // treats a wallet without an id differently from one with an old id.
        if (requestId) reply["request_id"] = *requestId;
        events.dispatch(PlatformEvent::USER_WALLET_SUCCESS, ServerReply{shared(reply)});
    }
    // Parses the JSON into the typed record first, because this event, unlike the stats and wallet
    // ones, carries a parsed object. A reply with no record at all is built by hand in the test
    // that needs it.
    void items(const json& reply) {
        auto record = std::make_shared<RespUserItemsVO>(ValueObject::createFromObject<RespUserItemsVO>(reply));
        events.dispatch(PlatformEvent::USER_ITEMS_SUCCESS, UserItemsReply{std::move(record)});
    }
    // An owned location as the back end lists it: the class appears both outside and in the inner
    // record, and the inner "value" is the id that ownedLocationIds() returns. attrs is an
    // explicit empty array, as empty braces would give null.
    static json location(int id) {
        return {{"id", "location"}, {"qty", 1}, {"attrs", json::array()}, {"item", {{"classId", "location"}, {"value", id}}}};
    }

    ServerApiExt apiExt;
    AppConfigManager config{console};
    UserStatsModel model;
    Owner heard;
    std::vector<BankrollUpdate> bankrolls;
    std::vector<int> levels;
    int shortages = 0;
};

// Follows two sets of books. The fee is taken from the frozen wallet alone, the replies change the
// live records alone, and a purchase is taken from both, which is why the two balances can meet
// again at 370.
TEST_F(UserStatsModelTest, FrozenCopyShowsTheMatchStartWhileTheBackEndMovesTheLiveRecords) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    stats({{"d", {{"xp", 120}, {"lvl", 3}, {"lvl_limit", 200}, {"lvl_prev_limit", 100}}}});
    wallet(500);
    model.enabledSynchWithServer(false);
    EXPECT_EQ(bankrolls.back().value, 500);
    EXPECT_FALSE(bankrolls.back().is_instant);

    test::LogRecorder log;
    // The fee comes off the shown balance without waiting for a reply: 500 - 100 = 400, announced
    // as an instant change.
    events.dispatch(AppEvent::REDUCE_COINS_FOR_MULTIPLAYER_GAME, EntranceFee{100});
    EXPECT_EQ(model.balance(), 400);
    EXPECT_TRUE(bankrolls.back().is_instant);
    EXPECT_EQ(bankrolls.back().value, 400);

    // The back end charged the fee and the match raised the level: only the live records follow.
    wallet(400);
    stats({{"d", {{"xp", 230}, {"lvl", 4}, {"lvl_limit", 400}, {"lvl_prev_limit", 200}}}});
    // The shown record is a mixture. Experience 120, level 3 and limit 200 are those of the match
    // start, while nextLimit 400 and nextLevel 4 are taken from the newer reply's lvl_limit and
    // lvl.
    const Stats shown = *model.userStats();
    EXPECT_EQ(shown.xp, 120);
    EXPECT_EQ(shown.level, 3);
    EXPECT_EQ(shown.xpLimit, 200);
    EXPECT_EQ(shown.nextLimit, 400);
    EXPECT_EQ(shown.nextLevel, 4);
    EXPECT_TRUE(model.buyItem("coins", 30));
    EXPECT_EQ(model.balance(), 370) << "a purchase leaves both wallets";

    // 370 - 600 would be negative, so the shown balance stops at 0 and the attempt is logged. The
    // live wallet is not charged, as the 370 after the switch back shows.
    events.dispatch(AppEvent::REDUCE_COINS_FOR_MULTIPLAYER_GAME, EntranceFee{600});
    EXPECT_EQ(model.balance(), 0);
    EXPECT_TRUE(log.contains("somehow attempt to reduce user coins below 0")) << log.all();

    // Dropping the frozen copy brings back the live values, 400 - 30 = 370 coins and 230
    // experience, and announces the balance so that displays follow.
    model.enabledSynchWithServer(true);
    EXPECT_EQ(model.balance(), 370);
    EXPECT_EQ(model.userStats()->xp, 230);
    EXPECT_EQ(bankrolls.back().value, 370);

    // The login has already asked for the wallet, so the count is taken here and the test checks
    // the difference: going back to the lobby causes one further request.
    const std::size_t walletCalls = backEnd.received("guw").size();
    model.enabledSynchWithServer(false);
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    settle();
    EXPECT_EQ(model.userStats()->xp, 230);
    EXPECT_EQ(backEnd.received("guw").size(), walletCalls + 1);
}

// A failed check tells of the shortage once and then stays quiet until a check succeeds. Here two
// failures for 50 give one event, the success for 20 ends the run, and the failed purchase gives
// the second event.
TEST_F(UserStatsModelTest, ShortageIsToldOnceForEachRunOfFailingChecks) {
    wallet(20);
    EXPECT_FALSE(model.isAbleToBuy("coins", 50));
    EXPECT_FALSE(model.isAbleToBuy("coins", 50));
    EXPECT_EQ(shortages, 1);
    // A price equal to the balance can be paid, so 20 coins buy something for 20.
    EXPECT_TRUE(model.isAbleToBuy("coins", 20));
    EXPECT_FALSE(model.buyItem("coins", 50));
    EXPECT_EQ(shortages, 2);
    EXPECT_EQ(model.balance(), 20) << "a purchase that cannot be paid changes nothing";
    // The wallet reply held coins alone; a currency the wallet does not have counts as
    // unaffordable and not as an error.
    EXPECT_FALSE(model.buyItem("gems", 1));
}

// The match reward, the collection's coins and the collection's experience each have a guard that
// lets them through once per match. Level rewards have none, since one match can raise several
// levels.
TEST_F(UserStatsModelTest, MatchRewardsAreClaimedOncePerMatchAndLevelRewardsEachTime) {
    wallet(100);
    // The last two arguments are what counts here: the claim pays 180 - 10 = 170 coins.
    const MatchAward award(0, 0, 0, {}, 0, 0, {}, 180, 10);
    model.startMatch();
    model.enabledSynchWithServer(false);
    model.claimCoinsRewardForMatch(award);
    model.claimCoinsRewardForMatch(award);
    model.claimCoinsRewardForCollection(50);
    model.claimCoinsRewardForCollection(50);
    model.claimCoinsRewardForLevelUp(25);
    model.claimCoinsRewardForLevelUp(25);
    // Each reward was claimed twice: 170 and 50 arrive once, 25 arrives twice as 50, so 100
    // becomes 370.
    EXPECT_EQ(model.balance(), 100 + 170 + 50 + 50);
    model.claimXpRewardForCollection(40);
    model.claimXpRewardForCollection(40);
    EXPECT_EQ(model.userStats()->xp, 40);

    // Starting a match re-opens the guards but does not refresh the frozen wallet, so the second
    // reward adds to the 370 already shown.
    model.startMatch();
    model.claimCoinsRewardForMatch(award);
    EXPECT_EQ(model.balance(), 370 + 170);

    // Without a match's frozen wallet the live one shows, and the back end has put a level's bonus there itself.
    model.enabledSynchWithServer(true);
    // The live wallet still holds its first 100: the match rewards went to the frozen copy, and
    // this claim adds nothing either, because adding 25 would count the bonus twice.
    model.claimCoinsRewardForLevelUp(25);
    EXPECT_EQ(model.balance(), 100);
}

// The inner record's classId decides, whatever the outer id says. Of the five entries 1, 4 and 12
// are kept in list order, while 7 (coins inside) and 9 (no inner class) are dropped.
TEST_F(UserStatsModelTest, OwnedLocationsAreTheItemsWhoseOwnRecordIsOfClassLocation) {
    const auto entry = [](const json& outerId, json record) {
        return json{{"id", outerId}, {"qty", 1}, {"attrs", json::array()}, {"item", std::move(record)}};
    };
    items({{"d",
            {{"items",
              {location(1),
               entry("location_pass", {{"classId", "location"}, {"value", 4}}),  // an outer class the game does not know
               entry("location", {{"classId", "coins"}, {"value", 7}}),          // says location outside, coins inside
               entry("location", {{"value", 9}}),                                // no class of its own
               entry("coins", {{"classId", "location"}, {"value", 12}})}}}}});
    EXPECT_EQ(model.ownedLocationIds(), (std::vector<int>{1, 4, 12}));
}

// Requests are numbered, and progress reported at number 10 makes wallets asked for up to and
// including 10 out of date. So id 10 leaves 300 in place, id 11 is taken, and a wallet without an
// id is taken as well.
TEST_F(UserStatsModelTest, WalletAskedForBeforeTheLatestProgressIsSkipped) {
    wallet(300, 4);
    model.updateLastRequestindex(10);
    wallet(100, 10);
    EXPECT_EQ(model.balance(), 300);
    wallet(250, 11);
    EXPECT_EQ(model.balance(), 250);
    wallet(90);  // the device's saved wallet carries no request id
    EXPECT_EQ(model.balance(), 90);
}

// Experience news carries no request number, so a total below the current one is what marks it as
// old: after 132, the 20 is dropped and the 150 accepted.
TEST_F(UserStatsModelTest, XpNewsThatArrivesAfterNewerNewsIsIgnored) {
    stats({{"d", {{"xp", 10}, {"lvl", 1}}}});
    // "v" is the new total and not a gain: 10 followed by 132 gives 132, not 142.
    const auto told = [&](int xp) { events.dispatch(PlatformEvent::XP_CHANGE, ServerEventData{shared({{"v", xp}})}); };
    told(132);
    EXPECT_EQ(model.userStats()->xp, 132);
    told(20);  // carried by a reply to an earlier call that came back last
    EXPECT_EQ(model.userStats()->xp, 132);
    told(150);
    EXPECT_EQ(model.userStats()->xp, 150);
}

// Walks one model through a series of item lists, so the order of the steps matters. A list with
// data replaces what was there, while {"c": 1} without data means unchanged and must also keep
// what the device changed meanwhile.
TEST_F(UserStatsModelTest, OwnedItemsGiveTheBonusesAndAnUnchangedListKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    EXPECT_FALSE(model.ownedLocationIds()) << "none before the first list";
    test::LogRecorder log;
    items({{"h", "h1"}, {"d", {{"collection_items", {"egypt-1"}}, {"items", {location(1)}}}}});
    // Fewer than two locations is worth a warning but does not reject the list: its one item is
    // stored.
    EXPECT_TRUE(log.contains("By default user must have minimum 2 location, but found only 1")) << log.all();
    EXPECT_EQ(model.userItems().size(), 1U);
    EXPECT_EQ(model.collectionItems(), std::vector<std::string>{"egypt-1"});

    // Two entries share the class daily_bonus. The one with quantity 1 must be chosen, although
    // the one with quantity 0 stands earlier in the list.
    const json daily0 = {{"id", "daily_bonus"}, {"qty", 0}, {"attrs", json::array()}, {"item", json::object()}};
    const json daily1 = {{"id", "daily_bonus"},
                         {"qty", 1},
                         {"attrs", {{{"name", "bonus"}, {"value", 50}}, {{"name", "bonus"}, {"value", 75}}}},
                         {"item", {{"attributes", {{"image", "daily-chest"}}}}}};
    const json welcome = {{"id", "welcome_bonus"}, {"qty", 1}, {"attrs", json::array()}, {"item", json::object()}};
    items({{"h", "h2"}, {"d", {{"items", {location(1), location(8), daily0, daily1, welcome}}}}});
    EXPECT_TRUE(model.collectionItems().empty()) << "a reply without collected ids empties them";
    ASSERT_TRUE(model.dailyBonus());
    // The picture comes from the inner item's attributes and the amount from attrs. Of two
    // attributes named "bonus", 75 is taken, which is the later and here also the larger.
    EXPECT_EQ(*model.dailyBonus(), DailyBonusVO::create("daily_bonus", "daily-chest", 1, 75));
    EXPECT_TRUE(model.welcomeBonusAvailable());
    EXPECT_EQ(model.ownedLocationIds(), (std::vector<int>{1, 8}));
    // Saving the same id twice leaves one entry, so a repeated report does no harm.
    model.saveCollectedItem("egypt-1");
    model.saveCollectedItem("egypt-1");
    EXPECT_EQ(model.collectionItems(), std::vector<std::string>{"egypt-1"});

    model.useWelcomeBonus();
    EXPECT_FALSE(model.welcomeBonusAvailable());
    // The unchanged reply must not bring the used bonus back from the stored list.
    items({{"c", 1}});
    EXPECT_FALSE(model.welcomeBonusAvailable());
    // Index 4 is the welcome bonus, the fifth entry of the list sent with hash "h2"; using it set
    // its quantity to 0 in place and did not remove it.
    EXPECT_EQ(model.userItems()[4].qty, 0);
    // The reload after the bonus asks with the hash, and hears that nothing changed.
    backEnd.script("/user/items/", {200, R"({"c": 1})"});
    // The clock is the test's own, so the request time-out passes here without any real waiting.
    _clock.advance(UserStatsModel::REQUEST_TIMEOUT);
    settle();
    EXPECT_EQ(backEnd.received("/user/items/").size(), 1U);

    // A reply without a record is logged and otherwise ignored: the five items stay.
    events.dispatch(PlatformEvent::USER_ITEMS_SUCCESS, UserItemsReply{});
    EXPECT_TRUE(log.contains("Something is wrong  20160808155649"));
    EXPECT_EQ(model.userItems().size(), 5U);
}

// The picture is looked up by attribute name and not by position: "image" stands second for coins.
// A class without that attribute and an unknown class both give an empty result.
TEST_F(UserStatsModelTest, ItemClassPicturesAreFoundByClass) {
    events.dispatch(PlatformEvent::ITEM_CLASSES_LOADED, ServerReply{shared(json::parse(R"({"d": [
        {"id": "coins", "attributes": [{"name": "title", "value": "Coins"}, {"name": "image", "value": "coins-pack"}]},
        {"id": "xp", "attributes": []}]})"))});
    EXPECT_EQ(model.itemClassImage("coins"), "coins-pack");
    EXPECT_FALSE(model.itemClassImage("xp"));
    EXPECT_FALSE(model.itemClassImage("joker"));
    events.dispatch(PlatformEvent::ITEM_CLASSES_LOADED, ServerReply{shared({{"c", 1}})});
    EXPECT_EQ(model.itemClassImage("coins"), "coins-pack") << "an unchanged list keeps the classes";
}

// One level event has four effects: the award is kept, listeners hear the new level, and stats and
// items are each asked for once more.
TEST_F(UserStatsModelTest, LevelUpKeepsItsAwardReloadsAndTellsTheGame) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    const std::size_t statsCalls = backEnd.received("gus").size();
    const std::size_t itemCalls = backEnd.received("/user/items").size();
    events.dispatch(PlatformEvent::LEVEL_CHANGE,
                    ServerEventData{shared({{"v", 5}, {"award", {{{"cid", "coins"}, {"v", 250}}}}})});
    settle();
    ASSERT_EQ(model.levelAwards().size(), 1U);
    // The stored award is the event's whole payload, so the level can be read beside the prizes.
    EXPECT_EQ((*model.levelAwards()[0])["v"], 5);
    EXPECT_EQ(levels, std::vector<int>{5});
    EXPECT_EQ(backEnd.received("gus").size(), statsCalls + 1);
    EXPECT_EQ(backEnd.received("/user/items").size(), itemCalls + 1);

    std::vector<bool> local;
    events.listen(heard, PlatformEvent::USER_STATS_UPDATED,
                  [&](const UserStatsUpdate& update) { local.push_back(update.local); });
    // Three replies but two updates: the flag is passed on when present, counts as false when
    // absent, and the unchanged reply announces nothing.
    stats({{"d", {{"xp", 5}}}, {"local", true}});
    stats({{"d", {{"xp", 6}}}});
    stats({{"c", 1}});
    EXPECT_EQ(local, (std::vector<bool>{true, false}));
    events.dispatch(PlatformEvent::XP_CHANGE, ServerEventData{shared({{"v", 42}})});
    EXPECT_EQ(model.userStats()->xp, 42);
}

/// The model inside the whole player state, as the journal saves it.
class UserStatsModelSaving : public test::QuietLogTest {};

// A match's frozen copy is what the player saw, and what the device keeps if the game leaves mid-match.
TEST_F(UserStatsModelSaving, StateSavedDuringAMatchHoldsTheFrozenCopy) {
    ManualWallClock& clock = _clock;
    test::ScriptedBackEnd backEnd;
    ServerApiService::setApiUrl(backEnd.url());
    // The process id in the name keeps test processes that run at the same time from sharing a
    // file; a leftover under the same name is removed first.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rez-match-state-" + std::to_string(::getpid()) + ".bin");
    std::filesystem::remove(file);
    {
        test::PlayerRun<UserStatsModel> run(
            clock, ServerApiSettings{"1.0.0", "1.37.335", ":abcdefghij0123456789:", "trk0123456789abcd"}, file);
        run.start();
        run.events.dispatch(PlatformEvent::USER_STATS_SUCCESS, ServerReply{shared({{"d", {{"xp", 120}, {"lvl", 3}}}})});
        run.events.dispatch(PlatformEvent::USER_WALLET_SUCCESS, ServerReply{shared({{"d", {{{"cur", "coins"}, {"val", 500}}}}})});
        // From here the two sets of books part: the frozen copy goes to 400 coins and stays at 120
        // experience, the live one stays at 500 coins and goes to 180. The values read back
        // therefore tell which was saved.
        run.stats.enabledSynchWithServer(false);
        run.events.dispatch(AppEvent::REDUCE_COINS_FOR_MULTIPLAYER_GAME, EntranceFee{100});
        run.events.dispatch(PlatformEvent::USER_STATS_SUCCESS, ServerReply{shared({{"d", {{"xp", 180}, {"lvl", 3}}}})});
        run.progress.saveUserState();
    }
    // The run was destroyed at the end of the block above, so what is read now comes from the file
    // and not from a model still in memory.
    EncryptedStore store(file);
    ASSERT_TRUE(store.open());
    const std::optional<json> saved = store.read(ProgressManager::USER_STATE_KEY);
    ASSERT_TRUE(saved);
    EXPECT_EQ((*saved)["wallet"], json::parse(R"({"coins": 400})"));
    EXPECT_EQ((*saved)["stats"]["xp"], 120);
    std::filesystem::remove(file);
    // The store keeps its key in a file of its own, which has to be cleaned up separately.
    std::filesystem::remove(store.keyFile());
}

}  // namespace
}  // namespace rez
