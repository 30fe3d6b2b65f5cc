#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/ui/IPopup.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class ClassDescriptor;
class DisplayObject;
class EventDispatcher;
class FrameClock;
class IGameApiService;
class IGameMode;
class ILiveModel;
class ILogger;
class IMatchContext;
class IMatchSessionControl;
class IMatchingApi;
class IViewsProvider;
class LocationsController;
class NetworkManager;
class PopupManager;
class TimeoutPromiseHelper;
class UserAvatar;
struct MatchCompletion;

/// The popups of a live match that the supervision tells apart, as the device names them; a class the device
/// does not have stays none.
struct SupervisedPopups {
    /// The live countdown, which stands for a live match from the start of matching to the first move.
    const ClassDescriptor* liveCountdown = nullptr;
    /// The base of the result scenes: a redirect waits while one is up that has not reached its rematch scene.
    const ClassDescriptor* endGameSequence = nullptr;
    /// Popups of a match's end that a redirect always waits behind: the collection album, the collection
    /// reward, the level-up.
    std::vector<const ClassDescriptor*> matchEndPopups;
};

/// Sends the player of a live match back to the lobby whenever the match cannot go on (the connection lost
/// outside a running match, "match.start" or the server's end of the match overdue, a server's end without a
/// result, a failed start of matching), treats a match that does not start in time as left by the opponent, and
/// shows the popups that stand for a missing connection: the offer of a practice game offline and the
/// "Connection Error!" notice. Registered as "NoNetworkController" through its device build.
class NoNetworkController : public Wireable {
public:
    static constexpr std::string_view TITLE_CONNECTION_ERROR = "Connection Error!";
    static constexpr std::string_view TEXT_CHECK_CONNECTION = "Please check your internet connection \n to complete loading";
    /// Seconds from the prepared layout to "finish countdown".
    static constexpr double MATCH_START_TIMEOUT = 10;
    static constexpr WallClock::Milliseconds START_MATCHING_FAILED_DELAY = 2000;
    /// The connection popups stand above every other request.
    static constexpr int DISCONNECT_POPUP_PRIORITY = 100;
    /// Every queued request is below it.
    static constexpr int CLEAR_ALL_PRIORITY = 1000;

    explicit NoNetworkController(SupervisedPopups popups = {});
    ~NoNetworkController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Whether the practice offer is up or waits in the queue.
    bool hasPracticeModePopup() const;
    /// Whether the "Connection Error!" notice is up or waits in the queue.
    bool hasNoNetworkPopup() const;
    /// Whether a redirect waits for a result scene to reach its rematch scene.
    bool isRedirectWaiting() const { return _waitingRedirectReason.has_value(); }

private:
    void setConnected(bool connected);
    void setCurrentView(const std::weak_ptr<DisplayObject>& view);
    void setConfigReady(bool ready);
    void setPracticeLocationExists(bool exists);
    void setAvatar(const std::shared_ptr<UserAvatar>& avatar);

    /// Looks at the connection, the screen and the popup on screen, and redirects when a live match cannot go on.
    void signalConnection();
    void addRedirectDialog(std::string_view reason);
    void processDialog(std::string_view reason);
    void cancelWaitingRedirect();
    void onRematchSceneReady();

    void onPopupConfirmed();
    void showPracticeModePopup();
    void hidePracticeModePopup();
    void showNoConnectionPopup();
    void hideNoConnectionPopup();

    void onMatchingStarted();
    void onMatchCompleted(const MatchCompletion& completion);
    void onMatchEndTimeoutFailed(int seconds);
    /// The server ended a live match without a result: in one against one on the game screen the player is redirected.
    void onMatchEndWithoutResult();
    void stopMatchStartTimeOut();
    void stopMatchEndTimeOut();
    void stopMatchTimeOuts();
    void onMatchStartFailedByTimeout();
    void onStartMatchingFailed();
    /// The popups of the match start go, and in a live one-against-one match on the game screen the player is
    /// redirected.
    void dropMatchStart(std::string_view reason);

    bool isGameScreen() const;
    /// The player is at the table of a live one-against-one match.
    bool isOnLiveTable() const;
    bool isLiveCountdownOnScreen() const;
    bool popupHoldsRedirect() const;
    bool isLiveMatchEnded() const;

    SupervisedPopups _popups;
    std::shared_ptr<ILogger> _log;
    std::weak_ptr<DisplayObject> _currentScreen;
    bool _connected = false;
    bool _configReady = false;
    bool _practiceLocationExists = false;
    bool _avatarLoaded = false;
    bool _atlasLoaded = false;
    std::optional<std::string> _waitingRedirectReason;
    /// The registration of the waiting redirect.
    Owner _waitingForRematchPopup;
    std::unique_ptr<TimeoutPromiseHelper> _matchStartTimeOut;
    std::unique_ptr<TimeoutPromiseHelper> _matchEndTimeOut;
    /// The options of the requests made, by which the queue knows them: each popup is this controller's only
    /// while its request is held.
    SharedPopupOptions _noNetworkPopup;
    SharedPopupOptions _practiceModePopup;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<FrameClock> _juggler;
    Inject<WallClock> _clock;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IViewsProvider> _views;
    Inject<IMatchContext> _match;
    Inject<IGameMode> _gameMode;
    Inject<IMatchSessionControl> _session;
    Inject<IMatchingApi> _matching;
    Inject<IGameApiService> _gameApi;
    Inject<ILiveModel> _liveModel;
    Bound<bool> _isConnected;
    Bound<int> _disconnectEndGameTimeout;
    Bound<bool> _boundConfigReady;
    Bound<bool> _boundPracticeLocationExists;
    Bound<std::shared_ptr<UserAvatar>> _boundAvatar;
    Bound<std::weak_ptr<DisplayObject>> _boundCurrentView;
};

}  // namespace rez
