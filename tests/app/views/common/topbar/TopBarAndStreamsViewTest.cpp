/*
 * Drives the overlay that holds the top bar and its particle streams through simulated time,
 * checking slides, streams, the balance count, the buy button and the XP bar. Changes to coins,
 * stats or profile are announced by fakes and reach the widgets only when nextFrame() delivers
 * them, while animations move on only with advance(). Events sent through the dispatcher need no
 * nextFrame(). The fixture counts the reports of finished bar moves, which tells a slide that
 * arrived from one that was stopped. The last fixtures write pictures of the bar at two screen
 * sizes.
 */
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"

#include "app/animations/RadialAnimation.hpp"
#include "app/views/common/topbar/TopBarRig.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez::test {
namespace {

std::shared_ptr<UserAvatar> profile(const std::string& picture) {
    auto avatar = std::make_shared<UserAvatar>();
    // A fixed seed, so whatever init() draws from it is the same in each run.
    Random random(1);
    avatar->init(std::make_shared<const nlohmann::json>(nlohmann::json{{"uid", "u-7"}, {"name", "Ada"}, {"avatar", picture}}),
                 random);
    return avatar;
}

class TopBarAndStreamsViewTest : public TopBarRig {
protected:
    // TEST_F builds a fixture without arguments, so another screen size has to come through a
    // derived fixture's own default constructor.
    TopBarAndStreamsViewTest() = default;
    TopBarAndStreamsViewTest(int width, int height) : TopBarRig(width, height) {}

    void SetUp() override {
        TopBarRig::SetUp();
        overlay = placeOverlay();
        overlay->listen(watcher, AnimationEvent::TOPBAR_ANIMATION_COMPLETED, [this] { ++moves; });
    }
    // 0 when the bar is fully in and minus its height when hidden, so -90 for a bar 90 high.
    float barY() const { return overlay->topBar()->y(); }

    std::shared_ptr<TopBarAndStreamsView> overlay;
    // Declared after the overlay pointer and so destroyed before it.
    Owner watcher;
    int moves = 0;
};

TEST_F(TopBarAndStreamsViewTest, TheBarStartsHiddenAboveTheScreenAndSlidesInAQuarterSecond) {
    ASSERT_GT(overlay->topBar()->barHeight(), 0);
    EXPECT_FLOAT_EQ(barY(), -overlay->topBar()->barHeight());
    EXPECT_FALSE(overlay->isTopBatShowing());

    // True asks for a slide. Without the argument the bar moves at once.
    overlay->showTopBar(true);
    EXPECT_TRUE(overlay->isTopBatShowing()) << "the flag holds the destination at once";
    advance(0.1);
    overlay->showTopBar(true);
    EXPECT_EQ(moves, 1) << "a second slide to the same place reports at once";
    // 0.1 and 0.15 make up the quarter second of the first slide, so the second call did not start
    // it afresh.
    advance(0.15);
    EXPECT_EQ(moves, 2) << "and the first reports again when it arrives";
    EXPECT_FLOAT_EQ(barY(), 0);

    overlay->showTopBar(true);
    advance(0.2);
    EXPECT_EQ(moves, 2) << "a slide to where the bar is still takes its quarter second";
    advance(0.05);
    EXPECT_EQ(moves, 3);
}

TEST_F(TopBarAndStreamsViewTest, AnImmediateMoveStopsTheSlideUnderWay) {
    overlay->showTopBar(true);
    advance(0.1);
    overlay->hideTopBar();
    EXPECT_EQ(moves, 1);
    EXPECT_FLOAT_EQ(barY(), overlay->hiddenY());
    // Longer than the 0.15 seconds the slide had left, so a late report would have been counted.
    advance(0.5);
    EXPECT_EQ(moves, 1) << "the stopped slide never reports";
    EXPECT_FLOAT_EQ(barY(), overlay->hiddenY());
}

TEST_F(TopBarAndStreamsViewTest, ACoinStreamBringsAHiddenBarInAndSendsItBackAfterTheCallback) {
    const auto balance = overlay->balanceWidget();
    ASSERT_TRUE(balance);
    Owner caller;
    std::vector<std::string> heard;
    const auto burst =
        overlay->showCoinsStreamFrom({960, 700}, {.particleNum = 10, .owner = &caller, .callback = [&] {
                                                      // Notes the bar's state at the moment of the call,
                                                      // which proves that the callback comes before the
                                                      // bar is sent back.
                                                      heard.push_back(overlay->isTopBatShowing() ? "shown" : "hidden");
                                                  }});
    ASSERT_TRUE(burst && burst->isStarted());
    EXPECT_TRUE(overlay->isTopBatShowing());
    // The widget's y is relative to the bar, so the bar's hidden place is added: y 40 in a bar at
    // -90 gives -50.
    EXPECT_EQ(burst->destination(), (Point{balance->x(), balance->y() + overlay->hiddenY()}))
        << "the coins fly to where the widget was at the call, above the screen";
    advance(0.25);
    EXPECT_FLOAT_EQ(barY(), 0) << "the bar is in while the coins fly";
    advance(3);
    EXPECT_EQ(heard, std::vector<std::string>{"shown"});
    EXPECT_FALSE(overlay->isTopBatShowing()) << "sent back after the callback";
    advance(0.3);
    EXPECT_FLOAT_EQ(barY(), overlay->hiddenY());
}

TEST_F(TopBarAndStreamsViewTest, EmptyClearedAndXpStreams) {
    int calls = 0;
    overlay->showCoinsStreamFrom({100, 100}, {.particleNum = 0, .callback = [&] { ++calls; }});
    EXPECT_EQ(calls, 1) << "no particles: the callback runs inside the call";
    EXPECT_FALSE(overlay->isTopBatShowing()) << "and the bar brought in goes back at once";

    const auto cleared = overlay->showCoinsStreamFrom({100, 100}, {.callback = [&] { ++calls; }});
    EXPECT_EQ(cleared->particles().size(), std::size_t{50}) << "the default count";
    cleared->clear();
    advance(3);
    EXPECT_EQ(calls, 1) << "a cleared stream never calls back";
    EXPECT_TRUE(overlay->isTopBatShowing()) << "and leaves the bar it brought in";

    // The cleared stream left the bar in, so it is put away by hand. An immediate move reports
    // too, which is why the count is read after it.
    overlay->hideTopBar();
    const int before = moves;
    const auto sparks = overlay->showXpStreamFrom({100, 100}, {.particleNum = 5, .callback = [&] { ++calls; }});
    const auto xp = overlay->topBar()->xpWidget();
    // The offset is 20 units times the screen's scale factor, so 10 at a factor of 0.5.
    const float aside = static_cast<float>(20 * environment->scaleFactor());
    EXPECT_EQ(sparks->destination(), (Point{xp->x() + aside, xp->y() + overlay->hiddenY() + aside}))
        << "the sparks aim just right of and below the XP widget's middle";
    advance(3);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(moves, before) << "an XP stream never moves the bar";
}

TEST_F(TopBarAndStreamsViewTest, TheBalanceCountsToEachNewBalanceInWholeCoins) {
    const auto balance = overlay->balanceWidget();
    player.setCoins(12345);
    nextFrame();
    advance(0.05);
    ASSERT_TRUE(balance->balanceText()) << "the text comes with the first step";
    EXPECT_GT(balance->balance(), 0);
    EXPECT_LT(balance->balance(), 12345);
    advance(1);
    EXPECT_EQ(shownBalance(*balance), "12,345");

    player.setCoins(1000000);
    nextFrame();
    advance(0.5);
    // Taken in mid-count, to show that the next count goes on from here and does not drop back.
    const int halfWay = balance->balance();
    EXPECT_GT(halfWay, 12345);
    player.setCoins(2000000);
    nextFrame();
    advance(0.05);
    EXPECT_GT(balance->balance(), halfWay) << "a new count starts from the figure shown";
    // Dispatched directly, so it acts without nextFrame(). The wallet still holds 2,000,000 at
    // this point.
    events.dispatch(AppEvent::UPDATE_BANKROLL, BankrollUpdate{999, true});
    EXPECT_EQ(shownBalance(*balance), "999") << "an instant change stops the count";
    // Long enough for a count that was still running to write over the 999.
    advance(1.5);
    EXPECT_EQ(shownBalance(*balance), "999");
}

TEST_F(TopBarAndStreamsViewTest, BuyTakesNoTouchesWhileTheStoreIsOpenOrWhenDisabled) {
    // tap() aims at the button's middle on the stage, so the bar has to be on the screen.
    overlay->showTopBar();
    const auto balance = overlay->balanceWidget();
    int presses = 0;
    overlay->listen(watcher, ButtonEvents::TRIGGERED, [&] { ++presses; });
    tap(*balance->buyButton());
    EXPECT_EQ(presses, 1);

    events.dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{"lobby"});
    // Falls while the store is being fetched and is not counted: one press before, none here and
    // one after the failure make 2.
    tap(*balance->buyButton());
    events.dispatch(StoreEvent::FETCH_STORE_FAILED);
    tap(*balance->buyButton());
    EXPECT_EQ(presses, 2) << "a store that fails to load gives the button back";
    events.dispatch(StoreEvent::FETCH_COIN_STORE, StoreInvocation{"widget"});
    events.dispatch(StoreEvent::STORE_CLOSED);
    tap(*balance->buyButton());
    EXPECT_EQ(presses, 3);

    balance->setEnabled(false);
    EXPECT_TRUE(balance->buyButton()->filter()) << "greyed";
    tap(*balance->buyButton());
    EXPECT_EQ(presses, 3);
    balance->setEnabled(true);
    EXPECT_FALSE(balance->buyButton()->filter());
}

TEST(XpProgress, PercentAndTextFollowTheLevelsRange) {
    struct Case {
        int xp, prev, limit;
        double percent;
        const char* text;
    };
    // The share is (xp - prev) / (limit - prev). 1999 between 1000 and 2000 is 0.999, and the text
    // cuts 99.9 down to 99. 250 of 200 is not held at 100%, and an empty range such as 70 to 70
    // gives 0 instead of dividing by zero.
    const Case cases[] = {{50, 0, 100, 0.5, "50%"},         {0, 0, 100, 0, "0%"},        {100, 0, 100, 1, "100%"},
                          {1999, 1000, 2000, 0.999, "99%"}, {250, 0, 200, 1.25, "125%"}, {70, 70, 70, 0, "0%"}};
    for (const Case& c : cases) {
        Stats stats;
        stats.xp = c.xp;
        stats.xpPrevLimit = c.prev;
        stats.xpLimit = c.limit;
        EXPECT_DOUBLE_EQ(XpWidget::neededPercent(stats), c.percent) << c.xp;
        EXPECT_EQ(XpWidget::percentText(XpWidget::neededPercent(stats)), c.text) << c.xp;
    }
}

TEST_F(TopBarAndStreamsViewTest, CreditedXpFillsTheBarAndALevelGainedStartsItAgain) {
    const auto xp = overlay->topBar()->xpWidget();
    // The arguments are XP, level, the level's lower and upper limits, and the next level: 50
    // between 0 and 100 is 50%.
    player.setStats(50, 3, 0, 100, 3);
    nextFrame();
    EXPECT_EQ(xp->percentField()->text(), "50%") << "the first stats are shown at once";
    EXPECT_EQ(xp->shownLevel(), 3);

    player.setStats(80, 3, 0, 100, 3);
    nextFrame();
    advance(0.5);
    EXPECT_GT(xp->percent(), 0.5);
    EXPECT_LT(xp->percent(), 0.8);
    advance(0.5);
    EXPECT_EQ(xp->percentField()->text(), "80%");

    // 130 between 100 and 200 is 30% of level 4. The bar first fills up for level 3, then starts
    // from empty, so it needs two seconds instead of one.
    player.setStats(130, 4, 100, 200, 4);
    nextFrame();
    advance(1);
    EXPECT_EQ(xp->shownLevel(), 4) << "a full bar, then the new level";
    EXPECT_LT(xp->percent(), 0.1);
    advance(1);
    EXPECT_EQ(xp->percentField()->text(), "30%");
    // The share is cut to whole pixels before the fixed 12 is added: a bar width of 205 gives
    // 61.5, then 61, then 73.
    EXPECT_FLOAT_EQ(xp->bar()->width(), static_cast<float>(static_cast<int>(xp->barWidth() * 0.3) + 12));

    // A static switch shared by all XP widgets, so it has to be turned on again. The rig also
    // resets it around each test.
    XpWidget::setUpdateWithAnimation(false);
    player.setStats(190, 4, 100, 200, 4);
    nextFrame();
    EXPECT_EQ(xp->percentField()->text(), "90%") << "during a match the bar is set at once";
    XpWidget::setUpdateWithAnimation(true);
    // XP stays at 190 while the level and its range change, so there is nothing to fill: (190 -
    // 190) / (300 - 190) is 0%.
    player.setStats(190, 5, 190, 300, 5);
    nextFrame();
    EXPECT_EQ(xp->shownLevel(), 5) << "a level without new XP is shown at once";
    EXPECT_EQ(xp->percentField()->text(), "0%");
}

TEST_F(TopBarAndStreamsViewTest, ATapOnTheXpWidgetTogglesTheOwnProfile) {
    overlay->showTopBar();
    const auto xp = overlay->topBar()->xpWidget();
    std::vector<std::shared_ptr<UserAvatar>> toggled;
    overlay->listen(watcher, PlatformEvent::TOGGLE_USER_INFO, [&](const UserInfoToggle& toggle) {
        // The event's origin can be of several types, and only one that carries a profile is
        // recorded.
        if (const auto* avatar = std::get_if<std::shared_ptr<UserAvatar>>(&toggle.from)) toggled.push_back(*avatar);
    });
    tap(*xp);
    EXPECT_TRUE(toggled.empty()) << "no profile yet";
    const auto own = profile(url("/face.png"));
    match.setAvatar(own);
    nextFrame();
    tap(*xp);
    ASSERT_EQ(toggled.size(), std::size_t{1});
    EXPECT_EQ(toggled.front(), own);
    EXPECT_TRUE(xp->handCursor());
}

/// The bar at the game's screen sizes, with coins, XP and the player's picture.
class TopBarPicture : public TopBarAndStreamsViewTest {
protected:
    TopBarPicture() = default;
    TopBarPicture(int width, int height) : TopBarAndStreamsViewTest(width, height) {}

    void fill(int coins, int xp) {
        int pictures = 0;
        // Listens before the profile is set, so that the picture's arrival cannot be missed.
        overlay->listen(watcher, PlatformEvent::REMOTE_AVATAR_SUCCESS, [&] { ++pictures; });
        match.setAvatar(profile(url("/face.png")));
        player.setCoins(coins);
        player.setStats(xp, 12, 0, 100, 12);
        nextFrame();
        overlay->showTopBar();
        EXPECT_TRUE(runUntil([&] { return pictures > 0; }));
        // Outlasts the balance count and the XP fill, so the picture shows the final figures.
        advance(1.2);
    }
    void lobbyBehind() {
        auto lobby = std::make_shared<Quad>(static_cast<float>(screenWidth), static_cast<float>(screenHeight), 0x4A2680);
        // Index 0 puts the backdrop behind the overlay, which SetUp() has already placed on this
        // layer.
        views.layer(ViewManager::MAIN_LAYER).addChildAt(lobby, 0);
    }
};

TEST_F(TopBarPicture, Picture) {
    lobbyBehind();
    fill(1250000, 50);
    picture("top-bar-1920");
    // The two ends of the bar, empty and full.
    for (const int xp : {0, 100}) {
        player.setStats(xp, 12, 0, 100, 12);
        nextFrame();
        advance(1.2);
        picture("top-bar-xp-" + std::to_string(xp));
    }
    overlay->showCoinsStreamFrom({960, 700}, {.particleNum = 30});
    advance(0.7);
    picture("top-bar-coin-stream");
    overlay->showXpStreamFrom({600, 600}, {.particleNum = 20});
    advance(0.7);
    picture("top-bar-xp-stream");
}

class TopBarPicture720 : public TopBarPicture {
protected:
    TopBarPicture720() : TopBarPicture(1280, 720) {}
};

TEST_F(TopBarPicture720, Picture) {
    lobbyBehind();
    // The range is 0 to 100, so 73 XP reads as 73%.
    fill(48200, 73);
    picture("top-bar-1280");
}

}  // namespace
}  // namespace rez::test
