/*
 * Drives the stuck check with small prepared matches and reads the outcome from the fakes: popups,
 * ribbons and timers in heard, analytics in tracking, server reports in gameApi. A check compares
 * the player's state with the last known one and acts on a change only, starting or pausing the
 * end game timer on the way. Purchases lead to a new check by themselves, while most tests ask for
 * the first one directly. Preparing a match resets the state, so one test can play several matches
 * in a row.
 */
#include "app/models/match/StuckController.hpp"

#include <gtest/gtest.h>

#include "app/models/match/MatchFakes.hpp"
#include "app/models/match/MatchModel.hpp"

namespace rez {
namespace {

/// An engine whose match can be prepared from the test.
class PreparedMatch final : public MatchModel {
public:
    using MatchModel::prepareMatch;
};

// All tests share one start(), as no files have to be stored first. It runs in SetUp(), after the
// base class is set up and the constructor has registered the model.
class StuckControllerTest : public test::MatchTest {
protected:
    StuckControllerTest() { _container.add("Rules", model); }
    void SetUp() override {
        MatchTest::SetUp();
        start();
    }

    /// A match whose one draw card is already on the pile and whose only layout card does not fit it: stuck
    /// at the first check. With `playable` the layout card fits.
    void prepare(bool playable = false) {
        // The draw card c-0 opens the pile and leaves nothing to draw. h-1 is next to 0 and fits,
        // h-5 is not. The uncollected gold card keeps the match from counting as won.
        spread = test::SpreadBuilder().draw(100, "c-0").layout(1, playable ? "h-1" : "h-5").gold(0).build();
        model.prepareMatch(spread);
        model.startMatch(nullptr);
        // What the start itself raises is dropped, so each test counts from its first check.
        heard.clear();
        tracking.tracked.clear();
    }

    PreparedMatch model;
    rules::Spread spread;
};

TEST_F(StuckControllerTest, TheFirstStuckStateOffersExtraCardsOnceAndLaterOnesShowTheRibbon) {
    prepare();
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    EXPECT_EQ(heard.count("show no moves popup"), 1);
    EXPECT_TRUE(heard.playerRibbons.empty()) << "the ribbon waits for the offer to be declined";
    EXPECT_EQ(tracking.tracked, (std::vector<std::string>{"timer started", "stuck"}));
    // The offer depends on the balance: 20 coins are asked for here, and the purse of 10 further
    // down gets the ribbon straight away.
    EXPECT_EQ(wallet.asked.back(), "coins 20");

    heard.clear();
    tracking.tracked.clear();
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    EXPECT_TRUE(heard.names.empty()) << "an unchanged state raises nothing";
    EXPECT_TRUE(tracking.tracked.empty());

    events.dispatch(AppEvent::SHOW_PLAYER_STUCK_RIBBON);
    EXPECT_EQ(heard.playerRibbons, std::vector<bool>{true}) << "the offer declined";

    model.buyItem(MatchModel::JOKER_PRODUCT);
    EXPECT_FALSE(stuck.isPlayerStuck());
    EXPECT_EQ(heard.playerRibbons.back(), false);
    // Takes the only layout card, which leaves neither a layout card nor a draw card. The player
    // is stuck for the second time in the same match, where the popup has already been used up.
    model.moveCard(1);
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    EXPECT_EQ(heard.count("show no moves popup"), 0) << "once a match";
    EXPECT_EQ(heard.playerRibbons.back(), true);

    prepare();
    wallet.coins = 10;
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    EXPECT_EQ(heard.count("show no moves popup"), 0) << "not without the coins";
    EXPECT_EQ(heard.playerRibbons, std::vector<bool>{true});

    prepare();
    // The coins are put back so that the missing store is the only thing left to prevent the
    // offer.
    wallet.coins = 1000;
    shop.store.reset();
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    EXPECT_EQ(heard.count("show no moves popup"), 0) << "nor without a store";
    EXPECT_FALSE(stuck.canBuyPlusFiveCards());
}

TEST_F(StuckControllerTest, MovesAndGoldCardsKeepThePlayerFree) {
    prepare(true);
    EXPECT_FALSE(stuck.checkIfPlayerStuck()) << "a move is left";

    // h-4 does not fit c-0, so the card type alone makes no move; the same card as h-1 below does.
    spread = test::SpreadBuilder().draw(100, "c-0").layout(1, "h-4", {}, rules::CardType::MatchTwice).build();
    model.prepareMatch(spread);
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    spread = test::SpreadBuilder().draw(100, "c-0").layout(1, "h-1", {}, rules::CardType::MatchTwice).build();
    model.prepareMatch(spread);
    EXPECT_FALSE(stuck.checkIfPlayerStuck()) << "a legal match-twice card is a move";
    spread = test::SpreadBuilder().draw(100, "c-0").layout(1, std::nullopt, {}, rules::CardType::KeySingle).build();
    model.prepareMatch(spread);
    EXPECT_TRUE(stuck.checkIfPlayerStuck()) << "a key without a value is playable but no move";

    spread = test::SpreadBuilder().draw(100, "c-0").gold(0).gold(1).gold(2).gold(3).layout(4, "h-1", {0, 1, 2, 3}).build();
    model.prepareMatch(spread);
    model.startMatch(nullptr);
    // Nothing is left to play or draw after this move, so only the four gold cards keep the check
    // from reporting a stuck player.
    model.moveCard(4);
    EXPECT_EQ(model.goldenCardsNum(), 4);
    EXPECT_FALSE(stuck.checkIfPlayerStuck()) << "all four gold cards in";
}

TEST_F(StuckControllerTest, ThePracticeTimerRunsWhileStuckAndPausesWhenFreed) {
    prepare();
    stuck.checkIfPlayerStuck();
    EXPECT_EQ(heard.timers, std::vector<int>{20});
    EXPECT_FALSE(stuck.isTimeOut());
    // One millisecond short of the 20 seconds, so the timer must still be running when the joker
    // is bought.
    advance(19'999);
    EXPECT_EQ(heard.count("hide end game timer"), 0);

    model.buyItem(MatchModel::JOKER_PRODUCT);
    EXPECT_TRUE(stuck.isTimeOut());
    EXPECT_EQ(heard.count("hide end game timer"), 1);
    EXPECT_EQ(tracking.tracked.back(), "unstuck");
    // The pause is tracked before the change of state, just as the start of the timer comes before
    // "stuck".
    EXPECT_EQ(tracking.tracked[tracking.tracked.size() - 2], "timer paused");

    model.moveCard(1);
    EXPECT_TRUE(stuck.checkIfPlayerStuck());
    tracking.tracked.clear();
    advance(20'000);
    EXPECT_EQ(tracking.tracked, std::vector<std::string>{"timer ended"});
    // The first hide came from the pause, the second from the timer running out.
    EXPECT_EQ(heard.count("hide end game timer"), 2);
    EXPECT_TRUE(stuck.isTimeOut());
    EXPECT_TRUE(gameApi.steps.empty()) << "practice tells the game server nothing";
}

TEST_F(StuckControllerTest, LivePlayRunsTheTimerOnlyWhileBothPlayersAreStuck) {
    session.mode = "multi";
    prepare();
    stuck.checkIfPlayerStuck();
    EXPECT_TRUE(heard.timers.empty());
    EXPECT_EQ(heard.count("hide end game timer"), 1) << "hidden as paused all the same";
    EXPECT_EQ(tracking.tracked, (std::vector<std::string>{"timer paused", "stuck"}));
    EXPECT_EQ(gameApi.steps, std::vector<bool>{true});

    // The player has been stuck since the check above, so the opponent's report is what starts the
    // timer.
    stuck.setOpponentStuck(true);
    EXPECT_EQ(heard.timers, std::vector<int>{20});
    EXPECT_EQ(heard.count("update opponent stuck ribbon"), 1);
    stuck.setOpponentStuck(true);
    EXPECT_EQ(heard.count("update opponent stuck ribbon"), 1) << "no change";

    model.buyItem(MatchModel::JOKER_PRODUCT);
    EXPECT_TRUE(stuck.isTimeOut()) << "the player is free again";
    // The server hears of the player's own changes only: stuck, then free. The opponent's state is
    // not sent back.
    EXPECT_EQ(gameApi.steps, (std::vector<bool>{true, false}));
    // Player stuck, opponent stuck and player free make three; the repeated opponent report adds
    // none.
    EXPECT_EQ(heard.count("stuck_state_changed"), 3);
}

TEST_F(StuckControllerTest, TimerLengthsComeFromTheConfigurationOrADefault) {
    // Two different fallbacks are covered: without the feature the default length applies, but a
    // feature that lacks this setting gives 0 and not the default.
    settings.features.clear();
    prepare();
    stuck.checkIfPlayerStuck();
    EXPECT_EQ(heard.timers, std::vector<int>{StuckController::DEFAULT_END_GAME_TIMER_S}) << "no feature";

    settings.setFeature({{"id", "game_timers"}, {"enabled", false}, {"settings", {{"closeBtnTimer", 5}}}});
    prepare();
    stuck.checkIfPlayerStuck();
    EXPECT_EQ(heard.timers, std::vector<int>{0}) << "a feature without the setting";
    // A timer of length 0 is already due, so a step of no time at all is enough to end it.
    advance(0);
    EXPECT_TRUE(stuck.isTimeOut()) << "runs out at once";
}

TEST_F(StuckControllerTest, APreparationStopsTheLastMatchsTimerAndTheStartClearsTheScreen) {
    prepare();
    stuck.checkIfPlayerStuck();
    ASSERT_FALSE(stuck.isTimeOut());
    spread = test::SpreadBuilder().draw(100, "c-0").layout(1, "h-1").build();
    // Preparing alone stops the timer and clears the stuck state, with no check asked for. The
    // events that clear the screen are expected from the start that follows.
    model.prepareMatch(spread);
    EXPECT_TRUE(stuck.isTimeOut());
    EXPECT_FALSE(stuck.isPlayerStuck());
    heard.clear();
    model.startMatch(nullptr);
    EXPECT_EQ(heard.playerRibbons, std::vector<bool>{false});
    EXPECT_EQ(heard.count("update opponent stuck ribbon"), 1);
    EXPECT_EQ(heard.count("hide end game timer"), 1);
    tracking.tracked.clear();
    // Far beyond the 20 seconds of the first match's timer; a callback left over from it would
    // track "timer ended" here.
    advance(60'000);
    EXPECT_TRUE(tracking.tracked.empty()) << "the old timer never ends";
}

}  // namespace
}  // namespace rez
