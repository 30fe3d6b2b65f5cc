#include <gtest/gtest.h>

#include "devserver/GameServerFixture.hpp"
#include "devserver/SpreadTally.hpp"

namespace rez::test {
namespace {

rules::Spread poolSpread(const std::string& id) {
    auto reading = rules::readSpread(
        GameServerFixture::readText(std::filesystem::path(REZ_BUILT_ASSETS) / "spreads" / ("spread_" + id + ".json")));
    EXPECT_TRUE(reading) << reading.fault;
    return reading ? std::move(*reading.spread) : rules::Spread{};
}

class TallyProbe : public GameServerFixture {
public:
    using GameServerFixture::stepsToFirstGold;
    using GameServerFixture::winningSteps;
    void TestBody() override {}
};

// The server's copy counts as the rules do: every pool spread, played in a winning order as a game reports it.
TEST(SpreadTallyTest, CountsTheGoldOfAWinningOrderOfEveryPoolSpread) {
    const auto design = devserver::GameDesign::load(designFolder());
    for (const std::string& id : design.spreadPool()) {
        devserver::SpreadTally tally(poolSpread(id));
        const auto steps = TallyProbe::winningSteps(id);
        const std::size_t firstGold = TallyProbe::stepsToFirstGold(id);
        for (std::size_t i = 0; i < steps.size(); ++i) {
            EXPECT_FALSE(tally.complete()) << id << " before step " << i;
            tally.step(steps[i].first, steps[i].second);
            if (i + 1 < firstGold) {
                EXPECT_EQ(tally.gold(), 0) << id << " step " << i;
            } else if (i + 1 == firstGold) {
                EXPECT_GE(tally.gold(), 1) << id;
            }
        }
        EXPECT_TRUE(tally.complete()) << id;
        EXPECT_EQ(tally.gold(), 4) << id;
        EXPECT_EQ(tally.refused(), 0) << id;
    }
}

TEST(SpreadTallyTest, AnUndoPutsThePlayedCardBackAndCoveredCardsCannotBePlayed) {
    const auto design = devserver::GameDesign::load(designFolder());
    const std::string id = design.spreadPool().front();
    const rules::Spread spread = poolSpread(id);
    devserver::SpreadTally tally(spread);
    const auto steps = TallyProbe::winningSteps(id);
    // A play within a streak, undone, and played again: the layout follows. (Right after a draw an undo and a draw
    // report the same streak, and the step counts as a draw.)
    const auto play = std::find_if(steps.begin(), steps.end(), [](const auto& step) { return step.second >= 2; });
    ASSERT_NE(play, steps.end());
    for (auto it = steps.begin(); it != play; ++it) tally.step(it->first, it->second);
    const int streakBefore = play->second - 1;
    tally.step(play->first, play->second);
    tally.step(-1, streakBefore);
    EXPECT_EQ(tally.streak(), streakBefore) << "an undo gives back the streak before the play";
    tally.step(play->first, play->second);
    EXPECT_EQ(tally.refused(), 0) << "the card was back on the layout";
    tally.step(play->first, play->second + 1);
    EXPECT_EQ(tally.refused(), 1) << "a card already played";

    // A card that others lie on is refused; a card the layout does not hold (a joker) counts nothing.
    const auto covered = std::find_if(spread.layoutCards.begin(), spread.layoutCards.end(),
                                      [](const rules::CardPtr& card) { return card->blockedBy.size() >= 2; });
    ASSERT_NE(covered, spread.layoutCards.end());
    tally.step((*covered)->id, 5);
    EXPECT_EQ(tally.refused(), 2);
    tally.step(9'000, 5);
    EXPECT_EQ(tally.refused(), 2);
    EXPECT_EQ(tally.gold(), 0);
}

// A single key or a joker leaves the game's streak as it was: the copy follows the streak the game reports, so an undo
// of the play after it is still told from a draw.
TEST(SpreadTallyTest, APlayThatKeepsTheStreakStillLetsTheNextPlayBeUndone) {
    const auto design = devserver::GameDesign::load(designFolder());
    const std::string id = design.spreadPool().front();
    devserver::SpreadTally tally(poolSpread(id));
    const auto steps = TallyProbe::winningSteps(id);
    std::size_t at = 0;
    while (at + 1 < steps.size() &&
           !(steps[at].second >= 2 && steps[at + 1].first >= 0 && steps[at + 1].second == steps[at].second + 1)) {
        ++at;
    }
    ASSERT_LT(at + 1, steps.size());
    for (std::size_t i = 0; i < at; ++i) tally.step(steps[i].first, steps[i].second);
    const int kept = steps[at].second - 1;
    tally.step(steps[at].first, kept);          // played as a key is: the streak stays
    tally.step(steps[at + 1].first, kept + 1);  // the next play adds one
    tally.step(-1, kept);                       // and its undo gives the kept streak back
    EXPECT_EQ(tally.refused(), 0);
    EXPECT_EQ(tally.streak(), kept);
    tally.step(steps[at + 1].first, kept + 1);
    EXPECT_EQ(tally.refused(), 0) << "the undone card was back on the layout";
}

}  // namespace
}  // namespace rez::test
