/*
 * Checks when a share box shows, whether it starts ticked, and how taps and the permission event
 * change it and the stored choice. The fixture points the static settings store at a temporary
 * folder, feeds the real configuration holder a login reply, and puts fakes in for the permission
 * and the connection. A box is built by place() from the state at that moment, so tests set the
 * permission, the configuration and the stored value first. After that they drive it with tap() or
 * the event and compare checked() with what stored() reads.
 */
#include "app/views/common/widgets/FbShareBox.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/IPublishPermission.hpp"
#include "app/views/ViewRig.hpp"
#include "engine/display/Quad.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

using nlohmann::json;

constexpr const char* TOKEN = "app.views::LevelUpPopup";

/// The permission as the social network would leave it; each request is counted.
class Permission final : public Wireable, public IPublishPermission {
public:
    bool publishGranted() const override { return granted; }
    // Asking grants nothing: `granted` stays as it is until a test changes it, which leaves room
    // to check the box between the request and the grant.
    void requestSharingPermission() override { ++requests; }
    bool granted = false;
    int requests = 0;
};

class Online final : public Wireable, public IConnectivity {
public:
    bool isConnected() const override { return connected; }
    bool connected = true;
};

/// Share boxes with the real configuration holder and settings store, the permission and the connection stood in for.
class FbShareBoxTest : public ViewRig {
protected:
    void SetUp() override {
        // The store's name and path are static and shared by the whole process, so they are set
        // before anything reads or writes a choice and put back in TearDown(), after the views are
        // gone.
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = settings.path();
        ViewRig::SetUp();
        configure(true, false);
    }
    void TearDown() override {
        ViewRig::TearDown();
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }
    void wire() override {
        container.add("ConfigManager", config);
        container.add("NetworkManager", network);
        container.add("PermissionsController", permission);
    }
    /// A login reply with sharing on or off, as a guest or not.
    void configure(bool sharing, bool guest) {
        // The extra braces around the feature make a list with one object in it. A guest differs
        // from a service login in two ways, the token in the reply and the login kind passed along
        // with it.
        json d{{"uid", "u-1"},
               {"s", "s-1"},
               {"config", {{"features", {{{"id", "sharing"}, {"enabled", sharing}}}}, {"game_actions", json::array()}}}};
        if (guest) d["token"] = "g-1";
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})},
                         guest ? AppConfigManager::Login::Guest : AppConfigManager::Login::Service);
    }
    std::shared_ptr<FbShareBox> place(const char* key = "victorySharing") {
        auto box = std::make_shared<FbShareBox>(TOKEN, "Share your win", key);
        box->setPosition(700, 500);
        stage->addChild(box);
        return box;
    }
    /// A tap on the box's toggle, wherever it is.
    void tap(FbShareBox& box) {
        auto* toggle = box.childByName(FbShareBox::FB_CHECKBOX);
        ASSERT_NE(toggle, nullptr);
        // The pivot is turned into stage coordinates, so the tap hits the toggle wherever the box
        // stands and whatever the toggle's scale. Both phases use the same point, 0.1 seconds
        // apart.
        const Point at = toggle->localToGlobal({toggle->pivotX(), toggle->pivotY()});
        stage->processTouch(0, TouchPhase::Began, at, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, at, frames.elapsed() + 0.1);
    }
    // Empty when nothing is stored under the key, which compares unequal to both json(true) and
    // json(false).
    static std::optional<json> stored(const char* key) { return SharedObjectUtil::read(key); }

    TempFolder settings;
    AppConfigManager config{console};
    Online network;
    Permission permission;
};

TEST_F(FbShareBoxTest, WithThePermissionTheStoredChoiceStandsAndUntickedIsTheFirstChoiceWithout) {
    permission.granted = true;
    struct Case {
        std::optional<json> before;
        bool checked;
    };
    // The case with nothing stored has to stay first, because each box writes its choice back
    // under the same key. The text "yes" is no boolean: it reads as unticked and is replaced by
    // false.
    for (const Case& c : {Case{std::nullopt, true}, Case{false, false}, Case{true, true}, Case{"yes", false}}) {
        SCOPED_TRACE(c.before ? c.before->dump() : "nothing stored");
        if (c.before) SharedObjectUtil::write("victorySharing", *c.before);
        auto box = place();
        EXPECT_EQ(box->checked(), c.checked);
        EXPECT_EQ(stored("victorySharing"), json(c.checked)) << "written back";
        box->removeFromParent(true);
    }

    permission.granted = false;
    // A stored tick does not outlast the permission: the box starts unticked and overwrites the
    // true with false.
    SharedObjectUtil::write("victorySharing", true);
    auto box = place();
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(stored("victorySharing"), json(false));
}

TEST_F(FbShareBoxTest, TickingWithoutThePermissionAsksForItAndTheGrantTicksTheBoxOnce) {
    auto box = place();
    // The second round shows that a refused tick leaves the box ready to ask again, one request
    // for each tap.
    for (int i = 1; i <= 2; ++i) {
        tap(*box);
        EXPECT_FALSE(box->checked());
        EXPECT_EQ(stored("victorySharing"), json(false));
        EXPECT_EQ(permission.requests, i);
    }
    permission.granted = true;
    events.dispatch(PlatformEvent::PUBLISH_PERMISSION_GRANTED);
    EXPECT_TRUE(box->checked());
    EXPECT_EQ(stored("victorySharing"), json(true));

    tap(*box);
    EXPECT_FALSE(box->checked()) << "the player unticks it";
    EXPECT_EQ(stored("victorySharing"), json(false));
    // The same event as before, now after the player's own untick. The grant had already been used
    // up by the first one, so the player's choice must stand.
    events.dispatch(PlatformEvent::PUBLISH_PERMISSION_GRANTED);
    EXPECT_FALSE(box->checked()) << "a later read changes nothing";
    EXPECT_EQ(permission.requests, 2);
}

// This box never had to ask for the permission, so it has no tick waiting for the event to
// deliver.
TEST_F(FbShareBoxTest, ABoxBuiltWithThePermissionIsNotTickedAgainByALaterRead) {
    permission.granted = true;
    auto box = place();
    tap(*box);
    EXPECT_FALSE(box->checked());
    events.dispatch(PlatformEvent::PUBLISH_PERMISSION_GRANTED);
    EXPECT_FALSE(box->checked());
    EXPECT_EQ(stored("victorySharing"), json(false));
}

TEST_F(FbShareBoxTest, AHiddenBoxReadsUntickedAndEachBoxKeepsItsOwnChoice) {
    permission.granted = true;
    struct Case {
        const char* name;
        bool sharing, guest, online;
    };
    // Each case breaks just one of the three conditions for showing the box. The first box finds
    // nothing stored and, with the permission granted, writes true; that value has to survive all
    // three hidden boxes.
    for (const Case& c :
         {Case{"sharing off", false, false, true}, Case{"a guest", true, true, true}, Case{"offline", true, false, false}}) {
        SCOPED_TRACE(c.name);
        configure(c.sharing, c.guest);
        network.connected = c.online;
        auto box = place();
        EXPECT_FALSE(box->visible());
        EXPECT_FALSE(box->checked()) << "nothing is posted unseen";
        EXPECT_EQ(stored("victorySharing"), json(true)) << "the choice itself stays";
        box->removeFromParent(true);
    }

    configure(true, false);
    network.connected = true;
    auto win = place("victorySharing");
    auto level = place("levelUpSharing");
    EXPECT_TRUE(win->visible());
    tap(*level);
    EXPECT_TRUE(win->checked());
    EXPECT_FALSE(level->checked());
    EXPECT_EQ(stored("levelUpSharing"), json(false));
    EXPECT_EQ(stored("victorySharing"), json(true));
}

TEST_F(FbShareBoxTest, TheIconTheCaptionAndTheToggleStandInARow) {
    permission.granted = true;
    auto box = place();
    ASSERT_EQ(box->numChildren(), 3u);
    const DisplayObject& icon = *box->childAt(0);
    const DisplayObject& caption = *box->childAt(1);
    const auto& toggle = static_cast<const ToggleZoneButton&>(*box->childAt(2));
    EXPECT_FLOAT_EQ(icon.x(), icon.width());
    // With an icon 40 wide and a caption 100 wide, the caption stands at 60 + 50 + 10 = 120. A
    // toggle 50 wide then stands at 120 + 50 + 25 + 4 = 199.
    EXPECT_FLOAT_EQ(caption.x(), 1.5f * icon.width() + 0.5f * caption.width() + 10);
    // The toggle reports its picture's own width, whatever the toggle's scale.
    EXPECT_FLOAT_EQ(toggle.scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(toggle.x(), caption.x() + 0.5f * caption.width() + 0.5f * toggle.width() + 4);
    EXPECT_FLOAT_EQ(toggle.y(), -2);
    EXPECT_EQ(toggle.name(), FbShareBox::FB_CHECKBOX);
}

// Ticked and unticked boxes on a popup's purple, into build/test/showcase/share-box.png.
TEST_F(FbShareBoxTest, Picture) {
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x5A2D91));
    permission.granted = true;
    place();
    auto level = std::make_shared<FbShareBox>(TOKEN, "Share your level", "levelUpSharing");
    level->setPosition(700, 650);
    stage->addChild(level);
    // With the permission granted both boxes start ticked, so this tap makes the second one show
    // the unticked state.
    tap(*level);
    picture("share-box");
}

}  // namespace
}  // namespace rez::test
