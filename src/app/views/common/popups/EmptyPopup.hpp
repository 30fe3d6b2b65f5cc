#pragma once

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

/// Holds a queue's place and its dim layer, showing nothing, while a more urgent popup is being prepared; it
/// goes without an outcome when that one pre-empts it.
class EmptyPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    explicit EmptyPopup(const SharedPopupOptions& options = nullptr);
};

}  // namespace rez
