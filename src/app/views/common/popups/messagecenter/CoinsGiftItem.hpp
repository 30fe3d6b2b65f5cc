#pragma once

#include <string>

#include "app/views/common/popups/messagecenter/GiftItem.hpp"

namespace rez {

/// What a message row's gift of coins shows: a stack of coins with the amount under it, never wider than the stack.
/// Its origin is the middle of the row it stands in.
class CoinsGiftItem : public GiftItem {
public:
    static constexpr float ICON_SCALE = 0.75f;
    /// In design pixels from the item's origin: the stack stands a little above it, and the amount's foot below it.
    static constexpr double ICON_ABOVE_MIDDLE = 9;
    static constexpr double TEXT_FOOT_BELOW_MIDDLE = 30;

    /// The amount text stays empty until the first `update`.
    CoinsGiftItem(std::string viewToken, double value);

private:
    void place() override;
};

}  // namespace rez
