#include "app/mediators/popups/WelcomeBonusMediator.hpp"

#include "app/controllers/IAppScreens.hpp"
#include "app/models/StoresModel.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/SpecialOffersStore.hpp"
#include "app/views/common/popups/WelcomeBonusPopup.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/vo/store/StoreProduct.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/services/stores/IInAppStore.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

WelcomeBonusMediator::WelcomeBonusMediator()
    : _events(this),
      _progress(this, "ProgressManager"),
      _inAppStore(this, "InAppStore"),
      _stats(this, "StatsModel"),
      _screens(this, "AppController"),
      _storesModel(this, "StoresModel"),
      _clock(this),
      _mediation(this, WelcomeBonusPopup::CLASS, &WelcomeBonusMediator::viewAdded, &WelcomeBonusMediator::viewRemoved) {}

WelcomeBonusMediator::~WelcomeBonusMediator() = default;

void WelcomeBonusMediator::preDestroy() { stopListeningForFailure(); }

void WelcomeBonusMediator::viewAdded(WelcomeBonusPopup& popup) {
    _view = &popup;
    _bonusTaken = false;
    popup.listen(this, ButtonEvents::TRIGGERED, &WelcomeBonusMediator::onTriggered);
}

void WelcomeBonusMediator::viewRemoved(WelcomeBonusPopup& popup) {
    popup.unlistenAll(*this);
    stopListeningForFailure();
    popup.setTouchable(true);
    if (_view == &popup) _view = nullptr;
}

void WelcomeBonusMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr) return;
    const DisplayObject* source = context.target();
    if (source == nullptr) return;
    if (source == _view->continueButton().get()) {
        onContinue();
    } else if (source == _view->doubleButton().get()) {
        onDouble();
    }
}

void WelcomeBonusMediator::takeBonus() {
    // A doubling refused after its bonus was taken leaves Continue to fly the coins, not to take them again.
    if (_bonusTaken) return;
    _bonusTaken = true;
    if (_view != nullptr) _view->keepOutOfQueue();
    _progress->useItem(std::string(SOURCE_LABEL), std::string(WELCOME_BONUS_ITEM), _clock->epochSeconds());
    _stats->useWelcomeBonus();
}

void WelcomeBonusMediator::onContinue() {
    // The first press ends both buttons: a second one, or a press on the other, finds nobody.
    _view->unlistenAll(*this);
    _stats->enabledSynchWithServer(false);
    takeBonus();
    const auto overlay = _screens->topBarAndStreams();
    const auto& button = _view->continueButton();
    if (!overlay || !button) {
        onContinueStreamEnded();
        return;
    }
    RewardStream stream;
    stream.particleNum = STREAM_COINS;
    stream.showOnParent = true;
    // The mediator owns the flight, so that its end comes even when Back took the popup away meanwhile.
    stream.owner = this;
    stream.callback = [this] { onContinueStreamEnded(); };
    overlay->showCoinsStreamFrom(button->localToGlobal({0, 0}), std::move(stream));
}

void WelcomeBonusMediator::onContinueStreamEnded() {
    // The balance shows the real wallet again, which the back end credits with the bonus; a popup that Back took
    // away meanwhile has already ended and is not confirmed again.
    if (_view != nullptr) _view->confirm();
    _stats->enabledSynchWithServer(true);
}

void WelcomeBonusMediator::onDouble() {
    const auto& offers = _storesModel->specialOffersStore();
    const std::shared_ptr<const StoreProduct> product =
        offers ? offers->getProductByType(SpecialOffersStore::DOUBLE_WELCOME_BONUS_PRODUCT) : nullptr;
    if (!product) return;
    // A store that cannot take the purchase now would raise nothing: the popup would stay locked with the bonus
    // spent. Nothing is taken then, and the popup stays as it is.
    if (!_inAppStore->isReady()) {
        Logging::getLogger<WelcomeBonusMediator>()->warn("the doubling is refused: the store is not ready");
        return;
    }
    _view->unlistenAll(*this);
    _view->setTouchable(false);
    _events->listen(this, StoreEvent::PURCHASE_FAILED, &WelcomeBonusMediator::onPurchaseFailed);
    _stats->enabledSynchWithServer(false);
    takeBonus();
    if (!_inAppStore->purchase(product)) {
        // Refused after all: the balance is live again, and Continue is left to hand the bonus over.
        stopListeningForFailure();
        _stats->enabledSynchWithServer(true);
        if (_view != nullptr) {
            _view->setTouchable(true);
            _view->listen(this, ButtonEvents::TRIGGERED, &WelcomeBonusMediator::onTriggered);
        }
    }
}

void WelcomeBonusMediator::onPurchaseFailed(const PurchaseFailure& /*failure*/) {
    stopListeningForFailure();
    if (_view != nullptr) _view->setTouchable(true);
}

void WelcomeBonusMediator::stopListeningForFailure() {
    if (_events) _events->unlisten(this, StoreEvent::PURCHASE_FAILED, &WelcomeBonusMediator::onPurchaseFailed);
}

}  // namespace rez
