#pragma once

namespace rez {

/// Whether a streak wins the selected location's next collection item ("CollectionController").
class IStreakUnlocks {
public:
    virtual ~IStreakUnlocks() = default;

    /// Asked just before a streak is announced: whether that announcement wins the next item.
    virtual bool checkIfStreakUnlocksItem(int streakNum) const = 0;
};

}  // namespace rez
