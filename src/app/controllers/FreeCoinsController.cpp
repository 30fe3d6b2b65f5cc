/*
 * Keeps the timed bonus as a stored number of seconds plus the clock reading it belongs to, and
 * drives a countdown from it that announces readiness. Configuration and claim answers both write
 * that pair and then go through restartCountdown. The popup side is a set of event handlers around
 * a few flags: a push sets _isNeedShowBonus, and tryShowPopup spends it once the lobby is active.
 * The out-of-coins path is a chain in which each handler removes its own registration and, for a
 * guest, adds the next one. _isCollecting lets one claim out at a time.
 */
#include "app/controllers/FreeCoinsController.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/TutorialController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/popups/collections/CollectionPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/CoinsBounsVO.hpp"

namespace rez {

namespace {

constexpr std::string_view COIN_BONUS_ENABLED_KEY = "coin_bonus_enabled";
constexpr std::string_view FACEBOOK_BUTTON_ENABLED_KEY = "facebook_button_enabled";
constexpr double MS_PER_SECOND = 1000.0;

}  // namespace

FreeCoinsController::FreeCoinsController()
    : _log(Logging::getLogger<FreeCoinsController>()),
      _events(this),
      _clock(this),
      _config(this, "ConfigManager"),
      _activity(this, "ActivityManager"),
      _match(this, "MatchManager"),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _progress(this, "ProgressManager"),
      _stats(this, "StatsModel"),
      _tutorials(this, "TutorialController"),
      _connected(this, "NetworkManager", &IConnectivity::isConnected, &FreeCoinsController::setConnected),
      _configReady(this, "ConfigManager", &AppConfigManager::configReady, &FreeCoinsController::setConfigReady),
      _completeCoinBonusTimer(*this, [this] { onCountdownEnd(); }) {}

FreeCoinsController::~FreeCoinsController() = default;

void FreeCoinsController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, &FreeCoinsController::onNotification);
    events.listen(this, AppEvent::SHOW_LOBBY, &FreeCoinsController::onShowLobby);
    events.listen(*this, AppEvent::MATCH_READY, [this] { _isLobbyActive = false; });
    // From here until a win, a loss or the next lobby, onNotification ignores bonus pushes, so a
    // running game is not interrupted.
    events.listen(*this, AppEvent::INITIATE_MATCH, [this] {
        _isGameProcessStarted = true;
        _isLobbyActive = false;
    });
    events.listen(*this, AppEvent::USER_WINS, [this] { _isGameProcessStarted = false; });
    events.listen(*this, AppEvent::USER_LOST, [this] { _isGameProcessStarted = false; });
    events.listen(this, StoreEvent::FETCH_LOW_COINS_STORE, &FreeCoinsController::onFetchLowCoinsStore);
}

void FreeCoinsController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
    // The answer callback given to collectCoinsBonus captures this, so its registration has to end
    // before the controller does.
    _claims.endRegistrations();
    _completeCoinBonusTimer.stop();
}

// Virtual, while queuePopup is not: a subclass can do something else first and still add the same
// request.
void FreeCoinsController::showPopup() { queuePopup(); }

void FreeCoinsController::queuePopup() {
    // The fonts are held by both lobbies and the table; asking for them as well lets the popup open anywhere.
    _popupManager->add(&_popupProvider->freeCoinsPopup(),
                       {std::string(AtlasEnum::FREE_COINS_POPUP), std::string(AtlasEnum::FACEBOOK_NAMES_FONT),
                        std::string(AtlasEnum::END_GAME_FONT)},
                       EventName(AppEvent::ON_COIN_BONUS_CONFIRMED), EventName(AppEvent::ON_COIN_BONUS_CONFIRMED), POPUP_PRIORITY,
                       true, std::make_shared<PopupOptions>());
}

// Subtracts the time since the last reading and moves _lastTime on, so no span is counted twice.
// With 90.0 seconds stored at 1000 ms, a read at 3500 ms stores 87.5 and returns 87; the fraction
// stays in the double, so frequent reads lose nothing to truncation.
int FreeCoinsController::bonusSecLeftToCollect() {
    const std::int64_t now = _clock->msSinceStart();
    _bonusSecLeftToCollect -= static_cast<double>(now - _lastTime) / MS_PER_SECOND;
    _lastTime = now;
    return truncateToInt(_bonusSecLeftToCollect);
}

void FreeCoinsController::setConnected(bool connected) { _isConnected = connected; }

void FreeCoinsController::setConfigReady(bool ready) {
    if (!ready || !_config) return;
    if (const SharedJson freeCoins = _config->getGeneralFeature(ConfigFeaturesEnum::GENERAL_FREE_COINS_FEATURE);
        freeCoins && freeCoins->is_object()) {
        // A missing key or a value that is not a boolean leaves the target as it was, so the
        // defaults in the class hold until the configuration really sets them.
        const auto flag = [&](std::string_view key, bool& target) {
            const auto it = freeCoins->find(key);
            if (it != freeCoins->end() && it->is_boolean()) target = it->get<bool>();
        };
        flag(COIN_BONUS_ENABLED_KEY, _coinBonusEnabled);
        flag(FACEBOOK_BUTTON_ENABLED_KEY, _facebookButtonEnabled);
    }
    if (const auto& bonus = _config->coinsBonus()) {
        _bonusSecLeftToCollect = bonus->timeLeft;
        _coinBonusAmount = bonus->value;
        // The seconds left hold as of this moment; without a new _lastTime the next read would
        // also subtract time that passed before they arrived.
        _lastTime = _clock->msSinceStart();
    }
    // Readiness is announced before the controller reports itself ready.
    restartCountdown();
    _events->dispatch(AppEvent::FREE_COINS_CONTROLLER_READY);
}

void FreeCoinsController::restartCountdown() {
    // Truncation decides the edge: 0.9 seconds becomes 0 and counts as ready at once, while 1.2
    // starts a countdown of 1.
    const int secondsLeft = truncateToInt(_bonusSecLeftToCollect);
    if (secondsLeft > 0) {
        _completeCoinBonusTimer.restart(*_clock, secondsLeft);
        _events->dispatch(AppEvent::COIN_BONUS_READY, CoinBonusReadiness{false});
    } else {
        _completeCoinBonusTimer.stop();
        _events->dispatch(AppEvent::COIN_BONUS_READY, CoinBonusReadiness{true});
    }
}

void FreeCoinsController::onCountdownEnd() { _events->dispatch(AppEvent::COIN_BONUS_READY, CoinBonusReadiness{true}); }

void FreeCoinsController::colectBonus() {
    // A second claim before the first is answered would be refused by the back end, yet credited here.
    if (_isCollecting) return;
    _isCollecting = true;
    // With the countdown stopped, no readiness is announced from it while the claim is out;
    // onCollectAnswer starts it again on both of its paths.
    _completeCoinBonusTimer.stop();
    _progress->collectCoinsBonus(_claims, [this](const std::optional<CoinsBounsVO>& next) { onCollectAnswer(next); });
}

void FreeCoinsController::onCollectAnswer(const std::optional<CoinsBounsVO>& next) {
    _isCollecting = false;
    if (!next) {
        // An answer that tells nothing of the next bonus leaves the amounts as they were, and the chest as it
        // stands, so that the player can claim again; the wallet follows the back end's books in any case.
        _log->warn("the bonus claim was answered without the next bonus; nothing changes");
        restartCountdown();
        return;
    }
    // If 500 was on show and the answer brings 700 in 3600 seconds, the player is credited 500,
    // then 700 becomes the amount on show and the countdown starts at 3600.
    _bonusSecLeftToCollect = next->timeLeft;
    _lastTime = _clock->msSinceStart();
    // The amount shown is the one paid; the answer's amount is the next bonus's.
    _stats->claimCoinsForDailyBonus(_coinBonusAmount);
    _coinBonusAmount = next->value;
    restartCountdown();
}

void FreeCoinsController::onNotification(const NotificationOpening& opening) {
    if (opening.u.find(PUSH_MARKER) == std::string::npos) return;
    if (_isGameProcessStarted || _activity->isActive()) return;
    // Set before the dispatch so that it works whenever the lobby appears. If SHOW_LOBBY is
    // handled during the dispatch, onShowLobby may already open the popup and clear the flag, and
    // the call below does nothing; if it comes later, the flag is still waiting for it.
    _isNeedShowBonus = true;
    _events->dispatch(PlatformEvent::BACK_TO_LOBBY);
    tryShowPopup(true);
}

void FreeCoinsController::onShowLobby() {
    // Covers a game that was left without a win or a loss being announced.
    _isGameProcessStarted = false;
    _isLobbyActive = true;
    if (_isConnected) tryShowPopup(false);
}

void FreeCoinsController::tryShowPopup(bool clearing) {
    // The key is compared by address, not by text. Returning here leaves _isNeedShowBonus set, so
    // a later lobby event can try again.
    if (_tutorials->currentTutorialKey() == &TutorialsEnum::PLAY_BUTTON_TUTORIAL) return;
    if (!_isNeedShowBonus || !_isLobbyActive) return;
    if (clearing && showsResultOrReward()) {
        // The clearing has to come before showPopup: the bonus request has priority 20, below the
        // limit of 1000, and would be dropped as well.
        _popupManager->clearQueue(CLEARED_BELOW_PRIORITY);
        _popupManager->removePopup(std::nullopt, {}, 0);
    }
    _isNeedShowBonus = false;
    showPopup();
}

bool FreeCoinsController::showsResultOrReward() const {
    IPopup* shown = _popupManager->popup();
    if (shown == nullptr) return false;
    const DisplayObject* view = &shown->view();
    // The collection reward tile is never a popup of its own: the album and the reward popup cover it.
    return isOfClass(view, &EndGameSequence::CLASS) || isOfClass(view, &CollectionPopup::CLASS) ||
           isOfClass(view, &LevelUpPopup::CLASS);
}

void FreeCoinsController::onFetchLowCoinsStore() {
    // Registered by member, so however often the store is asked for, each close is heard once.
    _events->listen(this, StoreEvent::COIN_STORE_CLOSED, &FreeCoinsController::onOutOfCoinsStoreClosed);
    _events->listen(this, StoreEvent::LOW_COINS_STORE_CLOSED, &FreeCoinsController::onOutOfCoinsStoreClosed);
}

void FreeCoinsController::onOutOfCoinsStoreClosed() {
    // Whichever store closes first removes both registrations, so one request for the store leads
    // to one answer.
    _events->unlisten(this, StoreEvent::COIN_STORE_CLOSED, &FreeCoinsController::onOutOfCoinsStoreClosed);
    _events->unlisten(this, StoreEvent::LOW_COINS_STORE_CLOSED, &FreeCoinsController::onOutOfCoinsStoreClosed);
    if (_match->isUserCanBuyGame()) return;
    if (!_config->guestMode()) {
        showPopup();
        return;
    }
    // A guest gets no popup yet: the chain waits for the Facebook benefits popup to appear and
    // then for the player to decline it.
    _events->listen(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &FreeCoinsController::onPopupAdded);
}

void FreeCoinsController::onPopupAdded(const PopupShown& shown) {
    // Other popups may be shown first; they are passed over and the listener stays.
    if (shown.popupClass != &_popupProvider->benefirsOfFacebookPopup()) return;
    _events->unlisten(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &FreeCoinsController::onPopupAdded);
    _events->listen(this, AppEvent::BENEFITS_OF_FACEBOOK_DECLINE, &FreeCoinsController::onBenefitsDeclined);
}

void FreeCoinsController::onBenefitsDeclined() {
    _events->unlisten(this, AppEvent::BENEFITS_OF_FACEBOOK_DECLINE, &FreeCoinsController::onBenefitsDeclined);
    // Both conditions are checked again because the balance or the login may have changed while
    // the benefits popup was open.
    if (_match->isUserCanBuyGame() || !_config->guestMode()) return;
    _popupManager->add(&_popupProvider->emptyPopup(), {}, std::nullopt, std::nullopt, PLACEHOLDER_PRIORITY, true,
                       std::make_shared<PopupOptions>());
    showPopup();
}

}  // namespace rez
