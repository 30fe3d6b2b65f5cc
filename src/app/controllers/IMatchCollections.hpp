#pragma once

#include <memory>

namespace rez {

class CollectionItem;

/// What the game screen reads of the collections ("CollectionController"): the item a streak can win next, and
/// the item won in the match just played.
class IMatchCollections {
public:
    virtual ~IMatchCollections() = default;

    /// The selected location's next item to collect, or none.
    virtual std::shared_ptr<CollectionItem> getNextItemToAchieve() const = 0;
    /// The item won in this match, or none.
    virtual const std::shared_ptr<CollectionItem>& rewardItem() const = 0;
    /// Whether the item won carries at least one award.
    virtual bool isAvailableReward() const = 0;
};

}  // namespace rez
