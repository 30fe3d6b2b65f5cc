/*
 * Sells packs from the coin store popup and loads their pictures ahead of its first opening. The
 * store binding and the lobby promise may finish in either order; both end in prefetch, which goes
 * on only when it has the two results. The popup part is separate: it listens to the buttons while
 * a popup is on screen and passes the pressed card's product to the in-app store.
 */
#include "app/mediators/popups/CoinStoreMediator.hpp"

#include "app/models/StoresModel.hpp"
#include "app/views/common/popups/CoinStorePopup.hpp"
#include "app/views/common/popups/shop/IShopSlot.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/helpers/PromiseHelper.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/services/stores/IInAppStore.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

constexpr int SLOTS[] = {1, 2, 3};

}  // namespace

CoinStoreMediator::CoinStoreMediator()
    : _events(this),
      _inAppStore(this, "InAppStore"),
      _remoteImages(this, "AsyncRemoteImagesManager"),
      _uploadedImages(this, "UploadedImagesManager"),
      _sf(this, "Environment", &EnvironmentUtil::scaleFactor),
      _boundStore(this, "StoresModel", &StoresModel::coinsStore, &CoinStoreMediator::setStore),
      _mediation(this, CoinStorePopup::CLASS, &CoinStoreMediator::viewAdded, &CoinStoreMediator::viewRemoved) {}

CoinStoreMediator::~CoinStoreMediator() = default;

void CoinStoreMediator::postConstruct() {
    PromiseHelper::Setup setup;
    setup.successCarriers = {AppEvent::SHOW_LOBBY, PlatformEvent::IMAGE_ASSETS_DATA_READY};
    setup.onCompleteCallBack = [this] { onLobbyShownWithPictures(); };
    setup.debugInfo = "coin store pictures";
    _lobbyPromise = std::make_unique<PromiseHelper>(*_events, *this, std::move(setup));
    _lobbyPromise->start();
}

void CoinStoreMediator::preDestroy() {
    // The promise's callback captures this mediator, so the helper is disposed before the mediator
    // goes. It is null if postConstruct never ran.
    if (_lobbyPromise) _lobbyPromise->dispose();
}

void CoinStoreMediator::setStore(const std::shared_ptr<Store>& store) {
    // Kept even when the lobby is not ready yet, since onLobbyShownWithPictures calls prefetch
    // again and finds it here.
    _store = store;
    prefetch();
}

void CoinStoreMediator::onLobbyShownWithPictures() {
    _lobbyShown = true;
    prefetch();
}

void CoinStoreMediator::prefetch() {
    // Once a run: as soon as a lobby has been shown, the picture list is in and the coins store is known.
    if (!_store || !_lobbyShown) return;
    // Lowered only once the store is known, so an early call with no store leaves the request
    // pending. After that, a replaced store fetches nothing, because the flag is down.
    _lobbyShown = false;
    // Design pixels become whole screen pixels: a scale factor of 1.5 gives 300, and 1.333 gives
    // 266 after truncation.
    const int size = truncateToInt(PREFETCH_SIZE * *_sf);
    for (const int slot : SLOTS) {
        const auto* products = std::as_const(*_store).getProductsForSlot(slot);
        if (products == nullptr) continue;
        for (const auto& product : *products) {
            const std::optional<std::string> url = _uploadedImages->getImageURLFor(product->imageID());
            // A product whose picture has no address is skipped, and this method does not come
            // back to it while the flag stays down.
            if (url) _remoteImages->getImage(size, size, *url, true, *url, PREFETCH_TRIES, true);
        }
    }
}

void CoinStoreMediator::viewAdded(CoinStorePopup& popup) {
    _view = &popup;
    popup.listen(this, ButtonEvents::TRIGGERED, &CoinStoreMediator::onTriggered);
    _inAppStore->closePendingTransactions();
}

void CoinStoreMediator::viewRemoved(CoinStorePopup& popup) {
    _events->dispatch(StoreEvent::STORE_CLOSED);
    popup.unlistenAll(*this);
    // The comparison keeps the pointer to a newer popup that was added before this one was
    // removed.
    if (_view == &popup) _view = nullptr;
}

void CoinStoreMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    const DisplayObject* button = context.target();
    if (_view == nullptr || button == nullptr) return;
    // No lock of its own: a store busy with a purchase turns a second one away.
    const auto* card = dynamic_cast<const IShopSlot*>(button->parent());
    // A button whose parent is not a shop slot gives null here and is ignored. The empty check
    // must precede front(), which is undefined on an empty container.
    if (card == nullptr || card->data().empty()) return;
    _inAppStore->purchase(card->data().front());
}

}  // namespace rez
