#include "app/views/game/CardGestures.hpp"

#include "app/views/game/GameTableRig.hpp"
#include "app/views/game/cards/FaceOverlayCard.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class CardGesturesTest : public GameTableRig {
protected:
    void SetUp() override {
        GameTableRig::SetUp();
        buildTable();
        rules::Card key = layoutCard(4, rules::CardType::KeySingle, "h-9", true, {1});
        rules::Card group = layoutCard(5, rules::CardType::KeyGroup, "s-2", false);
        rules::Card twice = layoutCard(6, rules::CardType::MatchTwice, "d-11", false);
        key.x = 300;
        group.x = -300;
        twice.y = 150;
        spread = spreadOf({"h-1", "d-4"}, {placed(1, "h-5", 0, -60), placed(2, "c-6", 60, 0, {1}), key, group, twice});
        dealt(spread);
    }
    const rules::CardPtr& record(std::size_t index) const { return spread.layoutCards[index]; }

    rules::Spread spread;
};

TEST_F(CardGesturesTest, AFreedCardTurnsUpAndACoveredOneTurnsBackEachTimeAnnounced) {
    ASSERT_TRUE(card(2).facedDown());
    ASSERT_FALSE(card(2).touchable());
    table->setTouchableCards({record(1)});
    EXPECT_TRUE(card(2).touchable()) << "at once";
    EXPECT_TRUE(flips.empty());
    advance(0.1);
    EXPECT_EQ(flips, std::vector<int>{2});
    EXPECT_FALSE(card(2).facedDown());
    EXPECT_FLOAT_EQ(card(2).scaleX(), CardGestures::NARROW);
    advance(0.15);
    EXPECT_FLOAT_EQ(card(2).scaleX(), 1);

    record(1)->faceDown = false;  // as the rules turn the record on "card is flipped"
    table->coverCards({record(1)});
    EXPECT_FALSE(card(2).touchable());
    advance(0.3);
    EXPECT_EQ(flips, (std::vector<int>{2, 2}));
    EXPECT_TRUE(card(2).facedDown());

    // A card dealt face up is only made untouchable.
    table->coverCards({record(0)});
    advance(0.3);
    EXPECT_FALSE(card(1).touchable());
    EXPECT_FALSE(card(1).facedDown());
    EXPECT_EQ(flips.size(), 2u);
}

// A card covered again while it still turns up keeps its back, and one freed again while it still turns back keeps
// its face; the rules hear of no flip, so that neither they nor the table show a covered card's face.
TEST_F(CardGesturesTest, ACardCoveredOrFreedAgainInTheMiddleOfItsTurnKeepsItsSide) {
    table->setTouchableCards({record(1)});
    advance(0.05);
    table->coverCards({record(1)});
    advance(0.5);
    EXPECT_TRUE(card(2).facedDown());
    EXPECT_FALSE(card(2).touchable());
    EXPECT_FLOAT_EQ(card(2).scaleX(), 1);
    EXPECT_TRUE(flips.empty());

    // Freed once more, it turns up as any card does.
    table->setTouchableCards({record(1)});
    advance(0.3);
    EXPECT_EQ(flips, std::vector<int>{2});
    EXPECT_FALSE(card(2).facedDown());

    // Freed again while it still turns back: it keeps its face.
    record(1)->faceDown = false;
    table->coverCards({record(1)});
    advance(0.05);
    table->setTouchableCards({record(1)});
    advance(0.5);
    EXPECT_FALSE(card(2).facedDown());
    EXPECT_TRUE(card(2).touchable());
    EXPECT_EQ(flips, std::vector<int>{2});

    // Made touchable twice over while it turns, as when the next move comes before the turn ends: one turn, one
    // flip, whether or not it had been covered in between.
    for (const bool coveredBetween : {false, true}) {
        SCOPED_TRACE(coveredBetween);
        flips.clear();
        record(1)->faceDown = false;
        table->coverCards({record(1)});
        advance(0.5);
        ASSERT_EQ(flips, std::vector<int>{2});
        record(1)->faceDown = true;
        table->setTouchableCards({record(1)});
        advance(0.05);
        if (coveredBetween) table->coverCards({record(1)});
        table->setTouchableCards({record(1)});
        advance(0.5);
        EXPECT_EQ(flips, (std::vector<int>{2, 2}));
        EXPECT_FALSE(card(2).facedDown());
        EXPECT_FLOAT_EQ(card(2).scaleX(), 1);
    }
}

// A freed card takes touches at once, so a quick player plays it before it has turned: the flight shows its face
// and the turn is over without a flip, as the rules turn the played card's record face up themselves. A table that
// goes in the middle of a turn announces none either.
TEST_F(CardGesturesTest, APlayOrTheTablesEndCutsATurnShortWithoutAFlip) {
    table->setTouchableCards({record(1)});
    advance(0.05);
    table->moveCardToPile(2);
    advance(1.2);
    EXPECT_TRUE(flips.empty());
    EXPECT_FALSE(card(2).facedDown());
    EXPECT_FLOAT_EQ(card(2).scaleX(), 1);
    EXPECT_EQ(landings, std::vector<int>{2});

    // Back in the layout by an undo and covered again, it turns back once like any card dealt face down.
    record(1)->faceDown = false;
    table->moveCardToLayout(*record(1));
    table->coverCards({record(1)});
    advance(1.5);
    EXPECT_EQ(flips, std::vector<int>{2});
    EXPECT_TRUE(card(2).facedDown());

    flips.clear();
    record(1)->faceDown = true;
    table->setTouchableCards({record(1)});
    advance(0.05);
    stage->removeChild(table.get());
    advance(0.5);
    EXPECT_TRUE(flips.empty());
}

// A card dealt face down, played and bought back lies in the draw pile showing its back, while its record keeps the
// face it had on the pile. An undo of a draw covers the draw pile's top card: this one has nothing to turn.
TEST_F(CardGesturesTest, ABoughtCardCoveredInTheDrawPileStaysStill) {
    auto bought = std::make_shared<rules::Card>(*record(1));
    bought->faceDown = false;
    bought->blockedBy.clear();
    table->prepareBoughtCards({bought});
    ASSERT_TRUE(card(2).facedDown());
    table->coverCards({bought});
    advance(0.05);
    EXPECT_FLOAT_EQ(card(2).scaleX(), 1);
    advance(0.5);
    EXPECT_TRUE(flips.empty());
    EXPECT_TRUE(card(2).facedDown());
    EXPECT_FALSE(card(2).touchable());
}

TEST_F(CardGesturesTest, AFreedSingleKeyTakesTouchesWithoutTurningAndFadesOutWhenTaken) {
    table->setTouchableCards({record(2)});
    advance(0.3);
    EXPECT_TRUE(card(4).touchable());
    EXPECT_TRUE(flips.empty());
    table->moveSingleKeyCard(4);
    advance(0.3);
    EXPECT_EQ(card(4).parent(), nullptr);
    EXPECT_TRUE(table->scene().card(4)) << "it stays registered";
}

TEST_F(CardGesturesTest, AShakeAndAWiggleReturnTheCardToRestAndNeitherDisturbsAMovingCard) {
    const float x = card(1).x();
    table->moveDeclined(1);
    advance(0.3);
    EXPECT_NE(card(1).x(), x);
    advance(0.35);
    EXPECT_NEAR(card(1).x(), x, 1e-3);

    const float rotation = card(1).rotation();
    table->moveHint({1, 99});
    advance(0.3);
    EXPECT_NE(card(1).rotation(), rotation);
    advance(0.45);
    EXPECT_NEAR(card(1).rotation(), rotation, 1e-5);

    table->moveCardToPile(1);
    advance(0.1);
    const float flying = card(1).rotation();
    table->moveDeclined(1);
    table->moveHint({1});
    EXPECT_FLOAT_EQ(card(1).rotation(), flying);
    advance(1.1);
    EXPECT_EQ(landings, std::vector<int>{1}) << "the flight ran on untouched";
}

TEST_F(CardGesturesTest, MarksHideOnThePileComeBackWithAnUndoAndAMatchTwiceFlagGoesForGood) {
    auto& group = dynamic_cast<FaceOverlayCard&>(card(5));
    ASSERT_TRUE(group.faceOverlay());
    table->moveCardToPile(5);
    EXPECT_FALSE(group.faceOverlay()->visible());
    advance(1.2);
    table->moveCardToLayout(*record(3));
    advance(1.5);
    EXPECT_TRUE(group.faceOverlay()->visible());

    auto& twice = dynamic_cast<FaceOverlayCard&>(card(6));
    table->changeMatchedTwice(6);
    EXPECT_FALSE(twice.faceOverlay());
    table->changeOverlayedCard(6);
    table->changeMatchedTwice(6);
    EXPECT_FALSE(twice.faceOverlay());
}

}  // namespace
}  // namespace rez::test
