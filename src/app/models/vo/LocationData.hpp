#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rez {

class CollectionItem;
class DisplayObject;
class IFeatureSettings;

/// One table of the lobby, read from an entry of the configuration's locations: its fee, prize, assets, lock
/// state and collection, as every screen that speaks of a location sees it.
class LocationData {
public:
    /// Reads a configuration entry (or none, for the blank ends of the carousel). With `features`, a location
    /// without a tip of its own takes the betting feature's; the settings must outlive the record and its copies.
    explicit LocationData(const nlohmann::json* entry, const IFeatureSettings* features = nullptr);

    /// One record for each entry of a configuration's list, in its order; an entry that is not an object with
    /// an `attributes` object is logged and left out.
    static std::vector<std::shared_ptr<LocationData>> listFromConfig(const nlohmann::json& locations,
                                                                     const IFeatureSettings* features = nullptr);

    /// Size of its carousel item, and whether it shows at all.
    void init(double width, double height, bool visible = true);
    /// The carousel icon now showing the location, or none.
    void setView(const std::shared_ptr<DisplayObject>& icon) { _view = icon; }
    std::shared_ptr<DisplayObject> view() const { return _view.lock(); }

    void lock() { _locked = true; }
    void unlock() { _locked = false; }

    /// Takes the fee and prize of a newer record of the same location, keeping the current ones as previous.
    void upgradeLocation(const LocationData& upgraded);

    void updateCollectionProgress(int count) { _collectionProgress = count; }
    void updateStarsTotal(int count) { _starsTotal = count; }
    void updateCollection(std::vector<std::shared_ptr<CollectionItem>> items) { _collection = std::move(items); }

    /// Read again from its entry, with this record's size, view, lock, progress, fees and a copy of each item.
    std::shared_ptr<LocationData> clone() const;
    /// Equal in every shown value; previous fee and prize, size, view and the items themselves are not compared.
    bool isEqual(const LocationData& other) const;
    /// "<id> <name> locked=<true|false>", for log lines.
    std::string toString() const;

    int id() const { return _id; }
    const std::string& name() const { return _name; }
    /// "multi", "tournament" or "single".
    const std::string& type() const { return _type; }
    /// Player level at which it unlocks.
    int level() const { return _level; }
    /// Streak that wins the next collection item.
    int streakLength() const { return _streakLength; }
    /// The atlas of its icons.
    const std::string& atlasID() const { return _atlasID; }
    const std::string& background() const { return _background; }
    int gameCostCoins() const { return _gameCostCoins; }
    int gameCostCoinsPrevious() const { return _gameCostCoinsPrevious; }
    int gamePrize() const { return _gamePrize; }
    int gamePrizePrevious() const { return _gamePrizePrevious; }
    /// Percent of a win's coins taken as tip.
    int tipPercents() const { return _tipPercents; }
    double xpMultiplayer() const { return _xpMultiplayer; }
    /// Raises the in-match store prices at match start.
    int coinsBoosterMultiplier() const { return _coinsBoosterMultiplier; }
    const std::string& token() const { return _token; }
    std::string symbolID() const { return _token + "-icon"; }
    std::string openSymbolID() const;
    /// Its title, in the shared atlas.
    std::string textID() const { return _token + "-text"; }
    /// Its card back.
    std::string shirtID() const { return _token + "-shirt"; }
    std::string musicFile() const { return _token + "_music"; }
    const std::optional<std::string>& shareImageId() const { return _shareImageId; }
    /// Its place in the collection album, whose page is one less.
    int position() const { return _position; }
    const std::vector<std::shared_ptr<CollectionItem>>& collection() const { return _collection; }
    int collectionProgress() const { return _collectionProgress; }
    int starsTotal() const { return _starsTotal; }
    bool locked() const { return _locked; }
    double width() const { return _width; }
    double height() const { return _height; }
    bool visible() const { return _visible; }

private:
    void readEntry(const nlohmann::json& entry);
    int readTip(const nlohmann::json& attributes) const;

    // Shared with copies, which read it again.
    std::shared_ptr<const nlohmann::json> _entry;
    const IFeatureSettings* _features = nullptr;

    int _id = 0;
    std::string _name;
    std::string _type;
    int _level = 0;
    int _streakLength = 0;
    std::string _atlasID;
    std::string _background;
    int _gameCostCoins = 0;
    int _gameCostCoinsPrevious = 0;
    int _gamePrize = 0;
    int _gamePrizePrevious = 0;
    int _tipPercents = 0;
    double _xpMultiplayer = 1;
    int _coinsBoosterMultiplier = 1;
    std::string _token;
    std::optional<std::string> _shareImageId;
    int _position = 0;
    std::vector<std::shared_ptr<CollectionItem>> _collection;
    int _collectionProgress = 0;
    int _starsTotal = 0;
    bool _locked = true;
    double _width = 0;
    double _height = 0;
    bool _visible = false;
    std::weak_ptr<DisplayObject> _view;
};

}  // namespace rez
