/*
 * Plays live matches through the game screen's mediator: a test feeds in server messages, opponent
 * moves and touches, then reads the table, the popups and the messages sent back. A match goes
 * through preparation, the server's countdown and its start before moves count, and started()
 * brings a test to that point. Results and popups come after delays, so the tests let time pass in
 * measured steps and look on both sides of a change.
 */
#include <gtest/gtest.h>

#include "app/mediators/LiveTableRig.hpp"
#include "app/views/common/collections/CollectionIconSmall.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/SettingsWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/ToggleZoneButton.hpp"

namespace rez::test {
namespace {

using GameScreenMediatorLiveTest = LiveTableRig;

// A gold card without a grey shirt counts as not greyed, so the null check comes before the
// visibility.
bool greyed(const GoldCard& gold) { return gold.grayShirt() && gold.grayShirt()->visible(); }

TEST_F(GameScreenMediatorLiveTest, ALiveMatchIsDealtOnTheServersCountdownAndOpensOnItsStart) {
    collections.next = item(2);
    showLiveTable();
    // The mediator plays on the live model's own match model, so both pointers have to be the same
    // object.
    ASSERT_EQ(mediator.matchModel(), liveModel.asMatchModel().get());
    prepared();
    EXPECT_EQ(server.take(), std::vector<std::string>{"match.ready"});
    EXPECT_FALSE(table->scene().card(10)) << "nothing is dealt before the server's countdown";

    serverSends("match.countdown");
    EXPECT_TRUE(table->scene().card(10));
    EXPECT_EQ(table->opponentProfileDisplay()->avatar(), match.opponent);
    EXPECT_EQ(table->userProfileDisplay()->avatar(), match.own);
    const auto* reward = dynamic_cast<CollectionIconSmall*>(table->streakMeter()->rewardHolder()->childAt(1));
    ASSERT_NE(reward, nullptr) << "the next item of the location's collection is the streak's reward";
    EXPECT_EQ(reward->item(), collections.next);
    EXPECT_EQ(wallet.walletUpdates, 1);
    EXPECT_EQ(table->buyJokerBtn()->price(), "20") << "the store's price times the location's booster";
    EXPECT_FALSE(table->playing());
    // Back is pressed between countdown and start, when the cards are dealt but playing() is still
    // false.
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(shownPopup(), nullptr) << "no resignation during the countdown";

    // "match.start" is late: the dimmed notice waits for it.
    wait(8000);
    EXPECT_EQ(shownPopup(), &GenericPopup::CLASS);
    serverSends("match.start");
    EXPECT_TRUE(table->playing());
    EXPECT_TRUE(mediator.isMatchStarted());
    EXPECT_EQ(wallet.matchStarts, 1);
    EXPECT_TRUE(wallet.frozen);
    EXPECT_EQ(sounds.heard, (std::vector<std::string>{"play egypt_music", "fade egypt_music"}));
    // The notice needs some time to close, so its absence is checked half a second after the
    // start.
    wait(500);
    EXPECT_EQ(shownPopup(), nullptr) << "the notice goes with the start";
}

TEST_F(GameScreenMediatorLiveTest, MovesGoToTheServerAndEachGoldCardFliesByWhoReachedItFirst) {
    showLiveTable();
    started();
    // The opponent frees gold cards 1 and 2 before the player does: they stay on the player's table, marked.
    opponentPlays(10, 0);
    // The second argument runs like goldenCardsNum in the player's own steps below: 0 after card
    // 10, 2 after card 11, 4 after card 12.
    opponentPlays(11, 2);
    advance(3);
    EXPECT_EQ(table->opponentProfileDisplay()->activatedCount(), 2);

    touch(10);
    touch(11);
    // take() hands over what was sent since the last call. The steps are numbered from 0 in num,
    // while streakNum is already 1 at the first card.
    EXPECT_EQ(server.take(), (std::vector<std::string>{"match.step cardId=10 goldenCardsNum=0 num=0 streakNum=1",
                                                       "match.step cardId=11 goldenCardsNum=2 num=1 streakNum=2"}));
    advance(3);
    EXPECT_EQ(table->userProfileDisplay()->activatedCount(), 2);
    EXPECT_FALSE(greyed(dynamic_cast<GoldCard&>(card(1)))) << "reached second, the card itself flies";

    // The player reaches 3 and 4 first and wins: greyed copies stay for the opponent, and the table freezes.
    touch(12);
    advance(3);
    // Card 3 was not reached by the opponent before, so a greyed copy is left; card 1 above was,
    // and has none.
    EXPECT_TRUE(greyed(dynamic_cast<GoldCard&>(card(3))));
    EXPECT_FALSE(table->playing());
    // The winning play itself leaves the buttons greyed, and the undo undoes nothing any more.
    EXPECT_TRUE(table->undoBtn()->greyedOut());
    EXPECT_TRUE(table->buyJokerBtn()->greyedOut());
    // Pressed although greyed, to show that the finished match sends no undo to the server.
    press(*table->undoBtn());
    EXPECT_EQ(sounds.heard.back(), "stop egypt_music");
    wait(100);
    EXPECT_EQ(server.take(), (std::vector<std::string>{"match.step cardId=12 goldenCardsNum=4 num=2 streakNum=3",
                                                       "match.end mer=1 wt=1 wuid=u-1"}))
        << "the winning play, then the proposed result, and no undo after it";
}

TEST_F(GameScreenMediatorLiveTest, BackResignsToTheServerAndItsAnswerIsTheOutcome) {
    showLiveTable();
    started();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(shownPopup(), &ResignConfirmationPopup::CLASS);
    // The second press is answered by the open confirmation and resigns; the half second after it
    // lets that go through.
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(0.5);
    EXPECT_EQ(server.take(), std::vector<std::string>{"match.resign"});
    EXPECT_FALSE(table->playing());

    // The winner's id decides the outcome: u-2 is the opponent, so the player has lost. The
    // player's own win in the test above proposes u-1.
    serverSends("match.end", {{"mer", 2}, {"wt", 1}, {"wuid", "u-2"}});
    EXPECT_EQ(count("user lost"), 1);
    EXPECT_FALSE(mediator.isMatchStarted());
    // Just past the three seconds between an outcome and its results.
    wait(3100);
    EXPECT_FALSE(table->settingsBtn()->visible()) << "the table gives way to the results";
}

TEST_F(GameScreenMediatorLiveTest, ARematchIsPlayedOnTheSameTableUnderTheNewMatchId) {
    showLiveTable();
    started();
    opponentPlays(10, 0);
    opponentPlays(11, 2);
    // The fourth gold card completes the opponent's shelf, so the server's result that follows
    // matches the moves.
    opponentPlays(12, 4);
    serverSends("match.end", {{"mer", 1}, {"wt", 1}, {"wuid", "u-2"}});
    // This table has no result scenes to show: the rematch is asked for before the results would come, as the
    // rematch buttons ask for it once they are up.
    wait(2000);
    // Both events are needed in this order: the first says that a next match is wanted, the second
    // starts it on this table.
    events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{.source = "rematch", .playAgain = true});
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{.playAgain = true});
    EXPECT_TRUE(table->settingsBtn()->visible());
    // Together with the 2000 ms above this makes 3500 ms, past the three-second mark of the old
    // result, and yet the countdown is what shows.
    wait(1500);
    EXPECT_EQ(shownPopup(), &BettingLiveCountdownPopup::CLASS);
    prepared("match-2");
    serverSends("match.countdown");
    serverSends("match.start");
    advance(5);
    EXPECT_TRUE(table->playing());
    EXPECT_EQ(table->opponentProfileDisplay()->activatedCount(), 0) << "the opponent's shelf is empty again";
    touch(10);
    // Only the last message matters here, as the preparation of the new match may have sent others
    // before it. num is back at 0 and streakNum at 1.
    EXPECT_EQ(server.take().back(), "match.step cardId=10 goldenCardsNum=0 num=0 streakNum=1") << "steps count afresh";

    // Enough coins for the joker, so that the purchase reaches the journal and its match id can be
    // read.
    wallet.coins = 100;
    press(*table->buyJokerBtn());
    EXPECT_EQ(journal.lastMatchId, "match-2") << "the purchase is booked on the match being played";
}

TEST_F(GameScreenMediatorLiveTest, LeavingALiveTableMidMatchStopsTheMatchAndLeavesTheServers) {
    showLiveTable();
    started();
    leaveTable();
    // Leaving has three effects, checked in turn: the server connection is closed, the matching
    // mid-5 is reported finished, and the match data is cleared with false.
    EXPECT_EQ(server.calls, std::vector<std::string>{"disconnect"});
    EXPECT_EQ(api.finished, std::vector<std::string>{"mid-5"});
    EXPECT_EQ(match.clears, std::vector<bool>{false}) << "the location stays selected";
    wait(15000);
    EXPECT_TRUE(server.take().empty()) << "no ping for a match left behind";
    opponentPlays(10, 0);
    // Moves that still arrive after the departure must not turn into an outcome for a player who
    // has left.
    opponentPlays(11, 2);
    EXPECT_EQ(count("user lost"), 0);
}

TEST_F(GameScreenMediatorLiveTest, TheTablesResignShowsWhileOnlyThePlayerIsStuck) {
    showLiveTable();
    started();
    serverSends("match.step", {{"stuck", true}});
    EXPECT_TRUE(table->opponentProfileDisplay()->stuck());
    // The flag works both ways: a later step with false takes the opponent's stuck mark off again.
    serverSends("match.step", {{"stuck", false}});
    EXPECT_FALSE(table->opponentProfileDisplay()->stuck());

    // The last draw card leaves the player without a move.
    stage->dispatchEvent(AppEvent::CARD_IN_PILE_TOUCHED, CardItem{20});
    EXPECT_TRUE(table->resignBtn()->visible());
    // The button depends on both sides, so the opponent's message alone hides it while the
    // player's own state stays the same.
    serverSends("match.step", {{"stuck", true}});
    EXPECT_FALSE(table->resignBtn()->visible()) << "both stuck: the end-game timer decides";
}

TEST_F(GameScreenMediatorLiveTest, AnOpponentWhoLeavesBeforeTheStartIsReplacedByANewSearch) {
    showLiveTable();
    // The search popup is put up by hand, as it would stand on screen while the match is being
    // prepared.
    popups.add(&BettingLiveCountdownPopup::CLASS, {}, AppEvent::BETTING_COUNTDOWN_CLOSED, PlatformEvent::BACK_TO_LOBBY);
    wait(500);
    ASSERT_EQ(shownPopup(), &BettingLiveCountdownPopup::CLASS);
    events.dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
    wait(500);
    EXPECT_EQ(shownPopup(), &GenericPopup::CLASS) << "the opponent's departure is told";
    // No new search may start while the notice is still up; it begins when the notice closes.
    EXPECT_TRUE(matching.started.empty());

    // The notice closes itself and asks for a new opponent at once, with the search on screen.
    wait(2000);
    // The search uses the id of the location being played, which is 4.
    EXPECT_EQ(matching.started, std::vector<int>{4});
    EXPECT_TRUE(mediator.routing().matchByOpponentLoss());
    // The scene fades out, and the countdown follows it.
    for (int frame = 0; frame < 10; ++frame) wait(50);
    EXPECT_EQ(shownPopup(), &BettingLiveCountdownPopup::CLASS);
}

// Only level-up popups may wait in the queue twice: a result routed again while the first routing's rematch screen
// still waits brings its level-up, but no second rematch screen.
TEST_F(GameScreenMediatorLiveTest, ARoutingAgainQueuesNoSecondRematchScreen) {
    showLiveTable();
    started();
    // Replaces the award list with a single level-up, so each routing has exactly one to queue.
    const auto levelTwo = [this] { wallet.awards = {std::make_shared<const nlohmann::json>(nlohmann::json{{"v", 2}})}; };
    levelTwo();
    serverSends("match.end", {{"mer", 1}, {"wt", 1}, {"wuid", "u-2"}});
    wait(3100);
    // The first routing's rematch screen has to be waiting already, or the second routing would
    // have nothing to duplicate.
    ASSERT_TRUE(popups.isInQueue(provider.rematchPopup()));
    const std::size_t queued = popups.queueLength();

    levelTwo();
    // Raised directly rather than by a server message, which routes the same finished match a
    // second time.
    events.dispatch(AppEvent::USER_LOST, MatchEndData{});
    wait(3100);
    // One more entry is the level-up; a second rematch screen would make it two.
    EXPECT_EQ(popups.queueLength(), queued + 1);
}

}  // namespace
}  // namespace rez::test
