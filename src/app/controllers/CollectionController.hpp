#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/IMatchCollections.hpp"
#include "app/controllers/IStreakUnlocks.hpp"
#include "app/controllers/LocationsController.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/features/models/IPlayerItems.hpp"
#include "platform/managers/web/ICollectItemJournal.hpp"
#include "platform/managers/web/IMatchContext.hpp"

namespace rez {

class BindingRegistry;
class CollectionItem;
class EventDispatcher;
class LocationData;
struct CountUpdate;
struct StreakUpdate;

/// Works out the collections of the open locations (which items the player holds, the next to win, the
/// progress and its stars), wins an item when a streak reaches the location's streak length, follows the
/// opponent's next item, and answers the result popups about the item won. Registered as
/// "CollectionController".
class CollectionController : public Wireable, public IStreakUnlocks, public IMatchCollections {
public:
    using LocationList = LocationsController::LocationList;

    static constexpr int STARS_TOTAL = 4;

    CollectionController();
    ~CollectionController() override;

    /// Starts hearing streaks and the start and end of matches.
    void postConstruct() override;
    void preDestroy() override;

    /// The location of the current or coming match; the shell also sets it just before loading the game screen.
    void setSelectedLocation(const std::shared_ptr<LocationData>& location);
    /// Takes the match context's current location as the selected one (a tutorial game is about to start).
    void updateSelectedLocation();

    /// The next item to win at the selected location; null when its collection is complete or was never
    /// worked out, or when no location is selected.
    std::shared_ptr<CollectionItem> getNextItemToAchieve() const override;
    /// The item the opponent would win next at the selected location, or null.
    std::shared_ptr<CollectionItem> getOpponentItemReward() const { return _opponentItemReward; }
    /// Asked just before a streak is announced: whether that announcement wins the next item.
    bool checkIfStreakUnlocksItem(int streakNum) const override;

    /// The album's pages: the open one-against-one locations by position, or, after a win in this match,
    /// only the copy of the selected location taken when the match began. Announced after each recount.
    LocationList collectionsPageData() const;
    /// The two atlases of the selected location's collection; none without a location or items.
    std::vector<std::string> tokensForLocation() const;

    /// The item won in the current match, or null.
    const std::shared_ptr<CollectionItem>& rewardItem() const override { return _itemCollectedPerMatch; }
    /// An item was won in the current match and it gives something.
    bool isAvailableReward() const override;
    /// The amount and the item class of one of the won item's awards; asked only while `isAvailableReward`.
    int getRewardQuantity(std::size_t index = 0) const;
    std::string getRewardClassId(std::size_t index = 0) const;
    /// The picture of the won item's first award; none for XP, or when its item class has no picture.
    std::optional<std::string> rewardImageName() const;

private:
    void setOpponentItems(const std::optional<std::vector<std::string>>& items);
    void setUserItems(const std::vector<std::string>& items);
    void setLocations(const std::shared_ptr<LocationList>& locations);
    void onStreak(const StreakUpdate& streak);
    void onOpponentStreak(const CountUpdate& streak);
    void onMatchReady();
    void onBackToLobby();

    void setUpCollectionItems();
    void updateCollectionsData(LocationData& location);
    void updateOpponentItemReward();
    bool isCollected(const std::string& itemId) const;

    std::shared_ptr<LocationList> _locations;
    bool _isGotLocations = false;
    std::vector<std::string> _userCollectionItems;
    bool _isGotCollectionItems = false;
    std::vector<std::string> _opponentCollectionItems;
    std::shared_ptr<LocationData> _selectedLocation;
    std::map<int, std::shared_ptr<CollectionItem>> _nextItemToAchievePerLocation;
    std::shared_ptr<CollectionItem> _itemCollectedPerMatch;
    std::shared_ptr<LocationData> _locationDataAtStartOfMatch;
    std::shared_ptr<CollectionItem> _opponentItemReward;
    bool _isOpponentCollectReward = false;

    Inject<EventDispatcher> _events{this};
    Inject<BindingRegistry> _bindings{this};
    Inject<WallClock> _clock{this};
    Inject<ICollectItemJournal> _journal{this, "ProgressManager"};
    Inject<IPlayerItems> _player{this, "StatsModel"};
    Inject<IMatchContext> _match{this, "MatchManager"};
    Bound<std::shared_ptr<LocationData>> _location{this, "MatchManager", &IMatchContext::location,
                                                   &CollectionController::setSelectedLocation};
    Bound<std::optional<std::vector<std::string>>> _opponentAvatar{this, "MatchManager", &IMatchContext::opponentCollectionItems,
                                                                   &CollectionController::setOpponentItems};
    Bound<std::vector<std::string>> _collectionItems{this, "StatsModel", &IPlayerItems::collectionItems,
                                                     &CollectionController::setUserItems};
    Bound<std::shared_ptr<LocationList>> _locationsList{this, "LocationsController", &LocationsController::locations,
                                                        &CollectionController::setLocations};
};

}  // namespace rez
