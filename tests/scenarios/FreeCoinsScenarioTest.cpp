#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/controllers/MobileFreeCoinsController.hpp"
#include "app/mediators/popups/FreeCoinsPopupMediator.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/popups/freecoins/CollectWatchRewardPopup.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPopup.hpp"
#include "app/views/common/popups/freecoins/FreeCoinsPrize.hpp"
#include "app/views/lobby/FreeCoinsButton.hpp"
#include "devserver/FaultSwitches.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/managers/web/SoundManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "scenarios/GuestLobbyScenario.hpp"
#include "standins/LocalVideoAds.hpp"

namespace rez::test {
namespace {

/// A guest in the lobby with the free-coins popup a tap away, and what the game and the server hold of it.
class FreeCoinsScenario : public GuestLobbyScenario {
protected:
    UserStatsModel& stats() { return components().get<UserStatsModel>("StatsModel"); }
    MobileFreeCoinsController& controller() { return components().get<MobileFreeCoinsController>("FreeCoinsController"); }
    SoundManager& sounds() { return components().get<SoundManager>("SoundManager"); }
    std::int64_t serverCoins() { return server.books().coins(player); }

    /// Taps the lobby's button and waits for the popup to stand still.
    FreeCoinsPopup* openPopup() {
        EXPECT_TRUE(game->tap(*lobby->freeCoinsBtn()));
        EXPECT_TRUE(game->runUntil([&] { return shown<FreeCoinsPopup>() != nullptr; }, 10));
        game->run(0.5);
        return shown<FreeCoinsPopup>();
    }

    /// Waits until the books and the wallet the game shows agree, after the back end's wallet news.
    void expectBalanceMatchesBooks() {
        EXPECT_TRUE(game->runUntil([&] { return stats().balance() == serverCoins(); }, 20))
            << "shown " << stats().balance() << ", booked " << serverCoins();
    }
};

// From the lobby's button through the popup: the chest, ready for a new player, is collected once however often
// it is tapped, its countdown starts, and a watched video is rewarded through its popup; the balance ends as booked.
TEST_F(FreeCoinsScenario, TheLobbyButtonLeadsToACollectedChestAndARewardedVideo) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1024, 768}, {1136, 640}}) {
        SCOPED_TRACE(width);
        startOn(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // The chest is ready and a video is loaded: the badge counts both.
        ASSERT_TRUE(game->runUntil([&] { return lobby->freeCoinsBtn()->messagesAmount() == 2; }, 10));
        EXPECT_TRUE(lobby->freeCoinsBtn()->badge()->visible());
        game->picture("free-coins-lobby-button-" + size);

        FreeCoinsPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->chestOpen()->visible());
        EXPECT_FALSE(popup->watchDim()->visible());
        EXPECT_TRUE(popup->connectLabel()->visible()) << "a guest is offered the social login";
        const int bonus = controller().coinBonusAmount();
        ASSERT_GT(bonus, 0);
        EXPECT_EQ(popup->collectPrize()->amount(), bonus);
        game->picture("free-coins-popup-ready-" + size);

        // A double tap claims once.
        const std::int64_t before = serverCoins();
        ASSERT_TRUE(game->tap(*popup->collectBtn()));
        game->tap(*popup->collectBtn());
        ASSERT_TRUE(game->runUntil([&] { return !controller().isCollecting(); }, 10));
        game->run(2);
        EXPECT_EQ(serverCoins(), before + bonus);
        expectBalanceMatchesBooks();
        EXPECT_TRUE(popup->chestClosed()->visible());
        EXPECT_TRUE(popup->countdown()->visible());
        const std::string countdown = popup->countdown()->text();
        game->run(3);
        EXPECT_NE(popup->countdown()->text(), countdown) << "the countdown ticks on";
        EXPECT_FALSE(lobby->freeCoinsBtn()->messagesAmount() == 2);
        game->picture("free-coins-popup-counting-" + size);

        // WATCH closes the popup and plays the video.
        ASSERT_TRUE(game->tap(*popup->watchBtn()));
        ASSERT_TRUE(game->runUntil([&] { return game->videoAds().sheet() != nullptr && shown<FreeCoinsPopup>() == nullptr; }, 5));
        EXPECT_TRUE(sounds().isMusicHeld());
        game->picture("free-coins-video-sheet-" + size);
        ASSERT_TRUE(game->tap(LocalVideoAds::WATCHED));
        ASSERT_TRUE(game->runUntil([&] { return shown<CollectWatchRewardPopup>() != nullptr; }, 5));
        EXPECT_FALSE(sounds().isMusicHeld());
        game->run(1);
        auto* reward = shown<CollectWatchRewardPopup>();
        EXPECT_NE(reward->description().find(std::to_string(controller().advertiseReward())), std::string::npos);
        game->picture("free-coins-video-reward-" + size);

        const std::int64_t beforeVideo = serverCoins();
        ASSERT_TRUE(game->tap(*reward->collectBtn()));
        game->tap(*reward->collectBtn());
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));
        EXPECT_EQ(serverCoins(), beforeVideo + server.backend().design().videoBonusCoins());
        expectBalanceMatchesBooks();
        // The server's next offer makes the player wait.
        ASSERT_TRUE(game->runUntil([&] { return controller().timeToNextVideo() > 0; }, 5));
        EXPECT_FALSE(controller().isAdvertiseVideoEnable());
        game.reset();
    }
}

// The chest that the back end makes a returning player wait for opens when the countdown ends, on virtual time, and
// Back during the coins' flight leaves the claim standing.
TEST_F(FreeCoinsScenario, TheChestOpensWhenItsCountdownEnds) {
    startOn(1280, 720);
    devserver::Books::Player record = server.books().player(player);
    record.nextCoinsBonusMs = server.clock().epochMs() + 4'000;
    server.books().savePlayer(record);
    game.reset();
    game = std::make_unique<GameRun>(server, *device);
    lobby = startAgain(*game);
    ASSERT_NE(lobby, nullptr);
    FreeCoinsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->chestClosed()->visible());
    EXPECT_GT(controller().bonusSecLeftToCollect(), 0);
    // Too early: the press claims nothing.
    const std::int64_t before = serverCoins();
    game->tap(*popup->collectBtn());
    game->run(0.5);
    EXPECT_FALSE(controller().isCollecting());
    ASSERT_TRUE(game->runUntil([&] { return popup->chestOpen()->visible(); }, 6));
    EXPECT_LE(controller().bonusSecLeftToCollect(), 0);
    // Back in the middle of the coins' flight: the claim stands, and is paid once.
    const int bonus = controller().coinBonusAmount();
    ASSERT_TRUE(game->tap(*popup->collectBtn()));
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr && !controller().isCollecting(); }, 5));
    game->run(2);
    EXPECT_EQ(serverCoins(), before + bonus);
    expectBalanceMatchesBooks();
}

// A claim whose answer fails at first (the game takes the back end for gone and comes back, sending it again) is
// paid once, however the chest is pressed meanwhile in a popup opened anew.
TEST_F(FreeCoinsScenario, ASlowClaimIsPaidOnceHoweverTheChestIsPressedMeanwhile) {
    startOn(1280, 720);
    FreeCoinsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    const std::int64_t before = serverCoins();
    const int bonus = controller().coinBonusAmount();
    server.backend().faults().answerStatus(503, 1, "sud");
    game->expectError("sud");
    ASSERT_TRUE(game->tap(*popup->collectBtn()));
    // The no-network notice takes the popup's place and goes again once the back end answers.
    ASSERT_TRUE(
        game->runUntil([&] { return popups().popup() == nullptr && popups().queueLength() == 0 && !popups().isLoading(); }, 20));
    game->run(1);
    popup = openPopup();
    ASSERT_NE(popup, nullptr);
    for (int press = 0; press < 3; ++press) {
        game->tap(*popup->collectBtn());
        game->run(0.2);
    }
    ASSERT_TRUE(game->runUntil([&] { return !controller().isCollecting(); }, 20));
    game->run(2);
    EXPECT_EQ(serverCoins(), before + bonus);
    EXPECT_TRUE(popup->chestClosed()->visible());
    expectBalanceMatchesBooks();
}

// A failed video offer opens the popup with WATCH dimmed; an answer without the next bonus leaves COLLECT usable.
TEST_F(FreeCoinsScenario, FailedAnswersLeaveThePopupUsable) {
    startOn(1280, 720);
    server.backend().faults().answerStatus(500, 3, "/videoads/benefits");
    FreeCoinsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr) << "the popup opens without the video offer";
    EXPECT_TRUE(popup->watchDim()->visible());
    game->tap(*popup->watchBtn());
    game->run(0.5);
    EXPECT_EQ(game->videoAds().sheet(), nullptr) << "no video without an offer";

    const int bonus = controller().coinBonusAmount();
    server.backend().faults().sendGarbage(devserver::FaultSwitches::Garbage::WrongShape, 1, "sud");
    game->expectError("collectCoinsBonus");
    ASSERT_TRUE(game->tap(*popup->collectBtn()));
    ASSERT_TRUE(game->runUntil([&] { return !controller().isCollecting(); }, 10));
    game->run(1);
    EXPECT_EQ(controller().coinBonusAmount(), bonus) << "the amounts stay";
    EXPECT_TRUE(game->runUntil([&] { return popup->chestOpen()->visible(); }, 3));
    ASSERT_TRUE(game->tap(*popup->collectBtn()));
    ASSERT_TRUE(game->runUntil([&] { return popup->chestClosed()->visible(); }, 10)) << "COLLECT works again";
    expectBalanceMatchesBooks();
}

// A video closed early or broken off rewards nothing; Back on the reward popup claims nothing; the player's music
// switch is never stored for a video.
TEST_F(FreeCoinsScenario, OnlyAWatchedVideoIsRewardedAndTheMusicSwitchStaysThePlayers) {
    startOn(1280, 720);
    const std::int64_t before = serverCoins();
    for (const char* ending : {LocalVideoAds::CLOSED_EARLY, LocalVideoAds::FAILED}) {
        SCOPED_TRACE(ending);
        if (std::string(ending) == LocalVideoAds::FAILED) {
            // The network needs a while after a broken video; by then the last one is long closed.
            ASSERT_TRUE(game->runUntil([&] { return controller().isAdvertiseVideoEnable(); }, 5));
        }
        FreeCoinsPopup* popup = openPopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(game->tap(*popup->watchBtn()));
        ASSERT_TRUE(game->runUntil([&] { return game->videoAds().sheet() != nullptr; }, 5));
        EXPECT_NE(SharedObjectUtil::read(std::string(SoundManager::MUSIC_ON)), std::optional<nlohmann::json>(false));
        ASSERT_TRUE(game->tap(ending));
        game->run(1);
        EXPECT_FALSE(sounds().isMusicHeld());
        EXPECT_EQ(shown<CollectWatchRewardPopup>(), nullptr);
    }
    EXPECT_FALSE(controller().isAdvertiseVideoEnable()) << "a broken video leaves none to play for a while";
    game->run(LocalVideoAds::RELOAD_MS / 1000.0 + 1);
    ASSERT_TRUE(controller().isAdvertiseVideoEnable());
    FreeCoinsPopup* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(game->tap(*popup->watchBtn()));
    ASSERT_TRUE(game->runUntil([&] { return game->videoAds().sheet() != nullptr; }, 5));
    ASSERT_TRUE(game->tap(LocalVideoAds::WATCHED));
    ASSERT_TRUE(game->runUntil([&] { return shown<CollectWatchRewardPopup>() != nullptr; }, 5));
    game->run(0.5);
    game->pressBack();
    ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));
    game->run(2);
    EXPECT_EQ(serverCoins(), before);
    expectBalanceMatchesBooks();
}

}  // namespace
}  // namespace rez::test
