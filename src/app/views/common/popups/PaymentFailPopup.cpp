/*
 * Shows that a purchase failed and offers another try. The product is taken from the options at
 * construction and travels on in the outcome: trying again confirms with the product itself, while
 * closing declines with its store type. The words are pictures from the texts atlas, flattened
 * with the panel into a backdrop that takes no touches, and the two buttons lie over it.
 */
#include "app/views/common/popups/PaymentFailPopup.hpp"

#include <stdexcept>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/StoreProductOptions.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

// Design pixels from the popup's middle, times the scale factor: the middles of the rows.
constexpr double TITLE_Y = -85;
constexpr double FIRST_LINE_Y = -20;
constexpr double SECOND_LINE_Y = 8;
constexpr double TRY_AGAIN_Y = 85;

// Throws for options of another type or without a product. It runs in the constructor's
// initialiser list, so a popup that exists has a product and the handlers below use it unchecked.
std::shared_ptr<const StoreProduct> productOf(const SharedPopupOptions& options) {
    const auto* own = PopupOptions::as<StoreProductOptions>(options);
    if (own == nullptr || !own->product) throw std::invalid_argument("options must be StoreProduct");
    return own->product;
}

}  // namespace

const PopupClass PaymentFailPopup::CLASS{"app.views.common.popups::PaymentFailPopup", &AbstractPopup::CLASS, false,
                                         &makePopup<PaymentFailPopup>};

PaymentFailPopup::PaymentFailPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _product(productOf(options)) {}

PaymentFailPopup::~PaymentFailPopup() = default;

void PaymentFailPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    // Without both atlases the popup stays empty and both buttons stay null.
    if (!permanent || !texts) return;
    const double sf = *_sf;
    // Turns a row's design pixels into whole screen pixels: -85 at sf 2 becomes -170.
    const auto at = [sf](double y) { return static_cast<float>(truncateToInt(y * sf)); };

    auto backdrop = std::make_shared<Container>();
    auto panel = UiFactory::createGreenPopupBkg(*permanent, PANEL_WIDTH, PANEL_HEIGHT, sf);
    backdrop->addChild(panel);
    const std::pair<std::string_view, double> rows[] = {{TextsFactory::PURCHASE_FAILED_ID, TITLE_Y},
                                                        {TextsFactory::THERE_WAS_AN_ERROR_ID, FIRST_LINE_Y},
                                                        {TextsFactory::IN_PURCHASE_PROCESS_ID, SECOND_LINE_Y}};
    for (const auto& [key, y] : rows) {
        auto words = centredPicture(texts->texture(key));
        words->setY(at(y));
        backdrop->addChild(words);
    }
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);

    _tryAgainBtn = _uiFactory->createGreenBrickButton(*permanent, "Try again", TRY_AGAIN_WIDTH, sf);
    _tryAgainBtn->setY(at(TRY_AGAIN_Y));
    _tryAgainBtn->listen(*this, ButtonEvents::TRIGGERED, [this] {
        PopupResult result;
        // The result carries the product, so that whoever receives the confirmation knows what to
        // buy again.
        result.product = _product;
        confirm(result);
    });
    addChild(_tryAgainBtn);

    _closeBtn = UiFactory::createGreenCloseButton(*permanent, sf);
    // The panel is centred on the origin, so half its width and minus half its height give its
    // top-right corner, where the button is put.
    _closeBtn->setPosition(static_cast<float>(panel->width() / 2), static_cast<float>(-panel->height() / 2));
    _closeBtn->listen(*this, ButtonEvents::TRIGGERED, [this] {
        PopupResult result;
        // Closing reports only the kind of store the product belongs to, not the product.
        result.storeType = _product->storeTypeID();
        decline(result);
    });
    addChild(_closeBtn);
}

void PaymentFailPopup::preDestroy() {
    AbstractPopup::preDestroy();
    // Lets go of the popup's own references; after an early return from the build they are null
    // already, and reset() does nothing.
    _tryAgainBtn.reset();
    _closeBtn.reset();
}

}  // namespace rez
