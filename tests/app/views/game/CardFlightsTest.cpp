/*
 * Starts card flights on a dealt table, steps the frames and checks where cards are, in which
 * layer and in what order they land. A flying card lies in the motions layer and joins the pile's
 * or the layout's holder when it is done. Flights differ in length, 0.3 s for a draw and a little
 * over 1 s for a play, so landings can come in another order than the moves. The pile still has to
 * follow the moves, so an early card waits in the air.
 */
#include "app/views/game/CardFlights.hpp"

#include "app/views/game/GameTableRig.hpp"
#include "app/views/game/cards/TwoSidedCard.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class CardFlightsTest : public GameTableRig {
protected:
    void SetUp() override {
        GameTableRig::SetUp();
        buildTable();
        // Card 103 starts open on the pile and 102 is the next to draw. Places in the layout are
        // in design pixels, half the size of the scene's: card 2 at (120, -40) lies at (240, -80).
        spread = spreadOf({"h-1", "c-7", "s-12", "d-4"}, {placed(1, "h-5", -160, -60), placed(2, "c-6", 120, -40, {}, -8)});
        dealt(spread);
    }
    const TableScene& scene() const { return table->scene(); }
    /// The open pile's cards, bottom first.
    std::vector<int> openPile() const {
        std::vector<int> ids;
        for (const auto& child : scene().pileHolder->children()) {
            const auto* view = dynamic_cast<const OneSidedCard*>(child.get());
            // One holder has both the closed and the open pile, so the side a card shows tells
            // which pile it belongs to.
            if (view != nullptr && !view->facedDown()) ids.push_back(view->id());
        }
        return ids;
    }
    bool onOpenSpot(int id) const {
        const OneSidedCard& view = card(id);
        // Compared exactly, as a landed card must lie on the spot itself and not merely near it.
        return view.parent() == scene().pileHolder.get() && view.x() == scene().openPileSpot().x &&
               view.y() == scene().openPileSpot().y;
    }

    rules::Spread spread;
};

TEST_F(CardFlightsTest, ADrawTurnsOverOnAnArcAndLandsUprightOnTheOpenPile) {
    table->doPile(102);
    EXPECT_FALSE(card(102).touchable());
    EXPECT_EQ(card(102).parent(), scene().motionsLayer.get());
    const float startY = card(102).y();
    advance(0.15);
    // Y grows downwards, so a smaller value means higher on the screen.
    EXPECT_LT(card(102).y(), startY) << "it rises above the straight path";
    EXPECT_FALSE(card(102).facedDown()) << "its face shows after the turn's narrowest point";
    EXPECT_TRUE(landings.empty());
    advance(0.15);
    EXPECT_EQ(landings, std::vector<int>{102});
    EXPECT_TRUE(onOpenSpot(102));
    EXPECT_FLOAT_EQ(card(102).rotation(), 0);
    EXPECT_FLOAT_EQ(card(102).scaleX(), 1);
    EXPECT_EQ(openPile(), (std::vector<int>{103, 102}));
}

TEST_F(CardFlightsTest, APlayBouncesOntoThePileInJustOverASecond) {
    table->moveCardToPile(1);
    EXPECT_FLOAT_EQ(card(1).scaleX(), CardFlights::LIFTED_SCALE);
    ASSERT_TRUE(dynamic_cast<TwoSidedCard&>(card(1)).faceShade());
    EXPECT_FALSE(dynamic_cast<TwoSidedCard&>(card(1)).faceShade()->visible());
    advance(1.0);
    EXPECT_TRUE(landings.empty());
    advance(0.1);
    EXPECT_EQ(landings, std::vector<int>{1});
    EXPECT_TRUE(onOpenSpot(1));
    EXPECT_FLOAT_EQ(card(1).scaleX(), 1);
    EXPECT_FLOAT_EQ(card(1).rotation(), 0);
}

TEST_F(CardFlightsTest, ADrawSentRightAfterAPlayWaitsInTheAirAndEndsOnTop) {
    table->moveCardToPile(1);
    advance(0.3);
    table->doPile(102);
    // The draw started at 0.3 s and is over by 0.6 s, while the play lasts until just after 1 s.
    // The draw therefore reports its landing first but stays in the motions layer until the play
    // is down.
    advance(0.3);
    EXPECT_EQ(landings, std::vector<int>{102}) << "the draw's own flight has ended";
    EXPECT_EQ(card(102).parent(), scene().motionsLayer.get()) << "but it waits for the play";
    EXPECT_TRUE(table->arrivals().waiting(card(102)));
    advance(0.5);
    EXPECT_EQ(landings, (std::vector<int>{102, 1}));
    // The pile keeps the order of the moves, 1 before 102, although the landings came the other
    // way round.
    EXPECT_EQ(openPile(), (std::vector<int>{103, 1, 102}));
    EXPECT_TRUE(onOpenSpot(102));
    EXPECT_EQ(table->arrivals().inFlight(), 0u);
}

TEST_F(CardFlightsTest, AJokerBoughtJustAfterAPlayEndsOnTopOfIt) {
    table->moveCardToPile(1);
    advance(0.1);
    table->drawJoker(60);
    EXPECT_FLOAT_EQ(card(60).alpha(), 0);
    advance(0.8);
    EXPECT_EQ(landings, std::vector<int>{60}) << "the joker arrives first";
    EXPECT_EQ(card(60).parent(), scene().motionsLayer.get());
    advance(0.3);
    EXPECT_EQ(landings, (std::vector<int>{60, 1}));
    EXPECT_EQ(openPile(), (std::vector<int>{103, 1, 60})) << "the rules hold the joker on top";
    EXPECT_TRUE(onOpenSpot(60));
    EXPECT_FALSE(card(60).shirtShade());
}

TEST_F(CardFlightsTest, AnUndoneDrawTurnsBackFromWhereverItIs) {
    table->doPile(102);
    advance(0.1);
    table->moveCardToDraw(102);
    // The undo comes 0.1 s into a flight of 0.3 s. The card leaves its arc for the pile's row at
    // once, and the cancelled flight reports no landing.
    EXPECT_FLOAT_EQ(card(102).y(), scene().pileRowInCentre()) << "cut short, it drops to the pile's row";
    advance(0.6);
    EXPECT_TRUE(landings.empty()) << "it never reached the pile";
    EXPECT_EQ(card(102).parent(), scene().pileHolder.get());
    // Back in the pile, a card 100 wide has its middle at x = 90, and half its height down.
    EXPECT_NEAR(card(102).x(), 0.9f * scene().cardWidth, 0.01);
    EXPECT_FLOAT_EQ(card(102).y(), scene().cardHeight / 2);
    EXPECT_TRUE(card(102).facedDown());
    EXPECT_TRUE(card(102).touchable());

    // Landed first, it goes back the same way.
    table->doPile(102);
    advance(0.5);
    table->moveCardToDraw(102);
    advance(0.6);
    EXPECT_TRUE(card(102).facedDown());
    EXPECT_EQ(openPile(), std::vector<int>{103});
}

TEST_F(CardFlightsTest, AnUndonePlayReturnsToItsPlaceAndTakesTouchesAgain) {
    table->moveCardToPile(2);
    // Longer than a play takes, so card 2 lies on the pile before the undo starts.
    advance(1.2);
    table->moveCardToLayout(*spread.layoutCards[1]);
    EXPECT_EQ(card(2).parent(), scene().motionsLayer.get());
    advance(1.0);
    EXPECT_EQ(card(2).parent(), scene().layoutHolder.get());
    EXPECT_FLOAT_EQ(card(2).x(), 240);
    EXPECT_FLOAT_EQ(card(2).y(), -80);
    EXPECT_NEAR(card(2).rotation(), degToRad(-8), 1e-5);
    EXPECT_FLOAT_EQ(card(2).scaleX(), 1);
    EXPECT_TRUE(card(2).touchable());
    EXPECT_TRUE(dynamic_cast<TwoSidedCard&>(card(2)).faceShade()->visible());
    // The one landing is the play's; coming back to the layout does not count as one.
    EXPECT_EQ(landings, std::vector<int>{2});
}

TEST_F(CardFlightsTest, TheRemovedTopCardSpinsOffBelowTheScreen) {
    table->moveCardToPile(1);
    advance(1.2);
    table->removeLastPileCard(1);
    advance(0.8);
    EXPECT_EQ(card(1).parent(), nullptr);
    EXPECT_EQ(openPile(), std::vector<int>{103});
}

TEST_F(CardFlightsTest, NothingLandsOrMovesOnceTheTableHasGone) {
    table->moveCardToPile(1);
    table->doPile(102);
    table->drawJoker(60);
    advance(0.2);
    OneSidedCard& flying = card(1);
    const float x = flying.x();
    stage->removeChild(table.get());
    // All three cards were still in the air after 0.2 s. Two seconds outlast the longest flight,
    // so one left running would have moved its card or reported a landing by now.
    advance(2);
    EXPECT_TRUE(landings.empty());
    EXPECT_FLOAT_EQ(flying.x(), x);
    EXPECT_TRUE(flying.disposed());
    EXPECT_TRUE(table->scene().cards->empty());
    EXPECT_FALSE(factory.built()) << "no card can be made until the game screen's assets come again";
}

}  // namespace
}  // namespace rez::test
