/*
 * Taps pictures and raises toggle events on a staged table, then checks which player panels are on
 * stage and where they sit. The fixture puts both shelves on the stage and wires the view manager,
 * the stats and the controller into one container; the tests then ask the controller for its two
 * panels. Panels slide, so settle() runs before a test checks that one has gone or taps at a
 * panel's place.
 */
#include "app/controllers/UserInfoController.hpp"

#include <memory>

#include "app/managers/ViewManager.hpp"
#include "app/views/common/gamescreen/TableRig.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/widgets/UserInfoWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IPlayerStats.hpp"
#include "platform/vo/Stats.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.common.gamescreen::GameScreenView";

class PlayerStats final : public Wireable, public IPlayerStats {
public:
    std::shared_ptr<Stats> userStats() const override { return stats; }
    std::shared_ptr<Stats> stats = std::make_shared<Stats>();
};

/// Both players' shelves at the top of a table, their pictures touchable as in a match, and the controller.
class UserInfoControllerTest : public TableRig {
protected:
    void SetUp() override {
        TableRig::SetUp();
        assets.atlases["user-info-widget"] = shippedAtlas("user-info-widget", "textures/en", textureScale());
        assets.present.insert("user-info-widget");
        // The profiles have to be set before the shelves are built, because shelf() hands them to
        // the widgets.
        match.own = player("/face.png", 7);
        match.opponent = player("/other.png", 3);
        own = shelf(true, 600);
        opponent = shelf(false, static_cast<float>(screenWidth) - 500);
    }
    void wire() override {
        TableRig::wire();
        container.add("StatsModel", stats);
        // Registered under the interface rather than under ViewManager, so that it is found by
        // whoever asks for IViewLayers.
        container.add<IViewLayers>(views);
        container.add(*stage);
        container.add(controller);
    }
    std::shared_ptr<UserProfileWidget> shelf(bool isLeft, float x) {
        auto widget = std::make_shared<UserProfileWidget>(TOKEN, isLeft);
        widget->setPosition(x, px(10));
        stage->addChild(widget);
        widget->setAvatar(isLeft ? match.own : match.opponent);
        widget->userAvatar()->setTouchable(true);
        return widget;
    }
    // A null panel counts as not shown, and so does one that exists but has left the stage.
    static bool shown(const std::shared_ptr<UserInfoWidget>& panel) { return panel && panel->onStage(); }
    /// Lets a panel finish sliding in or out.
    void settle() { advance(0.6); }

    // Built from the base class's stage during construction, so that stage has to exist before
    // SetUp() runs.
    ViewManager views{*stage};
    PlayerStats stats;
    UserInfoController controller;
    std::shared_ptr<UserProfileWidget> own;
    std::shared_ptr<UserProfileWidget> opponent;
};

TEST_F(UserInfoControllerTest, APictureTogglesItsPlayersPanelJustBelowIt) {
    tap(*own->userAvatar());
    ASSERT_TRUE(shown(controller.ownPanel()));
    const Rect picture = own->userAvatar()->bounds(nullptr);
    EXPECT_FLOAT_EQ(controller.ownPanel()->x(), truncateToInt(picture.x));
    // The top edge lies 80% down the picture, cut to a whole number: a picture at y 10 with height
    // 100 puts the panel at 90.
    EXPECT_FLOAT_EQ(controller.ownPanel()->y(), truncateToInt(picture.y + 0.8 * picture.height));
    settle();

    tap(*opponent->userAvatar());
    ASSERT_TRUE(shown(controller.opponentPanel()));
    EXPECT_TRUE(shown(controller.ownPanel())) << "the other player's panel stays open";
    const Rect theirs = opponent->userAvatar()->bounds(nullptr);
    // The tolerance of 1 leaves room for a left edge that was cut to a whole number.
    EXPECT_NEAR(controller.opponentPanel()->x() + controller.opponentPanel()->width(), theirs.x + theirs.width, 1)
        << "right edges aligned";
    settle();

    tap(*own->userAvatar());
    settle();
    EXPECT_FALSE(shown(controller.ownPanel())) << "a second tap closes it";
    EXPECT_TRUE(shown(controller.opponentPanel()));
}

TEST_F(UserInfoControllerTest, ATapElsewhereClosesEveryOpenPanelButATapOnAPanelDoesNot) {
    tap(*own->userAvatar());
    tap(*opponent->userAvatar());
    settle();
    const Rect panel = controller.ownPanel()->bounds(nullptr);
    // The panel's middle is a valid target only because the slide has already ended.
    tapAt({panel.x + panel.width / 2, panel.y + panel.height / 2});
    settle();
    EXPECT_TRUE(shown(controller.ownPanel()));
    EXPECT_FALSE(shown(controller.opponentPanel())) << "a tap on one panel is elsewhere for the other";

    tapAt({static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) - 10});
    settle();
    EXPECT_FALSE(shown(controller.ownPanel()));

    // Each opening shows the match context's profile of the moment.
    match.opponent = player("/face.png", 11);
    // The shelf keeps the avatar given to it at set-up; only the context's entry was replaced.
    tap(*opponent->userAvatar());
    EXPECT_TRUE(shown(controller.opponentPanel()));
}

TEST_F(UserInfoControllerTest, TheTopBarOpensThePlayersPanelUnderTheBar) {
    // The XP widget raises the toggle on itself, bubbling, as a tap on it does.
    auto topBar = std::make_shared<Container>();
    auto xpWidget = std::make_shared<Container>();
    topBar->addChild(xpWidget);
    stage->addChild(topBar);
    xpWidget->dispatchEvent(PlatformEvent::TOGGLE_USER_INFO, UserInfoToggle{match.own}, true);
    ASSERT_TRUE(shown(controller.ownPanel()));
    // Opened from the bar, the panel takes fixed offsets instead of following the picture.
    EXPECT_FLOAT_EQ(controller.ownPanel()->x(), truncateToInt(px(12)));
    EXPECT_FLOAT_EQ(controller.ownPanel()->y(), truncateToInt(px(50)));
    settle();
    xpWidget->dispatchEvent(PlatformEvent::TOGGLE_USER_INFO, UserInfoToggle{match.own}, true);
    settle();
    EXPECT_FALSE(shown(controller.ownPanel()));

    // Told on the global dispatcher, it toggles the same way.
    events.dispatch(PlatformEvent::TOGGLE_USER_INFO, UserInfoToggle{match.own});
    // The previous toggle closed the panel, so this one opens it; it is on stage before the slide
    // ends.
    EXPECT_TRUE(shown(controller.ownPanel()));
}

}  // namespace
}  // namespace rez::test
