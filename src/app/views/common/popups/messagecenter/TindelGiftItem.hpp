#pragma once

#include <string>

#include "app/views/common/popups/messagecenter/GiftItem.hpp"

namespace rez {

/// What a message row shows for a gift of anything but coins: a glowing spark with the amount just left of it,
/// overlapping its edge. Its origin is the middle of the spark.
class TindelGiftItem : public GiftItem {
public:
    static constexpr float ICON_SCALE = 1.5f;
    // Design pixels.
    static constexpr double TEXT_MAX_WIDTH = 40;
    static constexpr double OVERLAP = 20;

    /// The amount text stays empty until the first `update`.
    TindelGiftItem(std::string viewToken, double value);

private:
    void place() override;
};

}  // namespace rez
