#include "app/controllers/LocationsController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iterator>

#include "app/models/vo/LocationData.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view MULTI = "multi";
constexpr std::string_view TOURNAMENT = "tournament";
constexpr std::string_view SINGLE = "single";

}  // namespace

LocationsController::LocationsController()
    : _log(Logging::getLogger<LocationsController>()),
      _locations(std::make_shared<LocationList>()),
      _multiLocationsOneVsOne(std::make_shared<LocationList>()),
      _multiLocationsTournamet(std::make_shared<LocationList>()) {}

LocationsController::~LocationsController() = default;

void LocationsController::postConstruct() {
    _events->listen(this, PlatformEvent::LEVEL_CHANGE, &LocationsController::onLevelChange);
    if (!_locations->empty()) lockPass();
}

void LocationsController::preDestroy() {
    _events->unlisten(this, PlatformEvent::LEVEL_CHANGE, &LocationsController::onLevelChange);
}

std::shared_ptr<LocationData> LocationsController::getLocationById(int id) const {
    const auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

std::shared_ptr<LocationData> LocationsController::firstLocationWithId(int id) const {
    // The list, not the index: of two entries with one id the index keeps the later, a selection takes the first.
    const auto found = std::find_if(_locations->begin(), _locations->end(),
                                    [id](const std::shared_ptr<LocationData>& location) { return location->id() == id; });
    return found == _locations->end() ? nullptr : *found;
}

std::optional<std::vector<std::shared_ptr<LocationData>>> LocationsController::practiceLocations() const {
    if (_locations->empty()) return std::nullopt;
    std::vector<std::shared_ptr<LocationData>> practice;
    std::copy_if(_locations->begin(), _locations->end(), std::back_inserter(practice),
                 [](const std::shared_ptr<LocationData>& location) { return location->type() == SINGLE; });
    return practice;
}

int LocationsController::entranceFee(const LocationData& location) const { return location.gameCostCoins(); }

std::vector<std::shared_ptr<LocationData>> LocationsController::usableRecords(const nlohmann::json& entries) const {
    std::vector<std::shared_ptr<LocationData>> records = LocationData::listFromConfig(entries, _config.get());
    // Every picture, title and card back of a location is named after its token.
    std::erase_if(records, [this](const std::shared_ptr<LocationData>& record) {
        if (!record->token().empty()) return false;
        _log->error("location without a token left out: {}", record->toString());
        return true;
    });
    return records;
}

void LocationsController::onConfigLocations(const SharedJson& entries) {
    if (entries == nullptr) return;
    if (!entries->is_array()) {
        // The lobby keeps the tables it has rather than showing none.
        _log->error("the configuration's locations are not a list: {}", entries->dump());
        return;
    }
    _byId.clear();
    _locations->clear();
    _multiLocationsOneVsOne->clear();
    _multiLocationsTournamet->clear();
    for (std::shared_ptr<LocationData>& record : usableRecords(*entries)) {
        // A later entry with the same id takes the index; both stay in the lists.
        _byId[record->id()] = record;
        if (record->type() == MULTI) _multiLocationsOneVsOne->push_back(record);
        if (record->type() == TOURNAMENT) _multiLocationsTournamet->push_back(record);
        _locations->push_back(std::move(record));
    }
    announceLists();
    if (_ownedLocationIds) lockPass();
}

void LocationsController::onOwnedLocations(const std::optional<std::vector<int>>& ownedLocationIds) {
    if (!ownedLocationIds) return;
    _ownedLocationIds = ownedLocationIds;
    if (!_locations->empty()) lockPass();
}

void LocationsController::lockPass() {
    if (!_ownedLocationIds) return;
    bool changed = false;
    const int level = _match->userLevel();
    // Every pass decides every record afresh: what is neither reached nor owned any more closes again.
    for (const std::shared_ptr<LocationData>& record : *_locations) {
        if (level >= record->level()) {
            record->unlock();
            changed = true;
        } else {
            record->lock();
        }
    }
    for (const int id : *_ownedLocationIds) {
        const std::shared_ptr<LocationData> record = getLocationById(id);
        if (record == nullptr) continue;
        if (record->locked()) {
            record->unlock();
            changed = true;
        }
        if (record->type() == SINGLE && !_practiceLocationExists) {
            // Offline, practice is all there is to play, so it needs a table at once.
            if (!*_isConnected) _match->selectPracticeLocation();
            _practiceLocationExists = true;
            _bindings->announce(this, &LocationsController::practiceLocationExists);
        }
    }
    if (changed) announceLists();
}

void LocationsController::onLevelChange(const ServerEventData& change) {
    if (change.d == nullptr || _byId.empty() || !change.d->is_object()) return;
    const auto updated = change.d->find("updated_locations");
    if (updated == change.d->end() || updated->is_null()) return;
    // An update names a location by id and carries what changed: it needs attributes, but none of the pictures' names.
    for (const std::shared_ptr<LocationData>& newer : LocationData::listFromConfig(*updated, nullptr)) {
        const std::shared_ptr<LocationData> current = getLocationById(newer->id());
        if (current == nullptr) continue;
        // The lists' holders already hold this record: the lobby sees the change against its own snapshot.
        if (current->gamePrize() != newer->gamePrize() || current->gameCostCoins() != newer->gameCostCoins()) {
            current->upgradeLocation(*newer);
        }
    }
}

void LocationsController::announceLists() {
    _bindings->announce(this, &LocationsController::locations);
    _bindings->announce(this, &LocationsController::multiLocationsOneVsOne);
    _bindings->announce(this, &LocationsController::multiLocationsTournamet);
}

}  // namespace rez
