/*
 * Reads game locations from loosely typed configuration and keeps each one's fees, prize, tip and
 * collection. Small helpers accept numbers sent as text and treat a missing key and a null alike.
 * The record also holds its source entry, shared and unchanging, so that a clone can read it again
 * and then take over the live state on top. An upgrade changes only fee and prize and remembers
 * the values they replaced.
 */
#include "app/models/vo/LocationData.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <tuple>

#include "app/models/vo/CollectionItem.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view TOURNAMENT = "tournament";

// A non-object, an absent key and an explicit null all give a null pointer, so the readers below
// handle one case of "nothing there".
const nlohmann::json* member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

/// The numeric value of a number or a numeric text; none for anything else.
std::optional<double> numberOf(const nlohmann::json* value) {
    if (value == nullptr) return std::nullopt;
    if (value->is_number()) return value->get<double>();
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        double number = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        // The whole text has to be used up: "12" counts as 12, while "12px" and an empty text give
        // none.
        if (error == std::errc() && end == text.data() + text.size()) return number;
    }
    return std::nullopt;
}

// The fallback serves only a missing or null value. One that is present but not numeric, such as
// "abc", gives 0 instead.
int intOf(const nlohmann::json& object, std::string_view key, int fallback = 0) {
    const nlohmann::json* value = member(object, key);
    if (value == nullptr) return fallback;
    return truncateToInt(numberOf(value).value_or(0));
}

std::string textOf(const nlohmann::json* value) {
    if (value == nullptr) return {};
    if (value->is_string()) return value->get<std::string>();
    if (value->is_number()) return shortestText(value->get<double>());
    // Booleans, arrays and objects come out as their JSON text, so true reads as "true".
    return value->dump();
}

std::string textOf(const nlohmann::json& object, std::string_view key) { return textOf(member(object, key)); }

}  // namespace

LocationData::LocationData(const nlohmann::json* entry, const IFeatureSettings* features) : _features(features) {
    // With no entry the fields keep their defaults; clone starts from such a blank record.
    if (entry == nullptr) return;
    _entry = std::make_shared<const nlohmann::json>(*entry);
    readEntry(*_entry);
}

std::vector<std::shared_ptr<LocationData>> LocationData::listFromConfig(const nlohmann::json& locations,
                                                                        const IFeatureSettings* features) {
    std::vector<std::shared_ptr<LocationData>> records;
    if (!locations.is_array()) {
        Logging::getLogger<LocationData>()->error("the configuration's locations are not a list: {}", locations.dump());
        return records;
    }
    for (const nlohmann::json& entry : locations) {
        const nlohmann::json* attributes = member(entry, "attributes");
        if (attributes == nullptr || !attributes->is_object()) {
            // Every asset name comes from the attributes: such a table could be neither drawn nor played.
            Logging::getLogger<LocationData>()->error("location without attributes left out: {}", entry.dump());
            // One bad entry is skipped and the rest are still read. An entry that is not an object
            // ends up here too, as it has no attributes to find.
            continue;
        }
        records.push_back(std::make_shared<LocationData>(&entry, features));
    }
    return records;
}

// Order matters inside: the id is read before the position that defaults from it, and the token
// before the collection items that are built with it. Items are appended, so a second read on the
// same record would double the collection.
void LocationData::readEntry(const nlohmann::json& entry) {
    // Static, so the reference to it stays good; reading it gives the defaults for each attribute.
    static const nlohmann::json NO_ATTRIBUTES = nlohmann::json::object();
    const nlohmann::json* found = member(entry, "attributes");
    const nlohmann::json& attributes = found != nullptr ? *found : NO_ATTRIBUTES;

    _id = intOf(entry, "id");
    _name = textOf(entry, "name");
    _type = textOf(entry, "type");
    _level = intOf(entry, "level");
    _streakLength = intOf(entry, "strk_len");
    _atlasID = textOf(attributes, "icon");
    _background = textOf(attributes, "background");
    _gameCostCoins = intOf(attributes, "entrance_fee");
    _gamePrize = intOf(attributes, "prize");
    _tipPercents = readTip(attributes);
    // A factor of 0 reads as none at all rather than as a match worth no XP.
    const double xp = numberOf(member(attributes, "xp_multiplayer")).value_or(0);
    _xpMultiplayer = xp == 0 ? 1 : xp;
    _coinsBoosterMultiplier = intOf(attributes, "coins_booster_multiplayer", 1);
    _token = textOf(attributes, "token");
    // Assigned only when present, which leaves the member's default in place otherwise.
    if (const nlohmann::json* share = member(attributes, "share_image")) _shareImageId = textOf(share);
    // A location with id 4 and no position of its own goes to position 5.
    _position = intOf(attributes, "position", _id + 1);

    if (const nlohmann::json* items = member(entry, "collection"); items != nullptr && items->is_array()) {
        for (const nlohmann::json& element : *items) _collection.push_back(std::make_shared<CollectionItem>(element, _token));
    }
}

// The location's own tip wins if it is above 0. A tip of 5 stays 5 whatever the feature says; a
// tip of 0 with a feature tip of 10 gives 10; a tip of -3 without a usable feature tip stays -3.
int LocationData::readTip(const nlohmann::json& attributes) const {
    std::optional<double> tip = numberOf(member(attributes, "tip"));
    if (tip.value_or(0) > 0) return truncateToInt(*tip);
    if (_features != nullptr) {
        if (const nlohmann::json* betting = _features->enabledFeatureSettings(ConfigFeaturesEnum::BETTING_FEATURE)) {
            // The feature's tip stands in for a missing one, whatever its sign; only 0 means it has none.
            if (const std::optional<double> shared = numberOf(member(*betting, "tip")); shared.value_or(0) != 0) tip = shared;
        }
    }
    return truncateToInt(tip.value_or(0));
}

void LocationData::init(double width, double height, bool visible) {
    _width = width;
    _height = height;
    _visible = visible;
}

void LocationData::upgradeLocation(const LocationData& upgraded) {
    // The old values must be saved before they are overwritten. After a fee of 100 is upgraded to
    // 150, the previous fee reads 100; a further upgrade to 200 makes it 150.
    _gameCostCoinsPrevious = _gameCostCoins;
    _gameCostCoins = upgraded._gameCostCoins;
    _gamePrizePrevious = _gamePrize;
    _gamePrize = upgraded._gamePrize;
}

std::shared_ptr<LocationData> LocationData::clone() const {
    // Built without an entry so the JSON is not copied again; the next line shares the one already
    // held.
    auto copy = std::make_shared<LocationData>(nullptr, _features);
    copy->_entry = _entry;
    if (_entry) copy->readEntry(*_entry);
    copy->init(_width, _height, _visible);
    copy->_locked = _locked;
    copy->_view = _view;
    copy->_collectionProgress = _collectionProgress;
    copy->_starsTotal = _starsTotal;
    // Reading the entry brought back the configured fee and prize, so the current ones are copied
    // over them to keep any upgrade.
    copy->_gameCostCoins = _gameCostCoins;
    copy->_gamePrize = _gamePrize;
    copy->_gameCostCoinsPrevious = _gameCostCoinsPrevious;
    copy->_gamePrizePrevious = _gamePrizePrevious;
    // The items just read are all locked. They are replaced by clones of this record's items,
    // which carry their collected flags.
    copy->_collection.clear();
    for (const auto& item : _collection) copy->_collection.push_back(item->clone());
    return copy;
}

bool LocationData::isEqual(const LocationData& other) const {
    const auto shown = [](const LocationData& l) {
        // The tuples hold references, so nothing is copied. The size, the view, the previous fee
        // and prize, and the collection items are left out of the comparison.
        return std::tie(l._visible, l._locked, l._id, l._name, l._type, l._level, l._streakLength, l._atlasID, l._background,
                        l._gameCostCoins, l._gamePrize, l._tipPercents, l._xpMultiplayer, l._coinsBoosterMultiplier, l._token,
                        l._shareImageId, l._position, l._starsTotal, l._collectionProgress);
    };
    // The derived asset names follow from token and type, which are compared.
    return shown(*this) == shown(other);
}

// The token "paris" gives "paris-icon-open-cup" for a tournament and "paris-icon-open" for any
// other type.
std::string LocationData::openSymbolID() const { return _token + (_type == TOURNAMENT ? "-icon-open-cup" : "-icon-open"); }

std::string LocationData::toString() const {
    return std::to_string(_id) + " " + _name + " locked=" + (_locked ? "true" : "false");
}

}  // namespace rez
