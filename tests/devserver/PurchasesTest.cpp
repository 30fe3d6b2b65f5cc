/*
 * Checks how bought coin products are credited, from the desk that signs a purchase to the
 * player's balance. A test buys an item, encodes the record's text in Base64 as the receipt,
 * reports it with its signature through a "pchs" call and compares the coins before and after. A
 * refusal shows in the reply's "success" field, not in its status. The desk and the calls belong
 * to one backend, so a switch set through its admin request changes how a later report is
 * answered.
 */
#include "devserver/BackendFixture.hpp"
#include "devserver/Purchases.hpp"
#include "engine/codec/Base64.hpp"

namespace rez::test {
namespace {

using PurchasesTest = BackendFixture;

/// A purchase record of the test desk, as the billing stand-in hands it to the game.
struct Bought {
    // Kept as text rather than parsed JSON, because the receipt is the Base64 of exactly this
    // string.
    std::string json;
    std::string signature;
};

class PurchaseDesk : public PurchasesTest {
protected:
    Bought buy(const std::string& itemId) {
        const devserver::ApiReply reply = backend.purchases().purchase({{"itemId", itemId}});
        // EXPECT rather than ASSERT, since a fatal GoogleTest assertion returns without a value
        // and cannot stand in a function that returns one. After a failure here the empty defaults
        // below go on into the test.
        EXPECT_EQ(reply.status, 200);
        return {reply.body.value("json", ""), reply.body.value("signature", "")};
    }
    nlohmann::json report(const Login& player, const std::string& receipt, const std::string& signature,
                          const std::string& storeId = "coins_store") {
        const devserver::ApiReply reply = call("pchs", player.session,
                                               {{"provider", "googleplay"},
                                                {"receipt", receipt},
                                                {"signature", signature},
                                                {"store_id", storeId},
                                                {"store_slot_id", "1"},
                                                {"store_sort", "1"},
                                                {"source", "test"},
                                                {"test", true}});
        EXPECT_EQ(reply.status, 200);
        // A reply without "d" gives null, and calling value() on null throws, so the calling test
        // fails instead of reading a default.
        return reply.body.value("d", nlohmann::json());
    }
};

TEST_F(PurchaseDesk, ASignedReceiptIsCreditedOnceWhoeverReportsItAndHoweverOften) {
    const Login player = login();
    const Login other = login();
    const std::int64_t before = coins(player);
    const Bought bought = buy("rez_coins_1");
    const std::string receipt = Base64::encode(bought.json);

    const nlohmann::json first = report(player, receipt, bought.signature);
    EXPECT_TRUE(first.value("success", false));
    EXPECT_EQ(first.value("receipt", ""), receipt) << "the same receipt comes back";
    EXPECT_EQ(coins(player), before + 50);
    // Sent again after a lost answer, at a restart, or by someone else: answered alike, credited no more.
    EXPECT_TRUE(report(player, receipt, bought.signature, "pending transaction").value("success", false));
    EXPECT_TRUE(report(other, receipt, bought.signature).value("success", false));
    EXPECT_EQ(coins(player), before + 50);
    // The other player was told of success but got no coins. One starting figure serves both, as
    // both are new logins.
    EXPECT_EQ(coins(other), before);
}

TEST_F(PurchaseDesk, ForgedOrUnknownReceiptsAreRefusedAndCreditNothing) {
    const Login player = login();
    const std::int64_t before = coins(player);
    const Bought bought = buy("rez_coins_1");
    const nlohmann::json record = nlohmann::json::parse(bought.json);
    // Only the product is changed, to a different pack, while the case below keeps the signature
    // made for the first record.
    nlohmann::json richer = record;
    richer["productId"] = "rez_coins_3";
    const struct {
        const char* name;
        std::string receipt;
        std::string signature;
    } cases[] = {
        {"a record changed after signing", Base64::encode(richer.dump()), bought.signature},
        {"a signature of another record", Base64::encode(bought.json), buy("rez_coins_2").signature},
        {"no signature", Base64::encode(bought.json), ""},
        {"not Base64", "%%%", bought.signature},
    };
    for (const auto& c : cases) {
        // The default is true so that a reply lacking "success" fails the check; where success is
        // expected the default is false for the same reason.
        EXPECT_FALSE(report(player, c.receipt, c.signature).value("success", true)) << c.name;
    }
    EXPECT_EQ(coins(player), before);
    // Asked of the desk directly, because buy() expects status 200.
    EXPECT_EQ(backend.purchases().purchase({{"itemId", "no_such_item"}}).status, 404);
}

TEST_F(PurchaseDesk, TestsCanHaveTheNextReportRefusedOrAnsweredWithAnotherReceipt) {
    const Login player = login();
    const std::int64_t before = coins(player);
    const Bought bought = buy("rez_coins_1");
    const std::string receipt = Base64::encode(bought.json);
    // Each switch is set just before the report it is meant for, and one report uses it up.
    ASSERT_EQ(backend.admin({{"purchases", "reject"}}).status, 200);
    EXPECT_FALSE(report(player, receipt, bought.signature).value("success", true));
    ASSERT_EQ(backend.admin({{"purchases", "wrong_receipt"}}).status, 200);
    const nlohmann::json wrong = report(player, receipt, bought.signature);
    EXPECT_TRUE(wrong.value("success", false));
    EXPECT_NE(wrong.value("receipt", ""), receipt);
    // Neither report credited anything, although the second one answered with success. Nor did
    // they use up the receipt, which still pays its 50 coins below.
    EXPECT_EQ(coins(player), before);
    // The switch is spent: the same receipt is honoured now.
    EXPECT_TRUE(report(player, receipt, bought.signature).value("success", false));
    EXPECT_EQ(coins(player), before + 50);
}

TEST_F(PurchaseDesk, TheDeskDescribesTheProductsItSells) {
    const devserver::ApiReply reply = backend.purchases().details({{"ids", {"rez_coins_1", "unknown"}}});
    ASSERT_EQ(reply.status, 200);
    // Two ids were asked for and one is unknown: it is left out of the list, and the request as a
    // whole still succeeds.
    ASSERT_EQ(reply.body["details"].size(), 1U);
    EXPECT_EQ(reply.body["details"][0], nlohmann::json({{"itemId", "rez_coins_1"}, {"price", "$0.99"}}));
}

}  // namespace
}  // namespace rez::test
