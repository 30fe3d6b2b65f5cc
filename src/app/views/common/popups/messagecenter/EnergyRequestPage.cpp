/*
 * Turns one row of friend records into a block of cells and keeps those cells for every later row.
 * A row that arrives before the page is wired is held back, then shown by `postConstruct`, since
 * the cells need the scale factor. The first row shown builds the cells, and later ones only pass
 * new records to them. Clearing the page or destroying it drops the cells, so the next row builds
 * them again.
 */
#include "app/views/common/popups/messagecenter/EnergyRequestPage.hpp"

#include "app/views/common/AbstractWidget.hpp"
#include "app/views/common/popups/messagecenter/FriendRequestItem.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

EnergyRequestPage::EnergyRequestPage(std::string viewToken, double needWidth, double needHeight, int rows, int cols,
                                     std::shared_ptr<Container> avatarBgLayer, std::shared_ptr<Container> avatarLayer,
                                     std::shared_ptr<Container> nameLayer)
    : _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _viewToken(std::move(viewToken)),
      _needWidth(needWidth),
      _needHeight(needHeight),
      _rows(rows),
      _cols(cols),
      _avatarBgLayer(std::move(avatarBgLayer)),
      _avatarLayer(std::move(avatarLayer)),
      _nameLayer(std::move(nameLayer)) {}

EnergyRequestPage::~EnergyRequestPage() = default;

void EnergyRequestPage::postConstruct() {
    _wired = true;
    // Handed its first row before it was placed: the cells are made now.
    if (_pending) {
        // The row is moved out and the slot emptied before showing, so the pending row is spent
        // once and `show` reads a local that outlives the slot.
        const EnergyRequestRow row = std::move(*_pending);
        _pending.reset();
        show(&row);
    }
}

void EnergyRequestPage::preDestroy() {
    _wired = false;
    dropCells();
}

void EnergyRequestPage::setData(const EnergyRequestRow& item, std::size_t /*index*/) {
    if (!_wired) {
        _pending = item;
        return;
    }
    show(&item);
}

void EnergyRequestPage::clearData() {
    _pending.reset();
    dropCells();
}

void EnergyRequestPage::show(const EnergyRequestRow* row) {
    // A row shorter than the grid gives null for the missing places: with two records and three
    // columns, the third cell gets null and hides itself.
    const auto recordAt = [row](std::size_t k) { return k < row->size() ? (*row)[k] : nullptr; };
    if (_friendRequestItems.empty()) {
        const double sf = *_sf;
        // The gap grows with the count: three columns at a scale factor of 2 make each cell 3
        // pixels narrower than its column. Positions below still step by the full column, so the
        // gap falls at the right and bottom of each cell.
        const double cellWidth = _needWidth / _cols - _cols * 0.5 * sf;
        const double cellHeight = _needHeight / _rows - _rows * 0.5 * sf;
        for (int r = 0; r < _rows; ++r) {
            for (int c = 0; c < _cols; ++c) {
                const std::size_t k = static_cast<std::size_t>(r * _cols + c);
                auto cell = std::make_shared<FriendRequestItem>(_viewToken, recordAt(k), cellWidth, cellHeight, _avatarBgLayer,
                                                                _avatarLayer, _nameLayer);
                cell->setPosition(static_cast<float>(c * _needWidth / _cols), static_cast<float>(r * _needHeight / _rows));
                addChild(cell);
                _friendRequestItems.push_back(std::move(cell));
            }
        }
        return;
    }
    for (std::size_t k = 0; k < _friendRequestItems.size(); ++k) _friendRequestItems[k]->updateData(recordAt(k));
}

void EnergyRequestPage::followCells() {
    for (const auto& cell : _friendRequestItems) cell->followCell();
}

void EnergyRequestPage::dropCells() {
    _friendRequestItems.clear();
    tearDownView(*this, nullptr, true);
}

}  // namespace rez
