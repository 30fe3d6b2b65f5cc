/*
 * Takes a running game from the login through one match and back to the lobby, by touching its
 * stage and writing a line for what happens. Each poll reads the commands, reports the wallet and,
 * once the pause after the last touch is over, runs the step of the current phase. The phases only
 * go forward, and a step that finds the game not ready returns, so that a later poll tries again.
 * Messages of the game server come in by a listener, which leaves a flag for the match step to act
 * on. Moves come from a plan solved once at the start of the match, then from whatever the table
 * allows.
 */
#include "driver/MatchDriver.hpp"

#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "RezavovovMobile.hpp"
#include "app/controllers/AppController.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/CoinStorePopup.hpp"
#include "app/views/common/popups/game/NoMovesPopup.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/display/Stage.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/AnimatedZoneButton.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ShownObjects.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "rules/Solver.hpp"
#include "support/MatchStanding.hpp"

namespace rez::test {

namespace {

/// The guest button shows before its panel has slid in: a person waits for it to stand still.
constexpr double LOOK_BEFORE_TOUCH_S = 0.5;
/// A lobby has settled once its controls have been on this long.
constexpr double LOBBY_SETTLED_S = 2;
/// A card's id standing for a touch of the draw pile in a plan.
constexpr int DRAW = -1;
/// After the end the table is left by the Back key, tried this often, this far apart.
constexpr int LEAVE_ATTEMPTS = 5;
constexpr double LEAVE_INTERVAL_S = 3;
/// How far the winning order is looked for: the frames wait meanwhile.
constexpr std::size_t SOLVER_POSITIONS = 300'000;
constexpr int TOUCH_ID = 1;

// An object can be visible itself and still be hidden by a parent, so the whole chain up to the
// root is checked. One ancestor that is invisible or has an alpha of 0 is enough for false.
bool shown(const DisplayObject& object) {
    if (!object.onStage()) return false;
    for (const DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    return true;
}

// Null when the view is already gone. The casts in step and leaveTable turn that into a null lobby
// or table, which they read as not there yet.
std::shared_ptr<DisplayObject> currentScreen(WiringContainer& container) {
    return container.get<AppController>("AppController").currentView().lock();
}

bool popupIs(WiringContainer& container, const PopupClass& popupClass) {
    IPopup* popup = container.get<MobilePopupManager>("PopupManager").popup();
    if (popup == nullptr) return false;
    const ClassDescriptor* shownClass = popup->view().classDescriptor();
    return shownClass != nullptr && shownClass->isA(popupClass);
}

// Covers both cards still arriving and cards the scene is animating. While either lasts, play
// touches nothing.
bool cardsMoving(const GameScreenView& table) {
    if (table.arrivals().inFlight() > 0) return true;
    return std::any_of(table.scene().cards->begin(), table.scene().cards->end(),
                       [&](const auto& entry) { return table.scene().isAnimating(*entry.second); });
}

}  // namespace

MatchDriver::MatchDriver(RezavovovMobile& game, Options options) : _game(game), _options(options) {}

void MatchDriver::poll() {
    AppView* root = _game.root();
    if (root == nullptr) return;
    WiringContainer& container = root->container();
    // Subscribes once: a listener added at every poll would repeat each server line.
    if (!_listening) {
        root->events().listen(*this, PlatformEvent::GAME_API_MESSAGE,
                              [this](const GameApiMessage& message) { onGameMessage(message); });
        _listening = true;
    }
    readCommands();
    reportCoins(container);
    // Only the touches are paced. Commands and wallet changes are handled at every poll, even
    // between two touches.
    if (now() >= _nextTouch) step(container);
}

void MatchDriver::onGameMessage(const GameApiMessage& message) {
    if (!message.cmd) return;
    report("server " + *message.cmd + " " + (message.params ? message.params->dump() : "{}"));
    // Only a flag is set here; the result is reported and the phase changed when play next runs.
    if (*message.cmd == "match.end") _serverEnded = true;
}

// The descriptor has to be non-blocking, as main sets it, or the read would hold up the game. A
// command may arrive in pieces: "pl" stays in the buffer until "ay" and its newline follow, and
// one read may also bring several commands.
void MatchDriver::readCommands() {
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(_options.commands, buffer, sizeof buffer)) > 0)
        _commandBuffer.append(buffer, static_cast<std::size_t>(got));
    for (auto end = _commandBuffer.find('\n'); end != std::string::npos; end = _commandBuffer.find('\n')) {
        const std::string command = _commandBuffer.substr(0, end);
        _commandBuffer.erase(0, end + 1);
        if (command == "play") {
            // An order is kept until its phase comes, so "play" may be sent before the lobby is
            // there.
            _playOrdered = true;
        } else if (command == "store") {
            _storeOrdered = true;
        } else if (command == "quit") {
            _game.requestExit();
        } else if (!command.empty()) {
            report("unknown command " + command);
        }
    }
}

// Silent until the login phase is over, then one line for each change: after "coins 1000",
// balances of 1000 and 800 add just "coins 800".
void MatchDriver::reportCoins(WiringContainer& container) {
    if (_phase == Phase::LogIn) return;
    const int coins = container.get<UserStatsModel>("StatsModel").balance();
    if (_coins == coins) return;
    _coins = coins;
    report("coins " + std::to_string(coins));
}

void MatchDriver::step(WiringContainer& container) {
    const std::shared_ptr<DisplayObject> screen = currentScreen(container);
    const auto lobby = std::dynamic_pointer_cast<LobbyOneVsOneScreenView>(screen);
    const bool lobbyReady = lobby != nullptr && lobby->location() != nullptr && lobby->isControlsAccessible();
    switch (_phase) {
        case Phase::LogIn:
            // A returning guest comes to the lobby without a touch.
            if (lobbyReady) {
                enter(Phase::Lobby);
            } else if (DisplayObject* guest = findShown(*_game.root()->stage(), "Play As a Guest")) {
                // The wait counts from the first sight of the button, because the branch below
                // restarts the clock as long as none is shown.
                if (now() - _phaseStart < LOOK_BEFORE_TOUCH_S) return;
                if (tap(*guest)) enter(Phase::Lobby);
            } else {
                _phaseStart = now();
            }
            return;
        case Phase::Lobby:
            if (!lobbyReady) {
                // Any moment without a ready lobby starts the settling time again: controls that
                // go off after 1.9 s must then stay on for the full 2 s.
                _phaseStart = now();
                return;
            }
            if (now() - _phaseStart < LOBBY_SETTLED_S) return;
            report("lobby " + container.get<MatchManager>("MatchManager").userId().value_or("") + " " +
                   std::to_string(lobby->location()->id()));
            enter(Phase::AwaitPlay);
            return;
        case Phase::AwaitPlay:
            // The store goes before the match: while its order stands, PLAY is not pressed.
            if (_storeOrdered && lobbyReady) {
                openStore(container);
                return;
            }
            if (!_playOrdered || !lobbyReady || !lobby->playBtn()) return;
            // The phase changes only when the touch was sent; a button that is not shown is tried
            // again at the next poll.
            if (tap(*lobby->playBtn())) {
                report("pressed play");
                enter(Phase::Search);
            }
            return;
        case Phase::Search:
        case Phase::Play: {
            const auto table = std::dynamic_pointer_cast<GameScreenView>(screen);
            const std::shared_ptr<LiveModelMulti>& model = container.get<LiveModel>("LiveModel").model();
            if (table == nullptr || model == nullptr) return;
            if (_phase == Phase::Search) {
                // The table, the model and the countdown popup must all agree that play has begun,
                // since touches start right after this.
                if (!table->playing() || !model->isPlaying() || popupIs(container, PracticeCountdownPopup::CLASS)) return;
                report("playing against " + model->opponentId().value_or("nobody"));
                enter(Phase::Play);
            }
            play(container, *table, *model);
            return;
        }
        case Phase::Over: leaveTable(container); return;
        case Phase::BackInLobby: return;
    }
}

void MatchDriver::play(WiringContainer& container, GameScreenView& table, LiveModelMulti& model) {
    // The end is looked at before isPlaying: a model that has stopped would return below, and the
    // result would go unreported.
    if (_serverEnded) {
        report("over golden " + std::to_string(model.goldenCardsNum()) + " opponent " +
               std::to_string(model.oppGoldenCardsNum()));
        enter(Phase::Over);
        return;
    }
    if (!model.isPlaying() || cardsMoving(table)) return;
    // Returns whether or not the close button could be touched, so no card is tried while the
    // offer is up.
    if (auto* offer = dynamic_cast<NoMovesPopup*>(container.get<MobilePopupManager>("PopupManager").popup())) {
        // The offer to buy cards: a player without coins to spare closes it and waits for the end.
        if (offer->closeButton() && tap(*offer->closeButton())) _nextTouch = now() + _options.pace;
        return;
    }
    const std::optional<int> card = nextCard(model);
    if (!card) return;
    // The last draw card stands for the pile. It exists, because nextCard answers DRAW only when
    // the pile is not empty.
    const std::shared_ptr<OneSidedCard> view = table.scene().card(*card == DRAW ? model.drawCards().back()->id : *card);
    if (view != nullptr && tap(*view)) _nextTouch = now() + _options.pace;
}

// Gives the next card to touch, DRAW, or nothing when neither a move nor a draw is left; play then
// waits for the offer or the server's end. The solver runs inside the first call, from the
// standing at that moment, and is not asked again.
std::optional<int> MatchDriver::nextCard(LiveModelMulti& model) {
    if (!_planMade) {
        _planMade = true;
        rules::SolverLimits limits;
        limits.maxPositions = SOLVER_POSITIONS;
        const rules::Solution solution = rules::solve(standing(model), limits);
        for (const rules::Step& step : solution.steps) _plan.push_back(step.kind == rules::Step::Kind::Draw ? DRAW : step.cardId);
        report(solution.verdict == rules::Solution::Verdict::Won ? "plan of " + std::to_string(_plan.size()) + " steps"
                                                                 : std::string("no plan"));
    }
    // The plan holds while each of its steps is one the table takes; the first that is not ends it.
    const int done = model.historyLength();
    // A step is counted when it is handed out, so the history must have caught up before the next
    // one. With 4 steps given and 3 in the history, the plan no longer matches the table and is
    // dropped.
    if (_planned < _plan.size() && static_cast<std::size_t>(done) == _planned) {
        const int card = _plan[_planned];
        if (card == DRAW ? !model.drawCards().empty() : model.movePossible(card)) {
            ++_planned;
            return card;
        }
    }
    // With an empty plan the test above fails from now on, and the rest of the match takes the
    // first possible move, or a draw when there is none.
    _plan.clear();
    const std::vector<int> moves = model.getPossibleMoves();
    if (!moves.empty()) return moves.front();
    if (!model.drawCards().empty()) return DRAW;
    return std::nullopt;
}

// Needs several polls: one touches the button, a later one finds the popup open and clears the
// order.
void MatchDriver::openStore(WiringContainer& container) {
    if (popupIs(container, CoinStorePopup::CLASS)) {
        report("store open");
        _storeOrdered = false;
        return;
    }
    if (_storeTapped) return;
    const auto overlay = container.get<AppController>("AppController").topBarAndStreams();
    if (overlay == nullptr || overlay->topBar() == nullptr) return;
    // Keeps whether the touch was sent, so a hidden button is tried again but a touched one is not
    // pressed twice.
    _storeTapped = tap(*overlay->topBar()->balanceWidget()->buyButton());
}

void MatchDriver::leaveTable(WiringContainer& container) {
    const auto lobby = std::dynamic_pointer_cast<LobbyOneVsOneScreenView>(currentScreen(container));
    // Checked before the attempts are counted, so a lobby that appears even after "no way back" is
    // still reported.
    if (lobby != nullptr && lobby->isControlsAccessible()) {
        report("back in lobby");
        enter(Phase::BackInLobby);
        return;
    }
    // Times count from the end of the match: with the count starting at 0, the attempts come at 3,
    // 6, 9, 12 and 15 s, and "no way back" at 18 s.
    if (now() - _phaseStart < LEAVE_INTERVAL_S * (_leaveAttempts + 1)) return;
    if (_leaveAttempts == LEAVE_ATTEMPTS) {
        // The table offers no way out: a player would close the game.
        report("no way back");
        // One past the limit marks the report as given, which keeps it to a single line.
        ++_leaveAttempts;
    }
    if (_leaveAttempts > LEAVE_ATTEMPTS) return;
    ++_leaveAttempts;
    if (DisplayObject* back = findShown(*_game.root()->stage(), "Back to Lobby"); back != nullptr && tap(*back)) {
        report("touched Back to Lobby");
    } else if (_game.app() != nullptr) {
        _game.app()->backPressed();
        report("pressed Back");
    }
}

// Touches the middle of the object in stage coordinates: an area from x 100, 60 wide, is touched
// at 130. True means the touch was sent, not that the object took it, since the stage gets only a
// point.
bool MatchDriver::tap(const DisplayObject& object) {
    if (!shown(object)) return false;
    const Rect area = object.bounds(object.stage());
    tapAt({area.x + area.width / 2, area.y + area.height / 2});
    return true;
}

void MatchDriver::tapAt(Point point) {
    Stage& stage = *_game.root()->stage();
    stage.processTouch(TOUCH_ID, TouchPhase::Began, point, now());
    // Both halves go out in one call; the later time stamp gives the touch a length of 0.05 s
    // without waiting.
    stage.processTouch(TOUCH_ID, TouchPhase::Ended, point, now() + 0.05);
}

void MatchDriver::report(const std::string& line) {
    std::fprintf(_options.reports, "%s\n", line.c_str());
    // Output to a pipe is buffered, so without the flush a test waiting for the line would not get
    // it in time.
    std::fflush(_options.reports);
}

// Seconds on the steady clock, so a change of the system time cannot stretch or cut the waits.
double MatchDriver::now() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

// Phases are to be changed through here, as their waits count from _phaseStart.
void MatchDriver::enter(Phase phase) {
    _phase = phase;
    _phaseStart = now();
}

}  // namespace rez::test
