/*
 * Lays out one location's album page and animates the star that a new item adds to. A location can
 * arrive before or after wiring; either way build() clears the page and makes its parts afresh, so
 * icons, stars or a title fetched earlier no longer belong to the page after a change. Icons are
 * kept by item id, which is how later calls reach a slot. The star animation works from the
 * location's progress plus one item.
 */
#include "app/views/common/collections/CollectionPage.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/animations/StreamAnimation.hpp"
#include "app/models/vo/CollectionItem.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/AbstractWidget.hpp"
#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "app/views/common/collections/CollectionStarIcon.hpp"
#include "app/views/common/collections/CollectionStarsHolder.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

// Measured in the coordinates of `space`, so that objects nested at different depths give points
// that can be used together.
Point middleOf(const DisplayObject& object, const DisplayObject& space) {
    const Rect area = object.bounds(&space);
    return {area.x + area.width / 2, area.y + area.height / 2};
}

}  // namespace

CollectionPage::CollectionPage(std::string viewToken, double pageWidth, double pageHeight, double gridHeight)
    : _juggler(this),
      _assetManager(this, "AssetsManager"),
      _random(this),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _viewToken(std::move(viewToken)),
      _pageWidth(pageWidth),
      _pageHeight(pageHeight),
      _gridHeight(gridHeight) {
    // A swipe that starts on an item pages the album all the same.
    setTouchGroup(true);
}

CollectionPage::~CollectionPage() = default;

void CollectionPage::postConstruct() {
    _permanentAssets = _assetManager->getTextureAtlas(AtlasEnum::PERMANENT_ASSETS);
    // Handed its location before it was wired: it is built now.
    build();
}

void CollectionPage::preDestroy() {
    // A page taken away while its stars fly (a higher popup sends the album back to the queue) ends its own stream.
    StreamAnimation::removeIn(*this);
    clear();
    _permanentAssets.reset();
}

void CollectionPage::setData(const std::shared_ptr<LocationData>& item, std::size_t /*index*/) { setLocation(item); }

void CollectionPage::clearData() { setLocation(nullptr); }

void CollectionPage::setLocation(std::shared_ptr<LocationData> location) {
    _location = std::move(location);
    if (_assetManager) build();
}

// Leaves `_location` alone, since build() calls this first and then reads it.
void CollectionPage::clear() {
    _icons.clear();
    _starsHolder.reset();
    _title.reset();
    _touchArea.reset();
    tearDownView(*this, nullptr, true);
}

void CollectionPage::build() {
    clear();
    if (!_location) return;
    const double sf = *_sf;
    _touchArea = std::make_shared<Quad>(static_cast<float>(_pageWidth), static_cast<float>(_pageHeight), 0x000000);
    _touchArea->setAlpha(0);
    addChild(_touchArea);

    std::vector<std::shared_ptr<CollectionItem>> items = _location->collection();
    // Sorts a copy, so the location's own order stays as it was. Items with equal display order
    // keep their order in the collection.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->displayOrder() < b->displayOrder(); });
    const double columnWidth = _pageWidth / DEFAULT_COLS;
    const double rowHeight = _gridHeight / DEFAULT_ROWS;
    // Fills row by row: counting from 0, item 10 goes to column 2, row 1. Items past the first 24
    // get no icon, and a lookup by their id returns null.
    for (std::size_t i = 0; i < items.size() && i < SLOTS; ++i) {
        const auto column = static_cast<double>(i % DEFAULT_COLS);
        const auto row = static_cast<double>(i / DEFAULT_COLS);
        auto icon = std::make_shared<CollectionIconSmall>(_viewToken, items[i]);
        icon->setPosition(static_cast<float>(std::round(column * columnWidth + ICON_X * sf)),
                          static_cast<float>(std::round(row * rowHeight + GRID_TOP * _pageHeight)));
        addChild(icon);
        _icons[items[i]->id()] = icon;
    }

    _starsHolder = std::make_shared<CollectionStarsHolder>(_viewToken, _location);
    addChild(_starsHolder);
    // The holder's bounds needn't begin at its origin, so their offset is taken off as well. On a
    // page 800 wide, bounds with x -10 and width 200 give 400 - 100 + 10 = 310, which puts the
    // left edge at 300 and the middle at 400.
    const Rect stars = _starsHolder->bounds(this);
    _starsHolder->setPosition(static_cast<float>(std::round(_pageWidth / 2 - stars.width / 2 - stars.x)),
                              static_cast<float>(std::round(STARS_Y * _pageHeight - stars.height / 2 - stars.y)));

    // A missing picture for this text id just leaves the title out; the rest of the page stands.
    if (auto titleTexture = _permanentAssets ? _permanentAssets->find(_location->textID()) : nullptr) {
        _title = std::make_shared<Image>(std::move(titleTexture));
        _title->setPosition(static_cast<float>(std::round((_pageWidth - _title->width()) / 2)),
                            static_cast<float>(std::round(TITLE_TOP * _pageHeight)));
        addChild(_title);
    }
}

void CollectionPage::setIconEnabled(const std::string& itemId, bool enabled) {
    if (auto icon = getIconById(itemId)) icon->setEnabled(enabled);
}

std::shared_ptr<CollectionIconSmall> CollectionPage::getIconById(const std::string& itemId) const {
    const auto found = _icons.find(itemId);
    return found == _icons.end() ? nullptr : found->second;
}

bool CollectionPage::setStarsStreamAnimation(const std::string& itemId) {
    const auto icon = getIconById(itemId);
    if (!icon || !_location || !_starsHolder || !_juggler) return false;
    const int collected = _location->collectionProgress();
    const std::size_t items = _location->collection().size();
    const int stars = _location->starsTotal();
    // Progress measured in stars from star 0: its whole part is the index of the star to fill, so
    // 2.4 means index 2.
    const double current = CollectionStarsHolder::fillOf(collected, items, stars, 0);
    const auto index = static_cast<std::size_t>(std::max(0.0, std::floor(current)));
    // With every star full the index reaches the star count. The max() keeps a negative count from
    // turning into a huge unsigned one.
    if (index >= static_cast<std::size_t>(std::max(stars, 0))) return false;
    const auto star = _starsHolder->getStarIconByIndex(index);
    if (!star) return false;
    // The item's share may reach into the next star; only the star it starts in is animated.
    star->animateProgressTo(std::min(1.0, CollectionStarsHolder::fillOf(collected + 1, items, stars, index)));

    // The stream is an extra: without the atlas the star still fills and the result is still true.
    if (_permanentAssets) {
        // Both ends are in this page's coordinates, because the page is the container handed to
        // the stream.
        auto from = std::make_shared<std::vector<Point>>(std::vector<Point>{middleOf(*icon, *this)});
        auto to = std::make_shared<std::vector<Point>>(std::vector<Point>{middleOf(*star, *this)});
        StreamAnimation::create(*_juggler, *_random, _permanentAssets->find("star-full"),
                                std::static_pointer_cast<Container>(self()), std::move(from), std::move(to), STAR_FLIGHT,
                                STAR_PARTICLES, STAR_INTERVAL);
    }
    return true;
}

}  // namespace rez
