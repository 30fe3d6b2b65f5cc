/*
 * Runs the popup's buttons from three click flags, one timer and a guest flag. Opening a popup
 * sets all three flags, starts the timer and pushes the current state into the view; button events
 * then go through onTriggered to collect, watch or connectOrInvite, which check and clear the
 * flags. App-wide events and the bound guest setting arrive whether or not a popup is shown, so
 * their handlers test _view before touching it. The listeners on the app-wide dispatcher last from
 * postConstruct to preDestroy, while the timer ends with the popup.
 */
#include "app/mediators/popups/FreeCoinsPopupMediator.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/FreeCoinsController.hpp"
#include "app/controllers/IAppScreens.hpp"
#include "app/models/IInviteOffer.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/events/AdvertisementEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

FreeCoinsPopupMediator::FreeCoinsPopupMediator()
    : _social(this, "SocialService"),
      _inviteOffer(this, "MessageCenter", InjectNeed::IfRegistered),
      _screens(this, "AppController"),
      _events(this),
      _clock(this),
      _controller(this, "FreeCoinsController"),
      _tracking(this, "UserTracking"),
      _guestMode(this, "ConfigManager", &AppConfigManager::guestMode, &FreeCoinsPopupMediator::setGuestMode),
      _mediation(this, FreeCoinsPopup::CLASS, &FreeCoinsPopupMediator::viewAdded, &FreeCoinsPopupMediator::viewRemoved) {}

FreeCoinsPopupMediator::~FreeCoinsPopupMediator() = default;

void FreeCoinsPopupMediator::postConstruct() {
    _events->listen(this, AppEvent::COIN_BONUS_READY, &FreeCoinsPopupMediator::onCoinBonusReady);
    _events->listen(this, AdvertisementEvent::ADV_READY, &FreeCoinsPopupMediator::onAdvReady);
}

void FreeCoinsPopupMediator::preDestroy() {
    if (_events) _events->unlistenAll(*this);
    stopTimer();
}

// Without a popup the value is only stored, and viewAdded applies it later. Leaving guest mode
// frees the button that connectOrInvite blocked when it started the login, so the same popup can
// then be used for invitations.
void FreeCoinsPopupMediator::setGuestMode(bool guest) {
    _isGuestMode = guest;
    if (!guest) _connectInviteBtnClicable = true;
    if (_view != nullptr) _view->setInviteMode(_isGuestMode);
}

void FreeCoinsPopupMediator::viewAdded(FreeCoinsPopup& popup) {
    _collectBtnClicable = true;
    _connectInviteBtnClicable = true;
    _watchBtnClicable = true;
    _view = &popup;
    // A timer that is still running is kept, so a second popup does not add a second interval. The
    // callback goes through onTick, which reads _view at each tick and so serves the current
    // popup.
    if (!_timer.valid()) _timer = _clock->setInterval(*this, TICK_MS, [this] { onTick(); });
    popup.updateCollectionButtonTimer();
    popup.setInviteMode(_isGuestMode);
    popup.updateStatus();
    popup.listen(this, ButtonEvents::TRIGGERED, &FreeCoinsPopupMediator::onTriggered);
}

void FreeCoinsPopupMediator::viewRemoved(FreeCoinsPopup& popup) {
    popup.unlistenAll(*this);
    if (_view == &popup) _view = nullptr;
    stopTimer();
}

void FreeCoinsPopupMediator::stopTimer() {
    if (_timer.valid() && _clock) _clock->cancel(_timer);
    // The empty handle is what lets the next viewAdded start a new interval.
    _timer = {};
}

void FreeCoinsPopupMediator::onTick() {
    if (_view != nullptr) _view->updateCollectionButtonTimer();
}

void FreeCoinsPopupMediator::onCoinBonusReady(const CoinBonusReadiness& readiness) {
    // A notice that says not ready leaves the flag as it is; only a ready one allows another
    // claim.
    if (!readiness.isReady) return;
    _collectBtnClicable = true;
    if (_view != nullptr) _view->updateCollectionButtonTimer(true);
}

void FreeCoinsPopupMediator::onAdvReady(const AdvReadiness& /*readiness*/) {
    if (_view != nullptr) _view->updateStatus();
}

void FreeCoinsPopupMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    if (_view == nullptr) return;
    const DisplayObject* source = context.target();
    if (source == nullptr) return;
    if (source == _view->closeBtn().get()) {
        _view->decline({}, true);
    } else if (source == _view->collectBtn().get()) {
        collect();
    } else if (source == _view->watchBtn().get()) {
        watch();
    } else if (source == _view->connectInviteBtn().get()) {
        connectOrInvite();
    }
}

void FreeCoinsPopupMediator::collect() {
    // Both tests are needed. With 30 seconds left a press returns here and leaves the flag set; at
    // 0 the first press passes and clears it, and a second press at 0 is stopped by the flag.
    if (_controller->bonusSecLeftToCollect() > 0 || !_collectBtnClicable) return;
    _collectBtnClicable = false;
    const auto& tile = _view->collectBtn();
    // The stream needs the overlay and the button's parent, whose coordinates the button's x and y
    // are in. Without either one the claim below still goes through.
    if (const auto overlay = _screens->topBarAndStreams(); overlay && tile->parent() != nullptr) {
        RewardStream stream;
        stream.particleNum = STREAM_COINS;
        stream.showOnParent = true;
        overlay->showCoinsStreamFrom(tile->parent()->localToGlobal({tile->x(), tile->y()}), std::move(stream));
    }
    _controller->colectBonus();
}

void FreeCoinsPopupMediator::watch() {
    // Read once, so the tracked value and the decision below agree. The press is tracked even when
    // no video is ready or one was already started.
    const bool ready = _controller->isAdvertiseVideoEnable();
    _tracking->trackEventByEnum(AppTrackingEventsEnum::FREE_COINS_WATCH_BUTTON_CLICKED, {{"adv_video_ready", ready}});
    if (!ready || !_watchBtnClicable) return;
    _watchBtnClicable = false;
    // Starting a video also blocks connect and invite, until a popup is added or guest mode is
    // reported off.
    _connectInviteBtnClicable = false;
    _controller->showAdVideo();
}

void FreeCoinsPopupMediator::connectOrInvite() {
    if (!_connectInviteBtnClicable) return;
    if (_isGuestMode) {
        _connectInviteBtnClicable = false;
        _social->login(std::string(FBLoginSourceEnum::FREE_COINS));
        return;
    }
    // The popup is declined before the invitations are asked for. The invite offer is injected
    // only if registered, so without it the press just closes this popup.
    _view->decline({}, true);
    if (_inviteOffer) _inviteOffer->showInviteFriendsPopup();
}

}  // namespace rez
