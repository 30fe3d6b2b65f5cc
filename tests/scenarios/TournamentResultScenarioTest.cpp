#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/AppController.hpp"
#include "app/controllers/TournamentController.hpp"
#include "app/mediators/EndGameTournamentMediator.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/endgame/AnimationStep.hpp"
#include "app/views/common/endgame/GameResultWidget.hpp"
#include "app/views/common/endgame/TournamentCupIcon.hpp"
#include "app/views/common/endgame/TournamentDefeatSequence.hpp"
#include "app/views/common/endgame/TournamentVictorySequence.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"
#include "app/views/common/popups/results/MatchEndPopupOptions.hpp"
#include "app/views/common/popups/results/TournamentWinPopup.hpp"
#include "app/views/common/popups/tournament/TournamentMapPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/Random.hpp"
#include "engine/display/Image.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

/// The development server's cheaper tournament location, "Sphinx Cup", with its prize of 1,200, and its practice one.
constexpr int SPHINX_CUP = 6;
constexpr int PRACTICE = 8;

/// A logged-in player on the table of a tournament match at the Sphinx Cup. The development server holds no
/// tournaments, so the table is reached as a practice table and the outcomes are raised as the live tournament
/// model raises them; the table routes them to their result views as in a tournament.
class TournamentResult {
public:
    TournamentResult(int width, int height) {
        device.width = width;
        device.height = height;
        game = std::make_unique<GameRun>(server, device);
        lobby = logInAsNewGuest(*game);
        if (!lobby) return;
        match().setGameMode(std::string(MatchManager::SINGLE));
        match().selectLocationById(PRACTICE);
        events().dispatch(PlatformEvent::GO_TO_GAMESCREEN);
        game->runUntil([this] { return onTable(); }, 20);
        // The practice countdown runs out by itself and the table opens.
        game->runUntil([this] { return popups().popup() != nullptr; }, 5);
        game->runUntil([this] { return popups().popupClass() == nullptr; }, 10);
        match().setGameMode(std::string(MatchManager::TOURNAMENT));
        match().selectLocationById(SPHINX_CUP);
        auto opponent = std::make_shared<UserAvatar>();
        opponent->init(
            std::make_shared<const nlohmann::json>(nlohmann::json{
                {"uid", "u-2"},
                {"name", "Nefer"},
                {"avatar", server.address() + "/fl/pictures/guest-avatar.png"},
                {"collection_items", nlohmann::json::array()},
                {"stats", {{"exp", {{"level", 4}}}, {"sl", {{"losses", 0}, {"rank", 0}, {"tiesl", 0}, {"wins", 0}}}}}}),
            container().get<Random>());
        match().setOpponentAvatar(std::move(opponent));
        game->root().container().bindings().deliverPending();
        events().listen(watcher, PlatformEvent::BACK_TO_LOBBY, [this] { raised.emplace_back("back to lobby"); });
        // Outside a bracket of its own the controller cannot tell whose room won.
        game->expectError("Something is wrong  20160304154300");
    }

    WiringContainer& container() { return game->root().container(); }
    MatchManager& match() { return container().get<MatchManager>("MatchManager"); }
    UserStatsModel& stats() { return container().get<UserStatsModel>("StatsModel"); }
    TournamentController& controller() { return container().get<TournamentController>("TournamentController"); }
    EventDispatcher& events() { return container().get<EventDispatcher>(); }
    MobilePopupManager& popups() { return container().get<MobilePopupManager>("PopupManager"); }
    MobilePopupManager& endGamePopups() { return container().get<MobilePopupManager>("EndGamePopupManager"); }
    bool onTable() {
        return std::dynamic_pointer_cast<GameScreenView>(container().get<AppController>("AppController").currentView().lock()) !=
               nullptr;
    }

    /// The summed award of the rounds played: XP of each round, and coins only when the final was won.
    static MatchEndData outcome(bool won, std::int32_t xp, std::int32_t prize, int type = 1) {
        auto options = std::make_shared<MatchEndOptions>();
        options->type = type;
        options->isWin = won;
        options->isTie = type == 0;
        options->award = MatchAward(xp, 0, 0, {}, 0, 0, {}, prize);
        return options;
    }
    /// A tournament match ends; its result views come three seconds later.
    void matchEnds(bool won, const MatchEndData& options) {
        events().dispatch(AppEvent::FINISH_COUNTDOWN);
        events().dispatch(won ? AppEvent::USER_WINS : AppEvent::USER_LOST, options);
    }
    template <class View>
    static View* shown(const MobilePopupManager& queue) {
        IPopup* popup = queue.popup();
        return popup != nullptr ? dynamic_cast<View*>(&popup->view()) : nullptr;
    }
    template <class View>
    View* await(const MobilePopupManager& queue, double seconds = 4) {
        game->runUntil([&queue] { return shown<View>(queue) != nullptr; }, seconds);
        return shown<View>(queue);
    }
    /// The final's scene: the round is the final from the third win on.
    TournamentVictorySequence* winTheFinal(const MatchEndData& options) {
        for (int round = 0; round < 2; ++round) {
            matchEnds(true, outcome(true, 20, 0));
            if (await<TournamentWinPopup>(endGamePopups()) == nullptr) return nullptr;
            game->run(3.5);
        }
        matchEnds(true, options);
        return await<TournamentVictorySequence>(endGamePopups());
    }
    void awardLevels(std::initializer_list<int> levels) {
        for (const int level : levels) {
            stats().levelAwards().push_back(std::make_shared<const nlohmann::json>(nlohmann::json{
                {"v", level}, {"award", nlohmann::json::array()}, {"updated_locations", nlohmann::json::array()}}));
        }
    }
    EndGameTournamentMediator& resultMediator() {
        return container().get<EndGameTournamentMediator>("EndGameTournamentMediator");
    }
    /// What the scene's buttons report, with the result they carry.
    void hearAnswers(TournamentEndGameSequence& scene) {
        for (const Event<PopupResult>& event : {PlatformEvent::POPUP_CONFIRMED, PlatformEvent::POPUP_DECLINED}) {
            scene.listen(watcher, event, [this, name = std::string(event.name)](const PopupResult& result) {
                answers.emplace_back(name, result.matchEndOptions);
            });
        }
    }
    bool watchToButtons(const TournamentEndGameSequence& scene) {
        return game->runUntil([&scene] { return scene.isRematchSceneReady(); }, 25);
    }
    /// The first of the controller's rooms: a new one at each join.
    std::shared_ptr<ITournamentRoomModel> firstRoom() {
        const auto rooms = controller().rooms();
        return rooms.empty() ? nullptr : rooms.front();
    }

    DevServer server;
    Device device;
    std::unique_ptr<GameRun> game;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    Owner watcher;
    std::vector<std::string> raised;
    std::vector<std::pair<std::string, MatchEndData>> answers;
};

struct Screen {
    const char* name;
    int width;
    int height;
};

class TournamentScenes : public ::testing::TestWithParam<Screen> {};

// The three results at each screen size: the final's cup rises over its prize while "Winner!" stays, the scene
// counts and credits the tournament's XP and coins, hides the top bar again and ends on Back to Lobby and Play
// Again; an earlier round's win is a short notice that goes by itself; a loss shows "Lost!", a tie too.
TEST_P(TournamentScenes, EachResultPlaysItsScreensAndEndsOnItsTwoButtons) {
    const Screen& screen = GetParam();
    TournamentResult run(screen.width, screen.height);
    ASSERT_NE(run.lobby, nullptr);
    ASSERT_TRUE(run.onTable());
    GameRun& game = *run.game;
    const float h = static_cast<float>(screen.height);
    const std::int32_t balance = run.stats().balance();

    // A quarter-final's win: the notice, not before three seconds, gone 3.25 s after it shows.
    run.matchEnds(true, TournamentResult::outcome(true, 20, 0));
    game.run(2.9);
    EXPECT_EQ(run.endGamePopups().popupClass(), nullptr);
    ASSERT_NE(run.await<TournamentWinPopup>(run.endGamePopups(), 1), nullptr);
    game.run(1);
    game.picture(std::string("tournament-round-win-") + screen.name);
    game.run(2.4);
    EXPECT_EQ(run.endGamePopups().popupClass(), nullptr);
    // The map comes back for the next round; nothing else follows a tournament result.
    const PopupClass* after = run.popups().popupClass();
    EXPECT_TRUE(after == nullptr || after->isA(TournamentMapPopup::CLASS))
        << "no level-up or rematch follows a tournament result";

    // The final: the cup rises over its prize while "Winner!" stays; the header keeps out of its way.
    game.run(0.5);
    run.matchEnds(true, TournamentResult::outcome(true, 20, 0));
    ASSERT_NE(run.await<TournamentWinPopup>(run.endGamePopups()), nullptr) << "the semi-final is no final";
    game.run(3.5);
    run.matchEnds(true, TournamentResult::outcome(true, 90, 1200));
    TournamentVictorySequence* victory = run.await<TournamentVictorySequence>(run.endGamePopups());
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(victory->cupIcon(), nullptr);
    const TournamentCupIcon& cup = *victory->cupIcon();
    ASSERT_NE(cup.prizeFigure(), nullptr);
    EXPECT_FALSE(cup.plate()->visible()) << "the plate's picture is left out in the scene";
    EXPECT_FLOAT_EQ(cup.alpha(), 0);
    game.run(3.1);
    EXPECT_FLOAT_EQ(cup.alpha(), 1);
    EXPECT_NEAR(cup.y(), -0.05f * h, 0.5f);
    ASSERT_NE(cup.halos(), nullptr);
    const ParticleSystem* halos = cup.halos().get();
    game.picture(std::string("tournament-victory-cup-") + screen.name);
    ASSERT_TRUE(run.watchToButtons(*victory));
    game.run(0.5);
    game.picture(std::string("tournament-victory-buttons-") + screen.name);
    EXPECT_EQ(cup.halos().get(), halos) << "the halos start once";
    ASSERT_NE(victory->resultWidget(), nullptr);
    EXPECT_LT(victory->resultWidget()->y(), -0.5f * h) << "without the deck or a tap the header keeps above the screen";
    EXPECT_TRUE(victory->backToLobby()->visible());
    EXPECT_TRUE(victory->playNewTournament()->visible());
    EXPECT_EQ(run.stats().balance(), balance + 1200) << "the prize is credited on the way";
    // The one-button form of the live scenes would leave the player stuck here: both buttons stay.
    victory->setRematchOnlyMode();
    EXPECT_TRUE(victory->backToLobby()->visible());
    EXPECT_FALSE(victory->playAgainOnlyBtn()->visible());
    run.endGamePopups().removePopup(std::nullopt, {}, 0);
    game.run(0.5);

    // A loss, in any round, and a tie: "Lost!" over both shelves, on the main layer.
    for (const int type : {1, 0}) {
        run.matchEnds(false, TournamentResult::outcome(false, 30, 0, type));
        TournamentDefeatSequence* defeat = run.await<TournamentDefeatSequence>(run.popups());
        ASSERT_NE(defeat, nullptr);
        game.run(1.5);
        if (type == 1) game.picture(std::string("tournament-defeat-congrats-") + screen.name);
        ASSERT_TRUE(run.watchToButtons(*defeat));
        game.run(0.5);
        if (type == 1) game.picture(std::string("tournament-defeat-buttons-") + screen.name);
        run.popups().removePopup(std::nullopt, {}, 0);
        game.run(0.5);
    }
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

/// Whether a level-up popup is on screen or waits in the main queue.
bool levelUpQueued(TournamentResult& run) {
    return run.popups().isInQueue(LevelUpPopup::CLASS) || run.popups().popupClass() == &LevelUpPopup::CLASS;
}

// Play Again without a new level joins a new tournament at once, at the finished match's location.
TEST(TournamentResultScenario, PlayAgainWithoutALevelJoinsAtOnce) {
    TournamentResult run(1280, 720);
    ASSERT_NE(run.lobby, nullptr);
    ASSERT_TRUE(run.onTable());
    const MatchEndData result = TournamentResult::outcome(false, 30, 0);
    run.matchEnds(false, result);
    TournamentDefeatSequence* defeat = run.await<TournamentDefeatSequence>(run.popups());
    ASSERT_NE(defeat, nullptr);
    run.hearAnswers(*defeat);
    ASSERT_TRUE(run.watchToButtons(*defeat));
    EXPECT_EQ(run.firstRoom(), nullptr);
    ASSERT_TRUE(run.game->tap(*defeat->playNewTournament()));
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_EQ(run.answers[0].first, "popup confirmed");
    EXPECT_EQ(run.answers[0].second, result) << "the scene answers with the match's result";
    EXPECT_NE(run.firstRoom(), nullptr) << "joined before the scene has faded out";
    EXPECT_EQ(run.match().location()->id(), SPHINX_CUP);
    EXPECT_FALSE(levelUpQueued(run));
}

// A later result of the run plays its steps and claims again; with two levels reached, Play Again waits for both
// level-ups, each closed by Back, which counts as seen (CONTINUE on a level that changes the lobby leaves for it,
// below), and then joins once.
TEST(TournamentResultScenario, ASecondResultPlaysItsStepsAndPlayAgainWaitsForEveryLevelUp) {
    TournamentResult run(1280, 720);
    ASSERT_NE(run.lobby, nullptr);
    ASSERT_TRUE(run.onTable());
    GameRun& game = *run.game;
    run.matchEnds(false, TournamentResult::outcome(false, 30, 0));
    TournamentDefeatSequence* defeat = run.await<TournamentDefeatSequence>(run.popups());
    ASSERT_NE(defeat, nullptr);
    ASSERT_TRUE(run.watchToButtons(*defeat));
    run.popups().removePopup(std::nullopt, {}, 0);
    game.run(0.5);

    run.awardLevels({2, 2});
    run.matchEnds(false, TournamentResult::outcome(false, 30, 0));
    defeat = run.await<TournamentDefeatSequence>(run.popups());
    ASSERT_NE(defeat, nullptr);
    game.run(1);
    EXPECT_FALSE(defeat->isRematchSceneReady()) << "the steps run again from the first";
    ASSERT_TRUE(run.watchToButtons(*defeat));
    ASSERT_TRUE(game.tap(*defeat->playNewTournament()));
    EXPECT_TRUE(run.stats().levelAwards().empty());
    ASSERT_TRUE(game.runUntil([&] { return run.popups().popupClass() == &LevelUpPopup::CLASS && run.popups().popup(); }, 5));
    auto* first = dynamic_cast<LevelUpPopup*>(&run.popups().popup()->view());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelOptions().level, 2);
    game.pressBack();
    ASSERT_TRUE(game.runUntil(
        [&] { return run.popups().popup() != nullptr && &run.popups().popup()->view() != static_cast<DisplayObject*>(first); },
        10));
    EXPECT_EQ(run.firstRoom(), nullptr) << "not after the first";
    game.pressBack();
    ASSERT_TRUE(game.runUntil([&] { return run.firstRoom() != nullptr; }, 5)) << "a level-up declined counts";
    const auto joined = run.firstRoom();
    game.run(1);
    EXPECT_EQ(run.firstRoom(), joined) << "joined once";
}

// A level that opens or changes a location sends the player to the lobby: the join that waited on it is given up,
// so that no tournament is joined behind the lobby.
TEST(TournamentResultScenario, ALevelThatChangesTheLobbyGivesUpTheJoin) {
    TournamentResult run(1280, 720);
    ASSERT_NE(run.lobby, nullptr);
    ASSERT_TRUE(run.onTable());
    GameRun& game = *run.game;
    run.awardLevels({6});
    run.matchEnds(false, TournamentResult::outcome(false, 30, 0));
    TournamentDefeatSequence* defeat = run.await<TournamentDefeatSequence>(run.popups());
    ASSERT_NE(defeat, nullptr);
    ASSERT_TRUE(run.watchToButtons(*defeat));
    ASSERT_TRUE(game.tap(*defeat->playNewTournament()));
    ASSERT_TRUE(game.runUntil([&] { return run.popups().popupClass() == &LevelUpPopup::CLASS && run.popups().popup(); }, 5));
    auto* levelUp = dynamic_cast<LevelUpPopup*>(&run.popups().popup()->view());
    ASSERT_NE(levelUp, nullptr);
    game.run(LevelUpPopup::READY_AFTER_S);
    ASSERT_TRUE(game.tap(*levelUp->continueBtn()));
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
    game.run(2);
    EXPECT_EQ(run.firstRoom(), nullptr);
    EXPECT_EQ(run.raised, std::vector<std::string>{"back to lobby"});
}

// Back to Lobby with two levels reached: the lobby is asked for first, then both level-ups are queued.
TEST(TournamentResultScenario, BackToLobbyLeavesBeforeTheLevelUps) {
    TournamentResult run(1280, 720);
    ASSERT_NE(run.lobby, nullptr);
    ASSERT_TRUE(run.onTable());
    GameRun& game = *run.game;
    // The levels as the back end's replies brought them: they are shown in that order.
    run.awardLevels({6, 5});
    const MatchEndData result = TournamentResult::outcome(false, 30, 0);
    run.matchEnds(false, result);
    TournamentDefeatSequence* defeat = run.await<TournamentDefeatSequence>(run.popups());
    ASSERT_NE(defeat, nullptr);
    run.hearAnswers(*defeat);
    ASSERT_TRUE(run.watchToButtons(*defeat));
    bool queuedAtLeave = true;
    run.events().listen(run.watcher, PlatformEvent::BACK_TO_LOBBY, [&] { queuedAtLeave = levelUpQueued(run); });
    ASSERT_TRUE(game.tap(*defeat->backToLobby()));
    ASSERT_EQ(run.answers.size(), 1u);
    EXPECT_EQ(run.answers[0].first, "popup declined");
    EXPECT_EQ(run.answers[0].second, result) << "the scene answers with the match's result";
    EXPECT_EQ(run.raised, std::vector<std::string>{"back to lobby"});
    EXPECT_FALSE(queuedAtLeave);
    EXPECT_TRUE(levelUpQueued(run));
    EXPECT_TRUE(run.stats().levelAwards().empty());
    EXPECT_EQ(run.firstRoom(), nullptr) << "no join";
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
    ASSERT_TRUE(game.runUntil([&] { return run.popups().popupClass() == &LevelUpPopup::CLASS && run.popups().popup(); }, 10));
    const auto* first = dynamic_cast<LevelUpPopup*>(&run.popups().popup()->view());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->levelOptions().level, 6) << "the front of the list first";
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// The final's result header keeps above the screen while the cup is the subject; the deck's departure brings it
// down, and so does a tap on the results screen, which prepares the next.
TEST(TournamentResultScenario, TheVictorysHeaderComesDownWithTheDeckOrATapOnTheResults) {
    TournamentResult run(1280, 720);
    ASSERT_NE(run.lobby, nullptr);
    ASSERT_TRUE(run.onTable());
    GameRun& game = *run.game;
    const float top = -0.5f * static_cast<float>(run.device.height);
    struct Case {
        const char* name;
        std::int32_t deckXp;
        bool tap;
    };
    bool first = true;
    for (const Case& c : {Case{"deck", 15, false}, Case{"tap", 0, true}}) {
        SCOPED_TRACE(c.name);
        auto options = TournamentResult::outcome(true, 90, 1200);
        options->award = MatchAward(90, c.deckXp, 0, {}, 0, 0, {}, 1200);
        // From the final on every win is the final's.
        TournamentVictorySequence* victory = nullptr;
        if (first) {
            victory = run.winTheFinal(options);
        } else {
            run.matchEnds(true, options);
            victory = run.await<TournamentVictorySequence>(run.endGamePopups());
        }
        first = false;
        ASSERT_NE(victory, nullptr);
        ASSERT_NE(victory->resultWidget(), nullptr);
        const GameResultWidget& header = *victory->resultWidget();
        if (c.tap) {
            ASSERT_TRUE(game.runUntil([&] { return run.resultMediator().currentScreenId() == 1; }, 10));
            EXPECT_LT(header.y(), top) << "not with the bar alone";
            game.tapAt({10, 10});
            EXPECT_GT(header.y(), top);
        }
        ASSERT_TRUE(run.watchToButtons(*victory));
        game.run(0.5);
        EXPECT_GT(header.y(), top);
        EXPECT_TRUE(header.visible());
        if (c.tap) game.picture("tournament-victory-header-1280x720");
        run.endGamePopups().removePopup(std::nullopt, {}, 0);
        game.run(0.5);
    }
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

// The Back key on a tournament scene's buttons leaves for the lobby: the scene has no events of its own, and the
// table behind it is empty.
TEST(TournamentResultScenario, BackOnTheButtonsLeavesForTheLobby) {
    TournamentResult run(1136, 640);
    ASSERT_NE(run.lobby, nullptr);
    GameRun& game = *run.game;
    run.matchEnds(false, TournamentResult::outcome(false, 30, 0));
    TournamentDefeatSequence* defeat = run.await<TournamentDefeatSequence>(run.popups());
    ASSERT_NE(defeat, nullptr);
    game.pressBack();
    game.run(0.1);
    EXPECT_TRUE(run.raised.empty()) << "nothing while the scene animates";
    ASSERT_TRUE(run.watchToButtons(*defeat));
    game.pressBack();
    EXPECT_EQ(run.raised, std::vector<std::string>{"back to lobby"});
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(game), nullptr);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TournamentResultScenario, TournamentScenes,
                         ::testing::Values(Screen{"desktop", 1920, 1080}, Screen{"tablet", 1024, 768},
                                           Screen{"phone", 1136, 640}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rez::test
