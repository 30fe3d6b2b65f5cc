/*
 * Tests the engine's rules one by one on small hand-built spreads. A test builds a spread, lets
 * the fixture prepare and start it, calls the engine's steps directly or sends it events, and then
 * reads the lists, the journal and the recorded events. The engine does not judge whether a move
 * is legal when told to play it, so tests may play cards in any order that suits them. The end
 * check is replaced by a counter, so it ends no match here; tests end a match by an event, a
 * resignation or a silent end.
 */
#include "app/models/match/MatchModel.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/models/match/MatchFakes.hpp"

namespace rez {
namespace {

using rules::CardType;

/// The engine alone, with its protected steps at hand and the end of the match counted.
class RulesMatch final : public MatchModel {
public:
    using MatchModel::countMatchAward;
    using MatchModel::fetchSpreadIdFromLayoutUrl;
    using MatchModel::prepareMatch;
    // Runs on over several matches of one test; preparing a new match does not reset it.
    int endChecks = 0;

protected:
    void checkMatchEnd() override { ++endChecks; }
};

class MatchModelTest : public test::MatchTest {
protected:
    MatchModelTest() { _container.add("Rules", model); }
    void SetUp() override {
        MatchTest::SetUp();
        start();
    }

    /// Prepares and starts a match on the spread.
    void play(const test::SpreadBuilder& builder) {
        // Kept in the fixture because the engine works on these same cards: tests read
        // spread.layoutCards to see faces and blockers change.
        spread = builder.build();
        model.prepareMatch(spread);
        model.startMatch(session.place);
        // Drops what the start told, so index 0 of a recorded list is the first event caused by
        // the test itself. A test of the start events has to prepare and start by hand.
        heard.clear();
    }
    // Keeps the list's order: the back of the draw pile is the next card drawn, and the back of
    // the pile is its top.
    std::vector<int> ids(const rules::CardList& cards) const {
        std::vector<int> result;
        for (const auto& card : cards) result.push_back(card->id);
        return result;
    }
    // Needs a pile with at least one card, which a started match has from its opening card.
    int top() const { return model.pileCards().back()->id; }

    RulesMatch model;
    rules::Spread spread;
};

/// A pile opened by `top` and one uncovered layout card.
test::SpreadBuilder single(const std::string& top, std::optional<std::string> card, CardType type = CardType::Standard) {
    // The card added last opens the pile, so 91 lies there with the wanted face and 90 remains to
    // be drawn.
    test::SpreadBuilder builder;
    builder.draw(90, "s-3").draw(91, top).layout(1, std::move(card), {}, type);
    return builder;
}

TEST_F(MatchModelTest, PlaysByNeighbouringRanksWithJokersAndSingleKeysMatchingAnything) {
    struct Case {
        const char* top;
        std::optional<std::string> card;
        CardType type;
        bool legal;
    };
    // Ranks run in a ring from 0 to 12: 12 takes 11 and 0, and 0 takes 1 and 12. Equal ranks do
    // not match, nor does a distance of two. A face with the unknown suit x is refused although 4
    // is next to 3, and a gold card is refused whatever lies on the pile.
    const std::vector<Case> cases{
        {"h-12", "s-11", CardType::Standard, true},       {"h-12", "d-0", CardType::Standard, true},
        {"h-12", "c-12", CardType::Standard, false},      {"c-0", "h-1", CardType::Standard, true},
        {"c-0", "s-12", CardType::Standard, true},        {"c-0", "d-2", CardType::Standard, false},
        {"j", "h-5", CardType::Standard, true},           {"c-3", "j", CardType::Standard, true},
        {"c-3", std::nullopt, CardType::KeySingle, true}, {"c-3", "h-9", CardType::KeySingle, true},
        {"c-3", std::nullopt, CardType::Gold, false},     {"c-3", "h-4", CardType::MatchTwice, true},
        {"c-3", "x-4", CardType::Standard, false},
    };
    for (const Case& c : cases) {
        play(single(c.top, c.card, c.type));
        EXPECT_EQ(model.movePossible(1), c.legal) << c.top << " / " << c.card.value_or("none");
        // A single key without a face may be played but is not listed among the possible moves, so
        // legal and listed are told apart here.
        const bool counted = c.legal && c.card.has_value();
        EXPECT_EQ(model.getPossibleMoves(), counted ? std::vector<int>{1} : std::vector<int>{}) << c.card.value_or("none");
    }
    // An unknown id is answered with false and does not have to be checked by the caller.
    EXPECT_FALSE(model.movePossible(77)) << "an id not in the layout";
}

TEST_F(MatchModelTest, PreparationNormalisesTheLayoutAndStartTellsTheCounts) {
    test::SpreadBuilder builder;
    // The ids leave gaps on purpose of the check below: the highest is 310 among only five cards,
    // so a counter based on the number of cards would fall short of 311.
    builder.draw(200, "c-5")
        .draw(207, "h-2")
        .layout(300, "d-1")
        .layout(305, "s-4", {300})
        .layout(310, "h-3", {}, CardType::KeySingle);
    spread = builder.build();
    // Set before prepareMatch, which is the step that corrects the faces; index 1 is card 305 and
    // index 2 the key 310.
    spread.layoutCards[1]->faceDown = true;  // uncovered, yet dealt face down
    spread.layoutCards[2]->faceDown = true;
    model.prepareMatch(spread);
    EXPECT_EQ(ids(model.drawCards()), std::vector<int>{200});
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{207}) << "the top draw card opens the pile";
    EXPECT_TRUE(spread.layoutCards[0]->faceDown) << "covered";
    EXPECT_FALSE(spread.layoutCards[1]->faceDown) << "a free standard card turns up";
    EXPECT_TRUE(spread.layoutCards[2]->faceDown) << "other types keep their face";
    EXPECT_TRUE(spread.layoutCards[0]->originalFaceDown);
    EXPECT_GE(model.highestCardId(), 311) << "a joker never takes an id the spread uses, gaps or not";

    // Cleared nowhere before this line, so the lists below also show that preparing tells no
    // counts and that the start tells each count once.
    model.startMatch(nullptr);
    EXPECT_EQ(heard.drawCounts, std::vector<int>{1});
    EXPECT_EQ(heard.undoCounts, std::vector<int>{MatchModel::NORMAL_UNDO_NUM});
    EXPECT_EQ(heard.streaks, std::vector<std::string>{"0"});
    EXPECT_TRUE(model.isPlaying());

    const int firstJoker = model.highestCardId();
    // The same ids are prepared a second time, so a counter worked out afresh from the spread
    // would give the old value and fail.
    spread = builder.build();
    model.prepareMatch(spread);
    EXPECT_GT(model.highestCardId(), firstJoker) << "the counter is never reset";

    // With a single card the pile comes first: it takes the card and the draw pile is left empty.
    spread = test::SpreadBuilder().draw(4, "c-1").build();
    model.prepareMatch(spread);
    EXPECT_TRUE(model.drawCards().empty());
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{4});

    // The mode is read at the start of the match, which sets the numbers of undos and jokers, so
    // it has to be set before startMatch.
    session.mode = "tutorial";
    model.startMatch(nullptr);
    EXPECT_EQ(model.undoNum(), MatchModel::TUTORIAL_UNDO_NUM);
    EXPECT_EQ(model.jokerNum(), MatchModel::TUTORIAL_JOKER_NUM);
}

TEST_F(MatchModelTest, CutsTheSpreadIdOutOfItsAddress) {
    // The id lies between "spread_" and ".json". When the address has two such marks the last one
    // counts, so spread_old/spread_new.json gives new. Without the mark or without the ending
    // there is no id.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"https://host/l/spread_555d7af0d793280ba48db1bb.json", "555d7af0d793280ba48db1bb"},
        {"spread_abc.json", "abc"},
        {"a/spread_old/spread_new.json", "new"},
        {"layout_abc.json", std::nullopt},
        {"spread_abc", std::nullopt},
        {"x.json/spread_", std::nullopt},
        {"a.json/spread_b", ""},
    };
    for (const auto& [url, id] : cases) EXPECT_EQ(RulesMatch::fetchSpreadIdFromLayoutUrl(url), id) << url;
}

TEST_F(MatchModelTest, FourStackedGoldCardsFreedByOneMoveAreCollectedTogetherAndClearTheHistory) {
    test::SpreadBuilder builder;
    // Card 12 opens the pile with h-5. Card 5 is a c-7 and would not be legal on it, but the
    // engine plays it when told to.
    builder.draw(10, "d-7").draw(11, "c-2").draw(12, "h-5");
    // Each gold card lies under those with higher ids and under both standard cards.
    builder.gold(0).gold(1, {0}).gold(2, {0, 1}).gold(3, {0, 1, 2}).layout(4, "s-6", {0, 1, 2, 3}).layout(5, "c-7", {0, 1, 2, 3});
    play(builder);
    // Card 4 still covers all four gold cards, so this move frees none of them and can be undone.
    model.moveCard(5);
    EXPECT_EQ(model.undoNum(), 1);
    EXPECT_TRUE(model.undoPossible());
    model.moveCard(4);
    // Every gold card here lies directly under card 4 as well, so all four belong to the level
    // which that move frees. That is why there is a single event, although they also cover one
    // another.
    EXPECT_EQ(heard.goldenCards, (std::vector<std::vector<int>>{{3, 2, 1, 0}})) << "one event, from the top of the stack down";
    EXPECT_EQ(model.collectedGoldenCardIds(), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(model.goldenCardsNum(), 4);
    EXPECT_EQ(journal.claims, (std::vector<std::string>{"gc1", "gc2", "gc3", "gc4"}));
    // The first gold card pays 1, the second 2 and so on, which makes 10; the two plays add
    // nothing.
    EXPECT_EQ(model.matchXp(), 1 + 2 + 3 + 4);
    EXPECT_EQ(heard.touchable.back(), std::vector<int>{}) << "gold cards are not touchable";
    EXPECT_FALSE(model.undoPossible()) << "a collected gold card cannot be undone";
    EXPECT_TRUE(model.isCardCollectedByUser(2));
    // Cards 4 and 5 moved to the pile, so the four cards left are the gold ones.
    EXPECT_EQ(model.layoutCards().size(), 4U) << "collected gold cards stay in the layout";
    EXPECT_EQ(journal.lastLocation, 0) << "no location";
}

TEST_F(MatchModelTest, EachLevelOfGoldCardsIsToldWithTheCountCollectedUntilThen) {
    // Card 9 frees gold 2 at once and gold 1, whose removal frees gold 0 beneath it.
    test::SpreadBuilder builder;
    // Gold 3 stays under card 4 for the whole test and shows that only freed gold cards are
    // collected.
    builder.draw(10, "d-7").draw(11, "c-2").gold(0).gold(1, {0}).gold(2).gold(3).layout(4, "s-6", {3});
    builder.layout(9, "h-3", {1, 2});
    play(builder);
    Owner listener;
    std::vector<std::pair<std::vector<int>, int>> told;
    // Reads goldenCardsNum inside the listener, as the count has already moved on by the time the
    // move returns.
    events.listen(listener, AppEvent::GOLDEN_CARD_IS_AVAILABLE,
                  [&](const GoldenCards& golds) { told.emplace_back(golds.goldenCardsListId, model.goldenCardsNum()); });
    model.moveCard(9);
    // Gold 2 is collected first, which makes one. Then gold 1 comes off and frees gold 0, which is
    // collected and told at a count of two. Gold 1 is entered after that, and its level is told as
    // 2, 1 at a count of three.
    const std::vector<std::pair<std::vector<int>, int>> expected{{{0}, 2}, {{2, 1}, 3}};
    EXPECT_EQ(told, expected) << "the inner level first, as soon as it ends";
    EXPECT_EQ(model.collectedGoldenCardIds(), (std::vector<int>{2, 0, 1}));
    EXPECT_EQ(journal.claims, (std::vector<std::string>{"gc1", "gc2", "gc3"}));
}

TEST_F(MatchModelTest, StreakMilestonesPayOnceEachAndTheCollectionTakesTheMessage) {
    test::SpreadBuilder builder;
    builder.draw(100, "h-1").draw(101, "c-0");
    const char suits[] = {'s', 'd', 'h', 'c'};
    // Ranks run 1 to 12, then 0, then 1 to 12 again, so every card neighbours the one before it,
    // starting from the c-0 that opens the pile.
    for (int i = 1; i <= 25; ++i) builder.layout(i, std::string(1, suits[i % 4]) + "-" + std::to_string(i % 13));
    play(builder);
    // The collection entry at 10 takes over the message there, so that milestone shows the bare
    // number while its claim s10 is still made.
    collections.unlocking = {10};
    for (int i = 1; i <= 25; ++i) model.moveCard(i);
    EXPECT_EQ(model.streakNum(), 25);
    // One streak is told for each move, so the fifth move is at index 4.
    const std::vector<std::string> milestones{heard.streaks[4], heard.streaks[9], heard.streaks[14], heard.streaks[19],
                                              heard.streaks[24]};
    EXPECT_EQ(milestones, (std::vector<std::string>{"5 Streak!", "10", "15 Wow!", "20 Perfect", "25"}));
    EXPECT_EQ(heard.streaks[5], "6");
    EXPECT_EQ(journal.claims, (std::vector<std::string>{"s5", "s10", "s15", "s20"}));
    // The four claims pay 50 in all, which is 5 + 10 + 15 + 20; the 25th card pays nothing more.
    EXPECT_EQ(model.matchXp(), 50);
    EXPECT_EQ(journal.sends, 25) << "every move sends";
}

TEST_F(MatchModelTest, ADrawEndsTheStreakAndItsUndoGivesItBack) {
    test::SpreadBuilder builder;
    builder.draw(100, "s-9").draw(101, "d-8").draw(102, "c-0").layout(1, "h-1").layout(2, "d-2").layout(3, "c-5");
    play(builder);
    model.moveCard(1);
    model.moveCard(2);
    // Draws card 101, and with it the streak falls from 2 to 0. No move was missed, as c-5 does
    // not fit on d-2.
    model.doPile();
    EXPECT_EQ(heard.count("move is missed"), 0);
    EXPECT_EQ(model.streakNum(), 0);
    EXPECT_EQ(heard.touchable.back(), std::vector<int>{100}) << "the next draw card";
    EXPECT_EQ(heard.drawCounts.back(), 1);
    model.undo();
    EXPECT_EQ(model.streakNum(), 2);
    EXPECT_EQ(heard.covered.back(), std::vector<int>{100}) << "the draw pile's top is covered again";
    // Card 101 returns to the back of the draw pile, on top of 100, so it would be the next one
    // drawn again.
    EXPECT_EQ(ids(model.drawCards()), (std::vector<int>{100, 101}));
    EXPECT_EQ(heard.count("use undo"), 1);
    EXPECT_EQ(heard.undoCounts.back(), 0);
    EXPECT_TRUE(model.buyUndoPossible()) << "none left, something to undo";
    // The normal match gives one undo and it has been used, so this call must leave everything as
    // it is.
    model.undo();
    EXPECT_EQ(model.streakNum(), 2) << "refused without undos";

    heard.clear();
    model.moveCard(3);  // c-5 on d-2: not legal, but the engine does not judge
    // The layout is empty by now, so a draw cannot miss a move.
    model.doPile();
    EXPECT_EQ(heard.count("move is missed"), 0);
}

TEST_F(MatchModelTest, ADrawPastAPossibleMoveIsAMissedMoveAndStillDraws) {
    // Card 1 fits on the c-0 that opens the pile, so drawing passes it by. The missed move is told
    // but does not stop the draw.
    play(test::SpreadBuilder().draw(100, "s-9").draw(101, "c-0").layout(1, "h-1").layout(2, "d-5"));
    model.doPile();
    EXPECT_EQ(heard.count("move is missed"), 1);
    EXPECT_EQ(top(), 100);
}

TEST_F(MatchModelTest, UndoOfAPlayPutsTheCardOnTopOfTheLayoutAndCoversWhatItCovered) {
    test::SpreadBuilder builder;
    builder.draw(100, "s-9").draw(101, "c-0").layout(1, "h-5").layout(2, "d-7").layout(3, "h-1", {1, 2});
    play(builder);
    EXPECT_FALSE(model.undoPossible()) << "nothing played";
    model.moveCard(3);
    // Both cards were covered by card 3 alone, so its leaving frees them in the same step.
    EXPECT_EQ(heard.touchable.back(), (std::vector<int>{2, 1})) << "from the top of the stack down";
    model.undo();
    // The card is put back at the end of the list, which is the top of the layout.
    EXPECT_EQ(model.layoutCards().back()->id, 3);
    EXPECT_EQ(heard.covered.back(), (std::vector<int>{1, 2})) << "one event";
    // The link is restored on the covered card as well, otherwise cards 1 and 2 would be playable
    // under card 3.
    EXPECT_EQ(spread.layoutCards[0]->blockedBy, std::vector<int>{3});
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{101});
    EXPECT_FALSE(model.undoPossible()) << "the opening card is never undone";
}

// The table turns a freed card up a moment later and only then reports the flip; a quick player can take the card
// before that. On the pile it shows its face, so an undo brings it back face up.
TEST_F(MatchModelTest, ACardPlayedBeforeItsTurnUpWasReportedComesBackByUndoFaceUp) {
    test::SpreadBuilder builder;
    builder.draw(100, "s-9").draw(101, "c-0").layout(2, "d-2").layout(3, "h-1", {2});
    play(builder);
    ASSERT_TRUE(model.findCard(2)->faceDown);
    // Frees card 2, but no CARD_IS_FLIPPED is sent before the next move. The face must therefore
    // be turned up by moveCard itself.
    model.moveCard(3);
    model.moveCard(2);
    EXPECT_EQ(top(), 2);
    EXPECT_FALSE(model.pileCards().back()->faceDown);
    model.undo();
    ASSERT_EQ(model.layoutCards().back()->id, 2);
    EXPECT_TRUE(model.layoutCards().back()->blockedBy.empty());
    EXPECT_FALSE(model.layoutCards().back()->faceDown) << "free and showing its face";
}

TEST_F(MatchModelTest, TheFirstTouchOfAMatchTwiceCardCostsThePilesTopCard) {
    // One pile card and an empty draw pile: only the mark goes.
    play(test::SpreadBuilder().draw(100, "c-0").layout(1, "h-1", {}, CardType::MatchTwice));
    // True as long as the first touch is still to come; updateMatchedTwice takes the mark off.
    EXPECT_TRUE(model.matchedTwice(1));
    model.updateMatchedTwice(1);
    model.removeLastPileCard();
    EXPECT_FALSE(model.matchedTwice(1));
    // Removing the card would leave an empty pile with nothing to refill it, so it stays. The end
    // of the match is checked all the same.
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{100});
    EXPECT_EQ(heard.count("remove last pile card"), 0);
    EXPECT_EQ(model.endChecks, 1);

    // One pile card and a draw card: the pile card leaves and the draw card turns, ending the streak.
    play(test::SpreadBuilder().draw(99, "s-2").draw(100, "c-0").layout(1, "h-1", {}, CardType::MatchTwice).layout(2, "d-1"));
    // Gives the pile a second card, so the first removal takes card 2 and does not need the draw
    // pile.
    model.moveCard(2);
    model.updateMatchedTwice(1);
    model.removeLastPileCard();
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{100}) << "the card beneath is the top";
    // Card 100 is now alone on the pile. It leaves, and 99 is drawn in its place so that the pile
    // keeps a top card.
    model.removeLastPileCard();
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{99});
    EXPECT_EQ(model.streakNum(), 0);
    EXPECT_EQ(model.findCard(100), nullptr) << "left the match";
    model.moveCard(1);
    EXPECT_EQ(model.pileCards().back()->id, 1) << "the next touch plays it";
}

TEST_F(MatchModelTest, KeysLeaveNoCardOnThePileAndClearTheHistory) {
    test::SpreadBuilder builder;
    builder.draw(100, "c-0").layout(1, "h-1").layout(2, std::nullopt, {}, CardType::KeySingle);
    builder.layout(3, "d-2", {}, CardType::KeyGroup).layout(4, "s-3", {}, CardType::KeyGroup);
    play(builder);
    model.moveCard(1);
    // The single key leaves the match at once and does not count for the streak, which stays at 1.
    model.moveCard(2);
    EXPECT_EQ(heard.count("single key is available"), 1);
    EXPECT_EQ(top(), 1) << "the key went nowhere";
    EXPECT_EQ(model.streakNum(), 1);
    EXPECT_EQ(model.historyLength(), 0);
    EXPECT_EQ(model.findCard(2), nullptr);
    // A group key does raise the streak, from 1 to 2 here and to 3 with the next one, and it
    // leaves a history entry until no other group key remains.
    model.moveCard(3);
    EXPECT_EQ(model.historyLength(), 1) << "another group key is left";
    model.moveCard(4);
    EXPECT_EQ(model.historyLength(), 0) << "the last group key";
    EXPECT_EQ(model.streakNum(), 3);
}

TEST_F(MatchModelTest, PurchasesMoveTheOldestPileCardsBackOrAddAJokerOrAnUndo) {
    test::SpreadBuilder builder;
    builder.draw(100, "s-9")
        .draw(101, "d-3")
        .draw(102, "h-4")
        .draw(103, "c-5")
        .draw(104, "s-6")
        .draw(105, "d-7")
        .draw(106, "h-8");
    builder.layout(1, "c-9", {}, CardType::MatchTwice);
    play(builder);
    // Card 106 opened the pile and the six draws bring the rest, which gives seven pile cards and
    // six history entries.
    for (int i = 0; i < 6; ++i) model.doPile();
    // Changed by hand to show that the purchase turns the cards it moves back into plain ones.
    model.findCard(105)->type = CardType::MatchTwice;
    model.findCard(102)->typeless = true;
    ASSERT_EQ(ids(model.pileCards()), (std::vector<int>{106, 105, 104, 103, 102, 101, 100}));
    model.buyItem(MatchModel::CARD_PRODUCT);
    EXPECT_EQ(ids(model.drawCards()), (std::vector<int>{102, 103, 104, 105, 106}))
        << "106 reached the pile first and comes out first";
    EXPECT_EQ(model.findCard(105)->type, CardType::Standard) << "bought cards are plain";
    EXPECT_FALSE(model.findCard(102)->typeless) << "a draw-pile entry bought back is a standard card too";
    EXPECT_EQ(ids(model.pileCards()), (std::vector<int>{101, 100}));
    // Of the six entries the five oldest go, for 105 down to 101. Card 101 is now the lowest pile
    // card and can no longer be undone, so the entry for 100 is left.
    EXPECT_EQ(model.historyLength(), 1) << "the oldest entries go";
    EXPECT_EQ(model.history().back().id, 100);
    EXPECT_EQ(heard.drawCounts.back(), 5);

    const int jokerId = model.highestCardId();
    model.buyItem(MatchModel::JOKER_PRODUCT);
    EXPECT_EQ(top(), jokerId);
    // The joker empties the history, so the draws before it are out of reach of an undo.
    EXPECT_EQ(model.historyLength(), 0);
    // Card 1 is c-9 and the pile showed s-9 before, an equal rank that does not fit; only the
    // joker makes it playable.
    EXPECT_TRUE(model.movePossible(1)) << "a joker takes any card";
    model.buyItem(MatchModel::UNDO_PRODUCT);
    // The purchase adds one to the undo the match started with.
    EXPECT_EQ(model.undoNum(), 2);

    // The engine listens to this event and stops playing, which is what the refusals below depend
    // on.
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    EXPECT_FALSE(model.isPlaying());
    model.buyItem(MatchModel::CARD_PRODUCT);
    model.buyItem(MatchModel::UNDO_PRODUCT);
    // A product the engine does not know changes neither the draw pile nor the undos.
    model.buyItem("coins");
    EXPECT_EQ(model.drawCards().size(), 5U) << "no cards once the match is over";
    EXPECT_EQ(model.undoNum(), 2);
    model.buyItem(MatchModel::JOKER_PRODUCT);
    EXPECT_EQ(top(), jokerId + 1) << "a joker is carried out whatever";
}

TEST_F(MatchModelTest, ACardPurchaseLeavesThePileItsTopCard) {
    play(test::SpreadBuilder().draw(100, "s-9").draw(101, "d-3").draw(102, "h-4"));
    model.doPile();
    model.doPile();
    // Five cards are asked for but the pile holds three, so only two move: 102 and 101 go back to
    // the draw pile and 100 stays as the top.
    model.buyItem(MatchModel::CARD_PRODUCT);
    EXPECT_EQ(ids(model.drawCards()), (std::vector<int>{101, 102}));
    EXPECT_EQ(ids(model.pileCards()), std::vector<int>{100});
}

TEST_F(MatchModelTest, FlipsAndTimerEndsReachTheEngineOnlyWhileItsMatchRuns) {
    play(test::SpreadBuilder().draw(100, "c-0").layout(1, "h-1").layout(2, "h-2", {1}));
    // The flip is taken as reported, even though card 2 still covers card 1.
    events.dispatch(AppEvent::CARD_IS_FLIPPED, CardFlip{1});
    EXPECT_FALSE(spread.layoutCards[0]->faceDown);
    events.dispatch(AppEvent::HIDE_END_GAME_TIMER);
    EXPECT_EQ(model.endChecks, 1);

    model.endMatchSilently();
    EXPECT_FALSE(model.isPlaying());
    events.dispatch(AppEvent::CARD_IS_FLIPPED, CardFlip{1});
    events.dispatch(AppEvent::HIDE_END_GAME_TIMER);
    EXPECT_FALSE(spread.layoutCards[0]->faceDown);
    EXPECT_EQ(model.endChecks, 1);

    // A new match on the same model reacts to events again, although the last one was ended.
    play(test::SpreadBuilder().draw(100, "c-0").layout(1, "h-1"));
    model.resign();
    EXPECT_EQ(heard.count("match completed"), 1);
    EXPECT_FALSE(model.isPlaying());
    events.dispatch(AppEvent::HIDE_END_GAME_TIMER);
    // The count is still the one from the first match: neither the resignation nor a timer that
    // ends after it runs the end check.
    EXPECT_EQ(model.endChecks, 1);
}

}  // namespace
}  // namespace rez
