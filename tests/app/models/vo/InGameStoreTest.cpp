/*
 * Checks how the in-game store files its products by class and moves their prices. Each test
 * builds a store record in JSON and hands the store a pointer to it. Prices start at the record's
 * values, rise with the location booster and with purchases, and return on reset, while the
 * minimum price stays tied to the starting values.
 */
#include "app/models/vo/InGameStore.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <string>

#include "app/models/vo/InGameProduct.hpp"

namespace rez {
namespace {

using nlohmann::json;

// One item is made per class id, in the order given. That order matters, because the product later
// reports the class of its first item. Attributes default to an empty object, which leaves the
// product without a multiplier.
json product(std::string id, std::initializer_list<const char*> classes, double price, json attributes = json::object()) {
    json items = json::array();
    for (const char* classId : classes) items.push_back({{"classId", classId}, {"value", 1}});
    return {{"id", std::move(id)},
            {"items", std::move(items)},
            {"price", {{"value", price}, {"currency", {{"code", "coins"}}}}},
            {"attributes", std::move(attributes)}};
}

json storeOf(json products) {
    return {{"id", "ig"}, {"attributes", {{"type", "in_game_store"}}}, {"products", std::move(products)}};
}

const json THREE = storeOf({product("j1", {"joker"}, 10, {{"multiplier", 2}}), product("u1", {"undo"}, 5, {{"multiplier", 1.5}}),
                            product("c1", {"card"}, 20, {{"multiplier", 2}})});

TEST(InGameStore, PricesRiseWithTheBoosterAndEachPurchaseAndResetToTheBackEnds) {
    InGameStore store(&THREE);
    ASSERT_NE(store.joker(), nullptr);
    EXPECT_EQ(store.joker()->id(), "j1");
    EXPECT_EQ(store.joker()->classId(), "joker");
    EXPECT_EQ(store.joker()->currency(), "coins");
    EXPECT_DOUBLE_EQ(store.undo()->multiplier(), 1.5);
    EXPECT_DOUBLE_EQ(store.undo()->attributes().at("multiplier").get<double>(), 1.5);

    // The reset comes before the booster, since a reset also takes the booster back out, as the
    // last three checks show.
    store.reset();
    store.setLocationBoosterMultiplier(1.5);
    EXPECT_DOUBLE_EQ(store.joker()->price(), 15);
    // The booster multiplies the starting price: 5 * 1.5 = 7.5.
    EXPECT_DOUBLE_EQ(store.undo()->price(), 7.5);
    EXPECT_DOUBLE_EQ(store.cards()->price(), 30);

    store.buyItem(InGameStore::UNDO_PRODUCT);
    // A purchase compounds on the boosted price with the product's own multiplier: 7.5 * 1.5 =
    // 11.25.
    EXPECT_DOUBLE_EQ(store.undo()->price(), 11.25);
    EXPECT_DOUBLE_EQ(store.joker()->price(), 15) << "only what was bought rises";
    EXPECT_EQ(store.minPrice(), 5) << "the cheapest price the back end set, not the current one";

    store.reset();
    EXPECT_DOUBLE_EQ(store.joker()->price(), 10);
    EXPECT_DOUBLE_EQ(store.undo()->price(), 5);
    EXPECT_DOUBLE_EQ(store.cards()->price(), 20);
}

TEST(InGameStore, MinPriceIsTheLowestInitialPriceCut) {
    const struct {
        const char* what;
        json store;
        int minPrice;
    } cases[] = {
        {"three", THREE, 5},
        {"fraction cut", storeOf({product("a", {"joker"}, 7.9), product("b", {"undo"}, 12)}), 7},
        {"no products", storeOf(json::array()), 0},
        {"no product list", json{{"id", "ig"}}, 0},
    };
    // The minimum is cut to a whole number, so 7.9 and 12 give 7, not 8. An empty list, a missing
    // list and a null record all give 0.
    for (const auto& c : cases) EXPECT_EQ(InGameStore(&c.store).minPrice(), c.minPrice) << c.what;
    EXPECT_EQ(InGameStore(nullptr).minPrice(), 0);
}

TEST(InGameStore, AProductIsFiledUnderEachClassItGivesAndALaterOneReplaces) {
    // "pair" is filed under both joker and undo, then "u2" takes over the undo place alone. The
    // joker place keeps "pair", and a class nobody gives stays null.
    const json record = storeOf({product("pair", {"joker", "undo"}, 8, {{"multiplier", 3}}), product("u2", {"undo"}, 6)});
    InGameStore store(&record);
    ASSERT_NE(store.joker(), nullptr);
    EXPECT_EQ(store.joker()->id(), "pair");
    EXPECT_EQ(store.undo()->id(), "u2");
    EXPECT_EQ(store.cards(), nullptr);

    const json both = storeOf({product("pair", {"joker", "undo"}, 8, {{"multiplier", 3}})});
    InGameStore twice(&both);
    // One record with two classes becomes two separate objects, so buying the joker lifts it to 8
    // * 3 = 24 while the undo entry stays at 8.
    EXPECT_NE(twice.joker(), twice.undo()) << "two products of their own";
    // Even the entry filed under undo reports "joker", so classId() does not tell which place a
    // product was looked up from.
    EXPECT_EQ(twice.undo()->classId(), "joker") << "the class of the first item";
    twice.buyItem("joker");
    EXPECT_DOUBLE_EQ(twice.joker()->price(), 24);
    EXPECT_DOUBLE_EQ(twice.undo()->price(), 8);

    twice.buyItem("card");  // not held: nothing changes
    EXPECT_DOUBLE_EQ(twice.undo()->price(), 8);

    // Without a multiplier a purchase leaves the price as it is.
    const json plain = storeOf({product("u3", {"undo"}, 6)});
    InGameStore flat(&plain);
    flat.buyItem("undo");
    EXPECT_DOUBLE_EQ(flat.undo()->price(), 6);
}

}  // namespace
}  // namespace rez
