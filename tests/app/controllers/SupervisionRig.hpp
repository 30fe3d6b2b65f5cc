/*
 * Sets up a connected device on the lobby screen, so that tests can cut the connection, switch
 * screens or request popups and see how the supervision reacts. Fakes registered in the container
 * answer the controller and the mediator and record the calls they get, while the popup queue, the
 * network manager and the configuration are the real classes. A test acts through the small
 * helpers, lets announcements through with nextFrame(), then reads the popup shown, the recorded
 * calls and the events heard. Screens and popups are told apart by the address of their class
 * constant.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/controllers/NoNetworkController.hpp"
#include "app/controllers/PlayerStateFakes.hpp"
#include "app/mediators/NoNetworkMediator.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/IRematchScene.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/NetworkState.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchSessionControl.hpp"
#include "platform/managers/web/NetworkManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/IMatchingApi.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/RecordingGameApi.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {

/// A screen that says which class it is.
class SupervisedScreen final : public Container {
public:
    explicit SupervisedScreen(const ViewClass& viewClass) : _class(viewClass) {}
    const ClassDescriptor* classDescriptor() const override { return &_class; }

private:
    // Kept by reference, so classDescriptor() gives the address of the very constant the screen
    // was made from and pointer comparison works. The class passed in must outlive the screen; the
    // constants below live as long as the program.
    const ViewClass& _class;
};

// The factory names the constant that is being defined. That works because the lambda body runs
// when a screen is made, not while the constant is initialised; the two screens below do the same.
inline const ViewClass LOADING_SCREEN{
    "tests::LoadingScreen", nullptr, false,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<SupervisedScreen>(LOADING_SCREEN); }};
inline const ViewClass LOBBY_SCREEN{
    "tests::LobbyScreen", nullptr, false,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<SupervisedScreen>(LOBBY_SCREEN); }};
inline const ViewClass GAME_SCREEN{"tests::GameScreen", nullptr, false, [](const ViewParams&) -> std::shared_ptr<DisplayObject> {
                                       return std::make_shared<SupervisedScreen>(GAME_SCREEN);
                                   }};

/// An empty popup of a live match: the countdown, a result scene that can reach its rematch scene, the album.
class LiveMatchPopup final : public AbstractPopup, public IRematchScene {
public:
    explicit LiveMatchPopup(const PopupClass& popupClass) : AbstractPopup(popupClass) {}
    bool isRematchSceneReady() const override { return rematchSceneReady; }
    // Starts false; a test sets it to let the result scene count as having reached its rematch
    // scene.
    bool rematchSceneReady = false;
};

inline const PopupClass COUNTDOWN_POPUP{
    "tests::LiveCountdownPopup", &AbstractPopup::CLASS, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<LiveMatchPopup>(COUNTDOWN_POPUP); }};
inline const PopupClass SEQUENCE_POPUP{
    "tests::EndGameSequence", &AbstractPopup::CLASS, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<LiveMatchPopup>(SEQUENCE_POPUP); }};
// Based on SEQUENCE_POPUP and not directly on AbstractPopup. The controller is given
// SEQUENCE_POPUP alone, so this class is related to it through its base, not by its own address.
inline const PopupClass VICTORY_POPUP{
    "tests::LiveVictorySequence", &SEQUENCE_POPUP, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<LiveMatchPopup>(VICTORY_POPUP); }};
inline const PopupClass ALBUM_POPUP{
    "tests::CollectionPopup", &AbstractPopup::CLASS, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<LiveMatchPopup>(ALBUM_POPUP); }};
// Left out of the classes handed to the controller below, unlike the countdown, the sequence and
// the album.
inline const PopupClass LOBBY_POPUP{
    "tests::DailyBonusPopup", &AbstractPopup::CLASS, false,
    [](const SharedPopupOptions&) -> std::shared_ptr<IPopup> { return std::make_shared<LiveMatchPopup>(LOBBY_POPUP); }};

/// The screen catalogue: a loading screen, a lobby and the game screen.
class SupervisedViews final : public Wireable, public IViewsProvider {
public:
    const ViewClass* viewClass(ViewRole role) const override {
        switch (role) {
            case ViewRole::LoadingScreen: return &LOADING_SCREEN;
            case ViewRole::LobbyOneVsOneScreen: return &LOBBY_SCREEN;
            case ViewRole::GameScreen: return &GAME_SCREEN;
            // Roles without a screen here, such as the login screen, have no class, so callers get
            // null.
            default: return nullptr;
        }
    }
};

/// The current screen, switched by the test.
class SupervisedScreens final : public Wireable, public IAppScreens {
public:
    // Empty until the first show(). The screen is owned by this object, so a replaced one expires
    // once nobody else holds it.
    std::weak_ptr<DisplayObject> currentView() const override { return _screen; }
    std::shared_ptr<TopBarAndStreamsView> topBarAndStreams() const override { return nullptr; }
    // The new screen is stored before the announcement, so whoever reads currentView() in answer
    // gets the new one. The announcement waits for deliverPending(), which the rig's show() calls
    // right after.
    void show(const ViewClass& screen) {
        _screen = screen.make();
        _bindings->announce(this, &IAppScreens::currentView);
    }

private:
    std::shared_ptr<DisplayObject> _screen;
    Inject<BindingRegistry> _bindings{this};
};

/// The match context: the game mode, a matching id, and what was asked of it.
class SupervisedMatch final : public Wireable, public IMatchContext, public IGameMode, public IMatchSessionControl {
public:
    std::shared_ptr<LocationData> location() const override { return selected; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "m-7"; }
    int userLevel() const override { return 1; }
    const std::optional<std::string>& matchingId() const override { return matching; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }
    void selectPracticeLocation() override { ++practicePicks; }
    const std::string& gameMode() const override { return mode; }
    void setGameMode(std::string value) override { mode = std::move(value); }
    // Notes the flag and drops the matching id, whatever the flag says. The selected location and
    // the mode stay as they were, so a test judges the request by the recorded value and not by
    // its effect.
    void clear(bool clearLocation) override {
        clears.push_back(clearLocation);
        matching.reset();
    }

    std::string mode{"multi"};
    std::optional<std::string> matching{"mid-7"};
    // Null until a test chooses a location.
    std::shared_ptr<LocationData> selected;
    int practicePicks = 0;
    std::vector<bool> clears;

private:
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
    std::optional<std::string> _userId{"42"};
};

/// The back end's matching calls asked for.
class RecordingMatchingApi final : public Wireable, public IMatchingApi {
public:
    void startMatching(int locationId) override { started.push_back(locationId); }
    void finishMatching(const std::string& matchingId) override { finished.push_back(matchingId); }
    std::vector<int> started;
    std::vector<std::string> finished;
};

/// The live match: only whether it has ended counts here.
class SupervisedLiveModel final : public ILiveModel {
public:
    std::shared_ptr<MatchModel> asMatchModel() override { return nullptr; }
    void disconnectFromServers(bool) override {}
    bool isCardCollectedByUserFirst(int) const override { return true; }
    bool isCardCollectedByUser(int) const override { return false; }
    bool isMatchEnded() const override { return ended; }
    // The match counts as over from the start; a test about a running match has to set this to
    // false.
    bool ended = true;
};

/// Hears what the supervision raises, and the events of its popups.
class SupervisionEvents final : public Owner {
public:
    explicit SupervisionEvents(EventDispatcher& events) {
        for (const Event<>& event : {PlatformEvent::REDIRECT_TO_LOBBY_DIALOG_SHOWN, PlatformEvent::BACK_TO_LOBBY,
                                     PlatformEvent::OPPONENT_LEFT_ROOM, PlatformEvent::GO_TO_GAMESCREEN}) {
            // Each listener gets a copy of its event's name, because the list looped over is a
            // temporary that is gone when the constructor goes on.
            events.listen(*this, event, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
        events.listen(*this, AppEvent::INITIATE_MATCH, [this](const MatchInitiation& initiation) {
            // Written with its source, so a take() shows the order among the other events. The
            // whole initiation is kept as well for tests that look at its other fields.
            heard.push_back("initiate match " + initiation.source);
            initiations.push_back(initiation);
        });
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken = std::move(heard);
        // A moved-from vector has no promised content, so it is emptied explicitly; the next
        // take() then returns just what was heard since this one.
        heard.clear();
        return taken;
    }
    std::vector<std::string> heard;
    // Grows over the whole test, as take() does not empty it.
    std::vector<MatchInitiation> initiations;
};

/// The connection supervision and the offline offer's mediator on the wired tablet (or the screen of a derived
/// fixture), with the real popup queue and catalogue, connectivity and configuration, and fakes for the match
/// context, the back end, the game server, the live match and the screens. The device is online, on the lobby.
class SupervisionRig : public DialogRig {
protected:
    explicit SupervisionRig(int width = 1920, int height = 1080) : DialogRig(width, height) {}

    void SetUp() override {
        // The base set-up has to come first, since showing a screen needs the bindings. What the
        // first screen raises is then thrown away, so a test starts with nothing heard.
        DialogRig::SetUp();
        show(LOBBY_SCREEN);
        heard.take();
    }
    void wire() override {
        DialogRig::wire();
        // The device goes online before the network manager is built on it, so the manager starts
        // from a connected device and not from a change of state.
        device.setConnected(true);
        network.emplace(device);
        container.add<WallClock>(wall);
        container.add("PopupProvider", provider);
        container.add("ConfigManager", config);
        container.add("NetworkManager", *network);
        container.add("StatsModel", player);
        container.add("LocationsController", locations);
        container.add("MatchManager", match);
        container.add("ApiService", matching);
        container.add("ViewsProvider", views);
        container.add("AppController", screens);
        // Read once, here. A fixture that wants neither the game server nor the live model must
        // clear the flag before wire() runs.
        if (withLiveMatch) {
            container.add<IGameApiService>("GameApiService", gameApi);
            container.add<ILiveModel>("LiveModel", live);
        }
        // Added after the services they work with.
        container.add("NoNetworkController", controller);
        container.add("NoNetworkMediator", mediator);
    }

    /// Bound users take what was announced, as at the start of the next frame.
    void nextFrame() { container.bindings().deliverPending(); }
    // Switches and delivers in one go, so when this returns the bound users have already taken the
    // new screen.
    void show(const ViewClass& screen) {
        screens.show(screen);
        nextFrame();
    }
    void setConnected(bool connected) { device.setConnected(connected); }
    void request(const PopupClass& popup, int priority = 0) { popups.add(&popup, {}, std::nullopt, std::nullopt, priority); }
    // Null when no popup is up. Otherwise compare the result with the address of a popup constant,
    // as expectRedirectDialog() does.
    const ClassDescriptor* shown() const {
        return popups.popup() != nullptr ? popups.popup()->view().classDescriptor() : nullptr;
    }
    // Null both when nothing is shown and when the popup is of another type, such as the redirect
    // dialog's GenericPopup.
    LiveMatchPopup* shownLivePopup() const { return dynamic_cast<LiveMatchPopup*>(popups.popup()); }
    /// The options of the last request the queue took in, as its log line gives them.
    nlohmann::json lastOptions() const {
        const std::string marker = "options:";
        // Searches from the newest line backwards, so the first match is the latest request. A
        // line has to hold both the queue's phrase and the marker; the text after the marker is
        // parsed as JSON.
        for (auto line = log.lines().rbegin(); line != log.lines().rend(); ++line) {
            const auto at = line->message.find(marker);
            if (line->message.find("Add popup to queue") != std::string::npos && at != std::string::npos)
                return nlohmann::json::parse(line->message.substr(at + marker.size()));
        }
        // Becomes a JSON null, which differs from any options object, so a comparison fails
        // plainly when no request was logged.
        return nullptr;
    }
    /// The redirect dialog is on screen, and the live match was left: the game server, the matching, the context.
    void expectRedirectDialog(std::size_t redirects = 1) {
        // The argument is the number of redirects since the start of the test, because the fakes
        // add up their calls. With 2, the server must have been left twice, two matchings finished
        // and the context cleared twice, each time with false.
        EXPECT_EQ(shown(), &GenericPopup::CLASS);
        EXPECT_EQ(lastOptions(),
                  nlohmann::json::parse(R"({"title": "Connection Lost", "text": "Redirecting to lobby", "delay": 2})"));
        EXPECT_EQ(gameApi.disconnects, std::vector<std::string>(redirects, "NoNetworkController.addRedirectDialog"));
        EXPECT_EQ(matching.finished.size(), redirects);
        // The size check above does not stop the test, and front() on an empty vector is
        // undefined.
        if (!matching.finished.empty()) {
            EXPECT_EQ(matching.finished.front(), "mid-7");
        }
        EXPECT_EQ(match.clears, std::vector<bool>(redirects, false)) << "the location and the mode are kept";
    }

    bool withLiveMatch = true;
    LogRecorder log;
    NetworkState device;
    // Empty until wire() fills it, since the device has to be online first. Declared after the
    // device it refers to, so it is destroyed before it.
    std::optional<NetworkManager> network;
    ManualWallClock wall;
    MobilePopupProvider provider;
    AppConfigManager config{console};
    FakePlayer player;
    LocationsController locations;
    SupervisedMatch match;
    RecordingMatchingApi matching;
    RecordingGameApi gameApi;
    SupervisedLiveModel live;
    SupervisedViews views;
    SupervisedScreens screens;
    // The countdown and the sequence are single classes, the album the one entry of a list.
    NoNetworkController controller{SupervisedPopups{&COUNTDOWN_POPUP, &SEQUENCE_POPUP, {&ALBUM_POPUP}}};
    NoNetworkMediator mediator;
    // Declared last and so destroyed first, while the rest of the rig still exists.
    SupervisionEvents heard{events};
};

}  // namespace rez::test
