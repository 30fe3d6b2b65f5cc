#pragma once

#include <memory>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class CoinsQuantityText;
class Container;
class IAppScreens;
class IRemoteImageManager;
class IUploadedImages;
class PopupItemInfoText;
class Scale3ZoneButton;
class StoreProduct;
class UserStatsModel;

/// "Purchase Successful!": the product bought, with its picture and title, and Continue, which streams coins
/// from the button into the top bar's balance and then hands the quantity to what the balance shows. Back closes
/// it without a stream and without coins; so does anything that takes it away while the stream flies.
class PaymentSuccessPopup : public AbstractPopup {
public:
    static const PopupClass CLASS;

    // Design pixels, times the scale factor.
    static constexpr int PANEL_WIDTH = 470;
    static constexpr int PANEL_HEIGHT = 400;
    static constexpr int PICTURE_WIDTH = 188;
    static constexpr int PICTURE_HEIGHT = 119;
    static constexpr int CONTINUE_WIDTH = 170;
    static constexpr double QUANTITY_SIZE = 50;
    static constexpr int STREAM_PARTICLES = 50;
    static constexpr int PICTURE_TRIES = 3;

    /// `options` are a `StoreProductOptions` with the product bought.
    explicit PaymentSuccessPopup(const SharedPopupOptions& options);
    ~PaymentSuccessPopup() override;

    void postConstruct() override;
    void preDestroy() override;

    const std::shared_ptr<Scale3ZoneButton>& continueBtn() const { return _continueBtn; }
    /// Whether Continue's coins are in flight.
    bool isStreaming() const { return _streaming; }

private:
    void addPicture();
    void onPictureLoaded();
    void onContinue();
    void onStreamEnded();

    Inject<IUploadedImages> _uploadedImages;
    Inject<IRemoteImageManager> _remoteImages;
    Inject<UserStatsModel> _stats;
    Inject<IAppScreens> _screens;

    std::shared_ptr<const StoreProduct> _product;
    std::shared_ptr<Container> _pictureHolder;
    std::shared_ptr<CoinsQuantityText> _quantity;
    std::shared_ptr<PopupItemInfoText> _productTitle;
    std::shared_ptr<Scale3ZoneButton> _continueBtn;
    bool _streaming = false;
    /// Set at teardown: a stream that lands afterwards adds nothing.
    bool _gone = false;
};

}  // namespace rez
