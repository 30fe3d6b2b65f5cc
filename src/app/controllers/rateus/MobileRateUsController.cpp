/*
 * Carries the rating request from the permit event to the player's last answer. The permit sets a
 * flag, which a later lobby turn after a win exchanges for a queued rating popup. submit() books
 * the stars and queues one of two thank-you popups, whose button opens a link. The lobby chain is
 * held from the first popup on, and a zero rating, the thank-you button or its close releases it
 * through finishAction().
 */
#include "app/controllers/rateus/MobileRateUsController.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/TutorialController.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/rateus/RateUsPopupOptions.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/utils/common/IBrowser.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view MARKET_URL_KEY = "market_url";
constexpr std::string_view PRIZE_KEY = "prize";
constexpr std::string_view SUPPORT_URL_KEY = "helpAndSupportUrl";

/// A setting of a feature: none when the feature, its settings or the key are missing.
const nlohmann::json* setting(const std::shared_ptr<const ConfigFeature>& feature, std::string_view key) {
    // The order matters: each test relies on the one before it having found something.
    if (!feature || !feature->settings() || !feature->settings()->is_object()) return nullptr;
    const auto found = feature->settings()->find(key);
    // The pointer leads into the feature's own settings, so callers copy whatever they keep.
    return found != feature->settings()->end() ? &*found : nullptr;
}

std::optional<std::string> textSetting(const std::shared_ptr<const ConfigFeature>& feature, std::string_view key) {
    const nlohmann::json* value = setting(feature, key);
    // An empty text counts as missing, so a link that is set has at least one character. The type
    // is tested first because get_ref throws on a value that is not a string.
    if (value == nullptr || !value->is_string() || value->get_ref<const std::string&>().empty()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace

// Members are built in the order of their declaration, and `_configReady` is declared last, so
// everything setConfigReady() uses exists before the binding that calls it.
MobileRateUsController::MobileRateUsController()
    : _log(Logging::getLogger<MobileRateUsController>()),
      _config(this, "ConfigManager"),
      _progress(this, "ProgressManager"),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _network(this, "NetworkManager"),
      _browser(this),
      _tutorials(this, "TutorialController"),
      _configReady(this, "ConfigManager", &AppConfigManager::configReady, &MobileRateUsController::setConfigReady) {}

MobileRateUsController::~MobileRateUsController() = default;

void MobileRateUsController::postConstruct() {
    // The base adds the win and loss listeners; the permit listener below has the same owner, so
    // the base's preDestroy() removes it as well.
    RateUsController::postConstruct();
    _events->listen(this, PlatformEvent::ON_RATE_US_PERMIT, &MobileRateUsController::onRateUsPermit);
}

void MobileRateUsController::preDestroy() { RateUsController::preDestroy(); }

void MobileRateUsController::setConfigReady(bool ready) {
    // The links and the prize are read once a run, from the first configuration.
    if (!ready || _isConfigReady || !_config) return;
    const auto support = _config->getFeature(ConfigFeaturesEnum::HELP_AND_SUPPORT_FEATURE);
    const auto rating = _config->getFeature(ConfigFeaturesEnum::RATE_US);
    _email = textSetting(support, SUPPORT_URL_KEY);
    _url = textSetting(rating, MARKET_URL_KEY);
    // Copied, so that the prize does not depend on the feature's lifetime; without the key
    // `_prize` stays empty.
    if (const nlohmann::json* prize = setting(rating, PRIZE_KEY)) _prize = std::make_shared<const nlohmann::json>(*prize);
    _isConfigReady = true;
}

void MobileRateUsController::onRateUsPermit() {
    _log->info("income session event ON_RATE_US_PERMIT !!!!");
    // Stays set until a popup has been queued, so a permit that arrives during a match or offline
    // is not lost.
    _isNeedShowRateUsPopup = true;
}

bool MobileRateUsController::tryRunOnLobbyShownAction() {
    _log->info("tryRunOnLobbyShownAction _isLastGameWasWin={} _isNeedShowRateUsPopup={}", _isLastGameWasWin,
               _isNeedShowRateUsPopup);
    // A refusal changes no state: after a lost match the permit is kept, and the first lobby after
    // a win with a connection can use it.
    if (!_isLastGameWasWin || !_isNeedShowRateUsPopup || !_network->isConnected()) return false;
    // The first-time experience ends on the lobby's play button; the permit waits for a later lobby.
    if (_tutorials->currentTutorialKey() == &TutorialsEnum::PLAY_BUTTON_TUTORIAL) return false;
    _popupManager->add(&_popupProvider->rateUsPopup(), {}, EventName(PlatformEvent::POPUP_CONFIRMED), std::nullopt, 0, true,
                       std::make_shared<RateUsPopupOptions>(_prize));
    // One permit pays for one popup; later lobbies are refused until the event comes again.
    _isNeedShowRateUsPopup = false;
    return true;
}

void MobileRateUsController::submit(int rating) {
    if (!_isConfigReady) {
        _log->warn("try submit when config not ready!!!");
        return;
    }
    // Kept for onThankYouSubmit(), which chooses the link by it.
    _ratingVal = rating;
    _progress->rateUs(rating);
    // A popup closed without stars is booked too, but no thank-you follows, so the action ends
    // here.
    if (rating == 0) {
        finishAction();
        return;
    }
    // With the limit at 4, ratings 4 and 5 get the rate-now popup and 1 to 3 the contact one. The
    // chain stays held until that popup is answered.
    const PopupClass& thankYou =
        rating >= MIN_GOOD_RATING_VAL ? _popupProvider->thankYouRateNowPopup() : _popupProvider->thankYouContactUsPopup();
    _popupManager->add(&thankYou, {}, EventName(PlatformEvent::POPUP_CONFIRMED), std::nullopt, 0, true);
}

void MobileRateUsController::onThankYouSubmit() {
    if (!_isConfigReady) {
        _log->warn("try rateNow when config not ready!!!");
        return;
    }
    // The same limit as in submit(), so the link fits the popup shown: 5 takes `_url`, 2 takes
    // `_email`, which holds the support link.
    const std::optional<std::string>& link = _ratingVal >= MIN_GOOD_RATING_VAL ? _url : _email;
    if (link) {
        _log->info("opening {}", *link);
        if (!_browser->navigateToURL(*link)) _log->warn("the link was not opened");
    } else {
        _log->warn("can't process rateus! _ratingVal={} _url={} _email={}", _ratingVal, _url.value_or("null"),
                   _email.value_or("null"));
    }
    // Reached whether or not a link was opened, so a missing link does not hold up the lobby
    // chain.
    finishAction();
}

void MobileRateUsController::onThankYouDeclined() { finishAction(); }

}  // namespace rez
