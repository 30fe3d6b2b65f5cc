#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

#include "app/controllers/CollectionController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/endgame/LiveDefeatSequence.hpp"
#include "app/views/common/endgame/LiveVictorySequence.hpp"
#include "app/views/common/endgame/RematchPopup.hpp"
#include "app/views/common/popups/collections/CollectionPopup.hpp"
#include "app/views/common/popups/collections/CollectionRewardPopup.hpp"
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "devserver/BotStyle.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/Stats.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// Where a tap on the screen touches nothing of the popups over it.
constexpr Point EMPTY_SPOT{960, 300};

const ClassDescriptor* shownClass(GameRun& game) {
    IPopup* shown = game.root().container().get<MobilePopupManager>("PopupManager").popup();
    return shown != nullptr ? shown->view().classDescriptor() : nullptr;
}

template <class P>
P* shownAs(GameRun& game) {
    IPopup* shown = game.root().container().get<MobilePopupManager>("PopupManager").popup();
    return shown != nullptr ? dynamic_cast<P*>(&shown->view()) : nullptr;
}

/// Runs until the popup on screen is of `popupClass`, noting every class that showed on the way.
bool awaitPopup(GameRun& game, const ClassDescriptor& popupClass, std::vector<std::string>& seen, double maxSeconds) {
    return game.runUntil(
        [&] {
            const ClassDescriptor* shown = shownClass(game);
            if (shown != nullptr && (seen.empty() || seen.back() != shown->name())) seen.emplace_back(shown->name());
            return shown == &popupClass;
        },
        maxSeconds);
}

// The main road after a live match: a new player wins a match in which a streak wins the location's next item, and
// its experience reaches level 2, which opens no location. The result scene counts and credits the match, then makes way for the
// album, where the item flies into its slot, the reward popup, which credits the item's coins, and the level-up popup; then the
// rematch screen comes back. Play New Opponent finds a new opponent for the next match, which the player gives up, and Home from
// its result leads to the lobby. At every stop the coins the top bar shows are the server's books.
TEST(MatchRoadScenario, AWonMatchLeadsThroughItsItemRewardAndLevelToANewOpponentAndHome) {
    DevServer server;
    const std::string layout = plainSpread(server);
    ASSERT_FALSE(layout.empty());
    const rules::Spread spread = poolSpread(server, layout);
    devserver::BotStyle slow = server.botStyle();
    slow.worsePlayChance = 0;
    slow.longPauseChance = 0;
    slow.moves = {-1};
    slow.think = {4'000, 4'000};
    server.setBotStyle(slow);
    scriptBotRematch(server, devserver::BotStyle::Rematch::Never, 1'000);
    ASSERT_NO_FATAL_FAILURE(dealNext(server, layout));

    Device device;
    GameRun game(server, device);
    const auto lobby = logInAsNewGuest(game);
    ASSERT_NE(lobby, nullptr);
    const std::int64_t player = playerOf(game);
    auto& stats = game.root().container().get<UserStatsModel>("StatsModel");
    auto& collections = game.root().container().get<CollectionController>("CollectionController");
    auto& match = game.root().container().get<MatchManager>("MatchManager");

    LiveTable live(game);
    ASSERT_TRUE(live.pressPlay(*lobby));
    ASSERT_TRUE(live.started());
    const std::string firstOpponent = match.opponentId().value_or("");
    ASSERT_TRUE(live.play(rules::solve(spread).steps));
    ASSERT_TRUE(live.awaitOutcome(30));
    ASSERT_TRUE(live.outcomes().front().won);
    ASSERT_NE(collections.rewardItem(), nullptr) << "the match's streaks won the next item";

    // The scene plays to its refill screen and makes way for the popups behind it.
    std::vector<std::string> seen;
    ASSERT_TRUE(awaitPopup(game, LiveVictorySequence::CLASS, seen, 5));
    ASSERT_TRUE(shownAs<EndGameSequence>(game)->matchEndOptions()->needInterruptEgs);
    game.run(2);
    game.picture("20-result-congrats");
    game.run(5);
    game.picture("21-result-bar");
    ASSERT_TRUE(awaitPopup(game, CollectionPopup::CLASS, seen, 30));
    game.run(1.5);
    game.picture("22-album-won-item");
    // The album's own sequence: roll-up, flight, star, then Continue.
    ASSERT_TRUE(game.runUntil([&] { return game.find("Continue") != nullptr; }, 10));
    ASSERT_TRUE(game.tap("Continue"));
    ASSERT_TRUE(awaitPopup(game, CollectionRewardPopup::CLASS, seen, 5));
    ASSERT_TRUE(game.runUntil([&] { return game.find("Continue") != nullptr; }, 10));
    game.picture("23-collection-reward");
    ASSERT_TRUE(game.tap("Continue"));
    ASSERT_TRUE(awaitPopup(game, LevelUpPopup::CLASS, seen, 5));
    game.run(3);
    game.picture("24-level-up");
    ASSERT_TRUE(game.tap("CONTINUE"));
    ASSERT_TRUE(awaitPopup(game, RematchPopup::CLASS, seen, 10));
    EXPECT_EQ(seen, (std::vector<std::string>{std::string(LiveVictorySequence::CLASS.name()),
                                              std::string(CollectionPopup::CLASS.name()),
                                              std::string(CollectionRewardPopup::CLASS.name()),
                                              std::string(LevelUpPopup::CLASS.name()), std::string(RematchPopup::CLASS.name())}));
    auto* rematch = shownAs<EndGameSequence>(game);
    ASSERT_TRUE(game.runUntil([&] { return rematch->isRematchSceneReady(); }, 5));
    game.run(1);
    game.picture("25-rematch-screen");
    // Match, item and level credited: the top bar shows the books.
    EXPECT_TRUE(game.runUntil([&] { return stats.balance() == coinsInBooks(server, player); }, 5))
        << stats.balance() << " shown, " << coinsInBooks(server, player) << " booked";
    EXPECT_TRUE(game.runUntil([&] { return stats.userStats()->xp == xpInBooks(server, player); }, 5))
        << stats.userStats()->xp << " shown, " << xpInBooks(server, player) << " booked";

    // A new opponent: the matching starts again and another player sits down.
    ASSERT_TRUE(game.tap(*rematch->playNewBtn()));
    ASSERT_TRUE(live.started(60));
    const std::string secondOpponent = match.opponentId().value_or("");
    EXPECT_FALSE(secondOpponent.empty());
    EXPECT_NE(secondOpponent, firstOpponent);
    // The player gives this one up, and goes home from its result.
    ASSERT_TRUE(live.table().tapButton(live.table().view()->settingsBtn().get()));
    game.run(0.3);
    ASSERT_TRUE(game.tap("Resign"));
    ASSERT_TRUE(game.runUntil([&] { return live.table().popupIs(ResignConfirmationPopup::CLASS); }, 3));
    game.run(0.5);
    ASSERT_TRUE(game.tap("Resign"));
    ASSERT_TRUE(awaitPopup(game, LiveDefeatSequence::CLASS, seen, 10));
    auto* defeat = shownAs<EndGameSequence>(game);
    for (int tap = 0; tap < 3 && !defeat->isRematchSceneReady(); ++tap) {
        game.tapAt(EMPTY_SPOT);
        game.run(0.3);
    }
    ASSERT_TRUE(game.runUntil([&] { return defeat->isRematchSceneReady(); }, 20));
    game.run(1);
    game.picture("26-result-defeat");
    ASSERT_TRUE(game.tap(*defeat->homeBtn()));
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
    EXPECT_TRUE(game.runUntil([&] { return stats.balance() == coinsInBooks(server, player); }, 10))
        << stats.balance() << " shown, " << coinsInBooks(server, player) << " booked";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
