/*
 * Checks which cards may go onto the pile and what a play does to the cards beneath it. Uncovering
 * takes the played id out of the blockedBy lists, collects gold cards left with no cover and
 * carries on through whatever those had covered. Covering again puts a played card's id back into
 * those lists. The layouts are small enough to trace by hand.
 */
#include "rules/Plays.hpp"

#include <gtest/gtest.h>

#include "SpreadFixtures.hpp"

namespace rez::rules {

using namespace fixtures;

TEST(PlaysTest, CardsGoOntoNeighbouringRanksAndJokersMatchEverything) {
    struct Case {
        const char* pile;
        const char* card;
        bool legal;
    };
    const Case cases[] = {
        {"h-12", "s-11", true}, {"h-12", "d-0", true}, {"h-12", "c-12", false}, {"c-0", "h-1", true},
        {"c-0", "s-12", true},  {"c-0", "d-2", false}, {"j", "d-7", true},      {"c-5", "j", true},
    };
    for (const Case& each : cases) {
        const Card pile{.value = each.pile};
        EXPECT_EQ(playsOn(*standard(1, each.card), &pile), each.legal) << each.card << " on " << each.pile;
    }
    const Card top{.value = "c-5"};
    EXPECT_TRUE(playsOn(*layoutCard(2, CardType::KeySingle, std::nullopt), &top));
    // A key without a value needs no pile at all, whereas the standard card below is refused both
    // with no pile and on a gold card.
    EXPECT_TRUE(playsOn(*layoutCard(2, CardType::KeySingle, std::nullopt), nullptr));
    EXPECT_FALSE(playsOn(*gold(3, {}), &top));
    EXPECT_FALSE(playsOn(*standard(4, "c-4"), nullptr));
    EXPECT_FALSE(playsOn(*standard(4, "c-4"), &*gold(5, {})));
}

TEST(PlaysTest, PossibleMovesAreTheUncoveredValuedCardsThatPlay) {
    Spread spread = link({gold(0, {1}), standard(1, "h-4", {2}), standard(2, "s-6"), standard(3, "d-4"),
                          layoutCard(4, CardType::KeySingle, std::nullopt), layoutCard(5, CardType::KeySingle, "c-9")},
                         {"c-5"});
    // Cards 0 and 1 are still covered. 6 and 4 neighbour the 5 on the pile, and key 5 plays
    // although 9 does not; key 4 would play too, but is left out for having no value.
    EXPECT_EQ(possibleMoves(spread.layoutCards, spread.drawPileCards.back().get()), (std::vector<int>{2, 3, 5}));
}

TEST(PlaysTest, StackedGoldCardsAreCollectedTogetherTopFirst) {
    // Each gold card lies under the gold cards with higher ids and under the two standard cards 4 and 5.
    Spread spread = link({gold(0, {1, 2, 3, 4, 5}), gold(1, {2, 3, 4, 5}), gold(2, {3, 4, 5}), gold(3, {4, 5}),
                          standard(4, "h-1"), standard(5, "h-2")},
                         {"c-5"});
    // Card 4 still lies on all four gold cards, so taking 5 away frees nothing yet.
    const Uncovering first = uncoverBeneath(spread.layoutCards, 5);
    EXPECT_TRUE(first.goldCollected.empty());
    EXPECT_TRUE(first.freed.empty());
    const Uncovering last = uncoverBeneath(spread.layoutCards, 4);
    // Gold 3 loses its last cover first, and collecting it opens 2, then 1, then 0.
    EXPECT_EQ(last.goldCollected, (std::vector<int>{3, 2, 1, 0}));
    ASSERT_EQ(last.goldAnnouncements.size(), 1u);
    EXPECT_EQ(last.goldAnnouncements[0], (GoldAnnouncement{{3, 2, 1, 0}, 4}));
    for (const CardPtr& card : spread.layoutCards) EXPECT_TRUE(card->blockedBy.empty()) << card->id;
}

TEST(PlaysTest, AGoldCardFreedThroughAnotherIsCollectedAndAnnouncedFirst) {
    // Playing 3 frees gold 1 and card 4 directly; gold 1 was the last cover of gold 0 and card 2.
    Spread spread =
        link({gold(0, {1}), standard(2, "h-3", {1}), gold(1, {3}), standard(4, "c-1", {3}), standard(3, "s-2")}, {"c-5"});
    const Uncovering uncovering = uncoverBeneath(spread.layoutCards, 3);
    // Gold 0 is listed before gold 1, the card that released it, and the number beside each
    // announcement is the gold total so far: 1, then 2.
    EXPECT_EQ(uncovering.goldCollected, (std::vector<int>{0, 1}));
    EXPECT_EQ(uncovering.goldAnnouncements, (std::vector<GoldAnnouncement>{{{0}, 1}, {{1}, 2}}));
    ASSERT_EQ(uncovering.freed.size(), 2u);
    // Card 4, freed by the play itself, comes before card 2, freed through gold 1; gold cards are
    // not listed as freed.
    EXPECT_EQ(uncovering.freed[0]->id, 4);
    EXPECT_EQ(uncovering.freed[1]->id, 2);
}

TEST(PlaysTest, AnUndoneCardCoversAgainOnlyWhatItLeftUncovered) {
    Spread spread = link({standard(1, "h-4", {3}), standard(2, "s-6", {3, 4}), standard(4, "c-1"), standard(3, "d-4")}, {"c-5"});
    const Card played = *spread.layoutCards[3];
    const Uncovering uncovering = uncoverBeneath(spread.layoutCards, played.id);
    ASSERT_EQ(uncovering.freed.size(), 1u);
    const CardList covered = coverAgain(spread.layoutCards, played);
    // Card 2 gets its cover back as well, but it never stopped lying under 4, so only card 1 is
    // reported.
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_EQ(covered[0]->id, 1);
    EXPECT_EQ(spread.layoutCards[0]->blockedBy, std::vector<int>{3});
    // The id returns at the end of the list, so 3, 4 becomes 4, 3: the same covers in another
    // order.
    EXPECT_EQ(spread.layoutCards[1]->blockedBy, (std::vector<int>{4, 3}));
}

}  // namespace rez::rules
