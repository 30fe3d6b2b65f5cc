/*
 * Compares two lists of location records by id and picks the carousel place to open on. The
 * comparison reads copies made by an earlier takeSnapshot, so that call must come before the
 * records change.
 */
#include "app/mediators/lobby/LobbyLocationChanges.hpp"

#include "app/models/vo/LocationData.hpp"

namespace rez {

LobbyLocationChanges::Changes LobbyLocationChanges::detect(const LocationList& current) const {
    Changes changes;
    for (const auto& before : _snapshot) {
        for (const auto& now : current) {
            if (!before || !now || before->id() != now->id()) continue;
            if (before->locked() != now->locked()) {
                changes.unlocked.push_back(now->id());
            } else if (before->gameCostCoins() != now->gameCostCoins() || before->gamePrize() != now->gamePrize()) {
                changes.upgraded.push_back(now->id());
            }
        }
    }
    return changes;
}

void LobbyLocationChanges::takeSnapshot(const LocationList& current) {
    _snapshot.clear();
    _snapshot.reserve(current.size());
    for (const auto& location : current) {
        // The lists hold shared pointers: without a clone, a record altered in place would be
        // compared with itself and show no difference.
        if (location) _snapshot.push_back(location->clone());
    }
}

int LobbyLocationChanges::startIndex(const LocationList& locations, std::int64_t balance) {
    int index = 0;
    // Starting at -1 lets a fee of 0 qualify. With fees 100, 500, 500, 2000 and a balance of 600,
    // the result is index 2.
    std::int64_t dearest = -1;
    for (std::size_t i = 0; i < locations.size(); ++i) {
        const auto& location = locations[i];
        if (!location || location->locked() || location->gameCostCoins() > balance) continue;
        if (location->gameCostCoins() >= dearest) {
            dearest = location->gameCostCoins();
            index = static_cast<int>(i);
        }
    }
    return index;
}

void LobbyLocationChanges::onFirstShow(const LocationList& locations, std::int64_t balance) {
    if (!_firstShow) return;
    // The flag falls even for an empty list, which leaves index 0.
    _firstShow = false;
    _activeIndex = startIndex(locations, balance);
}

}  // namespace rez
