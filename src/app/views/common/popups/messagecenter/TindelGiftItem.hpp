#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class CoinsRewardQuantityText;
class Image;

/// What a message row shows for a gift of anything but coins: a glowing spark with the amount just left of it,
/// overlapping its edge. Its origin is the middle of the spark.
class TindelGiftItem : public AbstractWidget {
public:
    static constexpr float ICON_SCALE = 1.5f;
    static constexpr double TEXT_SIZE = 30;
    // Design pixels.
    static constexpr double TEXT_MAX_WIDTH = 40;
    static constexpr double OVERLAP = 20;

    /// The amount text stays empty until the first `update`.
    TindelGiftItem(std::string viewToken, double value);
    ~TindelGiftItem() override;

    void postConstruct() override;
    void preDestroy() override;
    void update(double value);

    const std::shared_ptr<Image>& icon() const { return _icon; }
    const std::shared_ptr<CoinsRewardQuantityText>& amount() const { return _amount; }

private:
    void place();

    double _value;
    std::shared_ptr<Image> _icon;
    std::shared_ptr<CoinsRewardQuantityText> _amount;
};

}  // namespace rez
