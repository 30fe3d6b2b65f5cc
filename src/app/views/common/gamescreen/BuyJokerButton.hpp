#pragma once

#include <memory>

#include "app/views/common/gamescreen/PriceButton.hpp"

namespace rez {

class FrameClock;
class Image;

/// The joker to buy: the joker's cap on a framed plate with its price; in the tutorial games the first joker is
/// free and shows no price. Its pivot is the middle of its body.
class BuyJokerButton : public PriceButton {
public:
    explicit BuyJokerButton(std::shared_ptr<Texture> texture);
    ~BuyJokerButton() override;

    void postConstruct() override;
    /// Also ends the table's pulses on the button.
    void preDestroy() override;

    /// Hides the price tag while free; kept for the next build when the button is not built.
    void setFreeView(bool isFree);
    bool isFree() const { return _isFree; }
    /// A new joker button on the same picture, at the same place, scale and pivot, with the normal look, no price and
    /// not free: a tutorial shows it above a dimmed table.
    std::shared_ptr<BuyJokerButton> clone() const;

    const std::shared_ptr<Image>& jokerIcon() const { return _icon; }

protected:
    void priceLaidOut() override;

private:
    void applyFreeView();

    std::shared_ptr<Texture> _texture;
    std::shared_ptr<Image> _icon;
    bool _isFree = false;
    Inject<FrameClock> _juggler;
};

}  // namespace rez
