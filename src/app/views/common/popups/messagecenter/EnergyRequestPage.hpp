#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/views/common/popups/messagecenter/EnergyRequestFriendVO.hpp"
#include "engine/controls/ItemRenderer.hpp"
#include "engine/wiring/Bound.hpp"

namespace rez {

class FriendRequestItem;

/// One row of the friend grid: the list hands it up to three friends at a time and it shows them in its cells.
/// The cells are made with its first row and then only rebound, however far the list scrolls.
class EnergyRequestPage : public ItemRenderer<EnergyRequestRow> {
public:
    /// Sizes in stage pixels; the three layers are the popup's, shared by every cell (see `FriendRequestItem`).
    EnergyRequestPage(std::string viewToken, double needWidth, double needHeight, int rows, int cols,
                      std::shared_ptr<Container> avatarBgLayer, std::shared_ptr<Container> avatarLayer,
                      std::shared_ptr<Container> nameLayer);
    ~EnergyRequestPage() override;

    void postConstruct() override;
    void preDestroy() override;

    void setData(const EnergyRequestRow& item, std::size_t index) override;
    void clearData() override;

    float width() const override { return static_cast<float>(_needWidth); }
    float height() const override { return static_cast<float>(_needHeight); }

    /// The cells in reading order; empty until the first row.
    const std::vector<std::shared_ptr<FriendRequestItem>>& friendRequestItems() const { return _friendRequestItems; }
    /// Moves every cell's pieces on the shared layers to where the cell stands now.
    void followCells();

private:
    void show(const EnergyRequestRow* row);
    void dropCells();

    Bound<double> _sf;
    std::string _viewToken;
    double _needWidth;
    double _needHeight;
    int _rows;
    int _cols;
    std::shared_ptr<Container> _avatarBgLayer;
    std::shared_ptr<Container> _avatarLayer;
    std::shared_ptr<Container> _nameLayer;
    std::vector<std::shared_ptr<FriendRequestItem>> _friendRequestItems;
    /// The row handed in before the page was placed, shown once it is.
    std::optional<EnergyRequestRow> _pending;
    bool _wired = false;
};

}  // namespace rez
