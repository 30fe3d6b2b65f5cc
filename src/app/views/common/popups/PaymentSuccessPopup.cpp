/*
 * Shows a finished purchase and credits its coins to the displayed balance once the player presses
 * Continue. postConstruct builds the fixed scenery, the product title and the button, while the
 * picture arrives later through an event, bringing its glow and coin number with it. Continue
 * starts a coin stream; when that ends, the coins are claimed and the popup confirms with the
 * product's store type. Two flags steer this: _streaming blocks repeated presses, and _gone turns
 * late callbacks into no-ops after teardown.
 */
#include "app/views/common/popups/PaymentSuccessPopup.hpp"

#include "app/controllers/IAppScreens.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/StoreProductOptions.hpp"
#include "app/views/common/popups/items/CoinsQuantityText.hpp"
#include "app/views/common/popups/items/PopupItemInfoText.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

namespace {

constexpr std::string_view PAYMENT_NOTIFICATION = "payment-notification";
constexpr std::string_view STAR = "purchase-success-star";
constexpr std::string_view MAGIC = "shop-foreground-item-magic";
constexpr std::string_view COINS_STORE_TYPE = "coins_store";
/// The star is a watermark behind the words.
constexpr float STAR_ALPHA = 0.35f;
// Design pixels from the popup's middle, times the scale factor: the middles of the rows.
constexpr double TITLE_Y = -150;
// At scale 1 a picture 119 high around -45 reaches from -104.5 to 14.5, so the coin number, whose
// middle is at 20, sits at its foot.
constexpr double PICTURE_Y = -45;
constexpr double QUANTITY_Y = 20;
constexpr double RECEIVED_Y = 62;
constexpr double PRODUCT_TITLE_Y = 95;
constexpr double CONTINUE_Y = 150;

}  // namespace

const PopupClass PaymentSuccessPopup::CLASS{"app.views.common.popups::PaymentSuccessPopup", &AbstractPopup::CLASS, false,
                                            &makePopup<PaymentSuccessPopup>};

PaymentSuccessPopup::PaymentSuccessPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options),
      _uploadedImages(this, "UploadedImagesManager"),
      _remoteImages(this, "RemoteImagesManager"),
      _stats(this, "StatsModel"),
      _screens(this, "AppController") {
    // Options of another type leave _product null. postConstruct then stops before it makes the
    // button or requests the picture, so the handlers that dereference _product are not hooked up.
    if (const auto* own = PopupOptions::as<StoreProductOptions>(options)) _product = own->product;
}

PaymentSuccessPopup::~PaymentSuccessPopup() = default;

void PaymentSuccessPopup::postConstruct() {
    AbstractPopup::postConstruct();
    // Cleared before the early return below, so that a popup built again after preDestroy reacts
    // to its events.
    _gone = false;
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    const auto own = atlas(PAYMENT_NOTIFICATION);
    // Checked before the first child is added: the content is built with all its atlases and a
    // product, or not at all.
    if (!permanent || !texts || !own || !_product) return;
    const double sf = *_sf;
    const auto at = [sf](double y) { return static_cast<float>(truncateToInt(y * sf)); };

    auto backdrop = std::make_shared<Container>();
    backdrop->addChild(UiFactory::createGreenPopupBkg(*permanent, PANEL_WIDTH, PANEL_HEIGHT, sf));
    auto star = centredPicture(own->texture(STAR));
    star->setAlpha(STAR_ALPHA);
    backdrop->addChild(star);
    auto title = centredPicture(texts->texture("purchase-successful-text"));
    title->setY(at(TITLE_Y));
    backdrop->addChild(title);
    auto received = centredPicture(texts->texture("you-successfully-recieved-text"));
    received->setY(at(RECEIVED_Y));
    backdrop->addChild(received);
    // Flattened only after all four pictures are in. The product title, picture and button stay
    // outside because they are made or changed separately.
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);

    _productTitle = UpdatableTextField::make<PopupItemInfoText>(viewToken(), _assetManager.get(), _product->title(), sf);
    // With the pivot in the middle of the measured text, x can stay 0 and a title of any length is
    // centred.
    _productTitle->setPivot(_productTitle->width() / 2, _productTitle->height() / 2);
    _productTitle->setY(at(PRODUCT_TITLE_Y));
    _productTitle->setTouchable(false);
    addChild(_productTitle);

    addPicture();

    _continueBtn = _uiFactory->createGreenBrickButton(*permanent, "Continue", CONTINUE_WIDTH, sf);
    _continueBtn->setY(at(CONTINUE_Y));
    _continueBtn->listen(*this, ButtonEvents::TRIGGERED, [this] { onContinue(); });
    addChild(_continueBtn);
}

// Puts an empty, hidden holder in the child list and asks for the picture to be loaded into it.
// Without an uploaded image's URL the holder stays hidden, and neither glow nor coin number
// appears, since both wait for the load event; Continue works all the same.
void PaymentSuccessPopup::addPicture() {
    _pictureHolder = std::make_shared<Container>();
    _pictureHolder->setTouchable(false);
    _pictureHolder->setVisible(false);
    addChild(_pictureHolder);
    const std::optional<std::string> url = _uploadedImages->getImageURLFor(_product->imageID());
    if (!url) return;
    // Listening starts before the request, so a picture reported during the getImage call is not
    // missed.
    _pictureHolder->listen(*this, PlatformEvent::REMOTE_IMAGE_LOADED, [this] { onPictureLoaded(); });
    const double sf = *_sf;
    _remoteImages->getImage(truncateToInt(PICTURE_WIDTH * sf), truncateToInt(PICTURE_HEIGHT * sf), *url, true, *url,
                            PICTURE_TRIES, true, _pictureHolder);
}

void PaymentSuccessPopup::onPictureLoaded() {
    if (_gone || !_pictureHolder) return;
    const double sf = *_sf;
    const float pictureY = static_cast<float>(truncateToInt(PICTURE_Y * sf));
    // The holder's size is known only now that the picture is in. One measuring 188 by 119 at
    // scale 1 goes to x -94 and y -104.5, which puts its middle on -45.
    _pictureHolder->setPosition(-_pictureHolder->width() / 2, pictureY - _pictureHolder->height() / 2);
    _pictureHolder->setVisible(true);
    // The glow stands behind the picture.
    if (const auto store = _assetManager->getTextureAtlas(AtlasEnum::COINS_STORE)) {
        auto magic = centredPicture(store->texture(MAGIC));
        magic->setY(pictureY);
        magic->setTouchable(false);
        // Inserting at the holder's own index moves the holder one place up, directly over the
        // glow. If it has no index, the glow goes to the very back.
        addChildAt(magic, childIndex(_pictureHolder.get()).value_or(0));
    }
    // Only coin products of more than one get a number, and the _quantity test keeps a repeated
    // load event from adding a second one.
    if (_product->storeTypeID() == COINS_STORE_TYPE && _product->quantity() > 1 && !_quantity) {
        _quantity = UpdatableTextField::make<CoinsQuantityText>(viewToken(), _assetManager.get(),
                                                                std::to_string(_product->quantity()), QUANTITY_SIZE, sf);
        _quantity->setPivot(_quantity->width() / 2, _quantity->height() / 2);
        _quantity->setY(static_cast<float>(truncateToInt(QUANTITY_Y * sf)));
        _quantity->setTouchable(false);
        addChild(_quantity);
    }
}

void PaymentSuccessPopup::onContinue() {
    // _streaming stays set after the coins land, until preDestroy, so further presses of Continue
    // start no second stream.
    if (_streaming || _gone) return;
    _streaming = true;
    const auto overlay = _screens->topBarAndStreams();
    // With no overlay to draw the stream, the claim and the confirmation follow at once: the
    // player loses the animation, not the coins.
    if (!overlay || !_continueBtn) {
        onStreamEnded();
        return;
    }
    RewardStream stream;
    stream.particleNum = STREAM_PARTICLES;
    stream.showOnParent = true;
    stream.owner = this;
    stream.callback = [this] { onStreamEnded(); };
    // The start point is converted to global coordinates because the overlay does not share the
    // button's coordinate space.
    overlay->showCoinsStreamFrom(_continueBtn->localToGlobal({0, 0}), std::move(stream));
}

void PaymentSuccessPopup::onStreamEnded() {
    // Taken away meanwhile (Back, or a more urgent popup): the live wallet already shows the credit.
    if (_gone) return;
    // The claim precedes confirm, so the shown balance is already raised when the result is handed
    // on.
    _stats->claimCoinsRewardForPurchase(_product->quantity());
    PopupResult result;
    result.storeType = _product->storeTypeID();
    confirm(result);
}

void PaymentSuccessPopup::preDestroy() {
    // Set before the base teardown, so that a picture or stream callback arriving during it
    // already returns early.
    _gone = true;
    _streaming = false;
    AbstractPopup::preDestroy();
    _pictureHolder.reset();
    _quantity.reset();
    _productTitle.reset();
    _continueBtn.reset();
}

}  // namespace rez
