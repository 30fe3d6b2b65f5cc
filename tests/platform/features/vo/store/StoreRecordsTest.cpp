/*
 * Feeds hand-built JSON records to the store value types and checks what they read from them. Two
 * helpers build a complete product and a store around it, and the tests then add, leave out or
 * spoil parts. Data runs from a store record through its products to their items and price. A
 * missing field of a product falls back to a default, while a store record lacking a main part is
 * refused as a whole with an error in the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "platform/features/vo/store/InventoryItem.hpp"
#include "platform/features/vo/store/Price.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

using nlohmann::json;

// Builds a product with one coins item and a price of 4.99 EUR. The slot is written into the
// attributes last, so a slot passed inside them would be replaced.
json product(std::string id, int slot, json attributes = json::object()) {
    attributes["slot"] = slot;
    // The JSON library takes a brace list as an object only if each element is a pair that starts
    // with a string. The additional braces around the item therefore make "items" an array with
    // one object in it.
    return {{"id", std::move(id)},
            {"items", {{{"classId", "coins"}, {"value", 500}, {"attributes", {{"amount", 500}, {"image", "coins-pack-4"}}}}}},
            {"price", {{"value", 4.99}, {"currency", {{"code", "EUR"}}}}},
            {"attributes", std::move(attributes)}};
}

json store(json products) { return {{"id", "s1"}, {"attributes", {{"type", "coins_store"}}}, {"products", std::move(products)}}; }

TEST(Price, ShowsDollarsWithTwoDecimalsWhateverTheCurrency) {
    // The sign is a dollar even for a EUR price, two decimals are filled up (0.5 gives "$0.50"),
    // and thousands get no separator (1234.5 gives "$1234.50"). The code itself is still kept and
    // can be asked for.
    const struct {
        double value;
        const char* text;
    } cases[] = {{5, "$5.00"}, {0.5, "$0.50"}, {4.99, "$4.99"}, {0, "$0.00"}, {1234.5, "$1234.50"}};
    for (const auto& c : cases) {
        const Price price(json{{"value", c.value}, {"currency", {{"code", "EUR"}}}});
        EXPECT_EQ(price.toString(), c.text) << c.value;
        EXPECT_EQ(price.currencyCode(), "EUR");
    }
}

TEST(StoreProduct, ReadsEveryShownField) {
    // The store type isn't part of the product record, so it is passed in separately.
    const StoreProduct full("coins_store", product("p9", 2,
                                                   {{"type", "low_coins_pack"},
                                                    {"apple_id", "a.9"},
                                                    {"google_id", "g.9"},
                                                    {"sort", 3},
                                                    {"image", "img-9"},
                                                    {"label", "best_deal"},
                                                    {"title", "A chest of coins"}}));
    EXPECT_EQ(full.storeTypeID(), "coins_store");
    EXPECT_EQ(full.id(), "p9");
    EXPECT_EQ(full.type(), "low_coins_pack");
    EXPECT_EQ(full.appleID(), "a.9");
    EXPECT_EQ(full.googleID(), "g.9");
    EXPECT_EQ(full.slot(), 2);
    EXPECT_EQ(full.sort(), 3);
    EXPECT_EQ(full.imageID(), "img-9");
    EXPECT_EQ(full.title(), "A chest of coins");
    EXPECT_EQ(full.price(), "$4.99");
    // The helper's single item carries 500, and the product reports the same total.
    EXPECT_EQ(full.quantity(), 500);
    ASSERT_EQ(full.items().size(), 1U);
    EXPECT_EQ(full.items()[0].classID(), "coins");
    EXPECT_EQ(full.items()[0].amount(), 500);
    EXPECT_EQ(full.items()[0].imageID(), "coins-pack-4");
    EXPECT_TRUE(full.isBest());
    EXPECT_EQ(full.fbOgUrl(), "");

    // A record with no items, price, slot or sort still makes a product, with zeros for the
    // numbers. The title falls back to a text that holds the id, here "Title error 17", and the
    // label "new" doesn't count as best.
    const StoreProduct bare("coins_store", json{{"id", "17"}, {"attributes", {{"title", ""}, {"label", "new"}}}});
    EXPECT_EQ(bare.title(), "Title error 17");
    EXPECT_EQ(bare.quantity(), 0);
    EXPECT_EQ(bare.slot(), 0);
    EXPECT_EQ(bare.sort(), 0);
    EXPECT_FALSE(bare.isBest());
}

// Adds nothing to its base. It gives the Store tests the base's set-up under a suite name of their
// own.
class StoreTest : public test::QuietLogTest {};

TEST_F(StoreTest, GroupsProductsBySlotInRecordOrder) {
    // Slot 2 gets "B" and later "A", with another slot's product between them. Reading them back
    // as B, A shows that a slot keeps the record's order and doesn't sort by id.
    const auto coins = Store::fromRecord(store({product("c1", 1), product("B", 2), product("c3", 3), product("A", 2)}));
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->id(), "s1");
    EXPECT_EQ(coins->type(), "coins_store");
    // A slot without products gives a null pointer, not an empty list, so callers have to test it
    // before use.
    EXPECT_EQ(coins->getProductsForSlot(0), nullptr);
    EXPECT_EQ(coins->getProductsForSlot(4), nullptr);
    const Store::Products* two = coins->getProductsForSlot(2);
    ASSERT_NE(two, nullptr);
    ASSERT_EQ(two->size(), 2U);
    EXPECT_EQ((*two)[0]->id(), "B");
    EXPECT_EQ((*two)[1]->id(), "A");
    // The store hands its own type down to the products it builds.
    EXPECT_EQ((*two)[1]->storeTypeID(), "coins_store");
}

TEST_F(StoreTest, ARecordWithoutIdAttributesOrProductsIsNoStore) {
    const json full = store({product("c1", 1)});
    for (const char* missing : {"id", "attributes", "products"}) {
        // Works on a copy, so that exactly one key is missing in each round.
        json broken = full;
        broken.erase(missing);
        // A new recorder per round keeps the message of an earlier round from satisfying this one.
        test::LogRecorder log;
        EXPECT_EQ(Store::fromRecord(broken), nullptr) << missing;
        EXPECT_TRUE(log.contains("Error with pData in Store.parse")) << missing;
    }
    test::LogRecorder log;
    EXPECT_EQ(Store::fromRecord(json("coins")), nullptr);
    // All three keys are there, but "products" is an object where a store has an array. Having the
    // keys isn't enough.
    EXPECT_EQ(Store::fromRecord(json{{"id", "s"}, {"attributes", {}}, {"products", {{"p", 1}}}}), nullptr);
    // One error for each of the two refused records.
    EXPECT_EQ(log.count("ERROR"), 2U) << log.all();
}

TEST(InventoryItem, TakesTheImageAttributeAndTheOwnedQuantity) {
    // Unlike a store product, an inventory record holds its attributes as an array of name and
    // value pairs, so the image is found by its name and not by its place.
    const json undo = {{"id", "undo"},
                       {"attributes", {{{"name", "title"}, {"value", "Undo"}}, {{"name", "image"}, {"value", "undo-icon"}}}}};
    const InventoryItem owned(undo, 3);
    EXPECT_EQ(owned.id(), "undo");
    EXPECT_EQ(owned.imageID(), "undo-icon");
    EXPECT_EQ(owned.quantity(), 3);

    // No owned quantity reads as 0, and an empty attribute array is accepted.
    const InventoryItem notOwned(json{{"id", "joker"}, {"attributes", json::array()}}, std::nullopt);
    EXPECT_EQ(notOwned.imageID(), "");
    EXPECT_EQ(notOwned.quantity(), 0);
}

}  // namespace
}  // namespace rez
