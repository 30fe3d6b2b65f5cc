/*
 * Drives the game screen's mediator on a real table and practice model, with fakes for the wallet,
 * journal, tutorials and matching. A test sets mode, step, coins and store first, because
 * showTable() makes the mediator read them and, in practice, deal at once; countdownEnds() then
 * starts the match. Touches and button presses enter as events, and results are read from the
 * model, the table, the fakes and the popup queue. Popups and fakes outlive a table, so tests that
 * show several tables clear what the last one left behind.
 */
#include "app/mediators/GameScreenMediator.hpp"

#include <gtest/gtest.h>

#include "app/mediators/GameScreenMediatorRig.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/views/common/endgame/TutorialVictorySequence.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/CountDownWidget.hpp"
#include "app/views/common/gamescreen/SettingsWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/common/popups/results/TutorialEndGameAnimation.hpp"
#include "app/views/common/popups/tutorial/EndFirstRoundPopup.hpp"
#include "app/views/common/popups/tutorial/EndSecondRoundPopup.hpp"
#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

using GameScreenMediatorTest = GameScreenMediatorRig;

// A practice match needs no server: putting the table on the stage is enough to choose the model,
// announce the match and deal it. The countdown's end only opens play.
TEST_F(GameScreenMediatorTest, APracticeMatchIsDealtWhileTheTableArrivesAtTheBoostedPrices) {
    showTable();
    EXPECT_EQ(mediator.view(), table.get());
    EXPECT_EQ(mediator.matchModel(), &practice);
    EXPECT_EQ(count("match_ready"), 1);
    // Gold cards 0 to 3 and the cards 4 to 7 of the stored spread make eight.
    EXPECT_EQ(table->layoutCards().size(), 8U) << "dealt inside the table's arrival";
    EXPECT_TRUE(practice.isPlaying());
    EXPECT_TRUE(table->streakMeter()->visible());
    EXPECT_EQ(count("show tutorial"), 0);
    // The store's prices times the location's booster of 2.
    EXPECT_EQ(table->buyCardsBtn()->price(), "40");
    // The joker's 10 becomes 20 and the undo's 5 becomes 10, as the cards' 20 became 40.
    EXPECT_EQ(table->buyJokerBtn()->price(), "20");
    EXPECT_EQ(table->buyUndoBtn()->price(), "10");
    EXPECT_EQ(wallet.walletUpdates, 1);
    // Two separate states: the model has been playing since the deal, but the mediator counts the
    // match as started only when the countdown ends.
    EXPECT_FALSE(mediator.isMatchStarted());

    countdownEnds();
    EXPECT_TRUE(mediator.isMatchStarted());
    EXPECT_TRUE(table->playing());
    // The wallet is frozen by switching its synchronisation with the server off for the match.
    EXPECT_TRUE(wallet.frozen);
    EXPECT_EQ(sounds.heard, (std::vector<std::string>{"play egypt_music", "fade egypt_music"}));
}

TEST_F(GameScreenMediatorTest, TheFirstTutorialGameKeepsItsPricesAndGivesAFreeJoker) {
    match.mode = "tutorial";
    tutorial.current = &TutorialsEnum::PICK_CARD_TUTORIAL;
    tutorial.sortingId = 0;
    // 33 is a price that neither a reset to the store's 20 nor a doubling to 66 could give, so
    // finding it on the button proves that both were skipped.
    shop.store->cards()->setPrice(33);
    showTable();
    EXPECT_EQ(count("match_ready"), 1);
    EXPECT_EQ(count("show tutorial"), 1);
    EXPECT_FALSE(table->streakMeter()->visible()) << "hidden in the first tutorial game";
    EXPECT_TRUE(table->buyJokerBtn()->isFree());
    EXPECT_EQ(table->buyCardsBtn()->price(), "33") << "no reset, no booster";
    // The tutorial is told where the joker button stands.
    EXPECT_EQ(tutorial.jokerPosition.x, table->buyJokerBtn()->x());

    countdownEnds();
    // Taken before the press, to show below that a free joker does not set off the price rise that
    // follows a paid purchase.
    const int jokerPrice = static_cast<int>(shop.store->joker()->price());
    press(*table->buyJokerBtn());
    EXPECT_EQ(practice.pileCards().back()->value, std::optional<std::string>("j")) << "a joker on the pile";
    // The one free joker is spent, so the next one would have to be paid for.
    EXPECT_EQ(practice.jokerNum(), 0);
    EXPECT_TRUE(journal.purchases.empty()) << "a free joker books nothing";
    EXPECT_TRUE(wallet.charged.empty());
    EXPECT_EQ(static_cast<int>(shop.store->joker()->price()), jokerPrice);
}

// At this tutorial step the table's arrival deals nothing. The deal hangs on MATCH_READY, which
// the test raises itself in place of the countdown.
TEST_F(GameScreenMediatorTest, TheSecondTutorialGameWaitsForItsCountdownAndShowsTheOpponent) {
    match.mode = "tutorial";
    tutorial.current = &TutorialsEnum::FTUE2_DISPLAYS_YOUR_OPPONENT_GC;
    showTable();
    EXPECT_EQ(count("match_ready"), 0);
    EXPECT_TRUE(table->layoutCards().empty());
    events.dispatch(AppEvent::MATCH_READY);
    EXPECT_EQ(table->layoutCards().size(), 8U);
    // The opponent's display has a parent only once it is placed on the table.
    EXPECT_NE(table->opponentProfileDisplay()->parent(), nullptr);
    EXPECT_EQ(table->opponentProfileDisplay()->avatar(), match.opponent);
    EXPECT_TRUE(table->streakMeter()->visible());
}

// The charge drops the fraction but the journal keeps it. With a store price of 3.75 the boosted
// price is 7.5: the wallet pays 7, the journal books 7.5, and the next price is 7.5 times 2, which
// is 15.
TEST_F(GameScreenMediatorTest, PurchasesChargeWholeCoinsAndBookTheRealPrice) {
    struct Case {
        const char* name;
        double cardsPrice;
        std::int32_t coins;
        std::vector<std::int32_t> charged;
        std::size_t bookings;
    };
    // The cards cost 20 times 2, so 100 coins are enough and 39 are one short.
    for (const Case& c :
         {Case{"affordable", 20, 100, {40}, 1}, Case{"short of coins", 20, 39, {}, 0}, Case{"a fraction", 3.75, 100, {7}, 1}}) {
        SCOPED_TRACE(c.name);
        // The store has to be replaced before showTable(), because the booster is applied to it as
        // the table arrives. A fresh store also drops the price rise of the case before.
        shop.store = storeOf(c.cardsPrice, 10, 5);
        wallet.coins = c.coins;
        wallet.charged.clear();
        journal.purchases.clear();
        showTable();
        countdownEnds();
        // Two draws empty the draw pile: the buy-cards button takes the counter's place.
        stage->dispatchEvent(AppEvent::CARD_IN_PILE_TOUCHED, CardItem{11});
        // Of the three draw cards, 20 opens the pile, so 11 and 10 are the two left to draw.
        stage->dispatchEvent(AppEvent::CARD_IN_PILE_TOUCHED, CardItem{10});
        ASSERT_NE(table->buyCardsBtn()->parent(), nullptr);
        // Counted after the pile is emptied, so a refused purchase must leave exactly this number.
        const std::size_t drawn = practice.drawCards().size();
        press(*table->buyCardsBtn());
        EXPECT_EQ(wallet.charged, c.charged);
        EXPECT_EQ(journal.purchases.size(), c.bookings);
        if (c.bookings > 0) {
            // rfind with position 0 can match only at the start, so this checks how the booking
            // begins and leaves the rest of the text open.
            EXPECT_EQ(journal.purchases[0].rfind(c.cardsPrice == 20 ? "c1 40.0" : "c1 7.5", 0), 0U) << journal.purchases[0];
            EXPECT_NE(journal.purchases[0].find("in_game_store/in_game/in_game @4"), std::string::npos);
            EXPECT_EQ(table->buyCardsBtn()->price(), c.cardsPrice == 20 ? "80" : "15") << "raised by the multiplier";
        } else {
            EXPECT_EQ(practice.drawCards().size(), drawn);
        }
        leaveTable();
    }
}

// Buying an undo also uses it, so the count stays at 0 and the effect shows on the pile instead.
// The joker then tests the edge of what the player can afford.
TEST_F(GameScreenMediatorTest, APaidUndoIsUsedAtOnceAndAJokerIsBoughtOnlyWithTheCoins) {
    showTable();
    countdownEnds();
    // The free undo goes first; then the paid one can be bought.
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{5});
    press(*table->undoBtn());
    // Plays the same card again, so that there is a move to take back once the free undo is gone.
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{5});
    ASSERT_EQ(practice.undoNum(), 0);
    ASSERT_TRUE(practice.buyUndoPossible());
    press(*table->buyUndoBtn());
    EXPECT_EQ(wallet.charged, std::vector<std::int32_t>{10});
    EXPECT_EQ(practice.undoNum(), 0) << "bought and spent";
    // Card 20 opened the pile, so finding it on top means that card 5 went back.
    EXPECT_EQ(practice.pileCards().back()->id, 20) << "the move is undone";
    // The boosted price of 10 times the undo's multiplier of 1.5.
    EXPECT_EQ(table->buyUndoBtn()->price(), "15");

    // One coin less than the joker's 20; three lines on, exactly 20 is enough, as the price may
    // equal the balance.
    wallet.coins = 19;
    press(*table->buyJokerBtn());
    EXPECT_EQ(wallet.charged.size(), 1U) << "the joker costs 20";
    wallet.coins = 20;
    press(*table->buyJokerBtn());
    EXPECT_EQ(wallet.charged, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(practice.pileCards().back()->value, std::optional<std::string>("j"));
    // The paid undo and the paid joker; the refused joker booked nothing.
    EXPECT_EQ(journal.purchases.size(), 2U);
}

TEST_F(GameScreenMediatorTest, NothingIsBoughtOnceTheMatchHasEnded) {
    showTable();
    countdownEnds();
    // Resigning ends the match in the model at once, while the buttons are still on the table and
    // can be pressed.
    practice.resign();
    ASSERT_FALSE(practice.isPlaying());
    // The element type is spelled out because the three buttons are of different classes and are
    // pressed through their common base.
    for (DisplayObject* button : std::initializer_list<DisplayObject*>{table->buyCardsBtn().get(), table->buyJokerBtn().get(),
                                                                       table->buyUndoBtn().get()}) {
        press(*button);
    }
    // The extra-cards offer accepted while the match ends.
    events.dispatch(AppEvent::MORE_CARDS_CONFIRMED);
    // The coins are still at their default of 1000, so it is the ended match, not the balance,
    // that holds these purchases back.
    EXPECT_TRUE(wallet.charged.empty());
    EXPECT_TRUE(journal.purchases.empty());
}

TEST_F(GameScreenMediatorTest, TheJokerButtonIsGreyedOnlyWithoutAFreeJokerOrTheCoinsAndAfterTheTutorialSteps) {
    // The first step of tutorial 3, used for the last case: a tutorial step at which a paid joker
    // is greyed even with 1000 coins.
    const TutorialsEnum* afterGames = TutorialsEnum::itemsListFromTutorial(3).front();
    struct Case {
        const char* name;
        const char* mode;
        const TutorialsEnum* step;
        std::int32_t coins;
        bool usesFreeJoker;
        bool greyed;
    };
    // A paid joker costs 10 times 2 here, so 19 coins grey it in single mode. A free one ignores
    // the coins and stays lit even at 0.
    for (const Case& c : {Case{"paid and affordable", "single", nullptr, 1000, false, false},
                          Case{"paid and short of coins", "single", nullptr, 19, false, true},
                          Case{"free, without coins", "tutorial", &TutorialsEnum::PICK_CARD_TUTORIAL, 0, false, false},
                          Case{"paid after the tutorial steps", "tutorial", afterGames, 1000, true, true}}) {
        SCOPED_TRACE(c.name);
        match.mode = c.mode;
        tutorial.current = c.step;
        wallet.coins = c.coins;
        wallet.charged.clear();
        showTable();
        countdownEnds();
        // Uses up the free joker, so the button turns to the paid one before its look is checked.
        if (c.usesFreeJoker) press(*table->buyJokerBtn());
        // One joker is left only in a tutorial game that has not used it; single games start with
        // none.
        ASSERT_EQ(practice.jokerNum(), 0 + (std::string_view(c.mode) == "tutorial" && !c.usesFreeJoker ? 1 : 0));
        EXPECT_EQ(table->buyJokerBtn()->greyedOut(), c.greyed);
        if (c.step == afterGames) {
            // The look does not hold the press back.
            press(*table->buyJokerBtn());
            // The single charge is from this press, because the free joker pressed earlier cost
            // nothing.
            EXPECT_EQ(wallet.charged.size(), 1U);
        }
        leaveTable();
    }
}

TEST_F(GameScreenMediatorTest, ATouchPlaysRefusesOrTakesTheFirstTouchOfAMatchTwiceCard) {
    showTable();
    countdownEnds();
    // Gives the deal's animations time to end before the first touch.
    advance(5);
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{6});
    EXPECT_EQ(practice.pileCards().back()->id, 20) << "s-9 does not go on c-0";

    // Card 5, d-1, goes on c-0, unlike the s-9 refused above, and the move makes the undo
    // available.
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{5});
    EXPECT_EQ(practice.pileCards().back()->id, 5);
    EXPECT_FALSE(table->undoBtn()->greyedOut());
    // Card 5 still flies when the match-twice card's first touch takes the pile's top card off.
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{7});
    // The first touch takes the card under it off the pile but does not yet count as the match:
    // that needs a second one.
    EXPECT_FALSE(practice.matchedTwice(7));
    const auto* waiting = mediator.relay().defferedRemoveCardFromPileIds();
    // Checked for null first, because the list is read through a pointer below.
    ASSERT_NE(waiting, nullptr);
    // Card 5 may not be removed in mid-flight, so the relay keeps its id until the flight is over.
    EXPECT_EQ(*waiting, std::vector<int>{5});
    advance(2);
    EXPECT_TRUE(mediator.relay().defferedRemoveCardFromPileIds()->empty()) << "removed once it landed";
    EXPECT_NE(card(5).parent(), table->scene().pileHolder.get());
    // -1 means that no card is on its way to the pile.
    EXPECT_EQ(mediator.relay().currentlyMovingToPileCardId(), -1);
}

// The events are raised by hand, without the model changing, so each check shows what the mediator
// itself does with one of them.
TEST_F(GameScreenMediatorTest, TheModelsEventsBecomeTheTablesCalls) {
    showTable();
    countdownEnds();
    events.dispatch(AppEvent::UPDATE_PLAYER_STUCK_RIBBON, StuckRibbon{true});
    EXPECT_TRUE(table->userProfileDisplay()->stuck());
    events.dispatch(AppEvent::SHOW_END_GAME_TIMER, EndGameTimer{12});
    ASSERT_NE(table->endGameBanner().widget(), nullptr);
    EXPECT_NE(table->endGameBanner().widget()->parent(), nullptr) << "the banner slides in";
    events.dispatch(AppEvent::STUCK_STATE_CHANGED);
    // The ribbon raised above changes only the display. The resign button goes by the model's
    // state, in which the player can still move.
    EXPECT_FALSE(table->resignBtn()->visible()) << "the player is not stuck";
    // A count of 0 swaps the buttons even though the model still has cards to draw.
    events.dispatch(AppEvent::DRAW_CARDS_NUM_UPDATE, DrawCardsCount{0, ""});
    EXPECT_NE(table->buyCardsBtn()->parent(), nullptr) << "the counter gives way to the buy-cards button";
}

// The outcome freezes the table immediately, but its popup waits three seconds. The mode, and not
// only win or loss, chooses which popup it is.
TEST_F(GameScreenMediatorTest, TheOutcomeIsRoutedThreeSecondsLaterByGameMode) {
    struct Case {
        const char* mode;
        bool win;
        const PopupClass* popup;
        bool secondTutorialGame = false;
    };
    // A lost second tutorial game has no result of its own: it ends as a tutorial game, and the tutorials go on.
    for (const Case& c : {Case{"single", true, &PracticeVictoryPopup::CLASS}, Case{"single", false, &PracticeDefeatPopup::CLASS},
                          Case{"tutorial", false, &TutorialEndGameAnimation::CLASS},
                          Case{"tutorial", false, &TutorialEndGameAnimation::CLASS, true}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.win ? " win" : " loss") + (c.secondTutorialGame ? " (second game)" : ""));
        match.mode = c.mode;
        tutorial.secondGame = c.secondTutorialGame;
        showTable();
        countdownEnds();
        if (c.win) {
            // Card 4 lies over all four gold cards, so playing it frees them together and wins in
            // one move.
            stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{4});
        } else {
            practice.resign();
        }
        EXPECT_FALSE(table->playing()) << "the table is frozen at once";
        // 2900 ms and then 200 ms more look at both sides of the three-second mark: nothing at 2.9
        // s, the popup at 3.1 s.
        wait(2900);
        EXPECT_EQ(shownPopup(), nullptr);
        wait(200);
        EXPECT_EQ(shownPopup(), c.popup);
        // The popup manager outlives the table, so the popup on screen and the queue are cleared,
        // or the next case would find them.
        popups.removePopup(std::nullopt, {}, 0);
        popups.clearQueue();
        leaveTable();
    }
}

// The two tutorial games end differently: the first shows its closing dialog straight away, the
// second queues it behind the victory sequence.
TEST_F(GameScreenMediatorTest, AWonTutorialGameEndsInItsOwnDialogBehindTheLevelUps) {
    match.mode = "tutorial";
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "the second game" : "the first game");
        tutorial.secondGame = second;
        showTable();
        countdownEnds();
        // Raising the win directly skips playing the cards and leaves only the routing to be
        // tested.
        events.dispatch(AppEvent::USER_WINS, MatchEndData{});
        wait(3100);
        if (second) {
            // Its result scene comes first; the closing dialog waits behind what follows it.
            EXPECT_EQ(shownPopup(), &TutorialVictorySequence::CLASS);
            // Only its place in the queue can be checked, since the victory sequence holds the
            // screen.
            EXPECT_TRUE(popups.isInQueue(EndSecondRoundPopup::CLASS));
        } else {
            EXPECT_EQ(shownPopup(), &EndFirstRoundPopup::CLASS);
        }
        popups.removePopup(std::nullopt, {}, 0);
        popups.clearQueue();
        leaveTable();
    }
}

TEST_F(GameScreenMediatorTest, TheLowCoinsStoreIsAskedForOncePerMatchEndAndNotOnceTheNextMatchIsAsked) {
    std::vector<std::string> sources;
    // Each request is recorded with its source, so the list shows both how many there were and
    // what asked for them.
    events.listen(watcher, StoreEvent::FETCH_LOW_COINS_STORE,
                  [&sources](const StoreInvocation& invocation) { sources.push_back(invocation.source); });
    showTable();
    countdownEnds();
    practice.resign();
    events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData{});
    // The scene may become ready more than once for one match end; the repeat must not ask again.
    events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData{});
    EXPECT_EQ(sources, std::vector<std::string>{"end game sequence start"}) << "once, however often the scene reopens";

    // A second match is played to its end, so the limit of one request for the first end cannot
    // explain the silence below.
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    countdownEnds();
    practice.resign();
    // Comes before the scene is ready this time, and that order is what keeps the store from being
    // asked for.
    events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{});
    events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData{});
    EXPECT_EQ(sources.size(), 1U) << "the player has asked for the next match";
}

// Follows one live table through a late start and three requests to play again. playAgain decides
// what happens: false looks for a new opponent after leaving the server, unset means that the
// opponent has left, and true, tested separately, keeps the same opponent.
TEST_F(GameScreenMediatorTest, ALiveTableWaitsForItsServerAndLeavesIt) {
    match.mode = "multi";
    showTable();
    // The fake live model has no match model to give, so the mediator holds none on this table.
    EXPECT_EQ(mediator.matchModel(), nullptr) << "nothing dealt before the server's countdown";
    EXPECT_EQ(count("match_ready"), 0);

    // A late "match.start": a dimmed notice until the countdown ends.
    events.dispatch(PlatformEvent::MATCH_START_DIDNOT_COME);
    EXPECT_EQ(shownPopup(), &GenericPopup::CLASS);
    countdownEnds();
    // Leaves the notice time to close after the countdown's end.
    wait(1000);
    EXPECT_EQ(shownPopup(), nullptr);

    // A new opponent: the server is left at once, the new matching asked for two seconds later.
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{.playAgain = false});
    EXPECT_EQ(live.disconnects, 1);
    EXPECT_EQ(shownPopup(), &BettingLiveCountdownPopup::CLASS) << "the search shows at once";
    // 1900 ms and then 200 ms more lie on both sides of the two-second delay before the matching.
    wait(1900);
    EXPECT_TRUE(matching.started.empty());
    wait(200);
    EXPECT_EQ(matching.started, std::vector<int>{4});
    // The opponent left: the live model has left the server, the matching starts at once.
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    EXPECT_EQ(matching.started.size(), 2U);
    // The flag tells this search, caused by a lost opponent, from one the player asked for.
    EXPECT_TRUE(mediator.routing().matchByOpponentLoss());
    EXPECT_EQ(popups.queueLength(), 1U) << "the search on screen confirms itself; a new one waits for it";

    // Leaving while the new matching waits takes it along, and leaves the server even without a match.
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{.playAgain = false});
    leaveTable();
    // One for each of the two requests with playAgain false and one for leaving the table. The
    // request with it unset added none.
    EXPECT_EQ(live.disconnects, 3);
    // Longer than the two-second delay, so a matching that had not been cancelled would have
    // started by now.
    wait(3000);
    EXPECT_EQ(matching.started.size(), 2U) << "no opponent is matched with nobody";
}

// true keeps the opponent, so the mediator neither leaves the server nor starts a matching; it
// only changes what is on screen.
TEST_F(GameScreenMediatorTest, ARematchWithTheSameOpponentReplacesThePopupOnScreenWithTheCountdownAndSearchesForNobody) {
    match.mode = "multi";
    match.setMatchingId("mid-3");
    showTable();
    countdownEnds();
    wait(1000);
    // Some popup has to be up, as the results would be, so that its replacement can be seen.
    popups.add(&GenericPopup::CLASS, {}, std::nullopt, std::nullopt, 0, false, std::make_shared<GenericPopupOptions>());
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{.playAgain = true});
    wait(500);
    EXPECT_EQ(shownPopup(), &BettingLiveCountdownPopup::CLASS);
    // An empty queue shows that the countdown took the popup's place and was not lined up with a
    // second one.
    EXPECT_EQ(popups.queueLength(), 0U);
    EXPECT_TRUE(matching.started.empty()) << "the server starts the next match in the same room";
    EXPECT_EQ(live.disconnects, 0);
}

TEST_F(GameScreenMediatorTest, TheRedirectNoticeAndTheTablesDepartureCancelTheRouting) {
    showTable();
    countdownEnds();
    practice.resign();
    // Still inside the three-second delay, so the notice arrives while the routing is pending.
    wait(1000);
    events.dispatch(PlatformEvent::REDIRECT_TO_LOBBY_DIALOG_SHOWN);
    // Four seconds after the resignation, when the results would have been up for one second.
    wait(3000);
    EXPECT_EQ(shownPopup(), nullptr);

    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    // Takes away the countdown popup that playing again brought up, so the last check can find the
    // screen empty.
    popups.removePopup(std::nullopt, {}, 0);
    countdownEnds();
    practice.resign();
    leaveTable();
    // Runs past the three-second delay with the table already gone.
    wait(4000);
    EXPECT_EQ(shownPopup(), nullptr) << "nothing is shown for a table that has gone";
}

// What playing again does depends on the mode and, in the tutorial, on the current step: practice
// and the first game deal at once, while the second game waits for an opponent.
TEST_F(GameScreenMediatorTest, PlayAgainDealsAtOnceInPracticeAndFollowsTheTutorialStep) {
    showTable();
    countdownEnds();
    practice.resign();
    // Forgets the first deal's match_ready, so the count of 1 below belongs to the new match.
    heard.clear();
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    EXPECT_EQ(count("match_ready"), 1);
    EXPECT_TRUE(practice.isPlaying()) << "the next match is dealt";
    EXPECT_EQ(shownPopup(), &PracticeCountdownPopup::CLASS);
    EXPECT_TRUE(table->settingsBtn()->visible());
    leaveTable();
    popups.removePopup(std::nullopt, {}, 0);

    // A lost first tutorial game is played again after the practice countdown.
    match.mode = "tutorial";
    tutorial.current = &TutorialsEnum::PICK_CARD_TUTORIAL;
    showTable();
    // Can resign without the countdown ending, because the model has been playing since the deal.
    practice.resign();
    heard.clear();
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    EXPECT_EQ(count("match_ready"), 1);
    EXPECT_EQ(shownPopup(), &PracticeCountdownPopup::CLASS);
    popups.removePopup(std::nullopt, {}, 0);

    // After a won first game the second one waits for its made-up opponent.
    tutorial.current = &TutorialsEnum::FTUE2_DISPLAYS_YOUR_OPPONENT_GC;
    // Only the tutorial step has changed since the last request, and it alone turns the immediate
    // deal into a wait.
    heard.clear();
    events.dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    EXPECT_EQ(count("match_ready"), 0);
    EXPECT_EQ(shownPopup(), &SecondFTUECountdownPopup::CLASS);
    // 4900 ms and then 200 ms more lie on both sides of the five seconds after which the
    // opponent's avatar is asked for.
    wait(4900);
    EXPECT_EQ(tutorial.botAvatarsAsked, 0);
    wait(200);
    EXPECT_EQ(tutorial.botAvatarsAsked, 1);
}

// The back key opens the confirmation only once the countdown has ended and only outside the
// tutorial. While the confirmation is open it takes the key itself, so a second press means yes.
TEST_F(GameScreenMediatorTest, BackAsksForTheResignConfirmationOnlyInAStartedMatch) {
    showTable();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(shownPopup(), nullptr) << "not during the countdown";
    countdownEnds();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(shownPopup(), &ResignConfirmationPopup::CLASS);
    // Kept to show that the second press does not queue another confirmation.
    const std::size_t queued = popups.queueLength();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(popups.queueLength(), queued) << "the confirmation answers the second press";
    // The resignation takes effect after the popup has had time to react, not within the key
    // event.
    advance(0.5);
    EXPECT_FALSE(practice.isPlaying()) << "two presses resign";
    leaveTable();

    match.mode = "tutorial";
    showTable();
    countdownEnds();
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(shownPopup(), nullptr) << "tutorial games cannot be resigned: " << (shownPopup() ? shownPopup()->name() : "");
}

TEST_F(GameScreenMediatorTest, LeavingTheTableEndsThePracticeMatchSilently) {
    showTable();
    // The table leaves during the countdown, when the model is already playing and therefore has
    // to be stopped.
    leaveTable();
    EXPECT_FALSE(practice.isPlaying());
    EXPECT_EQ(sounds.heard.back(), "stop egypt_music");
    // Drops what was heard up to the departure, so the counts below cover only events raised after
    // it.
    heard.clear();
    // The next stuck state, in whatever model, is not the practice match's end.
    events.dispatch(AppEvent::HIDE_END_GAME_TIMER);
    // Neither event may reach the match that was left, so no outcome is heard after them.
    events.dispatch(AppEvent::MATCH_READY);
    EXPECT_EQ(count("user lost"), 0);
    EXPECT_EQ(count("user wins"), 0);
}

// The switch is made when a countdown ends and goes with its table, but its state is kept by the
// mediator and given to the next table's switch.
TEST_F(GameScreenMediatorTest, TheDebugSwitchComesAtTheFirstCountdownEndAndMakesEveryMoveLegal) {
    // Set before the table arrives; without the debug setting this test would have no switch to
    // look for.
    settings.debug = true;
    showTable();
    EXPECT_EQ(mediator.cheatModeSwitcher(), nullptr);
    countdownEnds();
    ASSERT_NE(mediator.cheatModeSwitcher(), nullptr);
    EXPECT_EQ(mediator.cheatModeSwitcher()->parent(), table.get());
    // The switch flips itself and tells it.
    mediator.cheatModeSwitcher()->setIsPressed(true);
    // The press is set and the event raised separately, because the mediator learns of the change
    // from the event.
    mediator.cheatModeSwitcher()->dispatchEvent(SettingsSwitcher::TRIGGERED, SwitcherTriggered{true}, true);
    EXPECT_TRUE(mediator.isCheatMode());
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{6});
    // The same touch is refused in an ordinary match, where card 20 stays on top.
    EXPECT_EQ(practice.pileCards().back()->id, 6) << "s-9 on c-0, allowed";
    leaveTable();
    // The pointer has to be cleared with the table, since the switch was the table's child.
    EXPECT_EQ(mediator.cheatModeSwitcher(), nullptr);

    showTable();
    countdownEnds();
    ASSERT_NE(mediator.cheatModeSwitcher(), nullptr);
    EXPECT_TRUE(mediator.cheatModeSwitcher()->isPressed()) << "the state lasts the run";
}

// The table has to work without a store: buttons are grey, presses buy nothing, and the match can
// still be won. When a store comes later, the prices are filled in without a new table.
TEST_F(GameScreenMediatorTest, WithoutAStoreTheButtonsStayGreyUntilItComesAndNoOfferIsMade) {
    shop.store = nullptr;
    settings.inGame = nullptr;
    settings.features.clear();
    // The offer's feature is switched on, so the missing store is the only thing left to keep the
    // offer away.
    settings.setFeature({{"id", "out_of_cards"}, {"enabled", true}});
    showTable();
    countdownEnds();
    EXPECT_TRUE(table->buyCardsBtn()->greyedOut());
    EXPECT_TRUE(table->buyJokerBtn()->greyedOut());
    EXPECT_TRUE(table->buyUndoBtn()->greyedOut());
    press(*table->buyJokerBtn());
    press(*table->buyCardsBtn());
    // Would bring up the extra-cards offer if there were cards to sell.
    events.dispatch(AppEvent::SHOW_NO_MOVES_POPUP);
    EXPECT_TRUE(wallet.charged.empty());
    EXPECT_EQ(shownPopup(), nullptr);
    // A gold card without its game action shows no XP and breaks nothing.
    stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{4});
    // Card 4 frees the four gold cards, so the match is won without the store or the game action.
    EXPECT_EQ(count("user wins"), 1);

    shop.store = storeOf(20, 10, 5);
    // The store is set without any event, so the table needs some time to notice it.
    wait(1000);
    // The late store shows its own 20, not the 40 of a store that is there when the table arrives.
    EXPECT_EQ(table->buyCardsBtn()->price(), "20") << "the prices follow the store";
}

// Uses real taps rather than raised events, because closing the panel depends on where the tap
// lands.
TEST_F(GameScreenMediatorTest, TheSettingsButtonOpensThePanelAndATapElsewhereClosesIt) {
    showTable();
    countdownEnds();
    const auto& button = table->settingsBtn();
    ASSERT_NE(button, nullptr);
    tap(*button);
    ASSERT_TRUE(button->isPressed());
    EXPECT_TRUE(table->settingsWidget()->onStage());
    // A point near the corner, away from both the button and the panel.
    tapAt({5, 5});
    EXPECT_FALSE(table->settingsWidget()->onStage());
    // The button has to come up together with the panel, or the next tap would find it still
    // pressed.
    EXPECT_FALSE(button->isPressed());
}

}  // namespace
}  // namespace rez::test
