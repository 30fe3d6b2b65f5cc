#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/mediators/RematchMediator.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/common/endgame/GameResultWidget.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "devserver/BotStyle.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

using Way = devserver::BotStyle::Rematch;

/// The scripted bot's pause after its cue: the end of the match, or the player's offer.
constexpr std::int64_t BOT_PAUSE_MS = 1'500;
/// Where a tap skips a screen of the result without touching anything of it.
constexpr Point EMPTY_SPOT{960, 300};

/// A live match against a bot that resigns at once and answers a rematch as scripted, with what the game raised
/// after the match: the "play again" payloads and the starts it asked the top bar for.
class RematchRun {
public:
    explicit RematchRun(Way way) {
        devserver::BotStyle quick = server.botStyle();
        quick.resignAfterSteps = 0;
        quick.think = {500, 500};
        server.setBotStyle(quick);
        scriptBotRematch(server, way, BOT_PAUSE_MS);
    }

    /// Logs in, plays the match to its end and goes through the result, skipping its screens and declining the
    /// popups that come between, until a result view shows its rematch screen.
    EndGameSequence* toRematchScreen() {
        lobby = logInAsNewGuest(game);
        if (!lobby) return nullptr;
        EventDispatcher& events = game.root().events();
        events.listen(listener, PlatformEvent::PLAY_AGAIN,
                      [this](const PopupResult& result) { playAgain.push_back(result.playAgain); });
        events.listen(listener, AppEvent::INITIATE_MATCH, [this](const MatchInitiation& asked) { initiations.push_back(asked); });
        live.emplace(game);
        if (!live->pressPlay(*lobby) || !live->started() || !live->awaitOutcome(10)) return nullptr;
        player = playerOf(game);
        // Only what the result asks for counts from here.
        initiations.clear();
        return awaitRematchScreen();
    }
    EndGameSequence* awaitRematchScreen(double maxSeconds = 60) {
        for (double waited = 0; waited < maxSeconds; waited += 0.25) {
            EndGameSequence* view = scene();
            if (view != nullptr && view->isRematchSceneReady()) return view;
            if (view != nullptr) {
                game.tapAt(EMPTY_SPOT);
            } else if (popups().popup() != nullptr && !popups().isLoading()) {
                game.pressBack();
            }
            game.run(0.25);
        }
        return nullptr;
    }

    EndGameSequence* scene() {
        IPopup* shown = popups().popup();
        return shown != nullptr ? dynamic_cast<EndGameSequence*>(&shown->view()) : nullptr;
    }
    MobilePopupManager& popups() { return game.root().container().get<MobilePopupManager>("PopupManager"); }
    MatchManager& match() { return game.root().container().get<MatchManager>("MatchManager"); }
    RematchMediator& mediator() { return game.root().container().get<RematchMediator>("RematchMediator"); }
    UserStatsModel& stats() { return game.root().container().get<UserStatsModel>("StatsModel"); }

    DevServer server;
    Device device;
    GameRun game{server, device};
    std::optional<LiveTable> live;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    std::int64_t player = 0;
    Owner listener;
    std::vector<std::optional<bool>> playAgain;
    std::vector<MatchInitiation> initiations;
};

/// What the header's bubble over that player says; empty without one.
std::string said(const std::shared_ptr<Container>& bubble) { return bubble && bubble->onStage() ? bubble->name() : ""; }
std::string playerSays(const EndGameSequence& view) { return said(view.resultWidget()->playerBubble()); }
std::string opponentSays(const EndGameSequence& view) { return said(view.resultWidget()->opponentBubble()); }
bool rematchUsable(const EndGameSequence& view) { return view.playAgainBtn()->enabled() && view.playAgainOnlyBtn()->enabled(); }
bool greyed(const Scale3ZoneButton& button) { return !button.enabled() && button.filter() != nullptr; }

struct WayCase {
    const char* name;
    Way way;
    /// What the opponent's bubble says when the rematch screen comes.
    std::string opponentFirst;
    /// Whether a Rematch pressed now ends in the next match in the same room.
    bool nextMatchInTheRoom;
};

class RematchWay : public ::testing::TestWithParam<WayCase> {};

// The rematch screen tells what the opponent did after the end, and a Rematch press plays the next match in the same
// room when the opponent wants one too: the fees and prizes of both matches are in the books. An opponent who never
// answers leaves the player waiting with the bubble up, and Home then goes to the lobby with the booked coins shown.
TEST_P(RematchWay, RematchPlaysTheNextMatchInTheSameRoomWhenTheOpponentWantsIt) {
    const WayCase& c = GetParam();
    RematchRun run(c.way);
    EndGameSequence* view = run.toRematchScreen();
    ASSERT_NE(view, nullptr);
    run.game.run(0.5);
    EXPECT_EQ(opponentSays(*view), c.opponentFirst);
    EXPECT_EQ(playerSays(*view), "");
    EXPECT_TRUE(rematchUsable(*view));
    EXPECT_TRUE(view->playNewBtn()->enabled());
    run.game.picture(std::string("rematch-screen-") + c.name);

    const LiveBookings first = liveBookings(run.server, run.player);
    const std::optional<std::string> room = run.match().matchingId();
    ASSERT_TRUE(run.game.tap(*view->playAgainBtn()));
    ASSERT_EQ(run.initiations.size(), 1u);
    EXPECT_EQ(run.initiations[0].playAgain, true);
    EXPECT_EQ(run.initiations[0].matchOffered, !c.opponentFirst.empty());
    EXPECT_EQ(playerSays(*view), RematchMediator::PLAY_AGAIN);
    EXPECT_TRUE(greyed(*view->playAgainBtn()));
    if (c.opponentFirst.empty()) {
        EXPECT_TRUE(view->playNewBtn()->enabled()) << "a new opponent can still be asked for while this one thinks";
        run.game.run(0.2);
        run.game.picture(std::string("rematch-asked-") + c.name);
    }

    if (!c.nextMatchInTheRoom) {
        run.game.run(6);
        EXPECT_EQ(run.scene(), view) << "nobody answered: the player still waits";
        EXPECT_TRUE(run.playAgain.empty());
        ASSERT_TRUE(run.game.tap(*view->homeBtn()));
        ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(run.game), nullptr);
        EXPECT_TRUE(run.game.runUntil([&] { return run.stats().balance() == coinsInBooks(run.server, run.player); }, 5));
        EXPECT_TRUE(run.playAgain.empty());
    } else {
        ASSERT_TRUE(run.game.runUntil([&] { return !run.playAgain.empty(); }, 10));
        EXPECT_EQ(run.playAgain, (std::vector<std::optional<bool>>{true}));
        // The bot resigns at once: on a busy machine the replay's start and end can arrive in one frame, so the
        // table need never be seen playing. The second outcome and the second fee show that the replay was played.
        ASSERT_TRUE(run.game.runUntil([&] { return run.live->outcomes().size() == 2; }, 20));
        EXPECT_EQ(run.match().matchingId(), room) << "the same room, no new matching";
        const LiveBookings both = liveBookings(run.server, run.player);
        EXPECT_EQ(both.fees, 2 * first.fees);
        EXPECT_EQ(both.prizes, 2 * first.prizes);
        EXPECT_NE(first.fees, 0);
    }
    EXPECT_EQ(run.game.unexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    RematchScenario, RematchWay,
    ::testing::Values(WayCase{"offer_first", Way::OfferFirst, std::string(RematchMediator::PLAY_AGAIN), true},
                      WayCase{"offer_late", Way::OfferLate, "", true}, WayCase{"never", Way::Never, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// An opponent who left the room cannot play again: the rematch buttons are grey under "I can't play right now", and
// Play New Opponent finds another opponent through a new matching.
TEST(RematchScenario, AnOpponentWhoLeftIsReplacedByANewOneFromANewMatching) {
    RematchRun run(Way::Leave);
    EndGameSequence* view = run.toRematchScreen();
    ASSERT_NE(view, nullptr);
    run.game.run(0.5);
    EXPECT_EQ(opponentSays(*view), RematchMediator::CANT_PLAY);
    EXPECT_TRUE(greyed(*view->playAgainBtn()));
    EXPECT_TRUE(view->playNewBtn()->enabled());
    run.game.picture("rematch-screen-opponent-left");

    const std::optional<std::string> room = run.match().matchingId();
    const std::optional<std::string> opponent = run.match().opponentId();
    run.game.tap(*view->playAgainBtn());
    EXPECT_TRUE(run.initiations.empty()) << "a grey Rematch takes no press";
    ASSERT_TRUE(run.game.tap(*view->playNewBtn()));
    ASSERT_EQ(run.initiations.size(), 1u);
    EXPECT_EQ(run.initiations[0].playAgain, false);
    ASSERT_TRUE(run.game.runUntil([&] { return !run.playAgain.empty(); }, 5));
    EXPECT_EQ(run.playAgain, (std::vector<std::optional<bool>>{false}));
    ASSERT_TRUE(run.live->started(60));
    EXPECT_NE(run.match().matchingId(), room);
    EXPECT_NE(run.match().opponentId(), opponent);
    EXPECT_EQ(run.game.unexpectedErrors(), std::vector<std::string>{});
}

/// One step of the walk through the rematch screen: what happens, then what the screen shows.
struct RefreshRow {
    const char* happens;
    std::string opponentSays;
    std::string playerSays;
    bool rematch;
    bool playNew;
};

// The buttons and bubbles follow what the room and the game server tell and what the player presses, the opponent's
// absence having the last word. The events are the game's own, raised as its live model raises them.
TEST(RematchScenario, ButtonsAndBubblesFollowTheRoomTheOffersAndThePresses) {
    RematchRun run(Way::Never);
    EndGameSequence* view = run.toRematchScreen();
    ASSERT_NE(view, nullptr);
    EventDispatcher& events = run.game.root().events();
    const std::string wants(RematchMediator::PLAY_AGAIN);
    const std::string cannot(RematchMediator::CANT_PLAY);
    const std::vector<RefreshRow> walk{
        {"nothing yet", "", "", true, true},
        {"match offer is recieved", wants, "", true, true},
        {"match ready", wants, "", true, true},
        {"opponent has left the room", cannot, "", false, true},
        {"opponent has joined the room", cannot, "", false, true},
        {"match offer is recieved", wants, "", true, true},
        {"matching finished", wants, "", true, true},
        {"Rematch pressed", wants, wants, false, true},
        {"opponent has left the room", cannot, wants, false, true},
        {"Play New Opponent pressed", cannot, "", false, false},
    };
    for (const RefreshRow& row : walk) {
        const std::string happens = row.happens;
        if (happens == "match offer is recieved") events.dispatch(PlatformEvent::OFFER_RECIEVED);
        if (happens == "match ready") events.dispatch(PlatformEvent::MATCH_READY);
        if (happens == "opponent has left the room") events.dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
        if (happens == "opponent has joined the room") events.dispatch(PlatformEvent::OPPONENT_JOINED_ROOM);
        if (happens == "matching finished") events.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{});
        if (happens == "Rematch pressed") {
            ASSERT_TRUE(run.game.tap(*view->playAgainBtn()));
        }
        if (happens == "Play New Opponent pressed") {
            ASSERT_TRUE(run.game.tap(*view->playNewBtn()));
        }
        run.game.frame();
        EXPECT_EQ(opponentSays(*view), row.opponentSays) << happens;
        EXPECT_EQ(playerSays(*view), row.playerSays) << happens;
        EXPECT_EQ(rematchUsable(*view), row.rematch) << happens;
        EXPECT_EQ(greyed(*view->playAgainBtn()), !row.rematch) << happens;
        EXPECT_EQ(view->playNewBtn()->enabled(), row.playNew) << happens;
        EXPECT_TRUE(view->homeBtn()->visible()) << happens;
        if (happens == "opponent has left the room" && !row.playerSays.empty()) run.game.picture("rematch-both-bubbles");
    }
    ASSERT_TRUE(run.game.runUntil([&] { return !run.playAgain.empty(); }, 3));
    EXPECT_EQ(run.playAgain, (std::vector<std::optional<bool>>{false})) << "the rematch wish went with Play New Opponent";
    EXPECT_EQ(run.game.unexpectedErrors(), std::vector<std::string>{});
}

// Home during the second between the start animation and the confirmation: the confirmation never comes.
TEST(RematchScenario, HomeCancelsAConfirmationThatWaits) {
    RematchRun run(Way::OfferFirst);
    EndGameSequence* view = run.toRematchScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(run.game.tap(*view->playAgainBtn()));
    // The opponent asked first: the start animation runs at once, and the confirmation waits its second.
    ASSERT_TRUE(run.game.runUntil([&] { return run.mediator().isPlayAgainPending(); }, 1));
    ASSERT_TRUE(run.game.tap(*view->homeBtn()));
    EXPECT_FALSE(run.mediator().isPlayAgainPending());
    ASSERT_NE(awaitLobby<LobbyOneVsOneScreenView>(run.game), nullptr);
    run.game.run(2);
    EXPECT_TRUE(run.playAgain.empty());
    EXPECT_EQ(run.stats().balance(), coinsInBooks(run.server, run.player));
    EXPECT_EQ(run.game.unexpectedErrors(), std::vector<std::string>{});
}

// A Rematch that still waited for the opponent when the player went Home leaves no wait behind: the next start,
// from whichever lobby, is not taken for the rematch.
TEST(RematchScenario, AfterHomeTheNextStartIsNotTakenForTheRematch) {
    RematchRun run(Way::Never);
    EndGameSequence* view = run.toRematchScreen();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(run.game.tap(*view->playAgainBtn()));
    run.game.run(1);
    ASSERT_TRUE(run.game.tap(*view->homeBtn()));
    const auto lobby = awaitLobby<LobbyOneVsOneScreenView>(run.game);
    ASSERT_NE(lobby, nullptr);

    // The tournament lobby's start runs through the same handshake; this lobby has no game screen to go to.
    run.game.root().events().dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{"tournament_lobby", {}, {}, {}});
    run.game.run(2);
    EXPECT_TRUE(run.playAgain.empty());
    ASSERT_TRUE(run.live->pressPlay(*lobby));
    run.game.run(3);
    EXPECT_TRUE(run.playAgain.empty());
    EXPECT_NE(run.live->countdown(), nullptr) << "the new search goes on";
    EXPECT_EQ(run.game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
