#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/ViewRig.hpp"

namespace rez::test {

/// The view rig with the built Egyptian collection atlases and the lobby's atlas, and locations made to order.
class CollectionRig : public ViewRig {
protected:
    void SetUp() override {
        ViewRig::SetUp();
        for (const char* name : {"collections-egypt-small", "collections-egypt-big", "lobby-assets"}) {
            assets.atlases[name] = shippedAtlas(name);
            assets.present.insert(name);
        }
    }

    /// A location of `theme` with `items` items, the first `collected` of them collected, counted over `stars` stars.
    static std::shared_ptr<LocationData> location(int items, int collected, int stars = 4, const std::string& theme = "egypt") {
        nlohmann::json collection = nlohmann::json::array();
        for (int i = 1; i <= items; ++i) {
            collection.push_back({{"id", theme + "-" + std::to_string(i)},
                                  {"image_token", theme + "-item-" + std::to_string((i - 1) % 6 + 1)},
                                  {"collect_order", i},
                                  {"display_order", i}});
        }
        const nlohmann::json entry = {{"id", 1},
                                      {"type", "multi"},
                                      {"attributes", {{"token", theme}, {"icon", "locations-assets"}}},
                                      {"collection", collection}};
        auto made = std::make_shared<LocationData>(&entry);
        for (int i = 0; i < collected && i < items; ++i) made->collection()[static_cast<std::size_t>(i)]->unlock();
        made->updateCollectionProgress(collected);
        made->updateStarsTotal(stars);
        return made;
    }

    static std::shared_ptr<CollectionItem> item(int number, bool collected, const std::string& locationToken = "egypt") {
        auto made = std::make_shared<CollectionItem>(
            nlohmann::json{{"id", "egypt-" + std::to_string(number)}, {"image_token", "egypt-item-" + std::to_string(number)}},
            locationToken);
        if (collected) made->unlock();
        return made;
    }
};

}  // namespace rez::test
