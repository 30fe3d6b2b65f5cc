/*
 * Checks how three player records are read from JSON and written back. Stats accept two sets of
 * key names and replace everything on each read, while the wallet merges each list into what it
 * already holds. Transactions must survive a round trip through their wire form, unset values
 * included. Broken input gives zeros, skipped entries or no record, depending on the type.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/support/QuietLogTest.hpp"
#include "platform/vo/AppWallet.hpp"
#include "platform/vo/Stats.hpp"
#include "platform/vo/Transaction.hpp"

namespace rez {
namespace {

// Broken entries are logged; the log stays out of the test output.
class WalletRecord : public test::QuietLogTest {};

TEST(Stats, ReadsTheBackEndsKeysAndItsOwnStoredNamesAlike) {
    Stats fromServer;
    fromServer.fromData(nlohmann::json{{"xp", 120}, {"lvl", 3}, {"lvl_limit", 200}, {"lvl_prev_limit", 100}});
    Stats fromDevice;
    fromDevice.fromData(nlohmann::json{{"xp", 120}, {"level", 3}, {"xpLimit", 200}, {"xpPrevLimit", 100}});

    EXPECT_EQ(fromServer.xp, 120);
    EXPECT_EQ(fromServer.level, 3);
    EXPECT_EQ(fromServer.xpLimit, 200);
    EXPECT_EQ(fromServer.xpPrevLimit, 100);
    // The next values are not in the input; reading sets them to the limit and level just read.
    EXPECT_EQ(fromServer.nextLimit, 200);
    EXPECT_EQ(fromServer.nextLevel, 3);
    EXPECT_EQ(fromDevice, fromServer);

    // The stored form reads back as the same record, next values included.
    Stats overtaken = fromServer;
    // Values that differ from xpLimit and level show whether a read restores them or derives them
    // again: 400 goes out, 200 comes back.
    overtaken.nextLimit = 400;
    overtaken.nextLevel = 4;
    Stats readBack;
    readBack.fromData(overtaken.toJson());
    EXPECT_EQ(readBack.xpLimit, 200);
    EXPECT_EQ(readBack.nextLimit, 200) << "reading always starts the next values afresh";
}

TEST(Stats, MissingOrMistypedValuesReadAsZero) {
    Stats stats;
    stats.fromData(nlohmann::json{{"xp", "a lot"}, {"lvl", 2.9}});
    EXPECT_EQ(stats.xp, 0);
    EXPECT_EQ(stats.level, 2);
    EXPECT_EQ(stats.xpLimit, 0);
    // The level of 2 from the read above must vanish too, so input that is not an object resets
    // the record instead of leaving it alone.
    stats.fromData(nlohmann::json::array());
    EXPECT_EQ(stats, Stats{});
}

TEST_F(WalletRecord, KeepsCurrenciesTheListDoesNotNameAndSkipsBrokenEntries) {
    AppWallet wallet;
    wallet.fromData(nlohmann::json::parse(R"([{"cur": "coins", "val": 500, "cap": 900, "drain_perc": "2.5", "upd": 30},
                                              {"cur": "energy", "val": 7}])"));
    // Only the first entry is usable: the others lack a currency name, are not an object, or have
    // no value. It carries no cap, drain or update time, so those must survive from the first
    // list.
    wallet.fromData(
        nlohmann::json::parse(R"([{"cur": "coins", "val": 450}, {"val": 3}, "coins", {"cur": "gems", "val": null}])"));

    EXPECT_EQ(wallet.coins(), 450);
    EXPECT_EQ(wallet.getCurrencyByName("energy"), 7);
    // An unknown currency reads as NaN, which compares unequal even to itself, hence isnan and not
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(wallet.getCurrencyByName("gems")));
    EXPECT_EQ(wallet.capacities().at("coins"), 900);
    EXPECT_EQ(wallet.drainPercentages().at("coins"), 2.5);
    EXPECT_EQ(wallet.secondsSinceUpdate().at("coins"), 30);
    wallet.fromData(nullptr);
    EXPECT_EQ(wallet.coins(), 450);
}

TEST_F(WalletRecord, CopyHasTheLastRawDataAndTheCurrentCoins) {
    AppWallet wallet;
    EXPECT_EQ(wallet.coins(), 0);
    wallet.fromData(nlohmann::json::parse(R"([{"cur": "coins", "val": 300.7}, {"cur": "energy", "val": 5}])"));
    EXPECT_EQ(wallet.coins(), 300);
    wallet.setCoins(120);

    // Coins were changed after the read, so the copy must take 120 from the live value and not 300
    // from the raw data, while energy still comes across as 5.
    const auto copy = wallet.clone();
    EXPECT_EQ(copy->coins(), 120);
    EXPECT_EQ(copy->getCurrencyByName("energy"), 5);
    copy->setCoins(10);
    EXPECT_EQ(wallet.coins(), 120) << "the copy is a wallet of its own";
}

TEST(Transaction, WireFormHasExactlyItsSixKeysAndReadsBack) {
    Transaction bought;
    bought.ts = 1'798'416'000;
    bought.type = "buy";
    bought.online = true;
    bought.value = std::make_shared<const nlohmann::json>(nlohmann::json{{"productId", "joker"}, {"price", 10.0}});
    bought.matchID = "m7";
    bought.locID = 2;
    const nlohmann::json wire = bought.toJson();
    EXPECT_EQ(wire, nlohmann::json::parse(R"({"ts": 1798416000, "type": "buy", "online": true,
        "value": {"productId": "joker", "price": 10.0}, "matchID": "m7", "locID": 2})"));
    // The keys come out in alphabetical order, not in the order they were given, because
    // nlohmann::json keeps object members sorted.
    EXPECT_EQ(bought.toString(), R"(buy={"price":10.0,"productId":"joker"})");

    const auto readBack = Transaction::fromData(wire);
    ASSERT_TRUE(readBack);
    EXPECT_EQ(readBack->toJson(), wire);

    Transaction welcome;
    welcome.type = "use_welcome_bonus";
    EXPECT_EQ(welcome.toJson(), nlohmann::json::parse(R"({"ts": 0, "type": "use_welcome_bonus", "online": false,
        "value": null, "matchID": null, "locID": 0})"));
    // A null matchID and a null value must be accepted on reading, or a transaction without them
    // could be stored but not restored.
    EXPECT_EQ(Transaction::fromData(welcome.toJson())->toJson(), welcome.toJson());
}

TEST(Transaction, StoredObjectWithoutAKindIsNoRecord) {
    EXPECT_FALSE(Transaction::fromData(nlohmann::json::parse(R"({"ts": 1, "value": {}})")));
    EXPECT_FALSE(Transaction::fromData(nlohmann::json::array()));
}

}  // namespace
}  // namespace rez
