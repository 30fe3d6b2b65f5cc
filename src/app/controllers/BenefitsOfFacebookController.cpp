/*
 * Keeps a guest's social login offer filled with server texts and queues it when it is due. Two
 * paths end in take(): a background fetch, run once the server client and the login info are both
 * ready and again at level changes, and showBenefitsPopup, which fetches anew and then queues the
 * popup. The low-coins store leads to the second path through a pair of temporary listeners. A
 * service login drops the lobby listener and removes the offer if it is the current popup.
 */
#include "app/controllers/BenefitsOfFacebookController.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/TutorialController.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookVO.hpp"

namespace rez {

namespace {

constexpr std::string_view SHOW_FB_POPUP_KEY = "show_fb_popup";

}  // namespace

BenefitsOfFacebookController::BenefitsOfFacebookController()
    : _popupManager(this, "PopupManager"),
      _events(this),
      _match(this, "MatchManager"),
      _popupProvider(this, "PopupProvider"),
      _config(this, "ConfigManager"),
      _tutorials(this, "TutorialController"),
      _api(this, "ApiServiceExt") {}

BenefitsOfFacebookController::~BenefitsOfFacebookController() = default;

void BenefitsOfFacebookController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::GUEST_LOGIN_SUCCESS, &BenefitsOfFacebookController::onGuestLogin);
    events.listen(this, PlatformEvent::SERVICE_LOGIN_SUCCESS, &BenefitsOfFacebookController::onServiceLogin);
    events.listen(this, StoreEvent::FETCH_LOW_COINS_STORE, &BenefitsOfFacebookController::onFetchLowCoinsStore);
    events.listen(this, AppEvent::LOGIN_INFO_READY, &BenefitsOfFacebookController::onLoginInfoReady);
    events.listen(this, AppEvent::LEVEL_CHANGED, &BenefitsOfFacebookController::onLevelChanged);
    // The ready event matters when the client is still to be constructed. Otherwise the flag is
    // set directly, and the fetch still waits for LOGIN_INFO_READY.
    if (_api->isConstructed()) {
        _serverExtReady = true;
        fetchInBackground();
    } else {
        events.listen(this, AppEvent::SERVER_SERVICE_EXT_READY, &BenefitsOfFacebookController::onServerExtReady);
    }
}

void BenefitsOfFacebookController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
}

void BenefitsOfFacebookController::onServerExtReady() {
    _serverExtReady = true;
    fetchInBackground();
}

void BenefitsOfFacebookController::onLoginInfoReady() {
    _isLoginInfoReady = true;
    fetchInBackground();
}

void BenefitsOfFacebookController::onLevelChanged(const LevelChange& /*change*/) { fetchInBackground(); }

// The two flags may be set in either order, and whichever comes second starts the first fetch.
// Neither is cleared afterwards, so from then on a new login info or level change fetches again.
void BenefitsOfFacebookController::fetchInBackground() {
    if (!_serverExtReady || !_isLoginInfoReady) return;
    _api->getFacebookBenefits(*this, [this](const RespBenefitsFacebookVO& reply) { take(reply); });
}

void BenefitsOfFacebookController::take(const RespBenefitsFacebookVO& reply) {
    // Copying the current options first keeps the fields that the reply does not carry. An offer
    // queued with bonus 50 still holds 50 after a reply brings 80, while facebookLoginBonus() then
    // returns 80.
    auto options = std::make_shared<BenefitsOfFacebookOptions>(*_options);
    options->popup_title = reply.d.popup_title;
    options->button_text = reply.d.button_text;
    options->popup_content = reply.d.popup_content;
    options->bonus = reply.d.bonus;
    _options = std::move(options);
}

// The popup is queued from the reply handler, so it opens with the texts just fetched; if the
// handler is not called, no popup appears.
void BenefitsOfFacebookController::showBenefitsPopup() {
    if (!_config->guestMode()) return;
    _api->getFacebookBenefits(*this, [this](const RespBenefitsFacebookVO& reply) {
        take(reply);
        // A social login may have come while the texts were on their way.
        if (!_config->guestMode()) return;
        _popupManager->add(&_popupProvider->benefirsOfFacebookPopup(), {std::string(POPUP_TOKEN)}, std::nullopt,
                           EventName(AppEvent::BENEFITS_OF_FACEBOOK_DECLINE), POPUP_PRIORITY, true, _options);
    });
}

void BenefitsOfFacebookController::onFetchLowCoinsStore() {
    // Registered by member, so each close is heard once however often the store was asked for.
    _events->listen(this, StoreEvent::COIN_STORE_CLOSED, &BenefitsOfFacebookController::onOutOfCoinsStoreClosed);
    _events->listen(this, StoreEvent::LOW_COINS_STORE_CLOSED, &BenefitsOfFacebookController::onOutOfCoinsStoreClosed);
}

// Both listeners go at the first close of either store, so a later close has no effect until
// FETCH_LOW_COINS_STORE arms them again.
void BenefitsOfFacebookController::onOutOfCoinsStoreClosed() {
    _events->unlisten(this, StoreEvent::COIN_STORE_CLOSED, &BenefitsOfFacebookController::onOutOfCoinsStoreClosed);
    _events->unlisten(this, StoreEvent::LOW_COINS_STORE_CLOSED, &BenefitsOfFacebookController::onOutOfCoinsStoreClosed);
    if (!_match->isUserCanBuyGame() && _config->guestMode()) showBenefitsPopup();
}

void BenefitsOfFacebookController::onGuestLogin(const ServerReply& reply) {
    const nlohmann::json* d =
        reply.reply && reply.reply->is_object() && reply.reply->contains("d") ? &reply.reply->at("d") : nullptr;
    if (d == nullptr || !d->is_object()) return;
    // A JSON true is required: 1, "true" or a missing key ends here without a listener.
    const auto asked = d->find(SHOW_FB_POPUP_KEY);
    if (asked == d->end() || !asked->is_boolean() || !asked->get<bool>()) return;
    // The back end asks for the offer after this login. Nothing is opened for it: the first lobby outside the
    // play-button step only ends the wait.
    _events->listen(this, AppEvent::SHOW_LOBBY, &BenefitsOfFacebookController::onShowLobby);
}

void BenefitsOfFacebookController::onShowLobby() {
    // Keys are compared by address, so the test holds for the one shared PLAY_BUTTON_TUTORIAL
    // object. While that step is current the listener stays, and the next lobby tries again.
    if (_tutorials->currentTutorialKey() == &TutorialsEnum::PLAY_BUTTON_TUTORIAL) return;
    _events->unlisten(this, AppEvent::SHOW_LOBBY, &BenefitsOfFacebookController::onShowLobby);
}

void BenefitsOfFacebookController::onServiceLogin() {
    _events->unlisten(this, AppEvent::SHOW_LOBBY, &BenefitsOfFacebookController::onShowLobby);
    // The popup class is compared as well, so a login does not close some other popup that is on
    // show.
    if (_popupManager->popupClass() == &_popupProvider->benefirsOfFacebookPopup() && _popupManager->popup() != nullptr) {
        _popupManager->removePopup();
    }
}

}  // namespace rez
