/*
 * Checks where setLayout(), rearrangePile() and prepareBoughtCards() put the cards, and when a
 * deal ends. Pile cards are in place as soon as the call returns, while layout cards start above
 * the screen and fly in as advance() moves time on; dealsFinished counts the end events. The
 * spread gives layout places at half the scale of the 1920 x 1080 stage, so a card placed at x
 * -160 lands at -320.
 */
#include "app/views/game/CardDealer.hpp"

#include <cmath>

#include "app/views/game/GameTableRig.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class TableDealTest : public GameTableRig {
protected:
    void SetUp() override {
        GameTableRig::SetUp();
        buildTable();
    }
    const TableScene& scene() const { return table->scene(); }
    float cw() const { return scene().cardWidth; }
    float ch() const { return scene().cardHeight; }

    // Cards 100 to 102 form the draw pile and 103 is the open card. Card 2 alone is turned, by 12
    // degrees, to show that the angle reaches the view in radians.
    rules::Spread three() const {
        return spreadOf({"h-1", "c-7", "s-12", "d-4"},
                        {placed(1, "h-5", -160, -60), placed(2, "c-6", 0, -60, {}, 12), placed(3, "s-3", 160, 40, {})});
    }
};

TEST_F(TableDealTest, TheDrawPileFansOutBesideTheOpenCardCentredAboveTheDeck) {
    table->setLayout(three());
    EXPECT_FLOAT_EQ(cw(), 156);
    EXPECT_FLOAT_EQ(ch(), 234);

    const Container& pile = *scene().pileHolder;
    ASSERT_EQ(pile.numChildren(), 4u);
    for (int i = 0; i < 3; ++i) {
        const OneSidedCard& drawn = card(100 + i);
        EXPECT_EQ(pile.childAt(static_cast<std::size_t>(i)), &drawn);
        // With a card width of 156 the step is 62.4 / 3 = 20.8, so the centres lie at 78, 98.8 and
        // 119.6 within the pile holder.
        EXPECT_FLOAT_EQ(drawn.x(), cw() / 2 + i * (0.4f * cw() / 3)) << i;
        EXPECT_FLOAT_EQ(drawn.y(), ch() / 2);
        EXPECT_TRUE(drawn.facedDown());
        EXPECT_EQ(drawn.touchable(), i == 2) << "only the top of the draw pile takes touches";
    }
    const OneSidedCard& open = card(103);
    EXPECT_FALSE(open.facedDown());
    EXPECT_FALSE(open.touchable());
    EXPECT_FLOAT_EQ(open.x(), 2 * cw());
    EXPECT_FLOAT_EQ(open.y(), ch() / 2);

    // The fan and the open card are centred as a group, a quarter of the deck's height above the bottom.
    const float deck = table->drawDeck() ? table->drawDeck()->height() : 0;
    // The group reaches from 0 to the open card's right edge at 312 + 78 = 390, which is 2.5 card
    // widths, so the holder starts at (1920 - 390) / 2 = 765.
    EXPECT_FLOAT_EQ(pile.x(), std::trunc((1920 - 2.5f * cw()) / 2));
    EXPECT_FLOAT_EQ(pile.y(), std::trunc(1080 - (ch() + 0.25f * deck)));
}

TEST_F(TableDealTest, LayoutCardsFlyInOneAfterAnotherAndTheDealEndsOnceWithTheLast) {
    table->setLayout(three());
    const Container& layout = *scene().layoutHolder;
    ASSERT_EQ(layout.numChildren(), 3u);
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(layout.childAt(static_cast<std::size_t>(id - 1)), &card(id)) << "in the spread's stacking order";
        EXPECT_FLOAT_EQ(card(id).y(), -(540 + ch()) * 2) << "above the screen";
    }
    advance(0.5);
    EXPECT_FLOAT_EQ(card(1).x(), -320) << "the first has arrived";
    EXPECT_GT(card(3).y(), -(540 + ch()) * 2) << "the last is on its way";
    EXPECT_EQ(dealsFinished, 0);
    // The times in the message below come to 0.4 s plus 0.1 s for each card. The deal is checked
    // at 0.65 s and at 0.75 s, on either side of 0.7 s.
    advance(0.15);
    EXPECT_EQ(dealsFinished, 0) << "13 cards take 1.7 s, 3 take 0.7 s";
    advance(0.1);
    EXPECT_EQ(dealsFinished, 1);
    EXPECT_FLOAT_EQ(card(2).y(), -120);
    EXPECT_NEAR(card(2).rotation(), degToRad(12), 1e-5);
    EXPECT_FLOAT_EQ(card(3).x(), 320);
    advance(2);
    EXPECT_EQ(dealsFinished, 1);
}

TEST_F(TableDealTest, ANewDealReplacesTheOldOneAndAnEmptyLayoutDealsNothing) {
    table->setLayout(three());
    advance(0.3);
    const OneSidedCard* old = &card(1);
    table->setLayout(spreadOf({"h-2", "c-9"}, {}));
    EXPECT_EQ(scene().layoutHolder->numChildren(), 0u);
    EXPECT_EQ(scene().cards->size(), 2u);
    EXPECT_TRUE(old->disposed());
    advance(2);
    EXPECT_EQ(dealsFinished, 0) << "neither the cut deal nor one without layout cards ends";

    // One card: no fan, the card lies face up on the open pile.
    table->setLayout(spreadOf({"d-8"}, {}));
    ASSERT_EQ(scene().pileHolder->numChildren(), 1u);
    EXPECT_FALSE(card(100).facedDown());
    EXPECT_FLOAT_EQ(card(100).x(), 2 * cw());
}

TEST_F(TableDealTest, TheFanKeepsItsStepUpToElevenCardsAndNarrowsBeyond) {
    dealt(spreadOf(std::vector<std::string>(13, "h-3"), {}));
    rules::Spread eleven = spreadOf(std::vector<std::string>(12, "h-3"), {});
    // Without its last entry the list holds ids 100 to 110, eleven cards that all belong to the
    // fan; the list of twelve runs to 111.
    eleven.drawPileCards.pop_back();
    rules::Spread twelve = spreadOf(std::vector<std::string>(12, "h-3"), {});

    table->rearrangePile(twelve.drawPileCards);
    for (int i = 0; i < 12; ++i) {
        // Steps of 62.4 / 12 = 5.2 are rounded up: card 101 lies 6 beyond the first card and card
        // 111 lies 58 beyond it.
        EXPECT_FLOAT_EQ(card(100 + i).x(), cw() / 2 + std::ceil(i * 0.4 * cw() / 12)) << i;
    }
    table->rearrangePile(eleven.drawPileCards);
    const double step = 0.4 * cw() / 11;
    for (int i = 0; i < 11; ++i) {
        // For eleven cards 0.4 * cw() - 11 * step comes to 0, so the fan starts at cw() / 2 and
        // the last card lies 57 beyond it.
        EXPECT_FLOAT_EQ(card(100 + i).x(), cw() / 2 + std::ceil(0.4 * cw() - 11 * step + i * step)) << i;
    }
    EXPECT_FLOAT_EQ(card(110).x(), cw() / 2 + std::ceil(0.4 * cw() * 10 / 11)) << "right-aligned at the top card";
}

TEST_F(TableDealTest, BoughtCardsLieBackUpBeneathThePileAsStandardCardsAndOnlyTheBottomOneTakesTouches) {
    dealt(spreadOf({"h-1", "c-2"}, {}));
    rules::CardList bought;
    for (int id = 200; id < 205; ++id) {
        // Entries of the spread's draw pile, made standard cards by the purchase.
        auto record = std::make_shared<rules::Card>(drawPileCard(id, "s-5"));
        record->typeless = false;
        bought.push_back(record);
    }
    table->prepareBoughtCards(bought);
    const Container& pile = *scene().pileHolder;
    // Five bought cards and the two dealt before: the bought ones take indices 0 to 4 and push the
    // old cards up to 5 and 6.
    ASSERT_EQ(pile.numChildren(), 7u);
    for (int i = 0; i < 5; ++i) {
        const OneSidedCard& view = card(200 + i);
        EXPECT_EQ(pile.childAt(static_cast<std::size_t>(i)), &view) << "the top bought card uppermost, all beneath the pile";
        EXPECT_TRUE(view.facedDown());
        EXPECT_FLOAT_EQ(view.y(), ch() / 2);
        EXPECT_EQ(view.touchable(), i == 0) << i;
        EXPECT_NE(view.shirtShade(), nullptr) << "shaded like every standard card " << i;
    }
}

}  // namespace
}  // namespace rez::test
