/*
 * Plays two live matches through one facade to check that both use the same model, then leaves the
 * servers twice and compares what the fakes recorded.
 */
#include "app/models/liveModel/LiveModel.hpp"

#include <gtest/gtest.h>

#include "app/models/liveModel/LiveModelRig.hpp"

namespace rez::test {
namespace {

class LiveModelTest : public LiveModelRig {};

TEST_F(LiveModelTest, TheFacadeServesOneWiredModelFromMatchToMatchAndLeavesTheServersThroughIt) {
    const std::shared_ptr<MatchModel> first = facade.asMatchModel();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), facade.model().get());
    EXPECT_TRUE(facade.isMatchEnded()) << "before the first live match";
    EXPECT_FALSE(facade.isPlaying());

    play();
    EXPECT_TRUE(facade.isPlaying());
    EXPECT_FALSE(facade.isMatchEnded());
    EXPECT_EQ(facade.drawCards().size(), 1u);
    model().moveCard(10);
    model().moveCard(11);
    // Cards 10 and 11 together uncover gold 1, and with it gold 2.
    EXPECT_EQ(facade.goldenCardsNum(), 2);
    EXPECT_TRUE(facade.isCardCollectedByUser(1));
    // "u-2" is the session's opponent id.
    serverSends("match.end", {{"mer", 1}, {"wt", 1}, {"wuid", "u-2"}});
    play();
    EXPECT_EQ(facade.asMatchModel(), first) << "the next match plays on the same model";

    facade.disconnectFromServers(true);
    // An exact match, so it also shows that neither play() added a call here.
    EXPECT_EQ(gameApi.calls, std::vector<std::string>{"disconnect"});
    EXPECT_EQ(api.finished, std::vector<std::string>{"mid-5"});
    EXPECT_EQ(session.clears, std::vector<bool>{true});
    // The first call cleared the session's matching id, so this one has none to pass.
    facade.disconnectFromServers(false);
    EXPECT_EQ(api.finished.back(), "") << "without a matching nothing is named";
}

}  // namespace
}  // namespace rez::test
