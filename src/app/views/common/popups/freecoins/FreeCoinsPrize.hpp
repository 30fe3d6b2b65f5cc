#pragma once

#include <memory>

#include "engine/display/Container.hpp"

namespace rez {

class BitmapFont;
class BitmapFontTextField;
class Image;
class Texture;

/// The coins an offer of the free-coins popup gives: the amount in the end-game lettering at half its own size,
/// with a coin just left of it. An amount of 0 or less shows the coin alone. The label stands on its middle.
class FreeCoinsPrize final : public Container {
public:
    /// Design pixels between the coin and the amount.
    static constexpr double GAP = 4;

    FreeCoinsPrize(int amount, std::shared_ptr<Texture> coin, std::shared_ptr<BitmapFont> font, double sf);
    ~FreeCoinsPrize() override;

    void setAmount(int amount);
    int amount() const { return _amount; }
    /// The amount's words as shown; empty for none.
    const std::string& text() const;
    void dispose() override;

private:
    void layout();

    double _sf;
    int _amount = 0;
    std::shared_ptr<Image> _coin;
    std::shared_ptr<BitmapFontTextField> _text;
};

}  // namespace rez
