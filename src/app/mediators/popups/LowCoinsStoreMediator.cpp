/*
 * Ties the offer popup to the in-app store for as long as the popup is shown. viewAdded listens to
 * the popup's buttons and to three purchase events, and viewRemoved or preDestroy stops the
 * purchase events again. A press on the claim button goes to the store service, whose progress
 * comes back through the dispatcher and switches the popup's touches off and on.
 */
#include "app/mediators/popups/LowCoinsStoreMediator.hpp"

#include "app/views/common/popups/LowCoinsStoreOptions.hpp"
#include "app/views/common/popups/LowCoinsStorePopup.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/services/stores/IInAppStore.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez {

LowCoinsStoreMediator::LowCoinsStoreMediator()
    : _events(this),
      _inAppStore(this, "InAppStore"),
      _mediation(this, LowCoinsStorePopup::CLASS, &LowCoinsStoreMediator::viewAdded, &LowCoinsStoreMediator::viewRemoved) {}

LowCoinsStoreMediator::~LowCoinsStoreMediator() = default;

void LowCoinsStoreMediator::preDestroy() { stopListening(); }

void LowCoinsStoreMediator::viewAdded(LowCoinsStorePopup& popup) {
    _view = &popup;
    popup.listen(this, ButtonEvents::TRIGGERED, &LowCoinsStoreMediator::onTriggered);
    _events->listen(this, StoreEvent::PURCHASE_STARTED, &LowCoinsStoreMediator::onPurchaseStarted);
    _events->listen(this, StoreEvent::PURCHASE_FAILED, &LowCoinsStoreMediator::onPurchaseFailed);
    _events->listen(this, StoreEvent::PURCHASE_COMPLETED, &LowCoinsStoreMediator::onPurchaseCompleted);
    // Called after the listeners are in place, so a purchase event dispatched during this call
    // already reaches the handlers.
    _inAppStore->closePendingTransactions();
}

void LowCoinsStoreMediator::viewRemoved(LowCoinsStorePopup& popup) {
    popup.unlistenAll(*this);
    stopListening();
    // Once the listeners are gone, no purchase end can give the touches back, so a popup removed
    // in the middle of a purchase gets them here.
    popup.setTouchable(true);
    if (_view == &popup) _view = nullptr;
}

void LowCoinsStoreMediator::stopListening() {
    if (!_events) return;
    _events->unlisten(this, StoreEvent::PURCHASE_STARTED, &LowCoinsStoreMediator::onPurchaseStarted);
    _events->unlisten(this, StoreEvent::PURCHASE_FAILED, &LowCoinsStoreMediator::onPurchaseFailed);
    _events->unlisten(this, StoreEvent::PURCHASE_COMPLETED, &LowCoinsStoreMediator::onPurchaseCompleted);
}

void LowCoinsStoreMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    const DisplayObject* source = context.target();
    if (_view == nullptr || source == nullptr) return;
    if (source == _view->claimNow().get()) {
        claim();
    } else if (source == _view->storeBtn().get()) {
        openStore();
    }
}

void LowCoinsStoreMediator::claim() {
    // An offer without a product makes the press do nothing.
    if (const auto& product = _view->options().product) _inAppStore->purchase(product);
}

void LowCoinsStoreMediator::openStore() {
    // The request names no confirm event: the offer just fades, and the full store opens for the same source.
    const std::string source = _view->options().source;
    // The source was copied beforehand, so the dispatch below does not depend on the popup or on
    // _view after the confirm.
    _view->confirm({}, true);
    _events->dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{source});
}

void LowCoinsStoreMediator::onPurchaseStarted() {
    if (_view != nullptr) _view->setTouchable(false);
}

void LowCoinsStoreMediator::onPurchaseFailed() { onPurchaseEnded(); }

void LowCoinsStoreMediator::onPurchaseCompleted() { onPurchaseEnded(); }

// Failure and completion end alike: the popup stays open and takes touches again, but only while
// it is on the stage.
void LowCoinsStoreMediator::onPurchaseEnded() {
    if (_view != nullptr && _view->stage() != nullptr) _view->setTouchable(true);
}

}  // namespace rez
