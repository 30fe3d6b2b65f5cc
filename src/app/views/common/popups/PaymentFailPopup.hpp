#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class Scale3ZoneButton;
class StoreProduct;
class ZoneButton;

/// "Purchase Failed!": "Try again" confirms with the product to buy again; the close button declines with the
/// product's store type, and Back declines with nothing, so that no store opens again after it.
class PaymentFailPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, times the scale factor.
    static constexpr int PANEL_WIDTH = 470;
    static constexpr int PANEL_HEIGHT = 290;
    static constexpr int TRY_AGAIN_WIDTH = 170;

    /// `options` must be a `StoreProductOptions` with a product: anything else throws "options must be StoreProduct".
    explicit PaymentFailPopup(const SharedPopupOptions& options);
    ~PaymentFailPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& tryAgainBtn() const { return _tryAgainBtn; }
    const std::shared_ptr<ZoneButton>& closeBtn() const { return _closeBtn; }

private:
    std::shared_ptr<const StoreProduct> _product;
    std::shared_ptr<Scale3ZoneButton> _tryAgainBtn;
    std::shared_ptr<ZoneButton> _closeBtn;
};

}  // namespace rez
