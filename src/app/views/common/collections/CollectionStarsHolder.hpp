#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class CollectionStarIcon;
class LocationData;

/// A location's row of progress stars: each star stands for an equal share of its collection, filled by
/// the share of the items collected.
class CollectionStarsHolder : public AbstractWidget {
public:
    // Design pixels, times the scale factor.
    static constexpr double SPACING = 47;
    static constexpr double LOBBY_SPACING = 35;
    /// The first star's middle, from the row's top left corner.
    static constexpr double FIRST_STAR = 21;

    CollectionStarsHolder(std::string viewToken, std::shared_ptr<const LocationData> location, bool isLobby = false);
    ~CollectionStarsHolder() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Star number `index`, or none before the stars are built or past the last one.
    std::shared_ptr<CollectionStarIcon> getStarIconByIndex(std::size_t index) const;
    std::size_t numStars() const { return _stars.size(); }

    /// Star `index`'s fill for `collected` of `items` items shown over `stars` stars, before it is cut to 0..1.
    static double fillOf(int collected, std::size_t items, int stars, std::size_t index);

private:
    std::shared_ptr<const LocationData> _location;
    bool _isLobby;
    std::vector<std::shared_ptr<CollectionStarIcon>> _stars;
};

}  // namespace rez
