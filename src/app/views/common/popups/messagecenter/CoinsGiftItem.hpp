#pragma once

#include <memory>
#include <string>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class CoinsRewardQuantityText;
class Image;

/// What a message row's gift of coins shows: a stack of coins with the amount under it, never wider than the stack.
/// Its origin is the middle of the row it stands in.
class CoinsGiftItem : public AbstractWidget {
public:
    static constexpr float ICON_SCALE = 0.75f;
    static constexpr double TEXT_SIZE = 30;
    /// In design pixels from the item's origin: the stack stands a little above it, and the amount's foot below it.
    static constexpr double ICON_ABOVE_MIDDLE = 9;
    static constexpr double TEXT_FOOT_BELOW_MIDDLE = 30;

    /// The amount text stays empty until the first `update`.
    CoinsGiftItem(std::string viewToken, double value);
    ~CoinsGiftItem() override;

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
