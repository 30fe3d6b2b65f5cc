#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "app/controllers/AppController.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/rateus/RateUsPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/controls/ScrollList.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez::test {
namespace {

// The development server's design: level 4 opens Greek and raises Egypt Live's fee and prize.
constexpr int EGYPT = 1;
constexpr int GREEK = 2;
constexpr int XP_TO_LEVEL_4 = 400;

std::shared_ptr<LobbyOneVsOneScreenView> lobbyOf(GameRun& game) {
    return std::dynamic_pointer_cast<LobbyOneVsOneScreenView>(
        game.root().container().get<AppController>("AppController").currentView().lock());
}

/// The lobby's controls as a player finds them: PLAY to press and a carousel to drag.
bool controlsOn(const LobbyOneVsOneScreenView& lobby) {
    return lobby.playBtn()->visible() && lobby.playBtn()->enabled() && lobby.carousel()->touchable();
}

/// Books experience for the player, as the server does for a match that paid it.
int grantXp(const DevServer& server, const std::string& uid, int xp) {
    httplib::Client admin(server.address());
    const nlohmann::json request = {{"grant_xp", {{"uid", uid}, {"xp", xp}}}};
    const httplib::Result result = admin.Post("/admin", request.dump(), "application/json");
    return result ? result->status : 0;
}

/// A guest's run from the lobby to a practice match and back, gaining on the way the level that opens Greek and
/// raises Egypt Live, with the records of the two as the game holds them.
class LevelUpRun {
public:
    explicit LevelUpRun(GameRun& game) : _game(game) {}

    /// Logs a guest in to the lobby at level 1.
    void reachTheLobby() {
        _game.openGpu();
        _game.start();
        ASSERT_TRUE(_game.runUntil([&] { return _game.shows("Play As a Guest"); }));
        ASSERT_TRUE(_game.tap("Play As a Guest"));
        ASSERT_TRUE(_game.runUntil([&] { return lobbyOf(_game) && lobbyOf(_game)->location() != nullptr; }));
        _game.run(2);
        auto& locations = container().get<LocationsController>("LocationsController");
        egypt = locations.getLocationById(EGYPT);
        greek = locations.getLocationById(GREEK);
        ASSERT_TRUE(egypt && greek);
        ASSERT_FALSE(egypt->locked());
        ASSERT_TRUE(greek->locked());
        ASSERT_EQ(egypt->gameCostCoins(), 100);
        ASSERT_EQ(egypt->gamePrize(), 180);
    }

    /// The connection goes; the lobby offers practice, and the player takes it. Back online at the table, the
    /// player's experience reaches level 4, and the player wins the match and waits for the news of every level.
    void gainALevelAtTheTable(DevServer& server) {
        const std::optional<std::string> uid = container().get<AppConfigManager>("ConfigManager").userId();
        ASSERT_TRUE(uid);
        _game.network().setConnected(false);
        PracticeTable table(_game);
        ASSERT_TRUE(table.reachFromOfflineStart());
        _game.network().setConnected(true);
        ASSERT_EQ(grantXp(server, *uid, XP_TO_LEVEL_4), 200);
        ASSERT_TRUE(table.countdownOver());
        ASSERT_TRUE(table.playToWin());
        // The levels that came in during the match are shown first; the player closes each with Back.
        for (int level = 2; level <= 4; ++level) {
            ASSERT_TRUE(_game.runUntil(
                [&] { return table.popupIs(LevelUpPopup::CLASS) || table.popupIs(PracticeVictoryPopup::CLASS); }, 10));
            if (!table.popupIs(LevelUpPopup::CLASS)) break;
            _game.pressBack();
            _game.run(0.5);
        }
        ASSERT_TRUE(_game.runUntil([&] { return table.popupIs(PracticeVictoryPopup::CLASS); }, 10));
        // Each level's news comes with a reply of its own.
        ASSERT_TRUE(_game.runUntil([&] { return !greek->locked() && egypt->gameCostCoins() == 125; }, 120));
        _game.run(0.5);
    }

    /// "Back to Lobby" on the result: the lobby that comes.
    std::shared_ptr<LobbyOneVsOneScreenView> backToTheLobby() {
        EXPECT_TRUE(_game.tap("Back to Lobby"));
        EXPECT_TRUE(_game.runUntil([&] { return lobbyOf(_game) != nullptr; }));
        return lobbyOf(_game);
    }

    WiringContainer& container() { return _game.root().container(); }

    std::shared_ptr<LocationData> egypt;
    std::shared_ptr<LocationData> greek;

private:
    GameRun& _game;
};

// A guest leaves the lobby for a practice match and, while away, reaches the level that opens Greek and raises
// Egypt Live. Back in the lobby Greek plays its unlock, then Egypt Live its upgrade, with the controls off; then
// PLAY starts a match again, and Egypt Live shows its new fee and prize.
TEST(LobbyLevelUpScenario, ALevelGainedAwayPlaysTheUnlockThenTheUpgradeBackInTheLobby) {
    DevServer server;
    Device device;
    GameRun game(server, device);
    LevelUpRun run(game);
    ASSERT_NO_FATAL_FAILURE(run.reachTheLobby());
    ASSERT_NO_FATAL_FAILURE(run.gainALevelAtTheTable(server));
    const auto& egypt = run.egypt;
    const auto& greek = run.greek;
    EXPECT_EQ(egypt->gamePrize(), 225);
    EXPECT_EQ(egypt->gameCostCoinsPrevious(), 100);

    std::vector<std::string> heard;
    Owner watcher;
    EventDispatcher& events = game.root().events();
    events.listen(watcher, AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION, [&] { heard.emplace_back("play_unlock_animation"); });
    events.listen(watcher, AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION,
                  [&] { heard.emplace_back("finish_unlock_animation"); });
    events.listen(watcher, AppEvent::SHOW_LOBBY, [&] { heard.emplace_back("show lobby"); });
    events.listen(watcher, AppEvent::LOCATION_SWAP,
                  [&](const LocationChoice& choice) { heard.push_back("swap to " + choice.newLocation->name()); });
    const auto lobby = run.backToTheLobby();
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"play_unlock_animation", "show lobby"}));
    EXPECT_FALSE(controlsOn(*lobby));

    // Greek first: the carousel comes to it and its lock breaks, while Egypt Live beside it keeps its old badge.
    ASSERT_TRUE(game.runUntil([&] { return lobby->location() == greek; }, 5));
    game.run(1.5);
    EXPECT_FALSE(controlsOn(*lobby)) << "no PLAY while the sequence runs";
    EXPECT_TRUE(game.shows("Entry fee: 100"));
    game.picture("lobby-level-up-unlocking");

    // Then Egypt Live: its badge turns to the new fee and prize as it rises.
    ASSERT_TRUE(game.runUntil([&] { return lobby->location() == egypt; }, 10));
    game.run(1.5);
    EXPECT_FALSE(controlsOn(*lobby));
    game.picture("lobby-level-up-upgrading");
    ASSERT_TRUE(game.runUntil([&] { return heard.back() == "finish_unlock_animation"; }, 10));
    EXPECT_EQ(heard, (std::vector<std::string>{"play_unlock_animation", "show lobby", "swap to Greek", "swap to Egypt Live",
                                               "finish_unlock_animation"}));
    EXPECT_TRUE(controlsOn(*lobby)) << "the controls come back";
    EXPECT_TRUE(game.shows("Entry fee: 125"));
    EXPECT_TRUE(game.shows("225"));
    EXPECT_FALSE(game.shows("Entry fee: 100"));
    game.picture("lobby-level-up-done");
    events.unlistenAll(watcher);

    // The level reached after a won match lets the back end ask for a rating once the sequence has ended.
    auto& popups = run.container().get<MobilePopupManager>("PopupManager");
    const auto rating = [&] { return popups.popup() != nullptr ? dynamic_cast<RateUsPopup*>(&popups.popup()->view()) : nullptr; };
    ASSERT_TRUE(game.runUntil([&] { return rating() != nullptr; }, 10));
    game.run(0.5);
    ASSERT_TRUE(game.tap(*rating()->closeBtn()));
    ASSERT_TRUE(game.runUntil([&] { return popups.popup() == nullptr && !popups.isLoading(); }, 5));

    // PLAY works again, on the location the sequence ended on.
    ASSERT_TRUE(game.tap(*lobby->playBtn()));
    ASSERT_TRUE(game.runUntil([&] {
        return std::dynamic_pointer_cast<GameScreenView>(
                   run.container().get<AppController>("AppController").currentView().lock()) != nullptr;
    }));
    auto& match = run.container().get<MatchManager>("MatchManager");
    EXPECT_EQ(match.gameMode(), "multi");
    ASSERT_NE(match.location(), nullptr);
    EXPECT_EQ(match.location()->id(), EGYPT);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// The tour's picture of the lobby in the middle of its unlock and upgrade sequence.
TEST(Tour, LobbyAfterALevelUp) {
    DevServer server;
    Device tablet;
    GameRun game(server, tablet);
    LevelUpRun run(game);
    ASSERT_NO_FATAL_FAILURE(run.reachTheLobby());
    ASSERT_NO_FATAL_FAILURE(run.gainALevelAtTheTable(server));
    const auto lobby = run.backToTheLobby();
    ASSERT_NE(lobby, nullptr);
    ASSERT_TRUE(game.runUntil([&] { return lobby->location() == run.greek; }, 5));
    game.run(1.5);
    game.picture("40-lobby-level-up-unlocking");
}

}  // namespace
}  // namespace rez::test
