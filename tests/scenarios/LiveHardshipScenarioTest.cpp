#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/UserStatsModel.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/match/MatchModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/services/gameserverapi/SmartfoxServiceManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ToggleZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "scenarios/PracticeTable.hpp"
#include "support/MatchStanding.hpp"

namespace rez::test {
namespace {

/// Where the live match stands when the trouble comes.
enum class Phase {
    /// Seated in the game server's room, the opponent the back end paired not yet arrived.
    Searching,
    /// The server's countdown runs; the match has not opened.
    Countdown,
    /// The match is being played.
    Play,
    /// The match has ended with a result on the table.
    AfterEnd,
};

/// What goes wrong.
enum class Trouble {
    /// The game server says why and closes the connection.
    Idle,
    Kick,
    Ban,
    /// The game server closes the connection without a word.
    Plain,
    /// The game server sends a frame that is no JSON.
    Garbage,
    /// The device loses its network: no call reaches the back end, and the game server's socket goes with it.
    Network,
    /// The game goes to the background for this long.
    ShortBackground,
    LongBackground,
    /// Switches of the game server that hold for the next match.
    NeverStart,
    NeverEnd,
    BadLayout,
};

/// How the case ends for the player.
enum class Ending {
    /// The "Redirecting to lobby" dialog under this title, then the lobby.
    Lobby,
    /// A victory or a defeat on the table.
    Result,
};

struct Case {
    const char* name;
    Phase phase;
    Trouble trouble;
    Ending ending;
    /// The dialog's title when the case ends in the lobby.
    const char* title = "Connection Lost";
    /// The ERROR lines that the case's trouble makes.
    std::vector<std::string> errors = {};
};

constexpr const char* MISCONFIGURATION = "Configuration error";
/// Ends in the lobby without a dialog: the player gives up the search.
constexpr const char* NO_DIALOG = nullptr;
/// Frames a player looks at a search that offers its close button before giving up: ten seconds.
constexpr int GIVE_UP_FRAMES = 600;
/// How long a player looks at a result before leaving it.
constexpr double RESULT_SECONDS = 25;
constexpr const char* LOST = "Connection Lost";
// What the game logs when the match does not start, or its end is never answered.
const std::vector<std::string> START_FAILED = {"has no match.start responce", "MATCH_START_FAILED_BY_TIMEOUT",
                                               "onMatchStartFailedByTimeout"};
const std::vector<std::string> NO_END = {"has no match.end responce"};

/// The back end's reply to a call made inside the test, under the lock the server's threads take turns with.
nlohmann::json callBackend(DevServer& server, const std::string& method, const std::string& session, nlohmann::json data) {
    devserver::ApiRequest request;
    request.method = method;
    request.envelope = {{"m", method}, {"v", "0.1.0"}, {"d", std::move(data)}};
    if (!session.empty()) request.envelope["s"] = session;
    std::lock_guard lock(server.backend().mutex());
    return server.backend().handle(request).body;
}

void admin(DevServer& server, const nlohmann::json& request) {
    std::lock_guard lock(server.backend().mutex());
    const devserver::ApiReply reply = server.backend().admin(request);
    EXPECT_EQ(reply.status, 200) << request.dump() << ": " << reply.body.dump();
}

std::int64_t booksOf(DevServer& server, std::int64_t player) {
    std::lock_guard lock(server.backend().mutex());
    return server.books().coins(player);
}

/// Another player who asks for a match at the location and never comes to the game server: the game is
/// paired with it and waits alone in the room.
void aPartnerWhoNeverComes(DevServer& server, int location) {
    const nlohmann::json login =
        callBackend(server, "gstl", {},
                    {{"cid", "partner"}, {"device_os_type", "linux"}, {"device_type", "desktop"}, {"device_model", "pc"}});
    const std::string session = login["d"].value("s", "");
    ASSERT_FALSE(session.empty()) << login.dump();
    const nlohmann::json matching = callBackend(server, "stm", session, {{"loc", location}});
    ASSERT_FALSE(matching["d"].value("mid", "").empty()) << matching.dump();
}

/// The pool's spread of plain and gold cards alone with the longest winning order: a match on it is neither won nor
/// lost in its first moves, and a player who follows the solver wins it, whichever spread the server would have dealt.
std::string aLongPlainSpread(DevServer& server) {
    std::string chosen;
    std::size_t longest = 0;
    for (const std::string& id : server.backend().design().spreadPool()) {
        std::ifstream file(std::filesystem::path(REZ_BUILT_ASSETS) / "spreads" / ("spread_" + id + ".json"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const rules::SpreadReading reading = rules::readSpread(text);
        if (!reading) continue;
        const bool plain =
            std::all_of(reading.spread->layoutCards.begin(), reading.spread->layoutCards.end(), [](const rules::CardPtr& card) {
                return card->type == rules::CardType::Standard || card->type == rules::CardType::Gold;
            });
        if (!plain) continue;
        const rules::Solution solution = rules::solve(*reading.spread);
        if (solution.verdict == rules::Solution::Verdict::Won && solution.steps.size() > longest) {
            longest = solution.steps.size();
            chosen = id;
        }
    }
    return chosen;
}

/// A live match of the real game as a player meets it, from PLAY in the lobby to the lobby again.
class LiveRun {
public:
    LiveRun(DevServer& server, GameRun& game) : _server(server), _game(game), _table(game) {
        EventDispatcher& events = game.root().events();
        events.listen(_watcher, AppEvent::START_COUNTDOWN, [this] { _countdown = true; });
        events.listen(_watcher, AppEvent::FINISH_COUNTDOWN, [this] { _started = true; });
        events.listen(_watcher, AppEvent::USER_WINS, [this] { _result = "victory"; });
        events.listen(_watcher, AppEvent::USER_LOST,
                      [this](const MatchEndData& end) { _result = end && end->isTie ? "tie" : "defeat"; });
    }

    WiringContainer& container() { return _game.root().container(); }
    LiveModel& live() { return container().get<LiveModel>("LiveModel"); }
    SmartfoxServiceManager& gameServer() { return container().get<SmartfoxServiceManager>("GameApiService"); }
    std::int64_t player() { return playerOf(_game); }
    int wallet() { return container().get<UserStatsModel>("StatsModel").balance(); }
    std::int64_t books() { return booksOf(_server, player()); }
    const std::optional<std::string>& result() const { return _result; }
    bool countdownBegun() const { return _countdown; }
    bool started() const { return _started; }
    PracticeTable& table() { return _table; }

    bool countdownPopupShown() const { return _table.popupIs(BettingLiveCountdownPopup::CLASS); }
    /// Whether the message popup on screen carries that title.
    bool dialogShown(std::string_view title) const {
        const auto* dialog = dynamic_cast<const GenericPopup*>(_table.popups().popup());
        return dialog != nullptr && dialog->title() == title;
    }
    bool inLobby() { return currentScreenAs<LobbyOneVsOneScreenView>(_game) != nullptr; }

    /// PLAY in the lobby, until the table shows with the live countdown over it.
    bool play() {
        const auto lobby = currentScreenAs<LobbyOneVsOneScreenView>(_game);
        if (lobby == nullptr || !_game.tap(*lobby->playBtn())) return false;
        return _game.runUntil([&] { return _table.view() != nullptr && countdownPopupShown(); });
    }

    /// One step of a player who wants to win: the solver's next play, or any play, or a draw. False when the table
    /// takes no touch now.
    bool playOneStep() {
        const auto model = live().asMatchModel();
        const auto view = _table.view();
        if (model == nullptr || view == nullptr || !model->isPlaying() || !view->playing() || _table.cardsMoving()) return false;
        const rules::Solution solution = rules::solve(standing(*model));
        bool touched = false;
        if (solution.verdict == rules::Solution::Verdict::Won && !solution.steps.empty()) {
            const rules::Step& step = solution.steps.front();
            touched = step.kind == rules::Step::Kind::Draw ? tapDraw(*model) : _table.tapCard(step.cardId);
        } else if (const std::vector<int> moves = model->getPossibleMoves(); !moves.empty()) {
            touched = _table.tapCard(moves.front());
        } else {
            touched = tapDraw(*model);
        }
        if (touched) _table.settle();
        return touched;
    }

    /// Plays on while the table takes touches, until `done` holds; false when `maxSeconds` pass first.
    bool playUntil(const std::function<bool()>& done, double maxSeconds) {
        return _game.runUntil(
            [&] {
                if (done()) return true;
                playOneStep();
                return false;
            },
            maxSeconds);
    }

    /// Whatever the case leads to: a result, or the lobby. The player plays on while the table lets it, and gives the
    /// search up by the countdown's close button once that has stood for a while. `seen` tells whether a dialog
    /// titled `title` showed on the way.
    bool awaitEnding(Ending ending, const char* title, bool& seen, double maxSeconds = 90) {
        seen = false;
        int closeOffered = 0;
        return playUntil(
            [&] {
                seen = seen || (title != nullptr && dialogShown(title));
                auto* countdown = dynamic_cast<BettingLiveCountdownPopup*>(_table.popups().popup());
                closeOffered = countdown != nullptr && countdown->isCloseButtonShown() ? closeOffered + 1 : 0;
                if (closeOffered > GIVE_UP_FRAMES && _game.tap(*countdown->closeButton())) {
                    _gaveUp = true;
                    closeOffered = 0;
                }
                return ending == Ending::Result ? _result.has_value() : inLobby();
            },
            maxSeconds);
    }

    /// Whether the player left the search by the countdown's close button.
    bool gaveUp() const { return _gaveUp; }

private:
    bool tapDraw(const MatchModel& model) { return !model.drawCards().empty() && _table.tapCard(model.drawCards().back()->id); }

    DevServer& _server;
    GameRun& _game;
    PracticeTable _table;
    Owner _watcher;
    bool _countdown = false;
    bool _started = false;
    std::optional<std::string> _result;
    bool _gaveUp = false;
};

class LiveHardshipScenario : public ::testing::TestWithParam<Case> {
protected:
    /// Brings the match to the phase of the case.
    void reach(LiveRun& run, Phase phase) {
        switch (phase) {
            case Phase::Searching:
                ASSERT_TRUE(_game.runUntil([&] { return run.gameServer().isConnected(); }, 30)) << "no game-server connection";
                _game.run(1);
                ASSERT_TRUE(run.countdownPopupShown());
                ASSERT_FALSE(run.countdownBegun()) << "the partner was never to come";
                break;
            case Phase::Countdown:
                ASSERT_TRUE(_game.runUntil([&] { return run.countdownBegun(); }, 40)) << "no countdown";
                _game.run(1);
                ASSERT_FALSE(run.started());
                break;
            case Phase::Play:
                ASSERT_TRUE(_game.runUntil([&] { return run.started() && run.table().view()->playing(); }, 40)) << "no start";
                run.playOneStep();
                ASSERT_FALSE(run.result().has_value());
                break;
            case Phase::AfterEnd:
                ASSERT_TRUE(_game.runUntil([&] { return run.started(); }, 40)) << "no start";
                ASSERT_TRUE(run.playUntil([&] { return run.result().has_value(); }, 120)) << "no result";
                _game.run(1);
                break;
        }
    }

    /// Makes the case's trouble happen now.
    void strike(LiveRun& run, Trouble trouble) {
        const std::string uid = std::to_string(run.player());
        const auto drop = [&](const char* how) { admin(_server, {{"game_server", {{"drop", how}, {"uid", uid}}}}); };
        switch (trouble) {
            case Trouble::Idle: drop("idle"); break;
            case Trouble::Kick: drop("kick"); break;
            case Trouble::Ban: drop("ban"); break;
            case Trouble::Plain: drop("plain"); break;
            case Trouble::Garbage: drop("garbage"); break;
            case Trouble::Network:
                _game.expectError("status 503");
                // Every lobby shown reloads the store data, and the picture list
                // cannot load while the back end is down.
                _game.expectError("imageAssetsDataLoadingFailedEventHandler(event)");
                _game.network().setConnected(false);
                {
                    std::lock_guard lock(_server.backend().mutex());
                    _server.backend().faults().answerStatus(503, 1'000'000);
                }
                drop("plain");
                break;
            case Trouble::ShortBackground:
            case Trouble::LongBackground:
                _game.app().foregroundChanged(false);
                _game.run(trouble == Trouble::ShortBackground ? 100 : 125);
                _game.app().foregroundChanged(true);
                break;
            case Trouble::NeverStart:
            case Trouble::NeverEnd:
            case Trouble::BadLayout: break;
        }
    }

    /// The switches that must be on before the match is made.
    void arrange(const Case& c, int location) {
        if (c.phase == Phase::Searching) {
            ASSERT_NO_FATAL_FAILURE(aPartnerWhoNeverComes(_server, location));
        }
        const char* fault = c.trouble == Trouble::NeverStart  ? "never_start"
                            : c.trouble == Trouble::NeverEnd  ? "never_end"
                            : c.trouble == Trouble::BadLayout ? "bad_layout"
                                                              : nullptr;
        if (fault != nullptr) admin(_server, {{"game_server", {{fault, true}}}});
        if (const std::string spread = aLongPlainSpread(_server); !spread.empty() && c.trouble != Trouble::BadLayout) {
            admin(_server, {{"game_server", {{"layout", spread}}}});
        }
    }

    /// After the network came back, the wallet follows the books.
    void restoreNetwork() {
        {
            std::lock_guard lock(_server.backend().mutex());
            _server.backend().faults().clear();
        }
        _game.network().setConnected(true);
    }

    DevServer _server;
    Device _device;
    GameRun _game{_server, _device};
};

TEST_P(LiveHardshipScenario, EndsInAResultOrInTheLobbyWithTheWalletOnTheBooks) {
    const Case& c = GetParam();
    for (const std::string& error : c.errors) _game.expectError(error);
    const auto lobby = logInAsNewGuest(_game);
    ASSERT_NE(lobby, nullptr);
    LiveRun run(_server, _game);
    ASSERT_NO_FATAL_FAILURE(arrange(c, lobby->location()->id()));
    ASSERT_TRUE(run.play());
    if (c.trouble != Trouble::NeverStart && c.trouble != Trouble::BadLayout) {
        ASSERT_NO_FATAL_FAILURE(reach(run, c.phase));
    }
    ASSERT_NO_FATAL_FAILURE(strike(run, c.trouble));

    bool seenTitle = false;
    const bool ended = run.awaitEnding(c.ending, c.title, seenTitle);
    _game.picture(std::string("live-hardship-") + c.name);
    ASSERT_TRUE(ended) << (c.ending == Ending::Result ? "no result on the table" : "not back in the lobby");
    if (c.ending == Ending::Lobby) {
        if (c.title != NO_DIALOG) {
            EXPECT_TRUE(seenTitle) << "no \"" << c.title << "\" dialog on the way";
        }
        EXPECT_EQ(run.gaveUp(), c.title == NO_DIALOG) << "the player had to give the search up";
    } else {
        // The result stays on the table for as long as the player looks at it, with nothing over it.
        for (double looked = 0; looked < RESULT_SECONDS; looked += 0.5) {
            _game.run(0.5);
            ASSERT_NE(run.table().view(), nullptr) << "the result was taken away after " << looked << " s";
            ASSERT_FALSE(run.dialogShown("Connecting")) << "a notice of a start over the result after " << looked << " s";
            ASSERT_FALSE(run.dialogShown("Connection Lost")) << "a redirect over the result after " << looked << " s";
        }
        // The result scenes are not there yet: the player leaves the table as a result popup would let it.
        _game.root().events().dispatch(PlatformEvent::BACK_TO_LOBBY);
        ASSERT_TRUE(_game.runUntil([&] { return run.inLobby(); }, 20)) << "the result's way back to the lobby is shut";
    }
    if (c.trouble == Trouble::Network) restoreNetwork();
    EXPECT_TRUE(_game.runUntil([&] { return run.wallet() == run.books(); }, 40))
        << "the wallet shows " << run.wallet() << ", the books hold " << run.books();
    EXPECT_EQ(_game.unexpectedErrors(), std::vector<std::string>{});
}

// clang-format off
const Case CASES[] = {
    {"idle_while_searching", Phase::Searching, Trouble::Idle, Ending::Lobby, NO_DIALOG},
    {"kick_while_searching", Phase::Searching, Trouble::Kick, Ending::Lobby, MISCONFIGURATION},
    {"ban_while_searching", Phase::Searching, Trouble::Ban, Ending::Lobby, MISCONFIGURATION},
    {"plain_drop_while_searching", Phase::Searching, Trouble::Plain, Ending::Lobby},
    {"network_while_searching", Phase::Searching, Trouble::Network, Ending::Lobby},
    {"idle_in_the_countdown", Phase::Countdown, Trouble::Idle, Ending::Result},
    {"kick_in_the_countdown", Phase::Countdown, Trouble::Kick, Ending::Lobby, LOST, START_FAILED},
    {"ban_in_the_countdown", Phase::Countdown, Trouble::Ban, Ending::Lobby, LOST, START_FAILED},
    {"plain_drop_in_the_countdown", Phase::Countdown, Trouble::Plain, Ending::Lobby, LOST, START_FAILED},
    {"network_in_the_countdown", Phase::Countdown, Trouble::Network, Ending::Lobby},
    {"idle_in_play", Phase::Play, Trouble::Idle, Ending::Result},
    {"kick_in_play", Phase::Play, Trouble::Kick, Ending::Lobby, LOST, NO_END},
    {"ban_in_play", Phase::Play, Trouble::Ban, Ending::Lobby, LOST, NO_END},
    {"plain_drop_in_play", Phase::Play, Trouble::Plain, Ending::Lobby, LOST, NO_END},
    {"network_in_play", Phase::Play, Trouble::Network, Ending::Lobby},
    {"garbage_frame_in_play", Phase::Play, Trouble::Garbage, Ending::Lobby, LOST, {"not JSON", "has no match.end responce"}},
    {"idle_after_the_end", Phase::AfterEnd, Trouble::Idle, Ending::Result},
    {"kick_after_the_end", Phase::AfterEnd, Trouble::Kick, Ending::Lobby, MISCONFIGURATION},
    {"ban_after_the_end", Phase::AfterEnd, Trouble::Ban, Ending::Lobby, MISCONFIGURATION},
    {"plain_drop_after_the_end", Phase::AfterEnd, Trouble::Plain, Ending::Lobby},
    {"network_after_the_end", Phase::AfterEnd, Trouble::Network, Ending::Lobby},
    {"never_started", Phase::Countdown, Trouble::NeverStart, Ending::Lobby, LOST, START_FAILED},
    {"never_ended", Phase::Play, Trouble::NeverEnd, Ending::Lobby, LOST, NO_END},
    {"bad_layout", Phase::Countdown, Trouble::BadLayout, Ending::Lobby, LOST, {"status 404", "the live match cannot start", "onMatchStartFailedByTimeout"}},
    {"short_background_in_play", Phase::Play, Trouble::ShortBackground, Ending::Result},
    {"long_background_in_play", Phase::Play, Trouble::LongBackground, Ending::Lobby, LOST, NO_END},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Troubles, LiveHardshipScenario, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

/// The same rig for a case of its own, played by hand.
class LiveHardshipByHand : public LiveHardshipScenario {};

TEST_F(LiveHardshipByHand, AResignationAskedOverTheConnectionLostDialogLeavesTheDialogToLeadToTheLobby) {
    _game.expectError("has no match.start responce");
    const auto lobby = logInAsNewGuest(_game);
    ASSERT_NE(lobby, nullptr);
    LiveRun run(_server, _game);
    const Case lost{"network_in_the_countdown", Phase::Countdown, Trouble::Network, Ending::Lobby};
    ASSERT_NO_FATAL_FAILURE(arrange(lost, lobby->location()->id()));
    ASSERT_TRUE(run.play());
    ASSERT_NO_FATAL_FAILURE(reach(run, Phase::Countdown));
    // The settings stand open, above the popups, when the device loses its network.
    ASSERT_TRUE(run.table().tapButton(run.table().view()->settingsBtn().get()));
    ASSERT_NO_FATAL_FAILURE(strike(run, Trouble::Network));
    ASSERT_TRUE(_game.runUntil([&] { return run.dialogShown(LOST); }, 60)) << "no redirect";
    _game.run(0.5);
    ASSERT_TRUE(_game.tap("Resign"));
    _game.run(0.5);
    EXPECT_TRUE(run.dialogShown(LOST)) << "the redirect gave way to the question";
    EXPECT_TRUE(_game.runUntil([&] { return run.inLobby(); }, 20)) << "left on the table";
    restoreNetwork();
    EXPECT_EQ(_game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
