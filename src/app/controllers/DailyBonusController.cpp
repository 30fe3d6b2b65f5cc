/*
 * Offers the daily bonus popup once a granted bonus, a loaded reward picture and an open lobby
 * have come together, in whatever order they arrive. The item and configuration handlers lead to
 * checkAvailability, which sets the need flag; the picture callback and the lobby action set flags
 * of their own. Those paths end in tryShow, the one place where the flags are tested together, so
 * the last condition to come true queues the popup. Collecting then books the use and runs the
 * stored lobby callback.
 */
#include "app/controllers/DailyBonusController.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/TutorialController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Container.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/DailyBonusVO.hpp"

namespace rez {

namespace {

constexpr std::string_view TITLE_KEY = "title_text";
constexpr std::string_view BUTTON_KEY = "button_text";

// A value of another type counts as missing: with 5 under "title_text" the caller gets the
// fallback, where a plain get would throw.
std::string settingText(const nlohmann::json& settings, std::string_view key, std::string_view fallback) {
    const auto found = settings.find(key);
    return found != settings.end() && found->is_string() ? found->get<std::string>() : std::string(fallback);
}

}  // namespace

DailyBonusController::DailyBonusController()
    : _log(Logging::getLogger<DailyBonusController>()),
      _events(this),
      _clock(this),
      _config(this, "ConfigManager"),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _uploadedImages(this, "UploadedImagesManager"),
      _tutorials(this, "TutorialController"),
      _remoteImages(this, "AsyncRemoteImagesManager"),
      _progress(this, "ProgressManager"),
      _stats(this, "StatsModel"),
      _configReady(this, "ConfigManager", &AppConfigManager::configReady, &DailyBonusController::setConfigReady) {}

DailyBonusController::~DailyBonusController() = default;

void DailyBonusController::postConstruct() {
    EventDispatcher& events = *_events;
    // A bonus granted during a match still sets the need flag, but tryShow holds it back until
    // tryRunOnLobbyShownAction opens the lobby again.
    events.listen(*this, AppEvent::INITIATE_MATCH, [this] { _isLobbyActive = false; });
    events.listen(this, PlatformEvent::USER_ITEMS_SUCCESS, &DailyBonusController::onUserItems);
    events.listen(this, SocialServiceEvent::SOCIAL_LOGOUT_SUCCESS, &DailyBonusController::onSocialLogout);
}

void DailyBonusController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
    // The pending check captures this controller, so it must not outlive the wiring it uses.
    if (_clock && _checkTimer.valid()) _clock->cancel(_checkTimer);
}

bool DailyBonusController::tryRunOnLobbyShownAction() {
    // Stays set even when tryShow returns false, so a bonus or picture arriving later in the same
    // lobby stay can still bring up the popup.
    _isLobbyActive = true;
    return tryShow();
}

void DailyBonusController::setOnLobbyShownActionFinish(std::function<void()> callback) {
    _onLobbyShownActionFinish = std::move(callback);
}

void DailyBonusController::setConfigReady(bool ready) {
    if (!ready || !_config) return;
    const auto feature = _config->getFeature(ConfigFeaturesEnum::DAILY_BONUS_FEATURE);
    const bool hasSettings = feature && feature->settings() && feature->settings()->is_object();
    Assert::assertTrue(hasSettings, "Something is wrong  20160325093031. No dailyBonusFeature.settings available!!!");
    // A named object, so the reference below stays valid to the end of the method; with no
    // settings both lookups miss and give the default texts.
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& settings = hasSettings ? *feature->settings() : none;
    _dailyBotusText = settingText(settings, TITLE_KEY, DEFAULT_TITLE);
    _collectBntText = settingText(settings, BUTTON_KEY, DEFAULT_BUTTON);
    // Registered by member: several configurations before a picture list still wait for it once.
    _events->listen(this, PlatformEvent::IMAGE_ASSETS_DATA_READY, &DailyBonusController::onImageAssetsReady);
    // The stats may hold the bonus before the configuration is ready, so the check is repeated
    // here and not left to the next item list.
    checkAvailability();
}

void DailyBonusController::onUserItems() {
    // The first list of a run comes with the login, before the lobby asks; only later lists are news.
    if (!_isItemsSuccess) {
        _isItemsSuccess = true;
        return;
    }
    // Several lists arriving before the timer fires share one check.
    if (_checkTimer.valid()) return;
    _checkTimer = _clock->setTimeout(*this, 0, [this] {
        // The handle is emptied first; left valid, it would make onUserItems turn away every later
        // list.
        _checkTimer = {};
        checkAvailability();
    });
}

// The picture flag is kept, as the picture does not depend on the player. The first-list flag is
// kept too, so the first list after a new login already leads to a check.
void DailyBonusController::onSocialLogout() {
    _isNeedShowDailyBonus = false;
    _isLobbyActive = false;
}

void DailyBonusController::onImageAssetsReady() {
    _events->unlisten(this, PlatformEvent::IMAGE_ASSETS_DATA_READY, &DailyBonusController::onImageAssetsReady);
    const auto url = _uploadedImages->getImageURLFor(REWARD_PICTURE);
    // Without an address the picture flag stays false, and tryShow goes on refusing.
    if (!url) return;
    // Held as a member to live through the loading; the callback drops it once the picture is
    // ready.
    _pictureHolder = std::make_shared<Container>();
    _remoteImages->getImage(REWARD_PICTURE_SIZE, REWARD_PICTURE_SIZE, *url, true, *url, IRemoteImageManager::DEFAULT_TRIES, false,
                            _pictureHolder, false, ImageReadyCallback::of(*this, [this] {
                                _isRewardImageReady = true;
                                _pictureHolder.reset();
                                tryShow();
                            }));
}

void DailyBonusController::checkAvailability() {
    const auto feature = _config->getFeature(ConfigFeaturesEnum::DAILY_BONUS_FEATURE);
    const auto& bonus = _stats->dailyBonus();
    // Amount and quantity must both be positive: an amount of 500 with a quantity of 0 offers
    // nothing.
    if (feature && feature->enabled() && bonus && bonus->dailyBonusAmount > 0 && bonus->qty > 0) {
        _isNeedShowDailyBonus = true;
        tryShow();
        return;
    }
    _log->info("NO DAILY BONUS ALAILABLE!");
}

// Returns true only when the popup was queued. A refusal leaves the need flag set, so a later call
// can still succeed.
bool DailyBonusController::tryShow() {
    // Tutorial keys are compared by address, as the popup class is below, so both must refer to
    // the one shared object.
    if (_tutorials->currentTutorialKey() == &TutorialsEnum::PLAY_BUTTON_TUTORIAL) {
        _log->info("play button tutorial is active, show daily bonus next time");
        return false;
    }
    const PopupClass& popup = _popupProvider->dailyBonusPopup();
    if (_isNeedShowDailyBonus && _isRewardImageReady && _isLobbyActive && _popupManager->popupClass() != &popup) {
        _log->info("Show Daily Bonus");
        // Cleared before the popup is queued, so a further tryShow finds nothing to offer until
        // checkAvailability sets the flag again.
        _isNeedShowDailyBonus = false;
        _popupManager->add(&popup, {}, std::nullopt, std::nullopt, 0, true, std::make_shared<PopupOptions>());
        return true;
    }
    return false;
}

void DailyBonusController::colectBonus() {
    _isNeedShowDailyBonus = false;
    const auto& bonus = _stats->dailyBonus();
    // Without a bonus record the use is booked with an empty item name.
    const std::string item = bonus ? bonus->classId : std::string();
    _progress->useItem(std::string(USE_LABEL), item, _clock->epochSeconds());
    // Calling an empty std::function throws, hence the test. The callback is not cleared and
    // serves the next collect as well.
    if (_onLobbyShownActionFinish) _onLobbyShownActionFinish();
}

}  // namespace rez
