#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"
#include "platform/features/models/IPlayerItems.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/configs/ILocationsConfig.hpp"

namespace rez {

class BindingRegistry;
class EventDispatcher;
class ILogger;
class LocationData;

/// Turns the configuration's locations into location records, keeps them by id and in the two lobby
/// lists, and decides which are open to the player by level and by the locations owned as items; also
/// takes the new fees and prizes a level change brings. Registered as "LocationsController"; the match context
/// picks its locations through `IMatchLocations`.
class LocationsController : public Wireable, public IMatchLocations {
public:
    using LocationList = std::vector<std::shared_ptr<LocationData>>;

    LocationsController();
    ~LocationsController() override;

    /// Starts hearing level changes, then decides the lock states once.
    void postConstruct() override;
    void preDestroy() override;

    /// Every location, in the configuration's order. The three lists are the same objects for the whole run,
    /// refilled at each rebuild, so that their holders see new records without taking the list again; they
    /// are announced together after a rebuild and after a lock pass that opened something.
    const std::shared_ptr<LocationList>& locations() const { return _locations; }
    /// The one-against-one lobby's locations.
    const std::shared_ptr<LocationList>& multiLocationsOneVsOne() const { return _multiLocationsOneVsOne; }
    /// The tournament lobby's locations.
    const std::shared_ptr<LocationList>& multiLocationsTournamet() const { return _multiLocationsTournamet; }
    /// The player owns a practice location; announced once, when it turns true.
    bool practiceLocationExists() const { return _practiceLocationExists; }

    /// None before the first rebuild and for an id no record has.
    std::shared_ptr<LocationData> getLocationById(int id) const;

    std::shared_ptr<LocationData> firstLocationWithId(int id) const override;
    std::optional<std::vector<std::shared_ptr<LocationData>>> practiceLocations() const override;
    int entranceFee(const LocationData& location) const override;

private:
    void onConfigLocations(const SharedJson& entries);
    void onOwnedLocations(const std::optional<std::vector<int>>& ownedLocationIds);
    void onLevelChange(const ServerEventData& change);
    void lockPass();
    void announceLists();
    /// The lobby's records of the configuration's entries; those that could be neither drawn nor played are logged
    /// and left out.
    std::vector<std::shared_ptr<LocationData>> usableRecords(const nlohmann::json& entries) const;

    std::shared_ptr<ILogger> _log;
    std::shared_ptr<LocationList> _locations;
    std::shared_ptr<LocationList> _multiLocationsOneVsOne;
    std::shared_ptr<LocationList> _multiLocationsTournamet;
    std::map<int, std::shared_ptr<LocationData>> _byId;
    bool _practiceLocationExists = false;
    std::optional<std::vector<int>> _ownedLocationIds;

    Inject<EventDispatcher> _events{this};
    Inject<BindingRegistry> _bindings{this};
    Inject<ILocationsConfig> _config{this, "ConfigManager"};
    Inject<IMatchContext> _match{this, "MatchManager"};
    Bound<bool> _isConnected{this, "NetworkManager", &IConnectivity::isConnected};
    Bound<SharedJson> _configLocations{this, "ConfigManager", &ILocationsConfig::locations,
                                       &LocationsController::onConfigLocations};
    Bound<std::optional<std::vector<int>>> _userItems{this, "StatsModel", &IPlayerItems::ownedLocationIds,
                                                      &LocationsController::onOwnedLocations};
};

}  // namespace rez
