#pragma once

#include <cstddef>

#include "engine/display/Container.hpp"

namespace rez {

/// Shows one entry of a scrolling list. The list makes only as many as are in view and hands each one
/// entry after another as it scrolls, so a renderer rebinds what it shows instead of being rebuilt.
template <class T>
class ItemRenderer : public Container {
public:
    /// Shows `item`, the entry at `index` of the list's data. Copy what must outlive the call: the list's
    /// data may be replaced afterwards.
    virtual void setData(const T& item, std::size_t index) = 0;
    /// The list has no entry for this renderer any more; it is hidden until it is handed another.
    virtual void clearData() {}
};

}  // namespace rez
