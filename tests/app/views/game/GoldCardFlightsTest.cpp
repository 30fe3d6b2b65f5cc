/*
 * Checks how freed gold cards fly from the layout to the profile widgets and are counted there.
 * Two gold cards, ids 0 and 1, and one standard card are dealt in full before each test; a move
 * call then puts a card, its ghost or a copy into the motions layer, and advance() carries it to
 * its slot. Cards are looked up in the scene by id, so they can still be examined after they have
 * left the display tree.
 */
#include "app/views/game/GoldCardFlights.hpp"

#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/game/GameTableRig.hpp"
#include "app/views/game/cards/GoldCard.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class GoldCardFlightsTest : public GameTableRig {
protected:
    void SetUp() override {
        GameTableRig::SetUp();
        buildTable();
        rules::Card gold = layoutCard(0, rules::CardType::Gold, std::nullopt);
        rules::Card other = layoutCard(1, rules::CardType::Gold, std::nullopt);
        other.x = 200;
        dealt(spreadOf({"h-1", "d-4"}, {gold, other, placed(5, "c-3", -200, 0)}));
    }
    // The cast to a reference throws std::bad_cast when the id belongs to a card that is not gold.
    GoldCard& gold(int id) { return dynamic_cast<GoldCard&>(card(id)); }
    const Container& motions() const { return *table->scene().motionsLayer; }
    UserProfileWidget& own() const { return *table->userProfileDisplay(); }
    UserProfileWidget& opponent() const { return *table->opponentProfileDisplay(); }
};

TEST_F(GoldCardFlightsTest, AFreedGoldCardGlowsThenSpinsOntoThePlayersNextSlotAndFades) {
    table->moveUserGoldenCard(0, false);
    table->moveUserGoldenCard(1, false);
    EXPECT_EQ(gold(0).parent(), &motions());
    EXPECT_TRUE(gold(0).glowPurple()->visible());
    advance(1.0);
    EXPECT_EQ(own().targetCount(), 1) << "both set off together to two slots";
    advance(1.5);
    EXPECT_EQ(own().activatedCount(), 2);
    EXPECT_NEAR(gold(0).scaleX(), 0.6, 1e-3);
    // 6 * PI is three full turns; the angle is compared as it accumulated, not wrapped to a single
    // turn.
    EXPECT_NEAR(gold(0).rotation(), 6 * PI, 1e-3);
    advance(0.3);
    EXPECT_EQ(gold(0).parent(), nullptr);
    EXPECT_EQ(gold(1).parent(), nullptr);
    EXPECT_EQ(own().activatedCount(), 2);
}

TEST_F(GoldCardFlightsTest, TheOpponentsCardSendsItsGhostAtOnceAndLaterFliesItselfToThePlayer) {
    table->moveOpponentGoldenCard(0, false);
    EXPECT_EQ(gold(0).parent(), table->scene().layoutHolder.get()) << "it stays for the player";
    EXPECT_TRUE(gold(0).outlineRed()->visible());
    EXPECT_EQ(gold(0).shirtGhost()->parent(), &motions());
    advance(1.6);
    EXPECT_EQ(opponent().activatedCount(), 1) << "the ghost lands after 1.5 s";
    advance(0.3);
    EXPECT_EQ(gold(0).shirtGhost()->parent(), nullptr);

    table->moveUserGoldenCard(0, false);
    advance(2.6);
    EXPECT_EQ(own().activatedCount(), 1);
}

TEST_F(GoldCardFlightsTest, ACardThePlayerTookFirstStaysGreyedWhileACopyFliesThenGoesToTheOpponent) {
    table->moveUserGoldenCard(1, true);
    EXPECT_EQ(table->scene().layoutHolder->childAt(0), &gold(1)) << "at the bottom of the layout";
    EXPECT_TRUE(gold(1).grayShirt()->visible());
    ASSERT_EQ(motions().numChildren(), 1u);
    EXPECT_NE(motions().childAt(0), &gold(1)) << "a copy flies";
    advance(2.8);
    EXPECT_EQ(motions().numChildren(), 0u);
    EXPECT_EQ(own().activatedCount(), 1);

    // With true the opponent's move sends the card itself, not a ghost as with false, and its grey
    // has faded by the time it lands.
    table->moveOpponentGoldenCard(1, true);
    EXPECT_EQ(gold(1).parent(), &motions());
    advance(2.6);
    EXPECT_EQ(opponent().activatedCount(), 1);
    EXPECT_NEAR(gold(1).grayShirt()->alpha(), 0, 1e-3);
}

TEST_F(GoldCardFlightsTest, NoShelfRisesOnceTheTableHasGoneMidFlight) {
    table->moveUserGoldenCard(0, false);
    advance(1.2);
    auto profile = table->userProfileDisplay();
    stage->removeChild(table.get());
    // Together with the 1.2 s before the removal this makes 4.2 s, while an undisturbed flight has
    // landed by 2.5 s, so a flight that went on would have been counted.
    advance(3);
    EXPECT_EQ(profile->activatedCount(), 0);
}

}  // namespace
}  // namespace rez::test
