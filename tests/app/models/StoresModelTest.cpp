/*
 * Feeds sample back-end answers to the stores catalogue and checks which typed stores the model
 * builds from them and hands to its bound users. An answer travels from the dispatched event to
 * the catalogue, then to the model, then to the user object. A store list is taken or left as a
 * whole: without a usable coin store nothing of it is applied, and stores already built stay. An
 * answer with no list still brings a new in-match store, free of the price rises of earlier
 * purchases.
 */
#include "app/models/StoresModel.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LowCoinsStore.hpp"
#include "app/models/vo/SpecialOffersStore.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez {
namespace {

using nlohmann::json;

// The braces decide the JSON shape: a list of key and value pairs becomes an object, and the extra
// pair around the item makes "items" an array holding one object.
json product(const std::string& id, const std::string& classId, double price, json attributes = json::object()) {
    return {{"id", id},
            {"items", {{{"classId", classId}, {"value", 1}}}},
            {"price", {{"value", price}, {"currency", {{"code", "coins"}}}}},
            {"attributes", std::move(attributes)}};
}

// The type sits under the attributes; the id is merely derived from it, as in "coins_store-1".
json storeOf(const std::string& type, json products) {
    return {{"id", type + "-1"}, {"attributes", {{"type", type}}}, {"products", std::move(products)}};
}

const json COINS = storeOf("coins_store", {product("pack", "coins", 4.99, {{"slot", 1}})});
const json IN_GAME = storeOf("in_game_store", {product("j", "joker", 10, {{"multiplier", 2}}), product("u", "undo", 5)});
const json LOW_COINS = storeOf("low_coins_store", {product("low", "coins", 1.99, {{"slot", 0}})});
const json OFFERS = storeOf("special_offers_store", {product("double", "coins", 2.99, {{"type", "double_welcome_bonus"}})});

/// Takes the two bound stores as the game screen and the lobby do.
class StoresUser final : public Wireable {
public:
    // A store that is not built arrives as null, so only real stores are counted.
    void onInGame(const std::shared_ptr<InGameStore>& store) {
        if (store) ++inGameDeliveries;
    }
    // The name must match the one the model is added under in addComponents(). This binding calls
    // the handler on delivery; the coin store below has none and is just read.
    Bound<std::shared_ptr<InGameStore>> inGame{this, "StoresModel", &StoresModel::inGameStore, &StoresUser::onInGame};
    Bound<std::shared_ptr<Store>> coins{this, "StoresModel", &StoresModel::coinsStore};
    int inGameDeliveries = 0;
};

class StoresModelTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add("StoresManager", catalogue);
        container.add("StoresModel", model);
        container.add("User", user);
    }

    /// The catalogue takes an answer to "gust"; the model and its users follow over the next frames.
    void answer(json reply) {
        events.dispatch(PlatformEvent::USER_STORES_LOADED, ServerReply{std::make_shared<const json>(std::move(reply))});
        // Two frames, one for each step: the catalogue's change reaches the model, then the
        // model's stores reach the user. After a single frame the user could still hold the old
        // store.
        nextFrame();
        nextFrame();
    }
    void answerStores(json stores) { answer({{"h", "h"}, {"d", {{"stores", std::move(stores)}}}}); }

    StoresManager catalogue;
    StoresModel model;
    StoresUser user;
};

TEST_F(StoresModelTest, BuildsOneTypedStoreForEachTypeAndHandsThemToBoundUsers) {
    EXPECT_EQ(model.coinsStore(), nullptr) << "an empty catalogue builds nothing";
    EXPECT_EQ(model.inGameStore(), nullptr);
    // Unlike the two stores above, this one can be asked even when the catalogue is empty; a
    // missing offer shows as a null product, not as a null store.
    EXPECT_EQ(model.specialOffersStore()->getProductByType("double_welcome_bonus"), nullptr);

    answerStores({COINS, IN_GAME});
    ASSERT_NE(model.coinsStore(), nullptr);
    EXPECT_EQ(model.coinsStore()->getProductsForSlot(1)->front()->id(), "pack");
    ASSERT_NE(model.inGameStore(), nullptr);
    EXPECT_EQ(model.inGameStore()->minPrice(), 5);
    EXPECT_EQ(model.lowCoinsStore(), nullptr);
    EXPECT_EQ(model.specialOffersStore()->getProductByType("double_welcome_bonus"), nullptr) << "no offers in the list";
    EXPECT_EQ(*user.inGame, model.inGameStore());
    EXPECT_EQ(*user.coins, model.coinsStore());

    // Repeats the coin and in-match stores, since a list lacking them would not be applied and the
    // two new stores would be lost with it.
    answerStores({COINS, IN_GAME, LOW_COINS, OFFERS});
    ASSERT_NE(model.lowCoinsStore(), nullptr);
    EXPECT_EQ(model.lowCoinsStore()->getLowCoinsProduct()->id(), "low");
    ASSERT_NE(model.specialOffersStore()->getProductByType("double_welcome_bonus"), nullptr);
}

TEST_F(StoresModelTest, EveryAnswerHandsOutAFreshInMatchStoreAtTheBackEndsPrices) {
    answerStores({COINS, IN_GAME});
    // Holding the pointer keeps the old store alive once it is replaced, so its prices can still
    // be read and the new store cannot land on the same address, which the comparison below relies
    // on.
    const std::shared_ptr<InGameStore> first = *user.inGame;
    first->setLocationBoosterMultiplier(2);
    first->buyItem("joker");
    const int delivered = user.inGameDeliveries;

    // No "d" and so no store list, yet the in-match store is rebuilt from the list already held.
    answer({{"c", 1}});
    EXPECT_EQ(user.inGameDeliveries, delivered + 1);
    ASSERT_NE(*user.inGame, first);
    EXPECT_DOUBLE_EQ((*user.inGame)->joker()->price(), 10);
    // 10 times 2 for the location, times 2 for the joker's own multiplier after one purchase,
    // gives 40; the replaced store keeps that price.
    EXPECT_DOUBLE_EQ(first->joker()->price(), 40);
}

TEST_F(StoresModelTest, AListWithoutAUsableCoinOrInMatchStoreIsNotApplied) {
    test::LogRecorder log;
    // The in-match store is complete here, but with no coin store beside it, it is not built
    // either.
    answerStores({IN_GAME});
    EXPECT_EQ(model.inGameStore(), nullptr);
    EXPECT_TRUE(log.contains("Error with pData in Store.parse")) << log.all();

    answerStores({COINS, IN_GAME});
    const std::shared_ptr<InGameStore> kept = model.inGameStore();
    // A copy, because the constant is shared by the tests.
    json broken = COINS;
    broken.erase("products");
    const int delivered = user.inGameDeliveries;
    answerStores({broken});
    // The very same object, whereas an answer with no list at all would have brought a new one.
    EXPECT_EQ(model.inGameStore(), kept);
    EXPECT_EQ(user.inGameDeliveries, delivered) << "nothing announced";
}

}  // namespace
}  // namespace rez
