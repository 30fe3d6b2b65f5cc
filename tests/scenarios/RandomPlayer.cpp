/*
 * Plays the game at random from a seed while switching server, network and background faults on
 * and off, and collects the ERROR lines no recent fault accounts for. One loop drives it: when its
 * time has come a new fault is chosen, then one random action runs, the log is read, and a game
 * that has exited is launched again. All parts share one virtual clock, `_played`, which runs on
 * across launches and dates faults, story lines and errors alike. After play, the faults are
 * cleared and the game is steered back to a quiet lobby, where an empty reason from the state
 * check means success.
 */
#include "scenarios/RandomPlayer.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <mutex>

#include "app/views/lobby/LobbyScreenView.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Touch.hpp"
#include "engine/wiring/ClassDescriptor.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/ButtonBase.hpp"
#include "platform/ui/ShownObjects.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {

namespace {

// The step by which `wait` counts its frames: a wait of 0.6 s takes about 36 of them.
constexpr double FRAME = 1.0 / 60;
/// In the background the loop still turns, but nothing is drawn: coarser frames cover the span.
constexpr double BACKGROUND_FRAME = 0.1;
// The story drops its oldest line beyond this count, so a long run keeps a bounded record of what
// came just before its end.
constexpr std::size_t STORY_LINES = 60;
/// How often, in virtual seconds, the settling player tries its next way out.
constexpr double SETTLE_STEP = 2.5;
/// Back presses that leave the same popup up before the player tries its buttons instead.
constexpr int BACKS_BEFORE_BUTTONS = 2;

/// How long after a fault was switched on an ERROR line may still be its doing: the longest background, and a
/// time-out after it.
constexpr double EXPLAINS_FOR_SECONDS = 240;

/// The first words an object or one of its children shows.
std::string wordsOf(const DisplayObject& object) {
    // The object's own text wins. Otherwise the children are searched depth first in their order,
    // and the first one with any words ends the search, so a button is known by its first label.
    std::string text = shownText(object);
    if (const auto* container = dynamic_cast<const Container*>(&object); text.empty() && container != nullptr) {
        for (const auto& child : container->children()) {
            text = wordsOf(*child);
            if (!text.empty()) break;
        }
    }
    return text;
}

/// How the story names what the player touched: its class, its name and the words it shows.
std::string describe(const DisplayObject& object) {
    // Parts that are missing are left out: an object without a class descriptor, named closeBtn
    // and showing OK, becomes closeBtn "OK". With no class, name or words the result is
    // "something", so a story line is not left without an object.
    const std::string text = wordsOf(object);
    const ClassDescriptor* descriptor = object.classDescriptor();
    std::string what = descriptor != nullptr ? std::string(descriptor->name()) : std::string();
    if (!object.name().empty()) what += (what.empty() ? "" : " ") + object.name();
    if (!text.empty()) what += " \"" + text + "\"";
    return what.empty() ? "something" : what;
}

// Gathers what a finger could reach, parents before their children. A hidden, fully transparent or
// untouchable object ends the descent, so nothing below it is listed even if it would take touches
// by itself.
void collectTargets(DisplayObject& object, const Rect& screen, std::vector<DisplayObject*>& found) {
    if (!object.visible() || object.alpha() <= 0 || !object.touchable()) return;
    if (dynamic_cast<ButtonBase*>(&object) != nullptr || object.hasListener(DisplayEvents::TOUCH.name)) {
        // Bounds are taken in stage coordinates, the same space as the screen rectangle, so that
        // objects at different depths can be compared with it.
        const Rect area = object.bounds(object.stage());
        const Point middle{area.x + area.width / 2, area.y + area.height / 2};
        // The middle decides. At x = -30 a button 100 wide has its middle at 20 and counts; at x =
        // -80 the middle is -30 and it does not. The right and lower edges are exclusive, so on a
        // 1024 wide screen a middle at 1024 is outside.
        if (area.width > 0 && area.height > 0 && middle.x >= screen.x && middle.y >= screen.y &&
            middle.x < screen.x + screen.width && middle.y < screen.y + screen.height) {
            found.push_back(&object);
        }
    }
    // The descent goes on below an object already listed, so a touchable container and the buttons
    // inside it can both be in the result.
    if (auto* container = dynamic_cast<Container*>(&object)) {
        for (const auto& child : container->children()) collectTargets(*child, screen, found);
    }
}

// The fault's value is the index into the names, so they must stand in the order of the enum and
// grow with it. `at` throws for a value beyond the list.
const char* nameOf(RandomPlayer::Fault fault) {
    static constexpr std::array names{"none",
                                      "status",
                                      "stall",
                                      "garbage",
                                      "expired sessions",
                                      "offline",
                                      "game server drop",
                                      "game server refusal",
                                      "asset host",
                                      "background",
                                      "refused by a service"};
    return names.at(static_cast<std::size_t>(fault));
}

using Fault = RandomPlayer::Fault;

/// The ERROR lines that a fault brings by itself, each with the faults that explain it and why: a reply the game
/// could not use, or a service it needed gone, is worth a line in its log and nothing more. Any other ERROR line,
/// and any that comes longer after its fault than a fault can explain, fails the run.
struct ExplainedError {
    // Matched as a plain, case-sensitive substring, so one entry can cover several lines: "status
    // 50" fits both the 500 and the 503 that the status fault sends.
    const char* text;
    // One of these switched on recently enough is sufficient. Adding a fault here widens what the
    // run forgives, for the whole of that fault's time window.
    std::vector<Fault> faults;
    const char* why;
};
// Built once, at the first call, and shared by later ones.
const std::vector<ExplainedError>& explainedErrors() {
    static const std::vector<ExplainedError> errors{
        {"status 50", {Fault::Status, Fault::AssetHost}, "the back end or the asset host answered an error status"},
        {"status 401", {Fault::ExpiredSessions}, "the session ran out; the game logs in again"},
        {"imageAssetsDataLoadingFailedEventHandler",
         {Fault::Status, Fault::Garbage, Fault::Stall, Fault::Offline, Fault::ExpiredSessions},
         "the list of pictures did not load"},
        {"has no match.start responce from server",
         {Fault::GameServerDrop, Fault::GameServerRefusal, Fault::Offline, Fault::Background},
         "the match did not start in time: the game server's connection went, the server never started it, or the "
         "countdown could not end while the game was in the background"},
        {"match.start income more than",
         {Fault::GameServerDrop, Fault::GameServerRefusal, Fault::Offline, Fault::Background},
         "the same start, come late"},
        {"Operation too slow", {Fault::Stall}, "a reply that never came: the transport gave up on it"},
        {"is not a JSON object", {Fault::Garbage}, "a reply that was no JSON, or empty"},
        {"onMatchStartFailedByTimeout",
         {Fault::GameServerDrop, Fault::GameServerRefusal, Fault::Offline, Fault::Background, Fault::AssetHost, Fault::Garbage,
          Fault::Status, Fault::Stall},
         "the same start, given up; or a start given up because its layout's address or file could not be had"},
        {"MATCH_START_FAILED_BY_TIMEOUT",
         {Fault::GameServerDrop, Fault::GameServerRefusal, Fault::Offline, Fault::Background},
         "the same start, given up by the live model"},
        {"has no match.end responce from server",
         {Fault::GameServerDrop, Fault::GameServerRefusal, Fault::Offline, Fault::Background},
         "the match did not end in time: the connection went, or the server never ended it"},
        {"could not be downloaded",
         {Fault::AssetHost, Fault::Offline, Fault::Status, Fault::Garbage, Fault::Stall, Fault::GameServerRefusal},
         "the match's layout did not download: the host failed, or the server dealt a layout that does not exist"},
        {"RemoteAvatarManager: image load",
         {Fault::AssetHost, Fault::Offline, Fault::Stall},
         "a picture did not download from the host"},
        {"AsyncRemoteImageManager: FAILED loading",
         {Fault::AssetHost, Fault::Offline, Fault::Stall},
         "a store's picture did not download from the host, after its retries"},
        {"User data is empty after login", {Fault::Garbage}, "a login answered with a reply of the wrong shape"},
        {"Error during import property",
         {Fault::Garbage},
         "a reply of the wrong shape: its members are of other types than the game reads"},
        {"The source isn't an object!",
         {Fault::Garbage},
         "a reply of the wrong shape: its member \"d\" is a text where the game reads an object"},
        {"broke the protocol", {Fault::GameServerDrop}, "the game server sent a frame that is no JSON"},
        {R"({"m":"gls"} status 404)", {Fault::GameServerRefusal}, "the game server dealt a layout the back end does not know"},
        {"the live match cannot start: no address for layout",
         {Fault::GameServerRefusal, Fault::Garbage, Fault::Status, Fault::Stall, Fault::Offline},
         "the same layout, which has no address to download it from; or the back end's answer to the request for "
         "its address was garbage, an error status, or none"},
        {"USER LOGIN IN FB FAILED", {Fault::RefusedByAService}, "the player answered the social login's sheet with Fail"},
        {"fail on fb request", {Fault::RefusedByAService}, "the player answered a social request's sheet with Fail"},
    };
    return errors;
}

}  // namespace

// Takes the server and the device by reference, so both must outlive the player, and the shorter
// stall set here changes the caller's device. It is set before the first launch hands the device
// to a game.
RandomPlayer::RandomPlayer(DevServer& server, Device& device, std::uint32_t seed)
    : _server(server), _device(device), _seed(seed), _random(seed) {
    // A stalled reply costs the transport's wait in real time; a short one keeps a long run short.
    _device.stallSeconds = 2;
    // Printed and flushed before anything is played, so the seed is in the output even if the
    // process dies during the run.
    std::printf("random player seed %u\n", seed);
    std::fflush(stdout);
}

RandomPlayer::~RandomPlayer() {
    if (_game) harvestErrors();
}

// Starts a fresh run on the same server and device. The count of lines read goes back to zero
// because the new run has a log of its own; the clock, the fault times and the errors found so far
// carry over.
void RandomPlayer::launch() {
    ++_launches;
    note(fmt::format("launch {}", _launches));
    _linesHarvested = 0;
    _game = std::make_unique<GameRun>(_server, _device);
    _game->openGpu();
    _game->start();
}

// The order matters: the log goes with the old run, so its last lines are read first. The run is
// then destroyed before the launch, since assigning a new one directly would have two games alive
// on one device for a moment.
void RandomPlayer::relaunchWhenExited() {
    if (!_game->app().exiting()) return;
    harvestErrors();
    _game.reset();
    launch();
}

// A line is explained when an entry's text occurs in it and one of that entry's faults was last
// switched on at most 240 s of play ago. A fault from 100 s still explains a line read at 340 s,
// even after it was switched off or the game was launched again. An entry whose faults are too old
// does not end the search, as a later entry may fit the same line.
bool RandomPlayer::explained(const std::string& line) const {
    for (const ExplainedError& error : explainedErrors()) {
        if (line.find(error.text) == std::string::npos) continue;
        for (const Fault fault : error.faults) {
            const auto on = _switchedOn.find(fault);
            if (on != _switchedOn.end() && _played - on->second <= EXPLAINS_FOR_SECONDS) return true;
        }
    }
    return false;
}

// Reads on from where the last call stopped, so no line is judged twice. A line is judged and
// stamped with the clock at the time of reading, not of logging, which is why the play loop calls
// this after each action.
void RandomPlayer::harvestErrors() {
    const auto& lines = _game->log().lines();
    for (; _linesHarvested < lines.size(); ++_linesHarvested) {
        const LogRecorder::Line& line = lines[_linesHarvested];
        if (line.level != "ERROR") continue;
        // Logger and message are joined before the match, so an entry of the table can name the
        // logger as well as the words.
        const std::string text = line.logger + ": " + line.message;
        if (explained(text)) continue;
        _unexplained.push_back(
            fmt::format("{} (launch {}, {:.1f} s, faults {})", text, _launches, _played, _faultsOn ? "on" : "off"));
    }
}

// Reads the newest lines first, so the answer also covers what was logged since the last action.
const std::vector<std::string>& RandomPlayer::unexplainedErrors() {
    if (_game) harvestErrors();
    return _unexplained;
}

// The end is counted from the present clock, so a second call plays its full time too. The time is
// checked between actions: one begun just before the end still runs out, and a long stay in the
// background can carry the clock well past it.
void RandomPlayer::play(double seconds) {
    launch();
    const double end = _played + seconds;
    while (_played < end) {
        if (_played >= _nextSwitch) switchFaults();
        act();
        harvestErrors();
        relaunchWhenExited();
    }
}

void RandomPlayer::act() {
    // One roll from 0 to 99 shares out the actions: 45 in 100 tap a target, 15 tap anywhere, 10
    // drag, 8 press Back, 3 go to the background, 1 loses the graphics context and 18 wait. The
    // bounds are cumulative, so changing one also changes the share of the branch after it.
    const int roll = between(0, 99);
    if (roll < 45) {
        const std::vector<DisplayObject*> targets = liveTargets();
        // The check is needed for the draw too: an empty list would ask for a number between 0 and
        // -1, which the distribution does not allow. The pointers lead into the live display tree,
        // so the list is gathered anew for each action.
        if (!targets.empty()) {
            DisplayObject* target = targets[static_cast<std::size_t>(between(0, static_cast<int>(targets.size()) - 1))];
            note("tap " + describe(*target));
            // The outside services' sheets offer failures of their own: answering with one is a fault too.
            const std::string text = wordsOf(*target);
            // A tap on one of these answers is dated like a switched fault, which lets the error
            // lines of a refused login or request be explained.
            if (text == "Fail" || text == "Failed" || text == "Cancel" || text == "Decline" || text == "Closed early") {
                _switchedOn[Fault::RefusedByAService] = _played;
            }
            _game->tap(*target);
        } else {
            _game->tapAt(anywhere());
        }
    } else if (roll < 60) {
        const Point at = anywhere();
        note(fmt::format("tap at {:.0f},{:.0f}", at.x, at.y));
        _game->tapAt(at);
    } else if (roll < 70) {
        // Cards and sliders hear the finger move; a drag starts on one of them when there is one.
        const std::vector<DisplayObject*> targets = liveTargets();
        // The random point is drawn even when a target then replaces it, so removing the draw
        // would shift the numbers that follow and change what a seed plays.
        Point from = anywhere();
        if (!targets.empty())
            from = middleOnStage(*targets[static_cast<std::size_t>(between(0, static_cast<int>(targets.size()) - 1))]);
        const Point to = anywhere();
        note(fmt::format("drag {:.0f},{:.0f} to {:.0f},{:.0f}", from.x, from.y, to.x, to.y));
        _game->drag(from, to, uniform(0.05, 0.8));
    } else if (roll < 78) {
        note("back");
        _game->pressBack();
    } else if (roll < 81) {
        goToBackground();
    } else if (roll < 82) {
        note("context lost");
        _game->loseContext();
    } else {
        // Mostly the pauses of someone looking, now and then a long one, past the game's own time-outs.
        wait(chance(0.1) ? uniform(10, 90) : uniform(0.1, 3));
    }
    // Gives the action some frames to take effect before the log is read and the next action is
    // chosen.
    wait(uniform(0.05, 0.6));
}

void RandomPlayer::goToBackground() {
    // Three in ten stays are long. The longest, 200 s, leaves 40 s of the time a fault can explain
    // for a time-out that comes after the return.
    const double away = chance(0.3) ? uniform(60, 200) : uniform(1, 20);
    note(fmt::format("background for {:.0f} s", away));
    _switchedOn[Fault::Background] = _played;
    _game->app().foregroundChanged(false);
    // The clock stands still during these frames and takes the whole stay afterwards. At 0.1 s a
    // frame, 60 s away costs about 600 frames instead of 3600.
    for (double passed = 0; passed < away; passed += BACKGROUND_FRAME) _game->frame(BACKGROUND_FRAME);
    _played += away;
    // The context goes while the game is still in the background, so coming back and the frame
    // drawn after it have to cope with the loss.
    if (chance(0.3)) _game->loseContext();
    _game->app().foregroundChanged(true);
    _game->frame();
}

// Stops turning frames as soon as the game is exiting, so that the caller can launch it again.
void RandomPlayer::wait(double seconds) {
    for (double passed = 0; passed < seconds; passed += FRAME) {
        _game->frame();
        if (_game->app().exiting()) break;
    }
    _played += seconds;
}

void RandomPlayer::switchFaults() {
    // The switch of the last fault goes off first: one fault at a time, so that a failure names its cause.
    admin(R"({"clear": true})");
    // The game server's faults have a clear of their own, and the lost connection is a switch of
    // the run's network rather than of the server, so all three are undone before the next choice.
    admin(R"({"game_server": {"clear": true}})");
    _game->network().setConnected(true);
    // The kinds after the asset host's are the player's own doing, not the server's switches.
    _fault = chance(0.3) ? Fault::None : static_cast<Fault>(between(1, static_cast<int>(Fault::AssetHost)));
    // Drawn for every kind of fault, including those that do not use it. Adding, dropping or
    // moving a draw makes the same seed play a different run.
    const int calls = between(1, 6);
    switch (_fault) {
        case Fault::None: break;
        // Doubled braces are fmt's way to write single ones: status 503 with 3 calls is sent as
        // {"status": 503, "calls": 3}.
        case Fault::Status: admin(fmt::format(R"({{"status": {}, "calls": {}}})", chance(0.5) ? 500 : 503, calls)); break;
        case Fault::Stall: admin(R"({"stall": true})"); break;
        case Fault::Garbage: {
            static constexpr std::array shapes{"not_json", "empty", "wrong_shape"};
            admin(fmt::format(R"({{"garbage": "{}", "calls": {}}})", shapes.at(static_cast<std::size_t>(between(0, 2))), calls));
            break;
        }
        case Fault::ExpiredSessions: admin(R"({"expire_sessions": true})"); break;
        // The one fault here that does not go through the server: the connection of the running
        // game itself is cut.
        case Fault::Offline: _game->network().setConnected(false); break;
        case Fault::GameServerDrop: {
            static constexpr std::array drops{"plain", "idle", "kick", "garbage"};
            admin(fmt::format(R"({{"game_server": {{"drop": "{}"}}}})", drops.at(static_cast<std::size_t>(between(0, 3)))));
            break;
        }
        case Fault::GameServerRefusal: {
            static constexpr std::array refusals{"login_error", "join_error", "never_start", "never_end", "bad_layout"};
            admin(fmt::format(R"({{"game_server": {{"{}": true}}}})", refusals.at(static_cast<std::size_t>(between(0, 4)))));
            break;
        }
        case Fault::AssetHost: admin(fmt::format(R"({{"asset_host": 503, "calls": {}}})", calls)); break;
        // The draw above stops at the asset host, so these two do not come up here. They are dated
        // where the player brings them about, in `goToBackground` and `act`.
        case Fault::Background:
        case Fault::RefusedByAService: break;
    }
    // Keeps the latest time for each kind, so choosing the same fault again renews its 240 s. A
    // choice of no fault leaves the older times standing, because their late errors still need
    // them.
    if (_fault != Fault::None) _switchedOn[_fault] = _played;
    note(fmt::format("fault: {}", nameOf(_fault)));
    _nextSwitch = _played + uniform(5, 45);
}

// The lock keeps the change from running into requests the server is handling. A refused request
// marks the test as failed but lets the play go on; text that is not valid JSON throws.
void RandomPlayer::admin(const std::string& request) {
    std::lock_guard lock(_server.backend().mutex());
    const devserver::ApiReply reply = _server.backend().admin(nlohmann::json::parse(request));
    EXPECT_EQ(reply.status, 200) << request;
}

void RandomPlayer::calmDown() {
    note("calm down");
    // Read before the flag changes, so that errors from the time of play are still reported with
    // faults on.
    harvestErrors();
    _faultsOn = false;
    admin(R"({"clear": true})");
    admin(R"({"game_server": {"clear": true}})");
    // The times in `_switchedOn` are kept on purpose of the check in `explained`: an error that
    // arrives late, while settling, can still be traced to its fault.
    _fault = Fault::None;
    _game->network().setConnected(true);
    _game->app().foregroundChanged(true);
}

// Gives the first thing that keeps the game from resting in the lobby, or an empty text when
// nothing does. The screen is checked first because the checks after it read the lobby itself.
std::string RandomPlayer::unquiet() const {
    auto lobby = currentScreenAs<LobbyScreenView>(*_game);
    auto& popups = _game->root().container().get<MobilePopupManager>("PopupManager");
    if (!lobby) {
        const auto shown = currentScreen(*_game);
        return "not on the lobby but on " + (shown != nullptr ? describe(*shown) : std::string("no screen"));
    }
    if (lobby->location() == nullptr) return "the lobby shows no location";
    if (!lobby->isControlsAccessible()) return "the lobby's controls are locked";
    if (sheetShown()) return "an outside service's sheet is up";
    if (popups.popup() != nullptr) return "a popup is up: " + describe(popups.popup()->view());
    if (popups.isLoading()) return "a popup is loading";
    if (popups.queueLength() != 0) return fmt::format("{} popups wait in the queue", popups.queueLength());
    return {};
}

// Tries one way out in each round, by priority: answer an outside sheet, enter as a guest, tap a
// button of a stubborn popup, else press Back. The budget is counted in steps of 2.5 s, so 10 s
// allow four rounds. No faults are switched here, since that happens in `play`.
bool RandomPlayer::reachLobby(double maxSeconds) {
    const auto quiet = [this] { return unquiet().empty(); };
    // Held just to tell whether the same popup is still up. It is compared and not read through,
    // as the popup may be gone by the next round.
    const DisplayObject* lastPopup = nullptr;
    int backsOnIt = 0;
    for (double passed = 0; passed < maxSeconds; passed += SETTLE_STEP) {
        relaunchWhenExited();
        const std::string why = unquiet();
        if (why.empty()) {
            // Quiet has to last: a popup or a change of screen may still be on its way, so the
            // state is checked again after 2 s, and a late arrival costs a round instead of
            // passing as success.
            wait(2);
            const std::string later = unquiet();
            if (later.empty()) return true;
            note("settle: quiet, then " + later);
            continue;
        }
        note("settle: " + why);
        auto& popups = _game->root().container().get<MobilePopupManager>("PopupManager");
        const DisplayObject* popup = popups.popup() != nullptr ? &popups.popup()->view() : nullptr;
        // Counts the rounds a popup has outlived. It is 0 when first seen, 1 in the next round and
        // 2 in the third, so two Backs are tried before its buttons are. Another popup, or none,
        // starts the count again.
        backsOnIt = popup != nullptr && popup == lastPopup ? backsOnIt + 1 : 0;
        lastPopup = popup;
        std::vector<DisplayObject*> sheetButtons;
        collectTargets(_game->stage().overlay(), screen(), sheetButtons);
        if (!sheetButtons.empty()) {
            // An outside service's sheet hears no Back: whatever waits on it waits until one of its outcomes is chosen.
            DisplayObject* button = sheetButtons[static_cast<std::size_t>(between(0, static_cast<int>(sheetButtons.size()) - 1))];
            note("settle: tap " + describe(*button) + " on the sheet");
            _game->tap(*button);
        } else if (_game->shows("Play As a Guest")) {
            note("settle: play as a guest");
            _game->tap("Play As a Guest");
        } else if (popup != nullptr && backsOnIt >= BACKS_BEFORE_BUTTONS) {
            std::vector<DisplayObject*> buttons;
            // The cast takes away only the const added by the local pointer; `view` itself hands
            // out an object that can be changed.
            collectTargets(const_cast<DisplayObject&>(*popup), screen(), buttons);
            if (!buttons.empty()) {
                DisplayObject* button = buttons[static_cast<std::size_t>(between(0, static_cast<int>(buttons.size()) - 1))];
                note("settle: tap " + describe(*button) + " on the popup");
                _game->tap(*button);
            } else {
                note("settle: back on " + describe(*popup) + ", which shows no buttons");
                _game->pressBack();
            }
        } else {
            // This local hides the member function `screen()` within the branch, so the screen
            // rectangle cannot be asked for by that name here.
            const auto screen = currentScreen(*_game);
            note("settle: back on " + (screen != nullptr ? describe(*screen) : std::string("no screen")));
            _game->pressBack();
        }
        wait(SETTLE_STEP);
    }
    // The last round's action may have worked after its own check, so the state is looked at once
    // more.
    return quiet();
}

// A sheet counts as shown when the overlay holds something that can be touched; an overlay with
// only passive objects does not.
bool RandomPlayer::sheetShown() const {
    std::vector<DisplayObject*> found;
    collectTargets(_game->stage().overlay(), screen(), found);
    return !found.empty();
}

Rect RandomPlayer::screen() const { return {0, 0, static_cast<float>(_device.width), static_cast<float>(_device.height)}; }

// Looks at the layers from the top down and returns the first that has anything to touch. A popup
// without a live target, such as one that merely waits, falls through to the whole stage.
std::vector<DisplayObject*> RandomPlayer::liveTargets() const {
    std::vector<DisplayObject*> found;
    // The outside services' sheets lie above the game and take the finger first.
    collectTargets(_game->stage().overlay(), screen(), found);
    if (!found.empty()) return found;
    // A popup covers what lies under it: its own buttons are what a player reaches for.
    if (auto* popup = _game->root().container().get<MobilePopupManager>("PopupManager").popup(); popup != nullptr) {
        collectTargets(popup->view(), screen(), found);
        if (!found.empty()) return found;
    }
    collectTargets(_game->stage(), screen(), found);
    return found;
}

Point RandomPlayer::anywhere() {
    // The braces fix the order of the two draws, x before y, which a seed needs to give the same
    // point again.
    return {static_cast<float>(uniform(0, _device.width)), static_cast<float>(uniform(0, _device.height))};
}

// The standard leaves the distributions' algorithms to the library, so a seed repeats its run with
// the same standard library, not necessarily with another.
double RandomPlayer::uniform(double from, double to) { return std::uniform_real_distribution<double>(from, to)(_random); }

// Both ends are included, which is why callers pick from a list with its size minus one.
int RandomPlayer::between(int from, int to) { return std::uniform_int_distribution<int>(from, to)(_random); }

bool RandomPlayer::chance(double probability) { return std::bernoulli_distribution(probability)(_random); }

// The time is padded to seven characters, so the lines stay aligned up to 99999.9 s of play.
void RandomPlayer::note(std::string line) {
    _story.push_back(fmt::format("{:7.1f} {}", _played, std::move(line)));
    if (_story.size() > STORY_LINES) _story.pop_front();
}

// Holds what a failure report needs: the seed to repeat the run, the latest time of each fault,
// and the last actions, oldest first.
std::string RandomPlayer::story() const {
    std::string text = fmt::format("seed {}, {} launches; faults last switched on, in seconds of play:", _seed, _launches);
    // The story keeps only its last lines: when each fault was switched on tells which may explain an older line.
    for (const auto& [fault, on] : _switchedOn) text += fmt::format(" {} {:.1f};", nameOf(fault), on);
    text += "\nthe last of what it did:\n";
    for (const std::string& line : _story) text += line + "\n";
    return text;
}

}  // namespace rez::test
