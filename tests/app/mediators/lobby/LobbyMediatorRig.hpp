/*
 * Lets a test play a visit to the lobby and read what the mediators did. `wire()` registers the
 * objects and sets up the ear that writes events to `heard`. A test then brings in locations with
 * `configure()` or `configureLobby()`, shows a screen, presses its buttons and reads the outcome
 * through `take()` and the fakes' public fields. Pending bindings are delivered by `nextFrame()`,
 * which the helpers that configure, show and leave call themselves; after other changes the test
 * calls it.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/ILobbySwitch.hpp"
#include "app/controllers/IServiceLogins.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/mediators/LobbyOneVsOneScreenMediator.hpp"
#include "app/mediators/LobbyTournamentScreenMediator.hpp"
#include "app/models/IWelcomeBonus.hpp"
#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyRig.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "app/views/tablet/TabletLobbyScreenView.hpp"
#include "app/views/tablet/TabletLobbyTournamentScreenView.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/features/models/IPlayerItems.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/ILocationSelection.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSessionControl.hpp"
#include "platform/managers/web/NetworkManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {

/// The match context as the lobby uses it: the mode, the selected location, the practice picks.
class LobbyMatch final : public Wireable, public IMatchContext, public IMatchSessionControl, public ILocationSelection {
public:
    // Null until `selectPracticeLocation()` or a test sets it; `selectLocationById()` leaves it
    // alone and just records the id.
    std::shared_ptr<LocationData> location() const override { return selected; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "practice_mode"; }
    int userLevel() const override { return level; }
    const std::optional<std::string>& matchingId() const override { return _none; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }
    // The count tells a repeated pick from a single one, which `selected` alone could not, as it
    // would hold the same record both times.
    void selectPracticeLocation() override {
        ++practicePicks;
        selected = practice;
    }
    void setGameMode(std::string value) override { mode = std::move(value); }
    void clear(bool) override {}
    void selectLocationById(int id) override { selectedIds.push_back(id); }

    std::string mode{"single"};
    // The default of 9 passes the opening levels 0, 3 and 6 of `configureLobby()` but not 12.
    int level = 9;
    std::shared_ptr<LocationData> selected;
    std::shared_ptr<LocationData> practice = [] {
        const nlohmann::json entry = {
            {"id", 9}, {"type", "single"}, {"attributes", {{"icon", "locations-assets"}, {"token", "egypt"}}}};
        return std::make_shared<LocationData>(&entry);
    }();
    int practicePicks = 0;
    std::vector<int> selectedIds;

private:
    // These back the getters that return references, so the values must live as long as the
    // object.
    std::optional<std::string> _none;
    std::optional<std::string> _userId{"42"};
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
};

/// The player as the lobby sees it: the shown coins, what they pay, the welcome bonus, the owned locations.
class LobbyPlayer final : public Wireable,
                          public IPlayerItems,
                          public IPlayerWallet,
                          public IAffordability,
                          public IMatchWallet,
                          public IWelcomeBonus {
public:
    // An empty list and not an absent one: the player is known to own no locations.
    std::optional<std::vector<int>> ownedLocationIds() const override { return std::vector<int>{}; }
    const std::vector<std::string>& collectionItems() const override { return _items; }
    void saveCollectedItem(const std::string&) override {}
    std::optional<std::string> itemClassImage(std::string_view) const override { return std::nullopt; }
    std::int32_t balance() const override { return coins; }
    // The item is ignored and an exact balance is enough: 1000 coins pay a price of 1000, while
    // 1001 is refused.
    bool isAbleToBuy(std::string_view, std::int32_t price) override { return coins >= price; }
    bool buyItem(std::string_view, std::int32_t) override { return false; }
    void updateWallet() override {}
    void startMatch() override {}
    void enabledSynchWithServer(bool synch) override { synchs.push_back(synch); }
    std::vector<SharedJson>& levelAwards() override { return _awards; }
    bool welcomeBonusAvailable() const override { return welcomeBonus; }
    /// New coins, announced as the player model announces the shown wallet.
    void setCoins(std::int32_t value) {
        // The coins are set before the announcement, so a listener that reads the balance gets the
        // new one. Writing to `coins` directly changes the balance without telling the bindings.
        coins = value;
        _bindings->announce(this, &IPlayerWallet::balance);
    }

    std::int32_t coins = 1000;
    bool welcomeBonus = false;
    std::vector<bool> synchs;

private:
    std::vector<std::string> _items;
    std::vector<SharedJson> _awards;
    // Filled by the container, so `setCoins()` needs the player to be wired first.
    Inject<BindingRegistry> _bindings{this};
};

/// The in-match store's cheapest price.
class LobbyPrices final : public Wireable, public IInGamePrices {
public:
    std::optional<std::int32_t> inGameMinPrice() const override { return minPrice; }
    std::optional<std::int32_t> minPrice = 10;
};

/// The lobby controller's switches and logins, written down.
class LobbySwitches final : public Wireable, public ILobbySwitch, public IServiceLogins {
public:
    // A switch is written down and nothing follows: `home` and the shown screen stay as they are
    // until the test changes them.
    void switchToTournament() override { calls.emplace_back("tournament"); }
    void switchToOneVsOne() override { calls.emplace_back("one-vs-one"); }
    void switchToHomeLobby() override { calls.emplace_back("home"); }
    bool isTournamentLobbyAvailable() const override { return tournaments; }
    bool isCurrentLobbyHome() const override { return home; }
    // The reconnect flag chooses the word, so a first login and a repeated one can be told apart
    // in `calls`.
    void facebookServiceLogin(bool reconnect) override { calls.push_back(reconnect ? "social relogin" : "social login"); }
    void guestServiceLogin(bool reconnect) override { calls.push_back(reconnect ? "guest relogin" : "guest login"); }

    bool tournaments = true;
    bool home = true;
    std::vector<std::string> calls;
};

/// The social login: whether there is one, and the logins asked for.
class LobbySocial final : public ILoginService {
public:
    bool isInited() const override { return true; }
    bool isAuthenticated() const override { return authenticated; }
    std::optional<std::string> accessToken() const override { return std::nullopt; }
    bool tokenExpired() const override { return false; }
    // `authenticated` stays as the test set it, so a login asked for here does not succeed by
    // itself.
    void login(const std::string& source) override { logins.push_back(source); }
    void logout(const std::optional<std::string>&) override {}
    void getPermissions(const Owner&, PermissionsCallback) override {}
    void requestPermissions(const std::string&) override {}

    bool authenticated = false;
    std::vector<std::string> logins;
};

/// Both lobby mediators on the wired tablet with the real lobby screens, the real popup queue and catalogue, the real
/// configuration and connectivity and the real locations controller fed by a configuration; the match context, the
/// player, the prices, the lobby controller and the social login are fakes. The device is online.
class LobbyMediatorRig : public LobbyRig {
protected:
    void wire() override {
        LobbyRig::wire();
        // The connection is set before the manager is created on top of the device, so the manager
        // starts from the online state. It also has to exist before it is dereferenced for the
        // container below.
        device.setConnected(true);
        network.emplace(device);
        container.add<IBrowser>(browser);
        container.add(app);
        container.add<IViewLayers>(layers);
        container.add("PopupManager", popups);
        container.add("PopupProvider", provider);
        container.add("ConfigManager", config);
        container.add("NetworkManager", *network);
        container.add("StatsModel", player);
        container.add("StoresModel", prices);
        container.add("MatchManager", match);
        container.add<ILoginService>("SocialService", social);
        container.add("LobbyController", switches);
        container.add("LocationsController", locationsController);
        container.add("LobbyOneVsOneScreenMediator", oneVsOne);
        container.add("LobbyTournamentScreenMediator", tournament);
        // These events are recorded by name alone. The name is copied into the listener, as the
        // list being walked is gone after the loop.
        for (const Event<>& event :
             {AppEvent::SHOW_LOBBY, AppEvent::HIDE_LOBBY, AppEvent::SHOW_SUGGEST_PRACTICE_MOD,
              AppEvent::HIDE_SUGGEST_PRACTICE_MOD, PlatformEvent::GO_TO_GAMESCREEN,
              AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION, AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION}) {
            events.listen(ear, event, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
        events.listen(ear, AppEvent::INITIATE_MATCH,
                      [this](const MatchInitiation& initiation) { heard.push_back("initiate match " + initiation.source); });
        events.listen(ear, StoreEvent::FETCH_COIN_STORE,
                      [this](const StoreInvocation&) { heard.emplace_back("fetch coin store"); });
        // Samples the selection at the moment of the offer. Looking at `match.selected` after the
        // event could not show whether the practice location was picked before it or later.
        events.listen(ear, AppEvent::SHOW_SUGGEST_PRACTICE_MOD, [this] { practiceSelectedAtOffer = match.selected != nullptr; });
    }

    /// A configuration with these locations and the features given, as a login brings it; with a guest token it is a
    /// guest's, and without a session it is the one the device kept from an earlier run.
    void configure(const nlohmann::json& locations, nlohmann::json features = nlohmann::json::array(),
                   const std::optional<std::string>& session = "s1",
                   const std::optional<std::string>& guestToken = std::nullopt) {
        // The reply has the user and the configuration under `d`. Session and token are left out
        // entirely when not given, rather than written as null. The login kind passed on is Guest
        // in all cases, so the session and the token alone make the difference.
        nlohmann::json d = {
            {"uid", "42"},
            {"config", {{"features", std::move(features)}, {"game_actions", nlohmann::json::array()}, {"locations", locations}}}};
        if (session) d["s"] = *session;
        if (guestToken) d["token"] = *guestToken;
        config.setConfig(ServerReply{std::make_shared<const nlohmann::json>(nlohmann::json{{"d", d}})},
                         AppConfigManager::Login::Guest);
        // Two rounds, so a change announced while the first is delivered is out before the helper
        // returns.
        nextFrame();
        nextFrame();
    }
    /// A configuration entry of the kind `LobbyRig::location` makes, without an XP multiplier.
    static nlohmann::json entry(int id, int level, const std::string& type = "multi", int fee = 0) {
        return LobbyRig::entry(id, level, type, fee, std::nullopt);
    }
    /// Four one-against-one locations opening at levels 0, 3, 6 and 12, and a tournament location.
    void configureLobby(nlohmann::json features = nlohmann::json::array()) {
        configure(nlohmann::json::array({entry(1, 0), entry(2, 3), entry(3, 6), entry(4, 12), entry(5, 0, "tournament")}),
                  std::move(features));
    }
    // The controller's list is dereferenced without a check, so a configuration has to be in place
    // first.
    const LocationsController::LocationList& lobbyList() const { return *locationsController.multiLocationsOneVsOne(); }

    // Delivers what the bindings hold back; no clock is moved here, so animations need their own
    // advance.
    void nextFrame() { container.bindings().deliverPending(); }
    // The view is asked for by the tablet class but handed back as the common lobby view, so tests
    // do not depend on the layout. The frame delivers what showing it left pending.
    std::shared_ptr<LobbyOneVsOneScreenView> showOneVsOne() {
        auto view = show<LobbyOneVsOneScreenView>(TabletLobbyScreenView::CLASS);
        nextFrame();
        return view;
    }
    std::shared_ptr<LobbyTournamentScreenView> showTournament() {
        auto view = show<LobbyTournamentScreenView>(TabletLobbyTournamentScreenView::CLASS);
        nextFrame();
        return view;
    }
    // The caller's pointer still holds the view afterwards, so the frame runs with the view off
    // the stage yet not destroyed.
    void leave(const std::shared_ptr<LobbyScreenView>& view) {
        view->removeFromParent(true);
        nextFrame();
    }
    /// A bubbling press of a button of the lobby, as its touch raises it.
    static void press(DisplayObject& button) { button.dispatchEvent(ButtonEvents::TRIGGERED, NoPayload{}, true); }
    std::vector<std::string> take() {
        std::vector<std::string> taken = std::move(heard);
        // A moved-from vector has no guaranteed content, so it is cleared before new events are
        // written. Each call therefore starts a fresh record.
        heard.clear();
        return taken;
    }

    // Declared before the manager that uses it, so it is destroyed after it.
    NetworkState device;
    std::optional<NetworkManager> network;
    RecordingBrowser browser;
    NativeApp app;
    StageLayers layers{*stage};
    MobilePopupManager popups;
    MobilePopupProvider provider;
    AppConfigManager config{console};
    LobbyPlayer player;
    LobbyPrices prices;
    LobbyMatch match;
    LobbySocial social;
    LobbySwitches switches;
    LocationsController locationsController;
    LobbyOneVsOneScreenMediator oneVsOne;
    LobbyTournamentScreenMediator tournament;
    Owner ear;
    std::vector<std::string> heard;
    // False also when no offer was made, so a test should look for the offer in `heard` too.
    bool practiceSelectedAtOffer = false;
};

}  // namespace rez::test
