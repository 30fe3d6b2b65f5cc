#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rez {

/// What the lobby's and the collections' controllers need of the player's items ("StatsModel"). Bound
/// users follow the getters named here, so the model announces them by these names.
class IPlayerItems {
public:
    virtual ~IPlayerItems() = default;

    /// The `value` of every owned item of class "location", a location id, in the order of the owned items;
    /// none until the first owned-items list. Announced with every owned-items list.
    virtual std::optional<std::vector<int>> ownedLocationIds() const = 0;
    /// The ids of the collection items the player holds; announced after each change.
    virtual const std::vector<std::string>& collectionItems() const = 0;
    /// Adds an id to the collected ones (an id held already is logged and not added twice), and announces them.
    virtual void saveCollectedItem(const std::string& itemId) = 0;
    /// The "image" attribute of the item class with that id; none when no class has the id or the class
    /// has no such attribute.
    virtual std::optional<std::string> itemClassImage(std::string_view classId) const = 0;
};

}  // namespace rez
