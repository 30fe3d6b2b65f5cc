#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/mediators/BackEndProbe.hpp"
#include "app/mediators/lobby/LobbyLocationChanges.hpp"
#include "app/mediators/lobby/LobbyMessageButtons.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class AppConfigManager;
class DisplayObject;
class EventContext;
class EventDispatcher;
class FreeCoinsController;
class UserTrackingManager;
class IAffordability;
class IBrowser;
class IFeatureSettings;
class IInGamePrices;
class ILocationSelection;
class ILoginService;
class ILogger;
class IMatchContext;
class IMessageCenterModel;
class IMatchSessionControl;
class IMatchWallet;
class IServiceLogins;
class IWelcomeBonus;
class ILobbySwitch;
class LobbyScreenView;
class LocationData;
class LocationsController;
class PopupManager;
class ServerApiService;
class WallClock;
struct LocationChoice;

/// What both lobbies share, driven by the lobby view while it is on the stage: the locations with the animations
/// of what changed since the lobby was left (kept by `LobbyLocationChanges`), the start of a match from the play
/// button, a tap on the centred location or the play-button tutorial through the top bar's handshake, the lobby's
/// buttons, the offline practice offer, the automatic coin store, the Back key and the popups that must not
/// outlive a return to the lobby. The two lobbies' mediators derive from it; it is not registered itself.
class LobbyScreenMediator : public Wireable {
public:
    using LocationList = LobbyLocationChanges::LocationList;
    using LobbyList = const std::shared_ptr<LocationList>& (LocationsController::*)() const;

    ~LobbyScreenMediator() override;

    /// Hears the logins, which empty the snapshot.
    void postConstruct() override;
    void preDestroy() override;

    /// The lobby view on the stage, or none.
    LobbyScreenView* view() const { return _view; }
    const LobbyLocationChanges& locationChanges() const { return _changes; }
    /// The location the view last reported centred; kept across visits.
    const std::shared_ptr<LocationData>& centredLocation() const { return _centredLocation; }
    bool isOutOfCoins() const { return _outOfCoins; }

    /// Only web and mail addresses are sent to the browser from the help row: the address comes from the server.
    static bool isHelpAddress(std::string_view address);

protected:
    /// `lobbyList` names the lobby's list of the locations controller; `gameMode` and `source` are what a match
    /// started here sets in the match context and names in "initiate match".
    LobbyScreenMediator(LobbyList lobbyList, std::string_view gameMode, std::string_view source);

    void superViewAdded(LobbyScreenView& view);
    void superViewRemoved(LobbyScreenView& view);

    /// Sets the lobby-switch buttons for the current lobby.
    virtual void updateSwitchLobbyButtons() = 0;
    /// The view reported a new centred location.
    virtual void onSwapLocation(const std::shared_ptr<LocationData>& location);
    /// Answers a "triggered" of the view's buttons; true when it took it.
    virtual bool userInputHandler(EventContext& context);
    /// Starts a match at the chosen location through the top bar's handshake.
    virtual void initiateMultiMatch();
    virtual void onStartMatchFlowAnimationCompleted();
    virtual void onResourcesCheckFailed();

    /// The lobby's locations as the controller announced them last; none before the first.
    const std::shared_ptr<LocationList>& locations() const { return _locationsList; }
    /// The listeners that belong to the view's stay on the stage.
    Owner& viewTime() { return _viewTime; }
    EventDispatcher& events() { return *_events; }
    PopupManager& popups() { return *_popupManager; }
    AbstractPopupProvider& popupProvider() { return *_popupProvider; }
    ILobbySwitch& lobbyController() { return *_lobbyController; }
    bool isSequenceRunning() const { return _changes.isSequenceRunning(); }

private:
    void setLocations(const std::shared_ptr<LocationList>& list);
    void updateLocations();
    void onUnlockSequenceFinished();
    void onTriggered(const std::shared_ptr<LocationData>* location, EventContext& context);
    void onLocationTapped(const std::shared_ptr<LocationData>& location);
    void onViewLocationSwap(const LocationChoice& choice);
    void onCarouselScrollComplete();
    void onKeyBackPressed();
    void onMatchStartFailed();
    void onStartFromTutorial(const LocationChoice& choice);
    void onLoginSuccess();
    /// The settings panel's help and social login rows.
    bool settingsButtonTaken(const DisplayObject* target);
    void onHelpAndSupport();
    void onSocialLogin();

    void setConnected(bool connected);
    /// Probes the back end while the lobby is shown offline without a session: a refused login leaves nothing that
    /// polls, so only the probe can find the servers again and let the lobby log in.
    void keepProbing();
    void setGuestMode(bool guest);
    void setBalance(std::int32_t balance);
    void checkOutOfCoins();
    void openStoreIfOutOfCoins();
    void offerPracticeWhileOffline();
    void removeStalePopups();
    void refreshFreeCoinsButton();
    void onFreeCoinsPressed();

    std::shared_ptr<ILogger> _log;
    const std::string _gameMode;
    const std::string _source;

    LobbyScreenView* _view = nullptr;
    LobbyLocationChanges _changes;
    std::shared_ptr<LocationList> _locationsList;
    std::shared_ptr<LocationData> _centredLocation;
    std::shared_ptr<LocationData> _chosenLocation;
    bool _isConnected = true;
    bool _isGuest = false;
    bool _outOfCoins = false;
    bool _autoStoreAllowed = false;
    Owner _viewTime;
    Owner _matchStart;
    BackEndProbe _probe;

    // Made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<PopupManager> _popupManager;
    Inject<IMatchContext> _match;
    Inject<IMatchSessionControl> _session;
    Inject<ILocationSelection> _locationSelection;
    Inject<IAffordability> _affordability;
    Inject<IMatchWallet> _wallet;
    Inject<IWelcomeBonus> _welcomeBonus;
    Inject<IFeatureSettings> _features;
    Inject<AppConfigManager> _config;
    Inject<ILoginService> _social;
    Inject<IServiceLogins> _logins;
    Inject<ILobbySwitch> _lobbyController;
    Inject<IBrowser> _browser;
    Inject<IInGamePrices> _prices;
    Inject<FreeCoinsController> _freeCoins;
    Inject<UserTrackingManager> _tracking;
    Inject<IMessageCenterModel> _messageCenter;
    /// The probe's back-end client and clock; a lobby wired without them (its own tests) probes nothing.
    Inject<ServerApiService> _api;
    Inject<WallClock> _clock;
    std::unique_ptr<LobbyMessageButtons> _messageButtons;
    Bound<bool> _guestMode;
    Bound<bool> _connected;
    Bound<std::int32_t> _balance;
    Bound<std::shared_ptr<LocationList>> _lobbyLocations;
};

}  // namespace rez
