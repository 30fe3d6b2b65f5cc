#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "app/controllers/AppController.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/mediators/popups/LevelUpMediator.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"
#include "app/views/common/popups/levelup/LevelUpTab.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Image.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez::test {
namespace {

// The development server's design: level 2 pays 100 coins, 3 pays 150 and opens Sphinx Cup, 4 pays 200, opens
// Greek and raises Egypt Live's fee and prize.
constexpr int XP_TO_LEVEL_2 = 80;
constexpr int XP_TO_LEVEL_3 = 200;
constexpr int XP_TO_LEVEL_4 = 400;
constexpr int GREEK = 2;
constexpr std::int64_t PLAYER = 1;

/// A laptop's screen, on which the pictures are taken.
struct LaptopDevice : Device {
    LaptopDevice() {
        width = 1280;
        height = 720;
    }
};

/// A guest who wins a practice match during which the server books experience for it, up to the results.
class LevelUpScenario : public ::testing::Test {
protected:
    /// Logs a guest in, takes the practice offer of a lost connection to the table, books `xp` for the player
    /// there, waits at the table for the news of each level it brings and wins the match.
    void winAPracticeMatchGaining(int xp, std::size_t levels) {
        game.openGpu();
        game.start();
        ASSERT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest"); }));
        ASSERT_TRUE(game.tap("Play As a Guest"));
        ASSERT_TRUE(game.runUntil([&] { return lobby() != nullptr && lobby()->location() != nullptr; }));
        game.run(2);
        const std::optional<std::string> uid = container().get<AppConfigManager>("ConfigManager").userId();
        ASSERT_TRUE(uid);
        game.network().setConnected(false);
        ASSERT_TRUE(table.reachFromOfflineStart());
        game.network().setConnected(true);
        httplib::Client admin(server.address());
        const nlohmann::json request = {{"grant_xp", {{"uid", *uid}, {"xp", xp}}}};
        const httplib::Result granted = admin.Post("/admin", request.dump(), "application/json");
        ASSERT_TRUE(granted && granted->status == 200);
        ASSERT_TRUE(table.countdownOver());
        // The news must be in before the results are routed, three seconds after the end.
        ASSERT_TRUE(game.runUntil([&] { return table.stats().levelAwards().size() == levels; }, 60));
        shownBefore = table.coins();
        events().listen(watcher, PlatformEvent::BACK_TO_LOBBY, [this] { ++backToLobby; });
        ASSERT_TRUE(table.playToWin());
    }

    /// The level-up popup on screen, once it has come; none otherwise.
    LevelUpPopup* waitForLevelUp(double seconds = 10) {
        game.runUntil([&] { return shownLevelUp() != nullptr; }, seconds);
        LevelUpPopup* popup = shownLevelUp();
        if (popup != nullptr) {
            popup->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [this] {
                ++confirmed;
                coinsAtConfirm = table.coins();
            });
            popup->listen(watcher, PlatformEvent::POPUP_DECLINED, [this] { ++declined; });
        }
        return popup;
    }
    LevelUpPopup* shownLevelUp() const {
        IPopup* popup = table.popups().popup();
        return popup != nullptr ? dynamic_cast<LevelUpPopup*>(&popup->view()) : nullptr;
    }
    void pressContinue(const LevelUpPopup& popup) {
        ASSERT_TRUE(game.tap(*popup.continueBtn()));
        game.run(0.1);
    }
    /// A tap on an empty corner of the screen.
    void tapAside() { game.tapAt({20, 700}); }

    std::shared_ptr<LobbyOneVsOneScreenView> lobby() {
        return std::dynamic_pointer_cast<LobbyOneVsOneScreenView>(
            container().get<AppController>("AppController").currentView().lock());
    }
    WiringContainer& container() { return game.root().container(); }
    EventDispatcher& events() { return game.root().events(); }

    DevServer server;
    LaptopDevice device;
    GameRun game{server, device};
    PracticeTable table{game};
    Owner watcher;
    int shownBefore = 0;
    int backToLobby = 0;
    int confirmed = 0;
    int declined = 0;
    /// The coins shown as the last popup confirmed.
    int coinsAtConfirm = 0;
};

// Level 4 reached in one match: three popups, one a level, after the result; the first returns to the lobby,
// since the player's level now opens Greek, which drops the practice result but keeps the other two. Whichever
// popup pays, the lobby ends with the coins the server booked.
TEST_F(LevelUpScenario, ThreeLevelsOfAPracticeMatchShowAfterItsResultAndEndWithTheServersCoins) {
    ASSERT_NO_FATAL_FAILURE(winAPracticeMatchGaining(XP_TO_LEVEL_4, 3));
    const std::int64_t booked = server.books().coins(PLAYER);

    LevelUpPopup* popup = waitForLevelUp();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(table.popups().isInQueue(PracticeVictoryPopup::CLASS)) << "the result waits behind the levels";
    EXPECT_EQ(popup->levelOptions().level, 2);
    ASSERT_EQ(popup->tabs().size(), 1u);
    EXPECT_FALSE(popup->continueBtn()->enabled()) << "not before the celebration has played";
    game.run(LevelUpPopup::READY_AFTER_S);
    EXPECT_TRUE(popup->continueBtn()->enabled());
    EXPECT_TRUE(game.shows("COIN BONUS:"));
    EXPECT_TRUE(game.shows("100"));
    game.picture("levelup-popup-coins-1280x720");

    pressContinue(*popup);
    game.run(0.5);
    const auto overlay = container().get<AppController>("AppController").topBarAndStreams();
    EXPECT_TRUE(overlay->visible() && overlay->isTopBatShowing()) << "the coins fly into a bar the player sees";
    game.picture("levelup-popup-coins-flying-1280x720");
    ASSERT_TRUE(game.runUntil([&] { return confirmed == 1; }, 3));
    EXPECT_EQ(coinsAtConfirm, shownBefore + 100) << "credited to the match's wallet before the return drops it";
    EXPECT_EQ(backToLobby, 1);
    EXPECT_FALSE(table.popups().isInQueue(PracticeVictoryPopup::CLASS));

    // Levels 3 and 4 follow over the lobby, where the wallet shown is the live one that holds their coins already.
    ASSERT_TRUE(game.runUntil([&] { return lobby() != nullptr; }));
    for (const int level : {3, 4}) {
        game.runUntil([&] { return shownLevelUp() != nullptr && shownLevelUp() != popup; }, 10);
        popup = waitForLevelUp();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->levelOptions().level, level);
        game.run(LevelUpPopup::READY_AFTER_S);
        if (level == 4) {
            ASSERT_EQ(popup->tabs().size(), 3u);
            EXPECT_TRUE(game.shows(LevelUpPopup::UNLOCK_CAPTION));
            EXPECT_TRUE(game.shows(LevelUpPopup::UPDATE_CAPTION));
            EXPECT_LT(popup->tabs()[0]->y(), popup->tabs()[1]->y()) << "the unlock above the coins";
            game.picture("levelup-popup-unlock-1280x720");
        }
        pressContinue(*popup);
        ASSERT_TRUE(game.runUntil([&] { return shownLevelUp() != popup; }, 3));
    }
    game.run(2);
    EXPECT_EQ(server.books().coins(PLAYER), booked) << "the popups book nothing";
    EXPECT_EQ(table.coins(), booked);
    EXPECT_FALSE(container().get<LocationsController>("LocationsController").getLocationById(GREEK)->locked());
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// A level that opens nothing: CONTINUE pressed again while the coins fly ends the flight and pays once; the popup
// confirms once, and the practice result comes next, at the table.
TEST_F(LevelUpScenario, ASecondContinueCutsTheFlightAndTheBonusIsPaidOnce) {
    ASSERT_NO_FATAL_FAILURE(winAPracticeMatchGaining(XP_TO_LEVEL_2, 1));
    LevelUpPopup* popup = waitForLevelUp();
    ASSERT_NE(popup, nullptr);
    game.run(LevelUpPopup::READY_AFTER_S);
    auto& mediator = container().get<LevelUpMediator>("LevelUpMediator");
    pressContinue(*popup);
    EXPECT_NE(mediator.coinAnimation(), nullptr);
    pressContinue(*popup);
    EXPECT_EQ(mediator.coinAnimation(), nullptr);
    EXPECT_EQ(table.coins(), shownBefore + 100);
    // Pressed again as it fades: nothing more.
    game.tap(*popup->continueBtn());
    game.run(2);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(table.coins(), shownBefore + 100);
    EXPECT_EQ(backToLobby, 0);
    EXPECT_TRUE(table.popupIs(PracticeVictoryPopup::CLASS));
    EXPECT_FALSE(container().get<AppController>("AppController").topBarAndStreams()->isTopBatShowing())
        << "the bar slid in for the cut flight is put away again";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// A tap early in the celebration brings its end at once; Back then declines it without pay or return.
TEST_F(LevelUpScenario, ATapSkipsTheCelebrationAndBackDeclinesWithoutPay) {
    ASSERT_NO_FATAL_FAILURE(winAPracticeMatchGaining(XP_TO_LEVEL_2, 1));
    LevelUpPopup* popup = waitForLevelUp();
    ASSERT_NE(popup, nullptr);
    game.run(0.2);
    EXPECT_FALSE(popup->continueBtn()->enabled());
    tapAside();
    EXPECT_FALSE(popup->skippable());
    EXPECT_TRUE(popup->continueBtn()->enabled());
    EXPECT_FLOAT_EQ(popup->continueBtn()->alpha(), 1);
    EXPECT_FLOAT_EQ(popup->continueBtn()->scaleX(), 1);
    EXPECT_FLOAT_EQ(popup->tabs()[0]->alpha(), 1);
    EXPECT_FALSE(popup->tabs()[0]->glow()->visible());
    EXPECT_EQ(confirmed + declined, 0) << "the tap only skips";
    game.picture("levelup-popup-skipped-1280x720");

    game.pressBack();
    game.run(3);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(table.coins(), shownBefore);
    EXPECT_EQ(backToLobby, 0);
    EXPECT_TRUE(table.popupIs(PracticeVictoryPopup::CLASS));
}

// Two levels: the first's coins are flying when Back closes it. The flight still pays the first's bonus when it
// lands, and the second popup, shown meanwhile, is left alone until its own CONTINUE.
TEST_F(LevelUpScenario, AFlightOutlivingItsPopupPaysForItAndLeavesTheNextAlone) {
    ASSERT_NO_FATAL_FAILURE(winAPracticeMatchGaining(XP_TO_LEVEL_3, 2));
    LevelUpPopup* first = waitForLevelUp();
    ASSERT_NE(first, nullptr);
    tapAside();
    pressContinue(*first);
    game.pressBack();
    LevelUpPopup* second = nullptr;
    ASSERT_TRUE(game.runUntil([&] { return (second = shownLevelUp()) != nullptr && second != first; }, 2));
    second->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [this] { ++confirmed; });
    EXPECT_EQ(second->levelOptions().level, 3);
    game.run(3);
    EXPECT_EQ(declined, 1);
    EXPECT_EQ(confirmed, 0);
    EXPECT_EQ(shownLevelUp(), second);
    EXPECT_EQ(table.coins(), shownBefore + 100);

    tapAside();
    pressContinue(*second);
    ASSERT_TRUE(game.runUntil([&] { return confirmed == 1; }, 3));
    EXPECT_EQ(table.coins(), shownBefore + 250) << "each bonus once";
    EXPECT_EQ(backToLobby, 1) << "level 3 opens Sphinx Cup";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
