#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/popups/messagecenter/EnergyRequestFriendVO.hpp"
#include "engine/controls/ScrollList.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class EnergyRequestPage;
class FrameClock;
class MCScrollBar;
class TextureAtlas;
class ThreeSlice;

/// The ask-coins and invite popups' grid of friends: a scrolling list of rows of three cells over its well, with the
/// three layers that the cells draw their check boxes and frames, names and pictures on, stacked above the list in
/// that order, at its corner and clipped to it. The list makes rows only for what is in view, so a thousand friends
/// cost a handful of cells.
class FriendSelectionGrid : public Container {
public:
    using RowList = ScrollList<EnergyRequestRow>;

    static constexpr int COLUMNS = 3;
    static constexpr int VISIBLE_ROWS = 4;
    // Design pixels.
    static constexpr double INSET_LEFT = 4;
    static constexpr double INSET_TOP = 4;

    /// A grid `width` stage pixels wide and as high as the well's picture, for the cells of `viewToken`.
    static std::shared_ptr<FriendSelectionGrid> make(const std::string& viewToken, FrameClock& clock, const TextureAtlas& atlas,
                                                     double sf, float width);

    FriendSelectionGrid(const std::string& viewToken, FrameClock& clock, const TextureAtlas& atlas, double sf, float width);

    /// Shows the rows from the top; the cells of the rows in view are bound at once.
    void setRows(std::vector<EnergyRequestRow> rows);
    const std::vector<EnergyRequestRow>& rows() const { return _list->data(); }

    /// Whether the list scrolls and its cells take taps.
    void setListTouchable(bool touchable);
    /// Shows or hides the three layers, and with them every cell's pieces.
    void setLayersVisible(bool visible);

    const std::shared_ptr<ThreeSlice>& back() const { return _back; }
    const std::shared_ptr<RowList>& list() const { return _list; }
    const std::shared_ptr<Container>& avatarBgLayer() const { return _avatarBgLayer; }
    const std::shared_ptr<Container>& nameLayer() const { return _nameLayer; }
    const std::shared_ptr<Container>& avatarLayer() const { return _avatarLayer; }
    /// The rows now shown, top first.
    std::vector<EnergyRequestPage*> pagesInView() const;
    float listWidth() const { return _listWidth; }
    float listHeight() const { return _listHeight; }

    /// Moves the pieces of the cells in view to where their cells now stand.
    void followCells();

private:
    std::shared_ptr<ThreeSlice> _back;
    std::shared_ptr<RowList> _list;
    std::shared_ptr<MCScrollBar> _scrollBar;
    std::shared_ptr<Container> _avatarBgLayer;
    std::shared_ptr<Container> _nameLayer;
    std::shared_ptr<Container> _avatarLayer;
    float _listWidth;
    float _listHeight;
};

}  // namespace rez
