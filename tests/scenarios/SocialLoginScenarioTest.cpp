#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/controllers/PermissionsRequestController.hpp"
#include "app/mediators/FaceBookPromptMediator.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterPopup.hpp"
#include "app/views/common/popups/social/DisconnectFromFBPopup.hpp"
#include "app/views/common/popups/socialoffer/BenefirsOfFacebookPopup.hpp"
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"
#include "app/views/web/WebLobbySettingsWidget.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

constexpr int PROMPT_HOST_PRIORITY = 250;

/// The message center's place for the social prompt, until the message center holds it: a popup with the panel
/// at the size the message center gives it, on the message center's atlas.
class PromptHostPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;
    explicit PromptHostPopup(const SharedPopupOptions& options = nullptr) : AbstractPopup(CLASS, options) {}
    void postConstruct() override {
        AbstractPopup::postConstruct();
        panel = std::make_shared<FacebookPermissionPromptWidget>(
            viewToken(), 560, 150, std::string(FacebookPermissionPromptWidget::FRIENDS_COINS_LABEL));
        addChild(panel);
    }
    std::shared_ptr<FacebookPermissionPromptWidget> panel;
};
const PopupClass PromptHostPopup::CLASS{"scenarios::PromptHostPopup", &AbstractPopup::CLASS, false, &makePopup<PromptHostPopup>};

/// A screen the social prompts are looked at on, and the ending of its pictures' names.
struct Screen {
    const char* suffix;
    int width;
    int height;
};
constexpr Screen SCREENS[] = {{"", 1920, 1080}, {"-4x3", 1024, 768}, {"-phone", 1136, 640}};

/// A player in the one-against-one lobby on a device of its own, and what the game and the server hold of them.
class SocialLoginScenario : public ::testing::Test {
protected:
    void startOn(const Screen& screen) {
        game.reset();
        // A server of its own for each device: the social stand-in's draws, and so its accounts, repeat.
        server = std::make_unique<DevServer>();
        device = std::make_unique<Device>();
        device->width = screen.width;
        device->height = screen.height;
        game = std::make_unique<GameRun>(*server, *device);
        lobby = logInAsNewGuest(*game);
        ASSERT_NE(lobby, nullptr);
    }
    void restart() {
        game.reset();
        game = std::make_unique<GameRun>(*server, *device);
        lobby = startAgain(*game);
        ASSERT_NE(lobby, nullptr);
    }

    WiringContainer& components() { return game->root().container(); }
    MobilePopupManager& popups() { return components().get<MobilePopupManager>("PopupManager"); }
    UserStatsModel& stats() { return components().get<UserStatsModel>("StatsModel"); }
    bool isGuest() { return components().get<AppConfigManager>("ConfigManager").guestMode(); }
    template <class P>
    P* shown() {
        return popups().popup() != nullptr ? dynamic_cast<P*>(&popups().popup()->view()) : nullptr;
    }

    /// Queues the prompt's host as the message center would, and waits for it to stand still.
    FacebookPermissionPromptWidget* openPrompt() {
        // Above whatever the lobby's own chain has put up meanwhile (the daily ask for coins, say).
        popups().add(&PromptHostPopup::CLASS, {std::string(AtlasEnum::MESSAGE_CENTER_POPUP)}, std::nullopt, std::nullopt,
                     PROMPT_HOST_PRIORITY);
        EXPECT_TRUE(game->runUntil([&] { return shown<PromptHostPopup>() != nullptr; }, 10));
        game->run(0.5);
        auto* host = shown<PromptHostPopup>();
        return host != nullptr ? host->panel.get() : nullptr;
    }
    void closePrompt() {
        popups().removePopup();
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));
    }

    /// The settings panel's social row, pressed: a login for a guest, the logout's question otherwise.
    void pressSocialRow() {
        ASSERT_TRUE(game->tap(*lobby->settingsButton()));
        game->run(0.5);
        const auto* panel = dynamic_cast<const WebLobbySettingsWidget*>(lobby->settingsWidget().get());
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(game->tap(*panel->fbLogin()));
    }
    DisconnectFromFBPopup* openLogoutDialog() {
        pressSocialRow();
        EXPECT_TRUE(game->runUntil([&] { return shown<DisconnectFromFBPopup>() != nullptr; }, 10));
        game->run(0.5);
        EXPECT_FALSE(lobby->settingsWidget()->visible()) << "the panel closes for the question";
        return shown<DisconnectFromFBPopup>();
    }

    void expectBalanceMatchesBooks() {
        EXPECT_TRUE(game->runUntil([&] { return stats().balance() == server->books().coins(playerOf(*game)); }, 20))
            << "shown " << stats().balance() << ", booked " << server->books().coins(playerOf(*game));
    }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<Device> device;
    std::unique_ptr<GameRun> game;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
};

// A guest logs in from the prompt and stays the same player with every coin, plus the social login's bonus; the
// logout dialog changes nothing when closed and makes a new guest when confirmed.
TEST_F(SocialLoginScenario, AGuestLinksTheSocialAccountFromThePromptKeepsTheCoinsAndLogsOutThroughTheDialog) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.width);
        startOn(screen);
        const std::int64_t guest = playerOf(*game);
        const std::int64_t coins = server->books().coins(guest);

        FacebookPermissionPromptWidget* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->visible());
        ASSERT_TRUE(prompt->loginButton() && prompt->permissionButton());
        EXPECT_TRUE(prompt->loginButton()->visible());
        EXPECT_FALSE(prompt->permissionButton()->visible());
        game->picture(std::string("70-social-prompt-login") + screen.suffix);

        ASSERT_TRUE(game->tap(*prompt->loginButton()));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }, 5));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return !isGuest(); }, 20));
        EXPECT_EQ(playerOf(*game), guest) << "the guest's account goes over to the social login";
        EXPECT_GT(server->books().coins(guest), coins) << "every coin stays, and the bonus comes on top";
        expectBalanceMatchesBooks();
        ASSERT_TRUE(game->runUntil([&] { return !prompt->visible(); }, 10)) << "friends shown: no prompt";
        closePrompt();

        // Closing the question changes nothing.
        DisconnectFromFBPopup* dialog = openLogoutDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_EQ(dialog->warningLines().size(), 3U);
        game->picture(std::string("71-social-logout-dialog") + screen.suffix);
        ASSERT_TRUE(game->tap(*dialog->closeButton()));
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));
        game->run(2);
        EXPECT_FALSE(isGuest());
        EXPECT_TRUE(game->social().isAuthenticated());

        // Confirming logs out, and the game goes on as a new guest.
        dialog = openLogoutDialog();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(game->tap(*dialog->confirmButton()));
        ASSERT_TRUE(game->runUntil([&] { return isGuest() && playerOf(*game) != 0 && playerOf(*game) != guest; }, 30));
        EXPECT_FALSE(game->social().isAuthenticated());
        lobby = awaitLobby<LobbyOneVsOneScreenView>(*game);
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
    }
}

// A player who keeps their friends from the game is asked for them on the prompt; a refusal keeps asking, and a
// grant takes the prompt away at the next read of the permissions.
TEST_F(SocialLoginScenario, APlayerWhoHidesTheirFriendsIsAskedForThemUntilTheyAreShown) {
    for (const Screen& screen : SCREENS) {
        SCOPED_TRACE(screen.width);
        startOn(screen);
        pressSocialRow();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }, 5));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        ASSERT_TRUE(game->runUntil([&] { return !isGuest(); }, 20));
        // The player takes the friends back on the network's side; the game learns of it at its next start.
        game->social().requestNewReadPermissions("user_friends");
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::DECLINE); }, 5));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::DECLINE));
        game->run(1);
        restart();
        ASSERT_FALSE(isGuest());

        FacebookPermissionPromptWidget* prompt = openPrompt();
        ASSERT_NE(prompt, nullptr);
        ASSERT_TRUE(game->runUntil([&] { return prompt->visible() && prompt->permissionButton()->visible(); }, 5));
        EXPECT_FALSE(prompt->loginButton()->visible());
        game->picture(std::string("72-social-prompt-friends") + screen.suffix);

        ASSERT_TRUE(game->tap(*prompt->permissionButton()));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::DECLINE); }, 5));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::DECLINE));
        game->run(3);
        EXPECT_TRUE(prompt->visible() && prompt->permissionButton()->visible()) << "refused: still asked";

        ASSERT_TRUE(game->tap(*prompt->permissionButton()));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::GRANT); }, 5));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::GRANT));
        // The grant shows at the next read of the permissions, which the lobby asks for whenever it is shown
        // connected; the panel on screen follows it.
        game->run(1);
        EXPECT_FALSE(components().get<PermissionsRequestController>("PermissionsController").friendsPermissionGranted());
        components().get<EventDispatcher>().dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
        ASSERT_TRUE(game->runUntil([&] { return !prompt->visible(); }, 10));
        closePrompt();
        EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
    }
}

// A guest's gift button offers what a social login brings, not the friends a guest has none of.
TEST_F(SocialLoginScenario, AGuestsGiftButtonOffersTheSocialLogin) {
    ASSERT_NO_FATAL_FAILURE(startOn(SCREENS[0]));
    for (int i = 0; i < 5 && popups().popup() != nullptr; ++i) {
        popups().removePopup();
        game->run(1);
    }
    ASSERT_TRUE(lobby->giftBtn()->visible());
    ASSERT_TRUE(game->tap(*lobby->giftBtn()));
    EXPECT_TRUE(game->runUntil([&] { return shown<BenefirsOfFacebookPopup>() != nullptr; }, 10));
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

/// A guest's device in the lobby that hears what the push service hands the game.
class PushScenario : public SocialLoginScenario {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startOn(SCREENS[0]));
        listenForPushes();
    }
    void listenForPushes() {
        heard.clear();
        auto& events = components().get<EventDispatcher>();
        events.listen(_listener, PlatformEvent::APP_INVOKED_FROM_NOTIFICATION,
                      [this](const NotificationOpening& opening) { heard.push_back(opening.u); });
        events.listen(_listener, PlatformEvent::APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT,
                      [this](const NotificationOpening& opening) { heard.push_back("last:" + opening.u); });
    }
    /// Sends a push to the player's devices through the server; how many devices it went to.
    int send(const nlohmann::json& notification) {
        std::lock_guard lock(server->backend().mutex());
        nlohmann::json request = {{"notification", notification}};
        request["notification"]["uid"] = std::to_string(playerOf(*game));
        const devserver::ApiReply reply = server->backend().admin(request);
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.body["d"].value("devices", -1);
    }
    std::map<std::string, bool> devices() {
        std::lock_guard lock(server->backend().mutex());
        return server->books().deviceSettings(playerOf(*game));
    }

    Owner _listener;
    std::vector<std::string> heard;
};

// The token comes before the first login, so the server knows the device at once; each marker reaches the game as
// its text, in the two events, in order.
TEST_F(PushScenario, EachMarkerReachesTheGameAsItsText) {
    ASSERT_TRUE(game->push().deviceToken());
    EXPECT_EQ(devices(), (std::map<std::string, bool>{{*game->push().deviceToken(), true}}));

    for (const char* marker :
         {"message_center_send", "message_center_request", "message_center_requestresponse", "coins_bonus"}) {
        heard.clear();
        ASSERT_EQ(send({{"u", marker}}), 1);
        ASSERT_TRUE(game->runUntil([&] { return heard.size() == 2; }, 5)) << marker;
        EXPECT_EQ(heard, (std::vector<std::string>{marker, std::string("last:") + marker}));
        EXPECT_TRUE(game->logged(std::string("NOTIFICATION INVOCATION TRACKED!, ") + marker)) << "tracked";
    }
    game->run(2);
    EXPECT_EQ(shown<FreeCoinsPopup>(), nullptr) << "the bonus push in the foreground opens nothing";

    heard.clear();
    ASSERT_EQ(send({{"data", {{"title", "no text"}}}}), 1);
    ASSERT_TRUE(game->runUntil([&] { return heard.size() == 2; }, 5));
    EXPECT_EQ(heard, (std::vector<std::string>{"", "last:"})) << "a push without u carries the empty text";
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

// In the lobby each of the message center's markers opens the message center, as the next run of the lobby's chain.
TEST_F(PushScenario, EachMessageCenterMarkerOpensTheMessageCenterInTheLobby) {
    for (const char* marker : {"message_center_send", "message_center_request", "message_center_requestresponse"}) {
        SCOPED_TRACE(marker);
        for (int i = 0; i < 5 && popups().popup() != nullptr; ++i) {
            popups().removePopup();
            game->run(1);
        }
        ASSERT_EQ(popups().popup(), nullptr);
        ASSERT_EQ(send({{"u", marker}}), 1);
        ASSERT_TRUE(game->runUntil([&] { return shown<MessageCenterPopup>() != nullptr; }, 10));
        auto* center = shown<MessageCenterPopup>();
        game->run(0.5);
        ASSERT_TRUE(game->tap(*center->closeButton()));
        ASSERT_TRUE(game->runUntil([&] { return shown<MessageCenterPopup>() == nullptr; }, 5));
    }
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

// In the background the bonus push takes the player to the lobby's free-coins popup, shown on the return.
TEST_F(PushScenario, TheBonusPushInTheBackgroundOpensTheFreeCoinsPopupOnReturn) {
    game->app().foregroundChanged(false);
    game->run(1);
    ASSERT_EQ(send({{"u", "coins_bonus"}}), 1);
    ASSERT_TRUE(game->runUntil([&] { return heard.size() == 2; }, 5));
    game->run(1);
    EXPECT_EQ(shown<FreeCoinsPopup>(), nullptr) << "no popup shows in the background";
    game->app().foregroundChanged(true);
    EXPECT_TRUE(game->runUntil([&] { return shown<FreeCoinsPopup>() != nullptr; }, 10));
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

// The switch reaches the server: a device switched off gets no pushes, and switched on again it does.
TEST_F(PushScenario, TheSettingsSwitchDecidesWhetherTheDeviceGetsPushes) {
    auto& events = components().get<EventDispatcher>();
    events.dispatch(PlatformEvent::TURN_NOTIFICATIONS_OFF);
    ASSERT_TRUE(game->runUntil([&] { return devices().begin()->second == false; }, 5));
    EXPECT_EQ(send({{"u", "message_center_send"}}), 0);
    events.dispatch(PlatformEvent::TURN_NOTIFICATIONS_ON);
    ASSERT_TRUE(game->runUntil([&] { return devices().begin()->second == true; }, 5));
    EXPECT_EQ(send({{"u", "message_center_send"}}), 1);
    EXPECT_TRUE(game->runUntil([&] { return heard.size() == 2; }, 5));
}

// A push that waits for a device whose game is closed comes as the game starts, before its login; it is heard,
// and the start goes on to the lobby as usual.
TEST_F(PushScenario, APushThatArrivesBeforeTheLoginIsHeardAndTheStartGoesOn) {
    const std::int64_t player = playerOf(*game);
    game.reset();
    {
        std::lock_guard lock(server->backend().mutex());
        ASSERT_EQ(server->backend().pushDesk().send(player, R"({"u":"message_center_send"})"), 1);
    }
    game = std::make_unique<GameRun>(*server, *device);
    game->openGpu();
    game->start();
    listenForPushes();
    bool loggedInFirst = false;
    ASSERT_TRUE(game->runUntil(
        [&] {
            if (heard.empty()) loggedInFirst = loggedInFirst || game->logged("event=guest login success");
            return heard.size() == 2;
        },
        20));
    EXPECT_FALSE(loggedInFirst) << "the push came before the login";
    EXPECT_EQ(heard, (std::vector<std::string>{"message_center_send", "last:message_center_send"}));
    lobby = awaitLobby<LobbyOneVsOneScreenView>(*game);
    EXPECT_NE(lobby, nullptr);
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

// A device whose player refuses notifications gets no token, logs the refusal, and the server never hears of it.
TEST(PushRefusalScenario, ARefusedDeviceIsNeverReported) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    game.push().setRefusing(true);
    game.expectError("ON NOTIFICATION PERMISSION_REFUSED_EVENT:");
    ASSERT_NE(logInAsNewGuest(game), nullptr);
    EXPECT_TRUE(game.logged("ON NOTIFICATION PERMISSION_REFUSED_EVENT:"));
    EXPECT_FALSE(game.push().deviceToken());
    EXPECT_TRUE(server.books().deviceSettings(playerOf(game)).empty());
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
