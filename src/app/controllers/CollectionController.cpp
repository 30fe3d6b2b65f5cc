/*
 * Tracks which collection items the player and the opponent hold and which one a streak earns
 * next. Locations and the player's items arrive separately; once both are in, setUpCollectionItems
 * locks or unlocks the items of the tracked locations, records the next one per location and
 * announces the pages. A long enough streak then awards that item through the journal and the
 * player model. _itemCollectedPerMatch links the rest: it bars a second award in the match,
 * switches collectionsPageData to the snapshot taken at match start, and feeds the reward getters.
 * onMatchReady and onBackToLobby clear it.
 */
#include "app/controllers/CollectionController.hpp"

#include <algorithm>
#include <array>

#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/ICollectItemJournal.hpp"

namespace rez {

namespace {

constexpr std::string_view MULTI = "multi";
constexpr std::string_view SINGLE = "single";
constexpr std::string_view COINS = "coins";
constexpr std::string_view XP = "xp";

struct CoinsPicture {
    int upTo;
    std::string_view image;
};
/// The coin-pack picture of a coins award, by the first threshold the amount does not exceed.
constexpr std::array<CoinsPicture, 5> COINS_AMOUNT_TO_IMAGE_TOKEN{{
    {50, "coins-pack-1-big"},
    {70, "coins-pack-2-big"},
    {250, "coins-pack-3-big"},
    {500, "coins-pack-4-big"},
    {1500, "coins-pack-5-big"},
}};

// The first row whose limit is not below the amount wins, so 50 gives pack 1, 51 gives pack 2, and
// anything above 1500 falls back to pack 5. The rows must stay in ascending order for this to
// work.
std::string_view coinsPicture(int amount) {
    for (const CoinsPicture& picture : COINS_AMOUNT_TO_IMAGE_TOKEN) {
        if (amount <= picture.upTo) return picture.image;
    }
    return COINS_AMOUNT_TO_IMAGE_TOKEN.back().image;
}

bool hasCollection(std::string_view type) { return type == MULTI || type == SINGLE; }

}  // namespace

CollectionController::CollectionController() : _locations(std::make_shared<LocationList>()) {}

CollectionController::~CollectionController() = default;

void CollectionController::postConstruct() {
    _events->listen(this, AppEvent::STREAK_NUM_UPDATE, &CollectionController::onStreak);
    _events->listen(this, AppEvent::OPPONENT_STREAK_NUM, &CollectionController::onOpponentStreak);
    _events->listen(this, AppEvent::MATCH_READY, &CollectionController::onMatchReady);
    _events->listen(this, PlatformEvent::BACK_TO_LOBBY, &CollectionController::onBackToLobby);
}

void CollectionController::preDestroy() {
    _events->unlisten(this, AppEvent::STREAK_NUM_UPDATE, &CollectionController::onStreak);
    _events->unlisten(this, AppEvent::OPPONENT_STREAK_NUM, &CollectionController::onOpponentStreak);
    _events->unlisten(this, AppEvent::MATCH_READY, &CollectionController::onMatchReady);
    _events->unlisten(this, PlatformEvent::BACK_TO_LOBBY, &CollectionController::onBackToLobby);
}

void CollectionController::setSelectedLocation(const std::shared_ptr<LocationData>& location) { _selectedLocation = location; }

void CollectionController::updateSelectedLocation() { _selectedLocation = _match->location(); }

void CollectionController::setOpponentItems(const std::optional<std::vector<std::string>>& items) {
    // No value leaves the opponent's former list and reward alone, whereas an empty list replaces
    // the former one.
    if (!items) return;
    _opponentCollectionItems = *items;
    updateOpponentItemReward();
}

void CollectionController::setUserItems(const std::vector<std::string>& items) {
    _userCollectionItems = items;
    // Set even for an empty list, since a player who holds nothing still needs the first item of
    // each location worked out.
    _isGotCollectionItems = true;
    setUpCollectionItems();
}

void CollectionController::setLocations(const std::shared_ptr<LocationList>& locations) {
    _locations = locations != nullptr ? locations : std::make_shared<LocationList>();
    // An empty list does not raise the flag, but it does not lower it either once locations have
    // come.
    if (!_locations->empty()) _isGotLocations = true;
    setUpCollectionItems();
}

void CollectionController::setUpCollectionItems() {
    if (!_isGotLocations || !_isGotCollectionItems) return;
    _nextItemToAchievePerLocation.clear();
    // Locked and tournament locations keep the progress they had and offer nothing to win.
    for (const std::shared_ptr<LocationData>& location : *_locations) {
        if (!location->locked() && hasCollection(location->type())) updateCollectionsData(*location);
    }
    _bindings->announce(this, &CollectionController::collectionsPageData);
}

void CollectionController::updateCollectionsData(LocationData& location) {
    if (location.collection().empty()) return;
    // The vector is a copy but its pointers are shared, so the lock and unlock calls below act on
    // the location's own items.
    std::vector<std::shared_ptr<CollectionItem>> sorted = location.collection();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->collectOrder() < b->collectOrder(); });
    location.updateCollection(sorted);
    int collected = 0;
    std::shared_ptr<CollectionItem> next;
    // Walked from the end, so that the last one left is the lowest in collect order not yet held.
    for (auto item = sorted.rbegin(); item != sorted.rend(); ++item) {
        if (isCollected((*item)->id())) {
            (*item)->unlock();
            ++collected;
        } else {
            (*item)->lock();
            next = *item;
        }
    }
    // With collect orders 1 to 4 and items 1 and 3 held, the walk sets next to 4, then to 2, and
    // collected ends at 2. A full collection gets no entry, so getNextItemToAchieve returns null
    // for it.
    if (next != nullptr) _nextItemToAchievePerLocation[location.id()] = next;
    location.updateCollectionProgress(collected);
    location.updateStarsTotal(STARS_TOTAL);
}

bool CollectionController::isCollected(const std::string& itemId) const {
    return std::find(_userCollectionItems.begin(), _userCollectionItems.end(), itemId) != _userCollectionItems.end();
}

std::shared_ptr<CollectionItem> CollectionController::getNextItemToAchieve() const {
    if (_selectedLocation == nullptr) return nullptr;
    const auto found = _nextItemToAchievePerLocation.find(_selectedLocation->id());
    return found == _nextItemToAchievePerLocation.end() ? nullptr : found->second;
}

// Makes the same tests as onStreak without awarding anything: with a streak length of 5, a streak
// of 4 fails, while 5 or more passes if an item is left to win and none was won in this match.
bool CollectionController::checkIfStreakUnlocksItem(int streakNum) const {
    return _selectedLocation != nullptr && streakNum >= _selectedLocation->streakLength() && getNextItemToAchieve() != nullptr &&
           _itemCollectedPerMatch == nullptr;
}

void CollectionController::onStreak(const StreakUpdate& streak) {
    if (_itemCollectedPerMatch != nullptr || _selectedLocation == nullptr) return;
    if (streak.num < _selectedLocation->streakLength()) return;
    std::shared_ptr<CollectionItem> item = getNextItemToAchieve();
    if (item == nullptr) return;
    // Set before the item is saved and the event goes out, so that whoever reacts already finds
    // the won item, and a further streak in this match stops at the first test.
    _itemCollectedPerMatch = item;
    const std::shared_ptr<LocationData> matchLocation = _match->location();
    _journal->collectItem(item->id(), _clock->epochSeconds(), _match->matchID(), matchLocation ? matchLocation->id() : 0);
    // The model announces its list, so the next frame's recount counts the item and moves on to the next.
    _player->saveCollectedItem(item->id());
    _events->dispatch(AppEvent::USER_COLLECTION_ITEM_COLLECTED, CollectionItemWon{item});
}

// The reward is the item after the furthest one the opponent holds, so gaps are not filled. In a
// collection A, B, C, D, holding A and C gives next = 3, which is D; holding D gives 4, past the
// end, and no reward. The walk goes by index and so relies on the sorting in
// updateCollectionsData. A location must be selected and both the locations and the player's items
// received first, or the reward is null.
void CollectionController::updateOpponentItemReward() {
    _opponentItemReward = nullptr;
    if (!_isGotLocations || !_isGotCollectionItems || _selectedLocation == nullptr) return;
    const auto& collection = _selectedLocation->collection();
    if (collection.empty()) return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < collection.size(); ++i) {
        const std::string& id = collection[i]->id();
        if (std::find(_opponentCollectionItems.begin(), _opponentCollectionItems.end(), id) != _opponentCollectionItems.end()) {
            next = i + 1;
        }
    }
    if (next < collection.size()) _opponentItemReward = collection[next];
}

void CollectionController::onOpponentStreak(const CountUpdate& streak) {
    if (_isOpponentCollectReward || _opponentItemReward == nullptr || _selectedLocation == nullptr) return;
    if (streak.num < _selectedLocation->streakLength()) return;
    _events->dispatch(AppEvent::OPPONENT_COLLECTION_ITEM_COLLECTED);
    _opponentCollectionItems.push_back(_opponentItemReward->id());
    // Stays set until the next MATCH_READY, so the opponent wins at most one item a match although
    // the reward has already moved on.
    _isOpponentCollectReward = true;
    updateOpponentItemReward();
}

void CollectionController::onMatchReady() {
    _itemCollectedPerMatch = nullptr;
    _isOpponentCollectReward = false;
    // The album shows the collection as it stood before the match, so that a won item can fly into its slot.
    _locationDataAtStartOfMatch = _selectedLocation != nullptr ? _selectedLocation->clone() : nullptr;
}

void CollectionController::onBackToLobby() {
    _itemCollectedPerMatch = nullptr;
    _locationDataAtStartOfMatch = nullptr;
}

// After a win the match-start snapshot is the sole page. Otherwise the pages are the unlocked
// "multi" locations by position, equal positions keeping their list order; "single" locations have
// their progress counted but get no page here.
CollectionController::LocationList CollectionController::collectionsPageData() const {
    if (!_isGotLocations) return {};
    if (_itemCollectedPerMatch != nullptr) {
        if (_locationDataAtStartOfMatch == nullptr) return {};
        return {_locationDataAtStartOfMatch};
    }
    LocationList pages;
    for (const std::shared_ptr<LocationData>& location : *_locations) {
        if (!location->locked() && location->type() == MULTI) pages.push_back(location);
    }
    std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) { return a->position() < b->position(); });
    return pages;
}

std::vector<std::string> CollectionController::tokensForLocation() const {
    if (_selectedLocation == nullptr || _selectedLocation->collection().empty()) return {};
    const std::string theme(CollectionItem::themeOf(_selectedLocation->token()));
    return {"collections-" + theme + "-small", "collections-" + theme + "-big"};
}

bool CollectionController::isAvailableReward() const {
    return _itemCollectedPerMatch != nullptr && !_itemCollectedPerMatch->awards().empty();
}

// An index past the awards, or no item won, gives 0 instead of reading out of range.
int CollectionController::getRewardQuantity(std::size_t index) const {
    if (!isAvailableReward() || index >= _itemCollectedPerMatch->awards().size()) return 0;
    return _itemCollectedPerMatch->awards()[index].value;
}

std::string CollectionController::getRewardClassId(std::size_t index) const {
    if (!isAvailableReward() || index >= _itemCollectedPerMatch->awards().size()) return {};
    return _itemCollectedPerMatch->awards()[index].classId;
}

std::optional<std::string> CollectionController::rewardImageName() const {
    if (!isAvailableReward()) return std::nullopt;
    const CollectionItem::Award& award = _itemCollectedPerMatch->awards().front();
    // The class must have an image in the player model even for coins, whose picture then comes
    // from the amount: 250 coins give "coins-pack-3-big". "xp" yields no picture, and other
    // classes add "-big" to the image found here.
    const std::optional<std::string> image = _player->itemClassImage(award.classId);
    if (!image) return std::nullopt;
    if (award.classId == COINS) return std::string(coinsPicture(award.value));
    if (award.classId == XP) return std::nullopt;
    return *image + "-big";
}

}  // namespace rez
