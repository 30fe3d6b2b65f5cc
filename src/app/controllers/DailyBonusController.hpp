#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/controllers/lobbyShownEventController/ILobbyShownEventHandler.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class Container;
class EventDispatcher;
class ILogger;
class IRemoteImageManager;
class IUploadedImages;
class PopupManager;
class ProgressManager;
class TutorialController;
class UserStatsModel;
class WallClock;

/// Decides when the daily bonus is offered ("DailyBonusController"), the last of the lobby-shown actions: once the
/// back end grants the player a "daily_bonus" item with coins, the reward's picture is in the cache and the chain has
/// reached this action since the last match start, it queues the popup; a collect books the item's "use" once and
/// lets the chain go on. The popup is never offered during the play-button tutorial.
class DailyBonusController final : public Wireable, public ILobbyShownEventHandler {
public:
    static constexpr std::string_view DEFAULT_TITLE = "Daily Bonus";
    static constexpr std::string_view DEFAULT_BUTTON = "Collect!";
    /// The picture the popup falls back on, fetched ahead so that the popup shows complete.
    static constexpr std::string_view REWARD_PICTURE = "coins-pack-3-big";
    static constexpr int REWARD_PICTURE_SIZE = 100;
    /// The label of the "use" record, sent where a match's id would go.
    static constexpr std::string_view USE_LABEL = "use_daily_bonus";

    DailyBonusController();
    ~DailyBonusController() override;

    void postConstruct() override;
    void preDestroy() override;

    bool tryRunOnLobbyShownAction() override;
    void setOnLobbyShownActionFinish(std::function<void()> callback) override;

    /// The player collects the bonus shown: its "use" is booked and the chain goes on.
    void colectBonus();

    const std::string& dailyBotusText() const { return _dailyBotusText; }
    const std::string& collectBntText() const { return _collectBntText; }

    bool isNeedShowDailyBonus() const { return _isNeedShowDailyBonus; }
    bool isRewardImageReady() const { return _isRewardImageReady; }
    bool isLobbyActive() const { return _isLobbyActive; }

private:
    void setConfigReady(bool ready);
    void onUserItems();
    void onSocialLogout();
    void onImageAssetsReady();
    void checkAvailability();
    bool tryShow();

    std::shared_ptr<ILogger> _log;
    bool _isNeedShowDailyBonus = false;
    bool _isRewardImageReady = false;
    bool _isLobbyActive = false;
    bool _isItemsSuccess = false;
    std::string _dailyBotusText{DEFAULT_TITLE};
    std::string _collectBntText{DEFAULT_BUTTON};
    std::function<void()> _onLobbyShownActionFinish;
    /// Where the picture lands on its way to the cache; never shown.
    std::shared_ptr<Container> _pictureHolder;
    TimerHandle _checkTimer;

    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<AppConfigManager> _config;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IUploadedImages> _uploadedImages;
    Inject<TutorialController> _tutorials;
    Inject<IRemoteImageManager> _remoteImages;
    Inject<ProgressManager> _progress;
    Inject<UserStatsModel> _stats;
    Bound<bool> _configReady;
};

}  // namespace rez
