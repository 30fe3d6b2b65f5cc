/*
 * Lays friends out as a vertical list of one-row pages over a stretched well, with three layers
 * above it that carry pieces of the cells. As those pieces lie outside the list, they do not
 * scroll with it: a scroll event and a change of rows both lead to followCells(), which has the
 * pages in view move them. The height comes from the well's picture, and pagesInView() derives the
 * row height from it just as the constructor does.
 */
#include "app/views/common/popups/messagecenter/FriendSelectionGrid.hpp"

#include <cmath>

#include "app/views/common/popups/messagecenter/EnergyRequestPage.hpp"
#include "app/views/common/popups/messagecenter/MCScrollBar.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/ThreeSlice.hpp"

namespace rez {

namespace {

/// The well's three slices: its rounded ends, each a third of the picture.
constexpr float WELL_END_SHARE = 1.0f / 3.0f;

// Touches pass through the layer to the cells beneath. It needs a clip of the list's size because
// the list's own clip does not reach it, and pieces of a half-scrolled row would show outside the
// well.
std::shared_ptr<Container> overlayLayer(float width, float height) {
    auto layer = std::make_shared<Container>();
    layer->setTouchable(false);
    layer->setClipRect(Rect{0, 0, width, height});
    return layer;
}

}  // namespace

std::shared_ptr<FriendSelectionGrid> FriendSelectionGrid::make(const std::string& viewToken, FrameClock& clock,
                                                               const TextureAtlas& atlas, double sf, float width) {
    return std::make_shared<FriendSelectionGrid>(viewToken, clock, atlas, sf, width);
}

FriendSelectionGrid::FriendSelectionGrid(const std::string& viewToken, FrameClock& clock, const TextureAtlas& atlas, double sf,
                                         float width)
    : _listWidth(static_cast<float>(truncateToInt(width))) {
    auto texture = atlas.texture("message-list-bkg");
    const float textureWidth = texture ? texture->width() : 0;
    _listHeight = texture ? texture->height() : 0;
    _back = std::make_shared<ThreeSlice>(texture, textureWidth * WELL_END_SHARE, textureWidth * WELL_END_SHARE);
    _back->setWidth(_listWidth);
    _back->setTouchable(false);
    addChild(_back);

    // A missing picture leaves this at 0, which pagesInView() checks before it divides.
    const float rowHeight = _listHeight / VISIBLE_ROWS;
    _list = std::make_shared<RowList>(clock, ScrollDirection::Vertical);
    _list->setViewSize(_listWidth, _listHeight);
    _list->setItemSize(_listWidth, rowHeight);
    // With snapping on, a page of one row brings the list to rest on a row's edge.
    _list->setPageSize(rowHeight);
    _list->setSnapToPages(true);
    _list->setClipRect(Rect{0, 0, _listWidth, _listHeight});
    _scrollBar = MCScrollBar::make(atlas, sf);
    _list->setScrollBar(_scrollBar);

    _avatarBgLayer = overlayLayer(_listWidth, _listHeight);
    _nameLayer = overlayLayer(_listWidth, _listHeight);
    _avatarLayer = overlayLayer(_listWidth, _listHeight);
    const float listWidth = _listWidth;
    // The layers are read when a row is made, so they are created before the factory is set.
    _list->setRendererFactory(*this, [this, viewToken, listWidth, rowHeight] {
        return std::make_shared<EnergyRequestPage>(viewToken, listWidth, rowHeight, 1, COLUMNS, _avatarBgLayer, _avatarLayer,
                                                   _nameLayer);
    });
    _list->listen(*this, ScrollEvents::SCROLL, [this] { followCells(); });
    addChild(_list);
    addChild(_avatarBgLayer);
    addChild(_nameLayer);
    addChild(_avatarLayer);
}

void FriendSelectionGrid::setRows(std::vector<EnergyRequestRow> rows) {
    // Returns to the top first, so that the new rows do not appear at the old offset. The pieces
    // are then moved directly, without waiting for a scroll event.
    _list->scrollToPosition(0);
    _list->setData(std::move(rows));
    followCells();
}

void FriendSelectionGrid::setListTouchable(bool touchable) { _list->setTouchable(touchable); }

void FriendSelectionGrid::setLayersVisible(bool visible) {
    _avatarBgLayer->setVisible(visible);
    _nameLayer->setVisible(visible);
    _avatarLayer->setVisible(visible);
}

std::vector<EnergyRequestPage*> FriendSelectionGrid::pagesInView() const {
    std::vector<EnergyRequestPage*> pages;
    const float rowHeight = _listHeight / VISIBLE_ROWS;
    if (rowHeight <= 0) return pages;
    // A list pulled past its top has a negative position, which must become 0 before the cast to
    // an unsigned index.
    const auto first = static_cast<std::size_t>(std::max(0.0f, std::floor(_list->scrollPosition() / rowHeight)));
    // Takes one row more than VISIBLE_ROWS, since a list between two rows shows parts of five:
    // with rows 50 high at position 75, these are rows 1 to 5.
    for (std::size_t index = first; index < _list->data().size() && index <= first + VISIBLE_ROWS; ++index) {
        if (auto* page = dynamic_cast<EnergyRequestPage*>(_list->rendererFor(index))) pages.push_back(page);
    }
    return pages;
}

void FriendSelectionGrid::followCells() {
    for (EnergyRequestPage* page : pagesInView()) page->followCells();
}

}  // namespace rez
