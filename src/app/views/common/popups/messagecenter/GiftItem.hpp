#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/AbstractWidget.hpp"

namespace rez {

class CoinsRewardQuantityText;
class Image;

/// What a message row shows of the gift it carries: a picture of the gift with its amount. The kinds of gift differ
/// in the picture and in where the amount stands against it.
class GiftItem : public AbstractWidget {
public:
    static constexpr double TEXT_SIZE = 30;

    ~GiftItem() override;

    void postConstruct() override;
    void preDestroy() override;
    /// Shows a new amount; before the first call the amount text is empty.
    void update(double value);

    const std::shared_ptr<Image>& icon() const { return _icon; }
    const std::shared_ptr<CoinsRewardQuantityText>& amount() const { return _amount; }

protected:
    /// The gift's picture: a region of an atlas, centred on the item's origin at `scale`, then raised by
    /// `raise` design pixels.
    struct Picture {
        std::string_view atlas;
        std::string_view region;
        float scale = 1;
        double raise = 0;
    };

    GiftItem(std::string viewToken, double value, Picture picture);

    /// Sizes and places the amount against the picture, each time its text changes.
    virtual void place() = 0;

private:
    double _value;
    Picture _picture;
    std::shared_ptr<Image> _icon;
    std::shared_ptr<CoinsRewardQuantityText> _amount;
};

}  // namespace rez
