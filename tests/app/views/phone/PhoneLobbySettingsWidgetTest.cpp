#include "app/views/phone/PhoneLobbySettingsWidget.hpp"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/providers/MobileViewsProvider.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "app/views/tablet/TabletLobbySettingsWidget.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/notifications/INotificationService.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

constexpr const char* LOBBY_TOKEN = "app.views.phone::PhoneLobbyScreenView";

/// The push service as far as the panel asks it.
class PushService final : public Wireable, public INotificationService {
public:
    void notify(const std::string&, const std::string&, int, const std::string&) override {}
    void cancel() override {}
    const std::optional<std::string>& token() const override { return _token; }
    bool supported() const override { return true; }
    bool enabled() const override { return granted; }
    // Tests set this to false to have enabled() refuse while supported() still says yes and a
    // device token is there.
    bool granted = true;

private:
    std::optional<std::string> _token = "device";
};

/// The lobby's settings panel on a wired screen of the case's size, with the real configuration holder and settings
/// store, the sound switches and the push service stood in for. Everything it raises on the dispatcher is counted.
class LobbySettingsRig : public MatchDialogRig {
protected:
    explicit LobbySettingsRig(const DialogScreen& screen = PHONE_SCREEN) : MatchDialogRig(screen) {}

    void SetUp() override {
        // The store's name and folder are static, so they are set before the base set-up runs and
        // point into this test's own temporary folder from the start.
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = settings.path();
        MatchDialogRig::SetUp();
        configure(true);
        events.listen(watcher, PlatformEvent::MUTE_SOUND,
                      [this](const MuteChange& change) { heard.push_back(change.mute ? "mute sound" : "unmute sound"); });
        events.listen(watcher, PlatformEvent::MUTE_MUSIC,
                      [this](const MuteChange& change) { heard.push_back(change.mute ? "mute music" : "unmute music"); });
        events.listen(watcher, PlatformEvent::TURN_NOTIFICATIONS_ON, [this] { heard.emplace_back("notifications on"); });
        events.listen(watcher, PlatformEvent::TURN_NOTIFICATIONS_OFF, [this] { heard.emplace_back("notifications off"); });
    }
    void TearDown() override {
        MatchDialogRig::TearDown();
        // Statics outlive the test: left as they are, they would lead the next one to a folder
        // that is removed with this rig. They are reset last, so the base tear-down still finds
        // them.
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }
    void wire() override {
        MatchDialogRig::wire();
        container.add("ConfigManager", config);
        // The flag is read while the container is being filled, so a test without the service has
        // to clear it before SetUp; changing it in the test body comes too late.
        if (withPushService) container.add("NotificationsService", push);
    }
    /// A login reply as a guest or after a social login.
    void configure(bool guest) {
        // The two kinds of reply differ in the token entry, which only a guest has, and in the
        // login kind handed over beside it. The feature and action lists are present but empty.
        json d{{"uid", "u-1"}, {"s", "s-1"}, {"config", {{"features", json::array()}, {"game_actions", json::array()}}}};
        if (guest) d["token"] = "g-1";
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})},
                         guest ? AppConfigManager::Login::Guest : AppConfigManager::Login::Service);
    }
    /// A panel opened where the lobby opens it: its bottom-left corner above the settings button.
    template <class Panel = PhoneLobbySettingsWidget>
    std::shared_ptr<Panel> open() {
        auto panel = std::make_shared<Panel>(LOBBY_TOKEN);
        // The left edge lies 10 units in, scaled to the screen, and the bottom edge at 86 percent
        // of the height: on a screen 1000 pixels high that is y = 860.
        panel->setPosition(static_cast<float>(10 * environment->scaleFactor()), static_cast<float>(screenHeight * 0.86));
        stage->addChild(panel);
        return panel;
    }
    std::shared_ptr<Texture> caption(const char* name) const { return assets.atlases.at("texts-assets")->find(name); }
    /// How many rules the panel draws.
    int separators(const Container& panel) const {
        // A rule is recognised by sharing this very texture. Only the panel's direct children are
        // looked at, so a rule nested deeper would not be counted.
        const auto rule = assets.atlases.at("settings-assets")->find("settings-separator");
        int count = 0;
        for (std::size_t i = 0; i < panel.numChildren(); ++i) {
            const auto* image = dynamic_cast<const Image*>(panel.childAt(i));
            if (image != nullptr && image->texture() == rule) ++count;
        }
        return count;
    }

    bool withPushService = true;
    TempFolder settings;
    AppConfigManager config{console};
    PushService push;
};

class LobbySettingsTest : public LobbySettingsRig {};

TEST_F(LobbySettingsTest, TheNotificationsSwitchIsOnOnlyWhenThePushServiceWorksAndThePlayerDidNotTurnThemOff) {
    struct Case {
        std::optional<json> stored;
        bool serviceEnabled;
        bool on;
    };
    int store = 0;
    // The switch is on only if the service is enabled and the store holds either nothing or the
    // JSON value true. Values that merely look like a yes, such as "on", 1 or an object, count as
    // off, and a disabled service wins over a stored true.
    for (const Case& c :
         {Case{std::nullopt, true, true}, Case{true, true, true}, Case{false, true, false}, Case{std::nullopt, false, false},
          Case{true, false, false}, Case{"on", true, false}, Case{1, true, false}, Case{json::object(), true, false}}) {
        SCOPED_TRACE((c.stored ? c.stored->dump() : "nothing stored") + (c.serviceEnabled ? ", service on" : ", service off"));
        // Each case gets a store of its own, store-1, store-2 and so on. With a shared one, the
        // later case that stores nothing would find the value of an earlier case.
        SharedObjectUtil::name = "store-" + std::to_string(++store);
        if (c.stored) SharedObjectUtil::write(INotificationService::NOTIFICATIONS_ON_KEY, *c.stored);
        push.granted = c.serviceEnabled;
        auto panel = open();
        ASSERT_TRUE(panel->notificationsSwitcher());
        EXPECT_EQ(panel->notificationsSwitcher()->isPressed(), c.on);
        // For the first case the line reads "NOTIF ENABLED: true, none, true": the service, the
        // stored value and the result.
        const std::string line =
            fmt::format("NOTIF ENABLED: {}, {}, {}", c.serviceEnabled, c.stored ? c.stored->dump() : "none", c.on);
        EXPECT_NE(Logging::getLogString().find(line), std::string::npos) << line;
        // Comparing the optionals also covers the cases with nothing stored: the panel must not
        // write a default of its own.
        EXPECT_EQ(SharedObjectUtil::read(INotificationService::NOTIFICATIONS_ON_KEY), c.stored) << "the panel only reads";
        panel->removeFromParent(true);
    }
}

TEST_F(LobbySettingsTest, TurningNotificationsOffAndOnAsksForEachOnce) {
    auto panel = open();
    ASSERT_TRUE(panel->notificationsSwitcher()->isPressed());
    tap(*panel->notificationsSwitcher());
    tap(*panel->notificationsSwitcher());
    EXPECT_EQ(heard, (std::vector<std::string>{"notifications off", "notifications on"}));
}

TEST_F(LobbySettingsTest, TheSoundSwitchStartsFromTheSoundsAndIsHeardOnceThoughThePanelAddsRows) {
    // The sounds keep a muted flag while a pressed switch means sound is on, so the two are
    // opposites. Muted effects give a released switch, and tapping it asks for unmuting.
    sounds.effectsMuted = true;
    sounds.musicMuted = false;
    auto panel = open();
    EXPECT_FALSE(panel->soundSwitcher()->isPressed());
    EXPECT_TRUE(panel->musicSwitcher()->isPressed());
    tap(*panel->soundSwitcher());
    tap(*panel->musicSwitcher());
    EXPECT_EQ(heard, (std::vector<std::string>{"unmute sound", "mute music"}));
}

TEST_F(LobbySettingsTest, TheSocialButtonSaysLogInToAGuestAndLogOutAfterASocialLogin) {
    auto panel = open();
    ASSERT_TRUE(panel->fbLogin() && panel->fbLoginText());
    EXPECT_EQ(panel->fbLoginText()->texture(), caption("login-with-fb-txt")) << "the flag came before the button";

    configure(false);
    // The changed login reaches the open panel through a binding, and the queued change is
    // delivered by this call; the caption is checked after it.
    container.bindings().deliverPending();
    const Image& words = *panel->fbLoginText();
    EXPECT_EQ(words.texture(), caption("logout-of-fb-txt"));
    EXPECT_FLOAT_EQ(words.width(), caption("logout-of-fb-txt")->width());
    // The pivot is half the width cut to a whole pixel, so a caption 301 wide turns about 150. It
    // has to be worked out again after the swap, because the two captions need not be equally wide
    // and the old pivot would leave the new one off centre.
    EXPECT_FLOAT_EQ(words.pivotX(), std::trunc(words.width() / 2)) << "centred again on its new size";
    // The caption sits at 60 percent of the button's width and 45 percent of its height, again in
    // whole pixels: on a button of 400 by 100 that is 240 and 45.
    EXPECT_FLOAT_EQ(words.x(), std::trunc(panel->fbLogin()->width() * 0.6f));
    EXPECT_FLOAT_EQ(words.y(), std::trunc(panel->fbLogin()->height() * 0.45f));

    panel->removeFromParent(true);
    EXPECT_EQ(open()->fbLoginText()->texture(), caption("logout-of-fb-txt")) << "a new lobby's panel";
}

TEST_F(LobbySettingsTest, ThePanelOpensUpwardWithItsRowsFiftyApartAndItsButtonsHeardAbove) {
    auto panel = open();
    const double sf = environment->scaleFactor();
    ASSERT_TRUE(panel->background());
    EXPECT_NEAR(panel->background()->height(), 301 * sf, 1);
    EXPECT_FLOAT_EQ(panel->rowsOffset(), 0);
    EXPECT_EQ(separators(*panel), 4) << "above help, sound, music and notifications";
    // The panel's origin is its bottom-left corner, so the background reaches upward from there
    // and its lower edge meets the panel's y. As y grows downward on the stage, the smaller y of
    // the social button further down means that it stands above the help row.
    const Rect bounds = panel->background()->bounds(stage.get());
    EXPECT_NEAR(bounds.y + bounds.height, panel->y(), 1) << "it stands on its bottom edge";
    EXPECT_NEAR(bounds.x, panel->x(), 1);
    EXPECT_NEAR(panel->musicSwitcher()->y() - panel->soundSwitcher()->y(), 50 * sf, 1);
    EXPECT_NEAR(panel->notificationsSwitcher()->y() - panel->musicSwitcher()->y(), 50 * sf, 1);
    EXPECT_LT(panel->fbLogin()->bounds(stage.get()).y, panel->helpAndSupport()->bounds(stage.get()).y);

    std::vector<const DisplayObject*> pressed;
    // The listener sits on the panel and not on the buttons, so it hears a press only if the event
    // bubbles up. The target then tells which button raised it.
    panel->listen(watcher, ButtonEvents::TRIGGERED,
                  [&pressed](const NoPayload&, EventContext& context) { pressed.push_back(context.target()); });
    tap(*panel->helpAndSupport());
    tap(*panel->fbLogin());
    EXPECT_EQ(pressed, (std::vector<const DisplayObject*>{panel->helpAndSupport().get(), panel->fbLogin().get()}));
}

TEST(LobbySettingsCatalogueTest, PhonesAndTabletsGetTheirOwnPanelDrawnForTheLobbyThatAsks) {
    const auto catalogue = MobileViewsProvider::gameCatalogue();
    const auto entry = std::find_if(catalogue.begin(), catalogue.end(),
                                    [](const ViewCatalogueEntry& e) { return e.role == ViewRole::LobbySettings; });
    ASSERT_NE(entry, catalogue.end());
    EXPECT_EQ(entry->phone, &PhoneLobbySettingsWidget::CLASS);
    EXPECT_EQ(entry->tablet, &TabletLobbySettingsWidget::CLASS);
    EXPECT_TRUE(TabletLobbySettingsWidget::CLASS.isA(WebLobbySettingsWidget::CLASS));
    // Both classes are made through their descriptors, with the lobby's token as the only
    // argument. The panels are never put on a stage, which is why this test needs no rig.
    for (const ViewClass* panelClass : {entry->phone, entry->tablet}) {
        const auto panel = std::dynamic_pointer_cast<WebLobbySettingsWidget>(panelClass->make(std::string(LOBBY_TOKEN)));
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->viewToken(), LOBBY_TOKEN) << "its pictures go with the lobby's";
        // A panel has to answer with its own descriptor; one that merely inherited its parent's
        // would fail here.
        EXPECT_EQ(panel->classDescriptor(), panelClass);
    }
}

class WithoutPushService : public LobbySettingsRig {
protected:
    // GoogleTest constructs the fixture before it calls SetUp, so the flag is already cleared when
    // wire() reads it.
    WithoutPushService() { withPushService = false; }
};

TEST_F(WithoutPushService, TheNotificationsSwitchStartsOff) {
    // With a stored yes, the missing service is the only thing left that can turn the switch off.
    SharedObjectUtil::write(INotificationService::NOTIFICATIONS_ON_KEY, true);
    auto panel = open();
    EXPECT_FALSE(panel->notificationsSwitcher()->isPressed());
    tap(*panel->notificationsSwitcher());
    EXPECT_EQ(heard, std::vector<std::string>{"notifications on"}) << "the player may still choose";
}

/// A screen that fits no density bucket: the "web" device class.
constexpr DialogScreen WEB_SCREEN{854, 480, 96, "854x480"};

class WebDeviceTest : public LobbySettingsRig {
protected:
    WebDeviceTest() : LobbySettingsRig(WEB_SCREEN) {}
};

TEST_F(WebDeviceTest, TheWebPanelIsShortWithItsRowsMovedUpAndNoRuleOverTheFirst) {
    // The numbers below hold for this device class only, so the test stops here if the screen is
    // sorted into another one.
    ASSERT_EQ(environment->envType(), "web");
    auto panel = open<WebLobbySettingsWidget>();
    const double sf = environment->scaleFactor();
    EXPECT_FLOAT_EQ(panel->rowsOffset(), -68);
    // This panel is 183 units high against 301 for the phone's, 118 less, and it has no social
    // button. Two rules that lie only between rows make three rows.
    EXPECT_NEAR(panel->background()->height(), 183 * sf, 1);
    EXPECT_EQ(separators(*panel), 2) << "only between the rows";
    EXPECT_FALSE(panel->fbLogin());
    EXPECT_NEAR(panel->musicSwitcher()->y() - panel->soundSwitcher()->y(), 50 * sf, 1);
    EXPECT_GT(panel->helpAndSupport()->y(), 0) << "the help row stays on the panel";

    // The phone panel, which the catalogue gives such a screen, keeps the room its social row needs.
    auto phone = open<PhoneLobbySettingsWidget>();
    EXPECT_FLOAT_EQ(phone->rowsOffset(), 0);
    EXPECT_NEAR(phone->background()->height(), 301 * sf, 1);
    EXPECT_EQ(separators(*phone), 4);
}

class LobbySettingsPicture : public LobbySettingsRig, public ::testing::WithParamInterface<DialogScreen> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so GetParam() can already be
    // used to choose the screen here.
    LobbySettingsPicture() : LobbySettingsRig(GetParam()) {}
    void backdrop() {
        auto scene = std::make_shared<Image>(shippedTexture("lobby-screen-background-v2"));
        const float width = scene->width();
        const float height = scene->height();
        // The larger of the two ratios makes the picture cover the screen in both directions, and
        // what sticks out is shared between both sides. A picture of 1000 by 500 on a screen of
        // 1500 by 1000 has ratios 1.5 and 2; scaled by 2 it is 2000 wide and starts at x = -250, y
        // = 0.
        const float cover = std::max(static_cast<float>(screenWidth) / width, static_cast<float>(screenHeight) / height);
        scene->setScale(cover);
        scene->setPosition((static_cast<float>(screenWidth) - width * cover) / 2,
                           (static_cast<float>(screenHeight) - height * cover) / 2);
        stage->addChild(scene);
    }
};

// The panel over the lobby's background, sound on, music off, as a guest and after a social login, into
// build/test/showcase/lobby-settings-<guest|player>-<screen>.png.
TEST_P(LobbySettingsPicture, Picture) {
    backdrop();
    sounds.musicMuted = true;
    // Written before the panel opens, since the panel takes the switch's position from the store.
    // The guest's picture shows it off and the player's, after the second write, on.
    SharedObjectUtil::write(INotificationService::NOTIFICATIONS_ON_KEY, false);
    auto guest = open<TabletLobbySettingsWidget>();
    picture(shot("lobby-settings-guest"));
    // The first panel has to go before the second opens in the same place, or both would be in the
    // picture.
    guest->removeFromParent(true);

    configure(false);
    SharedObjectUtil::write(INotificationService::NOTIFICATIONS_ON_KEY, true);
    open<TabletLobbySettingsWidget>();
    picture(shot("lobby-settings-player"));
}

// Each of the three screens runs the test once and gives two pictures, six in all.
INSTANTIATE_TEST_SUITE_P(Screens, LobbySettingsPicture, ::testing::Values(PHONE_SCREEN, TABLET_SCREEN, SQUARER_TABLET_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test
