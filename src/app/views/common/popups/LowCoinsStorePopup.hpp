#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class AnimatedZoneButton;
class BitmapFont;
class BitmapFontTextField;
class StoreProduct;
class ZoneButton;
struct LowCoinsStoreOptions;

/// "COINS BOOST": the one coin pack the store flows chose for the coins the player lacks, with its coins and its
/// price, CLAIM NOW to buy it at once and STORE for the whole coin store. It only shows; its mediator
/// ("LowCoinsStoreMediator") answers both buttons. The close button and Back decline it.
class LowCoinsStorePopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, times the scale factor.
    /// The popup stands this far below the screen's middle.
    static constexpr double DROP = 20;
    /// The claim button's picture is cut after its left cap and its stretching middle, and drawn this wide.
    static constexpr double CLAIM_CAP = 60;
    static constexpr double CLAIM_MIDDLE = 85;
    static constexpr double CLAIM_WIDTH = 260;
    /// The title fills this share of the background's width.
    static constexpr double TITLE_WIDTH_SHARE = 0.9;
    // Sizes of the bitmap texts as shares of their font's own size.
    static constexpr double SUBTITLE_SHARE = 0.8;
    static constexpr double GET_SHARE = 1.5;
    static constexpr double PRICE_SHARE = 0.8;
    static constexpr double OR_SHARE = 2;

    /// `options` are a `LowCoinsStoreOptions`; without a product the popup offers 0 coins and no price.
    explicit LowCoinsStorePopup(const SharedPopupOptions& options);
    ~LowCoinsStorePopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<AnimatedZoneButton>& claimNow() const { return _claimNow; }
    const std::shared_ptr<AnimatedZoneButton>& storeBtn() const { return _storeBtn; }
    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }
    /// The request's product and source.
    const LowCoinsStoreOptions& options() const { return *_own; }
    /// The coins offered, as shown.
    const std::shared_ptr<BitmapFontTextField>& quantityText() const { return _quantity; }
    const std::shared_ptr<BitmapFontTextField>& priceText() const { return _price; }

private:
    void addDecoration(double sf);
    void addTexts(double sf);
    void addPriceLine(double sf);
    void addButtons(double sf);
    std::shared_ptr<BitmapFontTextField> text(std::string_view fontToken, const std::string& words, double share, double y,
                                              double boxWidth, double boxHeight);
    std::shared_ptr<AnimatedZoneButton> roundButton(std::shared_ptr<Texture> face, std::shared_ptr<DisplayObject> look,
                                                    float lookWidth, std::string_view fontToken, const std::string& label,
                                                    double y);

    std::shared_ptr<const LowCoinsStoreOptions> _own;
    std::shared_ptr<AnimatedZoneButton> _claimNow;
    std::shared_ptr<AnimatedZoneButton> _storeBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
    std::shared_ptr<BitmapFontTextField> _title;
    std::shared_ptr<BitmapFontTextField> _subtitle;
    std::shared_ptr<BitmapFontTextField> _get;
    std::shared_ptr<BitmapFontTextField> _quantity;
    std::shared_ptr<BitmapFontTextField> _price;
    std::shared_ptr<BitmapFontTextField> _or;
    float _backgroundWidth = 0;
    float _backgroundHeight = 0;
};

}  // namespace rez
