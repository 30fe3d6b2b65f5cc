#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "app/controllers/SecondsCountdown.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class ActivityManager;
class AppConfigManager;
class EventDispatcher;
class ILogger;
class IMatchStartCheck;
class PopupManager;
class ProgressManager;
class TutorialController;
class UserStatsModel;
class WallClock;
struct CoinsBounsVO;
struct NotificationOpening;
struct PopupResult;
struct PopupShown;

/// The timed coin bonus, drawn as a chest: its amount and the seconds left come from the configuration, a
/// countdown announces when it is ready ("coin_bonus_ready"), and `colectBonus` claims it from the back end. The
/// controller also opens the free-coins popup: from the lobby's button, after a push that asks for the bonus, and
/// after an out-of-coins store closes while the match is still unaffordable. Its device subclass adds the rewarded
/// videos and is the one registered, as "FreeCoinsController".
class FreeCoinsController : public Wireable {
public:
    static constexpr std::string_view PUSH_MARKER = "coins_bonus";
    static constexpr int POPUP_PRIORITY = 20;
    /// The invisible placeholder that keeps a guest's dim up until the popup's turn comes.
    static constexpr int PLACEHOLDER_PRIORITY = 19;
    /// A push that opens the popup over a result scene drops every request below this priority.
    static constexpr int CLEARED_BELOW_PRIORITY = 1000;

    ~FreeCoinsController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Queues the free-coins popup; the queue refuses it while one is shown or waits.
    virtual void showPopup();
    /// Claims the timed bonus; the caller has checked that it is ready. A claim still out makes it do nothing.
    void colectBonus();

    /// Whole seconds until the bonus is ready, 0 or less when it is; each read brings the count up to date.
    int bonusSecLeftToCollect();
    int coinBonusAmount() const { return _coinBonusAmount; }
    bool coinBonusEnabled() const { return _coinBonusEnabled; }
    bool facebookButtonEnabled() const { return _facebookButtonEnabled; }
    /// Whether a claim of the timed bonus waits for its answer.
    bool isCollecting() const { return _isCollecting; }
    bool countdownRunning() const { return _completeCoinBonusTimer.running(); }

    // The rewarded videos, which the device subclass brings.
    virtual bool isAdvertiseVideoEnable() const { return false; }
    virtual int advertiseReward() const { return 0; }
    virtual void collectAdvBonus() {}
    virtual void showAdVideo() {}

protected:
    FreeCoinsController();

    /// The request itself, without anything fetched first.
    void queuePopup();
    EventDispatcher& events() { return *_events; }
    PopupManager& popups() { return *_popupManager; }
    AbstractPopupProvider& popupProvider() { return *_popupProvider; }
    WallClock& clock() { return *_clock; }
    ILogger& log() { return *_log; }
    ProgressManager& progress() { return *_progress; }

    /// The ad service last reported a playable video.
    bool _advertaiseVideoLoaded = false;

private:
    void setConfigReady(bool ready);
    void setConnected(bool connected);
    void restartCountdown();
    void onCountdownEnd();
    void onCollectAnswer(const std::optional<CoinsBounsVO>& next);

    void onNotification(const NotificationOpening& opening);
    void onShowLobby();
    void tryShowPopup(bool clearing);
    bool showsResultOrReward() const;

    void onFetchLowCoinsStore();
    void onOutOfCoinsStoreClosed();
    void onPopupAdded(const PopupShown& shown);
    void onBenefitsDeclined();

    std::shared_ptr<ILogger> _log;
    int _coinBonusAmount = 0;
    double _bonusSecLeftToCollect = -1;
    std::int64_t _lastTime = 0;
    bool _coinBonusEnabled = false;
    bool _facebookButtonEnabled = true;
    bool _isConnected = true;
    bool _isLobbyActive = false;
    bool _isGameProcessStarted = false;
    bool _isNeedShowBonus = false;
    bool _isCollecting = false;
    /// The claims' answers end with the controller.
    Owner _claims;

    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<AppConfigManager> _config;
    Inject<ActivityManager> _activity;
    Inject<IMatchStartCheck> _match;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<ProgressManager> _progress;
    Inject<UserStatsModel> _stats;
    Inject<TutorialController> _tutorials;
    Bound<bool> _connected;
    Bound<bool> _configReady;
    SecondsCountdown _completeCoinBonusTimer;
};

}  // namespace rez
