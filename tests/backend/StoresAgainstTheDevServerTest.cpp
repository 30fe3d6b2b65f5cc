/*
 * Checks that the stores the game shows after a guest login match the design files the server
 * works from, and that a reload leaves them in place when nothing changed. The catalogue and the
 * model are wired into the fixture's container, the login's first calls fill them, and frames are
 * run so that the model can take them up. Expected values are read from stores.json at run time,
 * so a change of the design needs no change here. Raw replies are kept as well, because an
 * unchanged answer cannot be told from the model alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/models/StoresModel.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LowCoinsStore.hpp"
#include "app/models/vo/SpecialOffersStore.hpp"
#include "backend/DevBackEndFixture.hpp"
#include "engine/storage/FileIo.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"

namespace rez {
namespace {

using nlohmann::json;

class StoresAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add("StoresManager", catalogue);
        container.add("StoresModel", model);
    }

    // The base set-up comes first, since the listener is registered on what it prepares;
    // registering before the login also means its store reply is recorded.
    void SetUp() override {
        DevBackEndFixture::SetUp();
        events.listen(listener, PlatformEvent::USER_STORES_LOADED,
                      [this](const ServerReply& reply) { answers.push_back(reply.reply); });
    }

    /// The server's store list, by store type.
    static json designedStore(const std::string& type) {
        // A missing file is read as an empty list, so it ends in the failure below rather than in
        // a parse error.
        const json stores = json::parse(FileIo::read(designFolder() / "stores.json").value_or("[]"));
        for (const json& store : stores) {
            if (store["attributes"]["type"] == type) return store;
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so an empty object
        // is still returned to the caller.
        ADD_FAILURE() << "the design has no " << type;
        return json::object();
    }

    StoresManager catalogue;
    StoresModel model;
    Owner listener;
    std::vector<SharedJson> answers;
};

TEST_F(StoresAgainstTheDevServerTest, TheLoginBringsEveryStoreAndAReloadWithTheHashIsAnsweredUnchanged) {
    api.guestLogin("");
    ASSERT_TRUE(pumpUntil([this] {
        // Frames run inside the wait because the condition looks at the model, not at the reply:
        // pumping the network alone may not bring the stores that far.
        nextFrame();
        return model.coinsStore() != nullptr;
    })) << "the stores come with the login's first calls";
    settle();
    nextFrame();

    const json coinPacks = designedStore("coins_store")["products"];
    for (const json& product : coinPacks) {
        const Store::Products* slot = model.coinsStore()->getProductsForSlot(product["attributes"]["slot"].get<int>());
        ASSERT_NE(slot, nullptr) << product.dump();
        // A slot can hold several products, so the designed one may stand anywhere in it.
        EXPECT_TRUE(std::any_of(slot->begin(), slot->end(), [&](const auto& each) { return each->id() == product["id"]; }))
            << product["id"];
    }
    ASSERT_NE(model.inGameStore(), nullptr);
    const json inGame = designedStore("in_game_store")["products"];
    for (const json& product : inGame) {
        const std::string classId = product["items"][0]["classId"];
        // The class of a product's first item picks the shelf: "joker" and "undo" have their own,
        // and any other class is looked for under cards.
        const auto shelf = classId == "joker"  ? model.inGameStore()->joker()
                           : classId == "undo" ? model.inGameStore()->undo()
                                               : model.inGameStore()->cards();
        ASSERT_NE(shelf, nullptr) << classId;
        EXPECT_EQ(shelf->id(), product["id"]);
    }
    const json lowCoins = designedStore("low_coins_store");
    ASSERT_NE(model.lowCoinsStore(), nullptr);
    ASSERT_NE(model.lowCoinsStore()->getLowCoinsProduct(), nullptr);
    EXPECT_EQ(model.lowCoinsStore()->getLowCoinsProduct()->id(), lowCoins["products"][0]["id"]);
    EXPECT_EQ(model.lowCoinsStore()->percent(), lowCoins["attributes"]["percent"]);
    const json offers = designedStore("special_offers_store")["products"];
    for (const json& offer : offers) {
        const auto found = model.specialOffersStore()->getProductByType(offer["attributes"]["type"].get<std::string>());
        ASSERT_NE(found, nullptr) << offer.dump();
        EXPECT_EQ(found->id(), offer["id"]);
    }

    // The login has already left answers behind, so the reload's reply is recognised by the list
    // growing beyond this count.
    const std::size_t before = answers.size();
    // Holding the pointer keeps this store alive for the id comparison, even if the model should
    // replace its own.
    const std::shared_ptr<Store> coins = model.coinsStore();
    catalogue.reload();
    ASSERT_TRUE(pumpUntil([&] { return answers.size() > before; }));
    ASSERT_NE(answers.back(), nullptr);
    // A full reply has no "c", for which value gives 0; so this also fails when the server sends
    // the whole catalogue again.
    EXPECT_EQ(answers.back()->value("c", 0), 1) << answers.back()->dump();
    // One more frame lets a late effect of the reply reach the model before the stores are
    // checked.
    nextFrame();
    ASSERT_NE(model.coinsStore(), nullptr) << "an unchanged catalogue keeps every store";
    EXPECT_EQ(model.coinsStore()->id(), coins->id());
    EXPECT_NE(model.lowCoinsStore(), nullptr);
}

}  // namespace
}  // namespace rez
