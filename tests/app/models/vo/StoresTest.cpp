/*
 * Checks two stores that pick one product out of their record. The low coins store takes the first
 * product in slot 0, while the special offers store looks products up by type and lets a later one
 * replace an earlier one. In both, the product carries the type id of the store that holds it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "app/models/vo/LowCoinsStore.hpp"
#include "app/models/vo/SpecialOffersStore.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

using nlohmann::json;

// Slot and type are the two attributes the lookups depend on. The low coins test varies the slot,
// the special offers test the type.
json product(std::string id, int slot, std::string type = "") {
    return {{"id", std::move(id)},
            {"items", {{{"classId", "coins"}, {"value", 100}}}},
            {"price", {{"value", 1.99}, {"currency", {{"code", "USD"}}}}},
            {"attributes", {{"slot", slot}, {"type", std::move(type)}, {"title", "t"}}}};
}

class StoresTest : public test::QuietLogTest {};

TEST_F(StoresTest, LowCoinsStoreOffersTheFirstProductOfSlotZero) {
    const json record = {{"id", "lc"},
                         {"attributes", {{"type", "low_coins_store"}, {"bg", "low-coins-bg"}, {"percent", 30}}},
                         {"products", {product("second", 1), product("first", 0), product("later", 0)}}};
    const auto store = LowCoinsStore::fromRecord(record);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->backGround(), "low-coins-bg");
    EXPECT_EQ(store->percent(), 30);
    ASSERT_NE(store->getLowCoinsProduct(), nullptr);
    EXPECT_EQ(store->getLowCoinsProduct()->id(), "first");
    EXPECT_EQ(store->getLowCoinsProduct()->storeTypeID(), "low_coins_store");

    // A store without a slot 0 product is still created. It just has no offer, and its missing
    // percent reads as 0.
    const json bare = {{"id", "lc"}, {"attributes", {{"type", "low_coins_store"}}}, {"products", {product("p", 2)}}};
    const auto withoutOffer = LowCoinsStore::fromRecord(bare);
    ASSERT_NE(withoutOffer, nullptr);
    EXPECT_EQ(withoutOffer->percent(), 0);
    EXPECT_EQ(withoutOffer->getLowCoinsProduct(), nullptr);

    test::LogRecorder log;
    // Without attributes no store is created: the caller gets null and the reason goes to the log.
    EXPECT_EQ(LowCoinsStore::fromRecord(json{{"id", "lc"}}), nullptr);
    EXPECT_TRUE(log.contains("Error with pData in Store.parse"));
}

TEST_F(StoresTest, SpecialOffersAreFoundByProductType) {
    // A null record gives a usable store in which every lookup finds nothing.
    const SpecialOffersStore none(nullptr);
    EXPECT_EQ(none.getProductByType(SpecialOffersStore::DOUBLE_WELCOME_BONUS_PRODUCT), nullptr);

    const json record = {{"id", "so"},
                         {"attributes", {{"type", "special_offers_store"}}},
                         {"products", {product("old", 0, "double_welcome_bonus"), product("new", 0, "double_welcome_bonus")}}};
    const SpecialOffersStore offers(&record);
    EXPECT_EQ(offers.id(), "so");
    EXPECT_EQ(offers.type(), "special_offers_store");
    const auto doubled = offers.getProductByType("double_welcome_bonus");
    ASSERT_NE(doubled, nullptr);
    // Both products share one type, and the later entry is the one found.
    EXPECT_EQ(doubled->id(), "new");
    EXPECT_EQ(doubled->storeTypeID(), "special_offers_store");
    EXPECT_EQ(offers.getProductByType("low_coins_pack"), nullptr);
}

}  // namespace
}  // namespace rez
