#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/TutorialController.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/popups/game/NoMovesPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/popups/game/SecondFTUECountdownPopup.hpp"
#include "app/views/common/popups/results/TutorialEndGameAnimation.hpp"
#include "app/views/common/popups/tutorial/EndFirstRoundPopup.hpp"
#include "app/views/common/popups/tutorial/EndSecondRoundPopup.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "app/views/common/tutorial/AnimatedArrow.hpp"
#include "app/views/common/tutorial/EarnXpPointsAndAwardsTutorial.hpp"
#include "app/views/common/tutorial/GetAllGoldsTutorial.hpp"
#include "app/views/common/tutorial/GoldCardCountTutorial.hpp"
#include "app/views/common/tutorial/OnFakeBotCollectFirstGoldCard.hpp"
#include "app/views/common/tutorial/OpponentWidgetTutorial.hpp"
#include "app/views/common/tutorial/PickCardTutorial.hpp"
#include "app/views/common/tutorial/PlayButtonTutorial.hpp"
#include "app/views/common/tutorial/RealeasedFirstGoldCardTutorial.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/common/tutorial/UseJokerInStreakTutorial.hpp"
#include "app/views/common/tutorial/UseStrekMeterTutorial.hpp"
#include "app/views/common/tutorial/YourOpponentPlayingSameGameTutorial.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/web/LoginScreenView.hpp"
#include "engine/display/Image.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez::test {
namespace {

struct Screen {
    const char* suffix;
    int width;
    int height;
    int dpi;
};

/// How far beyond its tip an arrow's target lies, as a share of the arrow's length.
constexpr float ARROW_REACH = 0.25f;
/// A step is looked at and touched once it has faded in.
constexpr double SETTLE_SECONDS = 0.3;
/// How long the lobby is left alone for a step to come over it before the player presses its own PLAY.
constexpr double LOBBY_WAIT_SECONDS = 3;

/// The point an arrow points at: a little beyond its tip, along its own axis, on the stage.
Point pointedAt(const AnimatedArrow& arrow) {
    const float length = arrow.image().height();
    return arrow.localToGlobal({0, -(AnimatedArrow::PIVOT_Y + ARROW_REACH) * length});
}

bool showing(const DisplayObject& object) {
    if (!object.onStage()) return false;
    for (const DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    return true;
}

/// The class name of a view without its package.
std::string shortName(const DisplayObject& view) {
    const std::string_view name = view.classDescriptor() != nullptr ? view.classDescriptor()->name() : "";
    const std::size_t cut = name.rfind(':');
    return std::string(cut == std::string_view::npos ? name : name.substr(cut + 1));
}

/// A new player's device and the server, the launches of the game on it, and a player who goes on with whatever
/// the game shows, touching only what its steps point at: the spot an arrow points to, the card a hole shows, a
/// step's words where it has neither, a dialog's button, and on the table the card the hint arrows point to. Where
/// the second game hides its hint arrows until asked, a touch on the draw pile asks.
class TutorialRoad {
public:
    explicit TutorialRoad(const Screen& screen = {"", 1920, 1080, 160}) : _suffix(screen.suffix) {
        server.enableTutorial();
        device.width = screen.width;
        device.height = screen.height;
        device.dpi = screen.dpi;
    }

    /// A new launch of the game on the device.
    GameRun& launch(bool connected = true) {
        _table.reset();
        _live.reset();
        _game.reset();
        _game.emplace(server, device);
        if (!connected) _game->network().setConnected(false);
        _table.emplace(*_game);
        _game->openGpu();
        _game->start();
        _live.emplace(*_game);
        _lastSeen.clear();
        return *_game;
    }
    /// The player leaves the game: it goes to the background, and the process ends there.
    void quit() {
        _game->app().foregroundChanged(false);
        _game->run(1);
        EXPECT_EQ(_game->unexpectedErrors(), std::vector<std::string>{});
        _table.reset();
        _live.reset();
        _game.reset();
    }
    GameRun& game() { return *_game; }
    PracticeTable& table() { return *_table; }

    IPopup* mainPopup() { return _game->root().container().get<MobilePopupManager>("PopupManager").popup(); }
    template <class P>
    P* popup() {
        IPopup* shown = mainPopup();
        return shown != nullptr ? dynamic_cast<P*>(&shown->view()) : nullptr;
    }
    AbstractTutorial* step() {
        return dynamic_cast<AbstractTutorial*>(_game->root().container().get<MobilePopupManager>("TutorialPopupManager").popup());
    }
    template <class View>
    View* stepAs() {
        return dynamic_cast<View*>(step());
    }
    TutorialController& tutorials() { return _game->root().container().get<TutorialController>("TutorialController"); }
    int tutorialId() { return tutorials().tutorialId(); }
    std::string gameMode() { return _game->root().container().get<MatchManager>("MatchManager").gameMode(); }
    bool liveMatchStarted() {
        return gameMode() == MatchManager::MULTI && _table->view() != nullptr && _table->view()->playing() &&
               _live->countdown() == nullptr;
    }
    bool onTutorialTable() {
        return gameMode() == MatchManager::TUTORIAL && _table->view() != nullptr && _table->view()->playing();
    }

    /// Goes on as a player would, a touch at a time, until `done`; false when `maxSeconds` pass first. Each new step
    /// or popup is noted in `seen` and, when `pictures` holds a prefix, pictured.
    bool goOn(const std::function<bool()>& done, double maxSeconds = 120) {
        const double until = _game->clock().msSinceStart() / 1000.0 + maxSeconds;
        while (!done()) {
            if (_game->clock().msSinceStart() / 1000.0 > until) return false;
            noteWhatShows();
            if (!act()) _game->run(0.1);
        }
        return true;
    }

    /// What showed on the way, in order: step views and popups by class, and a few moments within them.
    std::vector<std::string> seen;
    /// Pictures of every new step and popup are taken under this prefix when it is set.
    std::optional<std::string> pictures;

    DevServer server;
    Device device;

private:
    void noteWhatShows() {
        std::string now;
        if (AbstractTutorial* view = step()) {
            now = shortName(*view);
            if (auto* joker = dynamic_cast<UseJokerInStreakTutorial*>(view); joker != nullptr && joker->fakeJoker()) {
                now += " (joker)";
            }
        } else if (IPopup* shown = mainPopup()) {
            now = shortName(shown->view());
            if (auto* countdown = dynamic_cast<SecondFTUECountdownPopup*>(&shown->view());
                countdown && !countdown->isSearching()) {
                now += " (found)";
            }
        } else if (currentScreenAs<LobbyOneVsOneScreenView>(*_game)) {
            now = "lobby";
        }
        if (now.empty() || now == _lastSeen) return;
        _lastSeen = now;
        seen.push_back(now);
        if (!pictures) return;
        _game->run(SETTLE_SECONDS);
        std::string name = now;
        std::replace(name.begin(), name.end(), ' ', '-');
        std::erase_if(name, [](char c) { return c == '(' || c == ')'; });
        _game->picture(fmt::format("{}-{:02}-{}{}", *pictures, seen.size(), name, _suffix));
    }

    /// One touch of the player's, or none when nothing asks for one yet.
    bool act() {
        if (AbstractTutorial* view = step()) return actOnStep(*view);
        if (IPopup* shown = mainPopup()) return actOnPopup(shown->view());
        if (auto lobby = currentScreenAs<LobbyOneVsOneScreenView>(*_game)) return actOnLobby(*lobby);
        if (currentScreenAs<LoginScreenView>(*_game)) return _game->shows("Play As a Guest") && _game->tap("Play As a Guest");
        if (_table->view() != nullptr && _table->view()->playing()) return playTable();
        return false;
    }

    bool actOnStep(AbstractTutorial& view) {
        _game->run(SETTLE_SECONDS);
        if (step() != &view) return true;
        if (dynamic_cast<PickCardTutorial*>(&view) || dynamic_cast<GoldCardCountTutorial*>(&view)) return playTable();
        if (auto* play = dynamic_cast<PlayButtonTutorial*>(&view)) return touched(_game->tap(*play->playBtn()));
        if (auto* joker = dynamic_cast<UseJokerInStreakTutorial*>(&view)) {
            // Until card 48 is played it shows nothing, and the table goes on beneath it.
            if (!joker->fakeJoker()) return playTable();
        }
        if (dynamic_cast<OnFakeBotCollectFirstGoldCard*>(&view) || dynamic_cast<YourOpponentPlayingSameGameTutorial*>(&view)) {
            // The opponent's gold card shows through the hole in the table's dim.
            return touched(_table->tapCard(2));
        }
        if (!view.arrows().empty()) {
            _game->tapAt(pointedAt(*view.arrows().front()));
            return touched(true);
        }
        if (view.dialogBox() != nullptr) return touched(_game->tap(*view.dialogBox()));
        return false;
    }

    bool actOnPopup(DisplayObject& view) {
        if (auto* offer = dynamic_cast<PlayFirstTimePopup*>(&view)) return touched(_game->tap(*offer->button()));
        if (auto* end = dynamic_cast<EndFirstRoundPopup*>(&view)) return touched(_game->tap(*end->button()));
        // The player stays: the lobby asks whether to quit when Back reaches it too.
        for (const char* button : {"CONTINUE", "Continue", "Keep Playing"}) {
            if (_game->shows(button)) return touched(_game->tap(button));
        }
        // Countdowns, result scenes and the second end dialog go by themselves.
        return false;
    }

    bool actOnLobby(LobbyOneVsOneScreenView& lobby) {
        if (!lobby.isControlsAccessible()) return false;
        // The play-button step comes over the lobby as it loads; without it, the lobby's own PLAY.
        _game->run(LOBBY_WAIT_SECONDS);
        if (step() != nullptr || mainPopup() != nullptr || !currentScreenAs<LobbyOneVsOneScreenView>(*_game)) return true;
        seen.emplace_back("lobby PLAY");
        return touched(_live->pressPlay(lobby));
    }

    /// Follows the table's first hint arrow; where none shows, touches the draw pile.
    bool playTable() {
        const auto view = _table->view();
        if (view == nullptr || !view->playing()) return false;
        const AnimatedArrow* arrow = nullptr;
        if (view->tipWidget() != nullptr && view->tipWidget()->onStage()) {
            for (const auto& each : view->tipWidget()->arrows()) {
                if (showing(*each)) {
                    arrow = each.get();
                    break;
                }
            }
        }
        if (arrow != nullptr) {
            _game->tapAt(pointedAt(*arrow));
        } else if (!_table->tapDraw()) {
            return false;
        }
        // A step that the move brings is looked at as it comes, before the cards have landed.
        AbstractTutorial* before = step();
        _game->runUntil([&] { return step() != before || !_table->cardsMoving(); });
        return true;
    }

    bool touched(bool done) {
        _game->run(SETTLE_SECONDS);
        return done;
    }

    std::string _suffix;
    std::string _lastSeen;
    std::optional<GameRun> _game;
    std::optional<PracticeTable> _table;
    std::optional<LiveTable> _live;
};

/// A place on the road where the player may press Back or leave: what shows there.
struct Stop {
    const char* name;
    std::function<bool(TutorialRoad&)> here;
};

template <class View>
Stop stepStop(const char* name) {
    return {name, [](TutorialRoad& road) { return road.stepAs<View>() != nullptr; }};
}

template <class P>
Stop popupStop(const char* name) {
    return {name, [](TutorialRoad& road) { return road.popup<P>() != nullptr; }};
}

/// Every place of the road a new player can stop at, in the order the road meets them.
std::vector<Stop> everyStop() {
    return {popupStop<PlayFirstTimePopup>("the offer"),
            {"the first countdown",
             [](TutorialRoad& road) {
                 return road.gameMode() == MatchManager::TUTORIAL && road.popup<PracticeCountdownPopup>() != nullptr &&
                        road.popup<SecondFTUECountdownPopup>() == nullptr;
             }},
            stepStop<GetAllGoldsTutorial>("the gold cards step"),
            stepStop<PickCardTutorial>("the pick-card step"),
            stepStop<RealeasedFirstGoldCardTutorial>("the first gold card's hint"),
            popupStop<EndFirstRoundPopup>("the first end dialog"),
            popupStop<SecondFTUECountdownPopup>("the second countdown"),
            stepStop<OpponentWidgetTutorial>("the opponent's shelf step"),
            stepStop<OnFakeBotCollectFirstGoldCard>("the opponent's gold card step"),
            stepStop<UseStrekMeterTutorial>("the streak meter step"),
            {"the joker step",
             [](TutorialRoad& road) {
                 auto* joker = road.stepAs<UseJokerInStreakTutorial>();
                 return joker != nullptr && joker->fakeJoker() != nullptr;
             }},
            popupStop<EndSecondRoundPopup>("the second end dialog"),
            stepStop<PlayButtonTutorial>("the play-button step")};
}

class TutorialRoadScenario : public ::testing::TestWithParam<Screen> {};

// A new player's first road: the guest login, the offer, both tutorial games with every step, the end dialogs, the
// lobby's play-button step and the first live match, touching only what the steps point at.
TEST_P(TutorialRoadScenario, ANewPlayerFollowsTheStepsFromTheOfferToTheFirstLiveMatch) {
    TutorialRoad road(GetParam());
    road.pictures = "40-tutorial";
    GameRun& game = road.launch();
    ASSERT_TRUE(road.goOn([&] { return road.liveMatchStarted(); }, 240)) << fmt::format("{}", fmt::join(road.seen, ", "));
    game.run(1);
    game.picture(std::string("40-tutorial-99-first-live-match") + GetParam().suffix);
    // Every usual step of both games, then the lobby's; hints where the game raised them.
    const std::vector<std::string> expected{"PlayFirstTimePopup",
                                            "PracticeCountdownPopup",
                                            "GetAllGoldsTutorial",
                                            "PickCardTutorial",
                                            "RealeasedFirstGoldCardTutorial",
                                            "PickCardTutorial",
                                            "OneMoreGoldCardToGoTutorial",
                                            "PickCardTutorial",
                                            "EndFirstRoundPopup",
                                            "SecondFTUECountdownPopup",
                                            "SecondFTUECountdownPopup (found)",
                                            "OpponentWidgetTutorial",
                                            "OnFakeBotCollectFirstGoldCard",
                                            "YourOpponentPlayingSameGameTutorial",
                                            "UseStrekMeterTutorial",
                                            "EarnXpPointsAndAwardsTutorial",
                                            "UseJokerInStreakTutorial",
                                            "UseJokerInStreakTutorial (joker)",
                                            "TutorialVictorySequence",
                                            "LevelUpPopup",
                                            "EndSecondRoundPopup",
                                            "PlayButtonTutorial",
                                            "BettingLiveCountdownPopup"};
    std::vector<std::string> steps = road.seen;
    // Touches between the steps may show the table or a popup for a moment; only the order of what the list holds counts.
    std::erase_if(steps,
                  [&](const std::string& each) { return std::find(expected.begin(), expected.end(), each) == expected.end(); });
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    EXPECT_EQ(steps, expected) << fmt::format("{}", fmt::join(road.seen, ", "));
    EXPECT_EQ(road.tutorials().currentTutorialKey(), &TutorialsEnum::EMPTY_STEP);
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialRoadScenario,
                         ::testing::Values(Screen{"", 1920, 1080, 160}, Screen{"-4x3", 1024, 768, 132},
                                           Screen{"-phone", 1136, 640, 326}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

/// The player goes on from each stop, as it first comes, after `interrupt` there; the road must still reach the first
/// live match, and pass every stop on the way.
void interruptAtEveryStop(TutorialRoad& road, const std::function<void(TutorialRoad&, const Stop&)>& interrupt) {
    std::vector<Stop> stops = everyStop();
    std::vector<std::string> passed;
    road.launch();
    const bool reached = road.goOn(
        [&] {
            for (auto stop = stops.begin(); stop != stops.end(); ++stop) {
                if (!stop->here(road)) continue;
                road.game().run(SETTLE_SECONDS);
                passed.emplace_back(stop->name);
                const Stop met = *stop;
                stops.erase(stop);
                interrupt(road, met);
                return false;
            }
            return road.liveMatchStarted();
        },
        600);
    EXPECT_TRUE(reached) << "stopped after " << fmt::format("{}", fmt::join(passed, ", ")) << "; saw "
                         << fmt::format("{}", fmt::join(road.seen, ", "));
    for (const Stop& missed : stops) ADD_FAILURE() << "never came to " << missed.name;
    EXPECT_EQ(road.game().unexpectedErrors(), std::vector<std::string>{});
}

// Back at every place of the road, once each: the key leaves the player somewhere to go on from.
TEST(TutorialOtherRoadsScenario, BackAtEveryStopLeavesTheRoadOpen) {
    TutorialRoad road;
    interruptAtEveryStop(road, [](TutorialRoad& road, const Stop&) {
        road.game().pressBack();
        road.game().run(1);
    });
}

// Leaving the game at every place of the road, once each, and starting it again on the same device: the road goes on
// from where the tutorial keeps the player.
TEST(TutorialOtherRoadsScenario, QuittingAtEveryStopAndStartingAgainGoesOn) {
    TutorialRoad road;
    interruptAtEveryStop(road, [](TutorialRoad& road, const Stop&) {
        road.quit();
        road.launch();
    });
}

// The first game lost: the player draws the whole pile and is stuck. The game is played again, and, won this time,
// leads on to the second.
TEST(TutorialOtherRoadsScenario, LosingTheFirstGamePlaysItAgain) {
    TutorialRoad road;
    road.launch();
    // Without the steps' help (Back on the first of them), the player only draws.
    ASSERT_TRUE(road.goOn([&] { return road.stepAs<GetAllGoldsTutorial>() != nullptr; }));
    road.game().run(SETTLE_SECONDS);
    road.game().pressBack();
    road.game().run(1);
    ASSERT_TRUE(road.table().drawToStuck());
    ASSERT_TRUE(road.game().runUntil([&] { return road.popup<NoMovesPopup>() != nullptr; }, 5));
    ASSERT_TRUE(road.table().closeNoMovesOffer());
    ASSERT_TRUE(road.game().runUntil([&] { return road.popup<TutorialEndGameAnimation>() != nullptr; }, 30));
    ASSERT_TRUE(road.goOn([&] { return road.popup<SecondFTUECountdownPopup>() != nullptr; }));
    EXPECT_GE(std::count(road.seen.begin(), road.seen.end(), "PracticeCountdownPopup"), 2) << "the first game twice";
    EXPECT_EQ(road.game().unexpectedErrors(), std::vector<std::string>{});
}

// A first start without a connection: with no configuration yet the game asks for one, and once it is there the
// new player's road begins.
TEST(TutorialOtherRoadsScenario, AFirstStartOfflineWaitsForTheConnectionAndGoesOn) {
    TutorialRoad road;
    road.server.backend().admin({{"status", 503}, {"calls", 1000}});
    GameRun& game = road.launch(false);
    game.expectError("status 503");
    game.run(5);
    EXPECT_FALSE(game.shows("Play As a Guest")) << "no login without a connection";
    EXPECT_EQ(road.tutorials().currentTutorialKey(), nullptr);
    road.server.backend().faults().clear();
    game.network().setConnected(true);
    ASSERT_TRUE(road.goOn([&] { return road.onTutorialTable() && road.stepAs<GetAllGoldsTutorial>() != nullptr; }));
    EXPECT_EQ(road.seen.front(), "PlayFirstTimePopup");
    EXPECT_EQ(game.unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
