#pragma once

#include <memory>
#include <string>

#include "app/views/common/gamescreen/DisableButton.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class BitmapFontTextField;
class IAssetsManager;
class Image;
class ThreeSlice;

/// Where a button's price tag lies: across the foot of a round button, or lower, across the foot of a card.
enum class PriceTagLayout { Upper, Lower };

/// A purchase button of the table: a greyable button with a price tag (a gold-rimmed pill with a coin and the
/// price in the price font) laid across its lower edge.
///
/// The tag's parts are made each time the button enters the tree and dropped as it leaves; the last price given
/// is kept, so a price set while the button is off the table shows, laid out, when it comes back.
class PriceButton : public DisableButton {
public:
    PriceButton(std::shared_ptr<Texture> texture, PriceTagLayout layout);
    ~PriceButton() override;

    void postConstruct() override;
    void preDestroy() override;

    /// The price as decimal text; laid out at once when the button is built.
    void setPrice(const std::string& price);
    const std::string& price() const { return _price; }

    /// The tag's parts while built; none before the first price (the text) or off the tree.
    const std::shared_ptr<ThreeSlice>& tagBackground() const { return _tag; }
    const std::shared_ptr<Image>& coinIcon() const { return _coin; }
    const std::shared_ptr<BitmapFontTextField>& priceText() const { return _priceText; }

protected:
    /// After each layout of the tag.
    virtual void priceLaidOut() {}
    bool built() const { return _built; }
    double sf() const { return *_sf; }

    Inject<IAssetsManager> _assets;

private:
    void layoutPrice();

    PriceTagLayout _layout;
    std::string _price;
    bool _built = false;
    std::shared_ptr<ThreeSlice> _tag;
    std::shared_ptr<Image> _coin;
    std::shared_ptr<BitmapFontTextField> _priceText;
    Bound<double> _sf;
};

}  // namespace rez
