/*
 * Lays out one CollectionStarIcon per star of the location, left to right, and gives each its part
 * of the collected share. The stars are built once in postConstruct, from the progress at that
 * moment.
 */
#include "app/views/common/collections/CollectionStarsHolder.hpp"

#include "app/models/vo/LocationData.hpp"
#include "app/views/common/collections/CollectionStarIcon.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

CollectionStarsHolder::CollectionStarsHolder(std::string viewToken, std::shared_ptr<const LocationData> location, bool isLobby)
    : AbstractWidget(std::move(viewToken)), _location(std::move(location)), _isLobby(isLobby) {}

CollectionStarsHolder::~CollectionStarsHolder() = default;

double CollectionStarsHolder::fillOf(int collected, std::size_t items, int stars, std::size_t index) {
    // A location without items has nothing to share out: its stars stay empty.
    if (items == 0) return 0;
    // With 5 of 10 items over 3 stars the row is worth 1.5 stars, so the indexes 0, 1 and 2 get
    // 1.5, 0.5 and -0.5. The star's setProgress cuts these to 1, 0.5 and 0.
    return static_cast<double>(collected) / static_cast<double>(items) * stars - static_cast<double>(index);
}

void CollectionStarsHolder::postConstruct() {
    AbstractWidget::postConstruct();
    // Without a location the row stays empty, and getStarIconByIndex returns none for every index.
    if (!_location) return;
    const int total = _location->starsTotal();
    const double sf = *_sf;
    const double spacing = (_isLobby ? LOBBY_SPACING : SPACING) * sf;
    for (int i = 0; i < total; ++i) {
        auto star = std::make_shared<CollectionStarIcon>(viewToken(), _isLobby);
        // At scale 2 in the lobby, star 1 stands at 42 + 70 = 112.
        star->setPosition(static_cast<float>(FIRST_STAR * sf + i * spacing), static_cast<float>(FIRST_STAR * sf));
        star->setProgress(
            fillOf(_location->collectionProgress(), _location->collection().size(), total, static_cast<std::size_t>(i)));
        _stars.push_back(star);
        addChild(star);
    }
}

void CollectionStarsHolder::preDestroy() {
    _stars.clear();
    AbstractWidget::preDestroy();
}

std::shared_ptr<CollectionStarIcon> CollectionStarsHolder::getStarIconByIndex(std::size_t index) const {
    return index < _stars.size() ? _stars[index] : nullptr;
}

}  // namespace rez
