/*
 * Gives the real locations and collection controllers a player state that a test sets by hand,
 * through fakes that answer the interfaces of the configuration, network, match, player and
 * journal. A setter such as `apply`, `select` or `own` first stores its value, then announces the
 * matching getter on the binding registry, and bound users take it when `nextFrame` delivers what
 * is pending. `ControllersTest` registers the fakes and the controllers under fixed names, and a
 * test calls `start` before it expects deliveries. `LocationsReader` sits at the far end and
 * counts what arrives.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/CollectionController.hpp"
#include "app/controllers/LocationsController.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/features/models/IPlayerItems.hpp"
#include "platform/managers/web/ICollectItemJournal.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/configs/ILocationsConfig.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {

/// The configuration as far as locations go: its entries and a betting feature.
class FakeConfig final : public Wireable, public ILocationsConfig {
public:
    // Null until the first `apply`, so a test can also run with a configuration that has not come
    // yet.
    SharedJson locations() const override { return _locations; }
    // The pointer leads into `betting` itself and goes stale once a test clears that field.
    // Another feature id, or an empty `betting`, gives null.
    const nlohmann::json* enabledFeatureSettings(std::string_view featureId) const override {
        return featureId == "betting" && betting ? &*betting : nullptr;
    }
    // Each call builds a new shared document instead of changing the old one, so a holder of the
    // earlier pointer goes on reading unchanged entries.
    void apply(nlohmann::json entries) {
        _locations = std::make_shared<const nlohmann::json>(std::move(entries));
        // Comes after the assignment, so that whoever reads `locations` because of it finds the
        // new entries.
        _bindings->announce(this, &ILocationsConfig::locations);
    }

    // Set directly and with no announcement, so fill it before the code that asks for it runs.
    std::optional<nlohmann::json> betting;

private:
    SharedJson _locations;
    Inject<BindingRegistry> _bindings{this};
};

// A connection that starts up and changes only through `setConnected`, which announces even when
// the value is the same as before.
class FakeNetwork final : public Wireable, public IConnectivity {
public:
    bool isConnected() const override { return _connected; }
    void setConnected(bool connected) {
        _connected = connected;
        _bindings->announce(this, &IConnectivity::isConnected);
    }

private:
    bool _connected = true;
    Inject<BindingRegistry> _bindings{this};
};

/// The match context: a selected location, an opponent, the player's level, the game mode, and the practice picks
/// asked for, which select `practice` when there is one.
class FakeMatch final : public Wireable, public IMatchContext, public IGameMode {
public:
    std::shared_ptr<LocationData> location() const override { return _location; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return _opponent; }
    std::string matchID() const override { return "m-42"; }
    int userLevel() const override { return level; }
    // The count goes up even when `practice` is null; the selected location then stays as it was
    // and nothing is announced.
    void selectPracticeLocation() override {
        ++practicePicks;
        if (practice) select(practice);
    }
    const std::string& gameMode() const override { return mode; }
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    // The avatar is built with the fake and not replaced, so the pointer is never null and the
    // reference lasts as long as the fake.
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return id; }

    // A null pointer is stored and announced like any other, which puts the match back to having
    // no location.
    void select(std::shared_ptr<LocationData> location) {
        _location = std::move(location);
        _bindings->announce(this, &IMatchContext::location);
    }
    // Before the first call the opponent's items are nullopt. An empty list is a different state:
    // an opponent whose items are known to be none.
    void meet(std::vector<std::string> opponentItems) {
        _opponent = std::move(opponentItems);
        _bindings->announce(this, &IMatchContext::opponentCollectionItems);
    }

    // Tests write these public fields directly. A change to `level`, `mode` or `id` announces
    // nothing, so it is seen at the next call of the getter and not through a binding.
    int level = 0;
    int practicePicks = 0;
    std::shared_ptr<LocationData> practice;
    std::string mode{"single"};
    std::optional<std::string> id;

private:
    std::shared_ptr<LocationData> _location;
    std::optional<std::vector<std::string>> _opponent;
    std::optional<std::string> _matchingId;
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
    Inject<BindingRegistry> _bindings{this};
};

/// The player's owned locations, collected items and item-class pictures.
class FakePlayer final : public Wireable, public IPlayerItems {
public:
    // nullopt until `own` is called, which keeps "not known yet" apart from "owns no locations".
    std::optional<std::vector<int>> ownedLocationIds() const override { return _owned; }
    const std::vector<std::string>& collectionItems() const override { return _collected; }
    void saveCollectedItem(const std::string& itemId) override {
        // An item already held is not added again, yet the announcement still goes out: saving "a"
        // twice leaves one entry and announces twice.
        if (std::find(_collected.begin(), _collected.end(), itemId) == _collected.end()) _collected.push_back(itemId);
        _bindings->announce(this, &IPlayerItems::collectionItems);
    }
    std::optional<std::string> itemClassImage(std::string_view classId) const override {
        // The map compares std::string keys only, so the view is copied into a string for the
        // lookup.
        const auto found = classImages.find(std::string(classId));
        // An unknown class and a known class without a picture both give nullopt; the caller
        // cannot tell them apart.
        return found == classImages.end() ? std::nullopt : found->second;
    }

    void own(std::vector<int> locationIds) {
        _owned = std::move(locationIds);
        _bindings->announce(this, &IPlayerItems::ownedLocationIds);
    }
    // Replaces the whole list and, unlike `saveCollectedItem`, keeps duplicates as given.
    void collected(std::vector<std::string> ids) {
        _collected = std::move(ids);
        _bindings->announce(this, &IPlayerItems::collectionItems);
    }

    /// An item class with no "image" attribute maps to none.
    std::map<std::string, std::optional<std::string>> classImages;

private:
    std::optional<std::vector<int>> _owned;
    std::vector<std::string> _collected;
    Inject<BindingRegistry> _bindings{this};
};

/// Keeps the "collect_item" entries made.
class FakeJournal final : public Wireable, public ICollectItemJournal {
public:
    struct Entry {
        std::string item;
        std::int64_t timestamp;
        std::string matchId;
        int locationId;
    };
    // Appends without looking for an earlier entry, so an item reported twice shows up as two
    // entries, in call order.
    void collectItem(const std::string& itemId, std::int64_t timestamp, const std::string& matchId, int locationId) override {
        entries.push_back({itemId, timestamp, matchId, locationId});
    }
    std::vector<Entry> entries;
};

/// Counts the announcements of the locations list, as a bound holder sees them.
class LocationsReader final : public Wireable {
public:
    // Only the fact of a delivery counts. The list is not looked at, so a null or unchanged one
    // adds to the count as well.
    void onLocations(const std::shared_ptr<LocationsController::LocationList>&) { ++deliveries; }
    void onPractice(bool) { ++practiceDeliveries; }

    // The name has to match the one under which `ControllersTest` registers the controller.
    Bound<std::shared_ptr<LocationsController::LocationList>> list{this, "LocationsController", &LocationsController::locations,
                                                                   &LocationsReader::onLocations};
    Bound<bool> practice{this, "LocationsController", &LocationsController::practiceLocationExists, &LocationsReader::onPractice};
    int deliveries = 0;
    int practiceDeliveries = 0;
};

/// A location entry of the configuration; `items` are (id, collect order) pairs.
inline nlohmann::json locationEntry(int id, const char* type, int level, const char* token,
                                    std::vector<std::pair<std::string, int>> items = {}, int streak = 5) {
    // Made an array at once: a default json value is null, and with no items it would stay null
    // instead of being an empty list.
    nlohmann::json collection = nlohmann::json::array();
    for (const auto& [itemId, order] : items) {
        collection.push_back({{"id", itemId},
                              {"name", itemId},
                              {"image_token", itemId},
                              {"collect_order", order},
                              {"display_order", order},
                              {"award", {{"items", {{{"classId", "coins"}, {"value", 70}}}}}}});
    }
    // Fee and prize follow from the id: id 3 gives a fee of 300 and a prize of 540. The token
    // "egypt" gives the background "egypt-bg" and is the location's name too.
    return {{"id", id},
            {"name", token},
            {"type", type},
            {"level", level},
            {"strk_len", streak},
            {"attributes",
             {{"icon", "locations-assets"},
              {"background", std::string(token) + "-bg"},
              {"token", token},
              {"entrance_fee", 100 * id},
              {"prize", 180 * id}}},
            {"collection", std::move(collection)}};
}

/// The game's player-state components stood in for, with the real locations and collection controllers.
class ControllersTest : public QuietLogTest {
protected:
    // Only registers the components; wiring waits for `start`, which leaves a test time to set the
    // fakes first.
    ControllersTest() {
        _container.add<WallClock>(_wall);
        _container.add("ConfigManager", config);
        _container.add("NetworkManager", network);
        _container.add("MatchManager", match);
        _container.add("StatsModel", player);
        _container.add("ProgressManager", journal);
        _container.add("LocationsController", locations);
        _container.add("CollectionController", collections);
        _container.add("Reader", reader);
    }

    void start() { _container.start(); }
    /// Bound users take what was announced, as at the start of the next frame.
    void nextFrame() { _container.bindings().deliverPending(); }
    /// Two frames: what bound users announce in turn has reached its own users too.
    void settle() {
        nextFrame();
        nextFrame();
    }

    EventDispatcher events;
    FrameClock _frames;
    // Built from `events` and `_frames`, so it must stay declared after both.
    WiringContainer _container{events, _frames};
    ManualWallClock _wall;
    FakeConfig config;
    FakeNetwork network;
    FakeMatch match;
    FakePlayer player;
    FakeJournal journal;
    LocationsController locations;
    CollectionController collections;
    LocationsReader reader;
};

}  // namespace rez::test
