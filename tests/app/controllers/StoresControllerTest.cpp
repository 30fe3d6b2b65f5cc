/*
 * Turns short lists of slot and quantity pairs into coin stores and runs the low-coins choice over
 * them as a table of cases. Each row gives the missing coins, whether the second pack is wanted,
 * and the id of the pack that must come back. The store without slot 1 stands apart, since its
 * answer is null and has no id to compare.
 */
#include "app/controllers/StoresController.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"

namespace rez {
namespace {

/// A coin store of products (slot, quantity), each named by its place in the list.
Store coinStore(const std::vector<std::pair<int, int>>& products) {
    nlohmann::json records = nlohmann::json::array();
    for (std::size_t i = 0; i < products.size(); ++i) {
        records.push_back({{"id", std::to_string(i)},
                           {"items", {{{"classId", "coins"}, {"value", products[i].second}}}},
                           {"price", {{"value", 1.99}, {"currency", {{"code", "USD"}}}}},
                           {"attributes", {{"slot", products[i].first}, {"title", "pack"}}}});
    }
    return Store({{"id", "1"}, {"attributes", {{"type", "coins_store"}}}, {"products", records}});
}

TEST(StoresController, TheLowCoinsOfferCoversTheMissingCoinsWithTheSmallestOrTheNextPack) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> products;
        std::int64_t missing;
        bool wantSecond;
        std::string offered;
    };
    // With 60 missing from packs of 50, 100 and 250, the packs that cover it are 100 and 250: the
    // smallest is id 1, the second id 2. In the gap case slot 3 is absent, so the 5000 in slot 4
    // is not reached and the 100 of slot 2 is offered for 1000 missing.
    const std::vector<Case> cases = {
        {"more than the percent wants the second", {{1, 50}, {2, 100}, {3, 250}}, 60, true, "2"},
        {"within the percent the smallest covering", {{1, 50}, {2, 100}, {3, 250}}, 60, false, "1"},
        {"a few coins short", {{1, 50}, {2, 100}, {3, 250}}, 10, false, "0"},
        {"the last of equal smallest, the first of equal seconds", {{1, 50}, {1, 50}, {2, 100}}, 40, false, "1"},
        {"the second after the last of equal smallest", {{1, 50}, {1, 50}, {2, 100}}, 40, true, "0"},
        {"none covers: the first largest", {{1, 250}, {2, 100}, {3, 250}}, 1000, true, "0"},
        {"a single candidate whatever is wanted", {{1, 50}, {2, 100}}, 80, true, "1"},
        {"the scan stops at a gap", {{1, 50}, {2, 100}, {4, 5000}}, 1000, false, "1"},
    };
    for (const Case& c : cases) {
        const Store store = coinStore(c.products);
        const auto product = StoresController::chooseLowCoinsProduct(store, c.missing, c.wantSecond);
        // Must stop the test here, as the next check reads through the pointer.
        ASSERT_NE(product, nullptr) << c.name;
        EXPECT_EQ(product->id(), c.offered) << c.name;
    }
    EXPECT_EQ(StoresController::chooseLowCoinsProduct(coinStore({{2, 50}}), 10, false), nullptr)
        << "a coin store without slot 1 offers nothing";
}

}  // namespace
}  // namespace rez
