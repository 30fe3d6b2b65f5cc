// How the soak is measured. The memory figure is the kernel's count of the process's resident pages, read in the
// lobby after the 5th match and after the 50th: by the 5th every screen, atlas, sound and font of the road has been
// loaded once and the allocator's pools have grown to what a match needs, so what comes after is what the game
// keeps from one match to the next. The log keeps every line in memory for the debug tools, up to a cap; until the
// cap is reached it grows with every match by design. That growth is measured on its own (the bytes of the kept
// lines and their list, as the log counts them) and taken out of the figure, so that `soak.growth_mb` is the game's
// own; `soak.rss_growth_mb` and `soak.log_growth_mb` show both parts. The counts are read at the same moments: the
// textures alive on the GPU side, the asset manager's run-time textures and held tokens, the global dispatcher's
// live listeners, the frame clock's animatables and the display objects in the stage's tree.
#include "SoakBench.hpp"

#include <malloc.h>
#include <signal.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "BenchGame.hpp"
#include "LockstepDevServer.hpp"
#include "app/controllers/AppController.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/endgame/EndGameSequence.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/game/cards/OneSidedCard.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "devserver/BotScripts.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/display/Container.hpp"
#include "engine/render/GpuTexture.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/mobile/MobileAssetsManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/IPopup.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::bench {

namespace {

namespace fs = std::filesystem;
using BotEnd = LockstepDevServer::BotEnd;
using Rematch = devserver::BotStyle::Rematch;

constexpr int MATCHES = 50;
/// The match after which the figures are first read: the road has been walked and its files loaded by then.
constexpr int FIRST_READING = 5;
constexpr double WAIT_SECONDS = 60;
/// Long enough for a match that ends when both sides are stuck and the end-game timer runs out.
constexpr double MATCH_SECONDS = 150;
/// From the end of a match to the lobby: the result, the popups that follow it and the way home.
constexpr double RESULT_SECONDS = 120;
/// How long the lobby is left to itself before its figures are read.
constexpr double SETTLE_SECONDS = 5;
/// How often the player looks at what the result shows, and how long a popup shows before Back.
constexpr double LOOK_SECONDS = 0.5;
constexpr double POPUP_READ_SECONDS = 1;
/// How long a table after its result may show nothing before the player counts as stranded.
constexpr double STRANDED_SECONDS = 5;
constexpr double MEGABYTE = 1024.0 * 1024.0;
constexpr std::string_view GUEST = "Play As a Guest";
/// A tap that hurries the result scene on lands where no button is.
constexpr Point HURRY_TAP{10, 10};

/// The resident set of this process, in megabytes, as the kernel counts it.
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

std::size_t displayObjectsUnder(const DisplayObject& object) {
    std::size_t count = 1;
    if (const auto* container = dynamic_cast<const Container*>(&object)) {
        for (const auto& child : container->children()) count += displayObjectsUnder(*child);
    }
    return count;
}

/// What lives at one moment in the lobby.
struct Census {
    double rssMb = 0;
    /// What the allocator has handed out and not had back, and what it holds from the system: beside the resident
    /// figure, they tell a kept object from memory that is free but not returned.
    double heapInUseMb = 0;
    double heapHeldMb = 0;
    double logMb = 0;
    std::size_t gpuTextures = 0;
    std::size_t runTimeTextures = 0;
    std::size_t heldTokens = 0;
    std::size_t listeners = 0;
    std::size_t animatables = 0;
    std::size_t displayObjects = 0;
};

Census takeCensus(BenchGame& game) {
    auto& assets = game.root().container().get<MobileAssetsManager>("AssetsManager");
    Census census;
    census.rssMb = residentMb();
    const struct mallinfo2 heap = ::mallinfo2();
    census.heapInUseMb = static_cast<double>(heap.uordblks + heap.hblkhd) / MEGABYTE;
    census.heapHeldMb = static_cast<double>(heap.arena + heap.hblkhd) / MEGABYTE;
    census.logMb = static_cast<double>(Logging::keptBytes()) / MEGABYTE;
    census.gpuTextures = GpuTexture::aliveCount();
    census.runTimeTextures = assets.dynamicAssetCount();
    census.heldTokens = assets.heldTokenCount();
    census.listeners = game.root().events().listenerCount();
    census.animatables = game.frames().size();
    census.displayObjects = displayObjectsUnder(game.stage()) + displayObjectsUnder(game.stage().overlay());
    return census;
}

long long delta(std::size_t from, std::size_t to) { return static_cast<long long>(to) - static_cast<long long>(from); }

/// How the bot of the `match`th match plays: every way of ending and every answer to a rematch comes round.
LockstepDevServer::BotPlan planFor(int match) {
    constexpr BotEnd ENDS[] = {BotEnd::Resigns, BotEnd::Wins, BotEnd::GetsStuck};
    constexpr Rematch REMATCHES[] = {Rematch::OfferFirst, Rematch::Never, Rematch::Leave};
    return {ENDS[match % 3], REMATCHES[(match / 3) % 3]};
}

/// One run of the game through 50 matches.
class Soak {
public:
    Soak(BenchGame& game, const rules::Spread& plain) : _game(game), _plain(plain) {
        EventDispatcher& events = game.root().events();
        events.listen(_listener, AppEvent::USER_WINS, [this](const MatchEndData& options) { heard(true, options); });
        events.listen(_listener, AppEvent::USER_LOST, [this](const MatchEndData& options) { heard(false, options); });
    }

    /// The guest's first login, to the lobby.
    bool logIn() {
        if (!_game.runUntil([&] { return _game.find(GUEST) != nullptr; }, WAIT_SECONDS)) return fail("no guest login");
        _game.runUntil([] { return false; }, 1);
        _game.tap(GUEST);
        return awaitLobby() || fail("the login did not lead to the lobby");
    }

    /// One match from the lobby back to the lobby.
    bool playMatch(int match, LockstepDevServer::BotPlan plan) {
        _outcome.reset();
        const auto lobby = currentScreen<LobbyOneVsOneScreenView>();
        if (!lobby || !lobby->playBtn() || !_game.tap(*lobby->playBtn())) return fail("no PLAY in the lobby");
        if (!_game.runUntil([&] { return matchPlaying(); }, WAIT_SECONDS)) return fail("the match did not start");
        if (plan.end == BotEnd::GetsStuck && !playToStuck()) return fail("the table did not take the way to stuck");
        if (!_game.runUntil([&] { return _outcome.has_value(); }, MATCH_SECONDS)) return fail("the match did not end");
        if (_outcome->won) {
            ++_wins;
        } else if (_outcome->tie) {
            ++_ties;
        } else {
            ++_losses;
        }
        // Every other player hurries the result scene with a tap on each screen; the others watch it.
        if (!backToLobby(match % 2 == 0)) return fail("the result did not lead back to the lobby");
        return true;
    }

    /// Lets the lobby settle, answering whatever it shows first.
    bool settleInLobby() {
        for (double passed = 0; passed < SETTLE_SECONDS; passed += LOOK_SECONDS) {
            if (shownPopup() != nullptr) _game.pressBack();
            _game.runUntil([] { return false; }, LOOK_SECONDS);
        }
        return awaitLobby();
    }

    int wins() const { return _wins; }
    int losses() const { return _losses; }
    int ties() const { return _ties; }

private:
    struct Outcome {
        bool won = false;
        bool tie = false;
    };

    void heard(bool won, const MatchEndData& options) { _outcome = Outcome{won, options != nullptr && options->isTie}; }

    template <class View>
    std::shared_ptr<View> currentScreen() {
        auto& controller = _game.root().container().get<AppController>("AppController");
        return std::dynamic_pointer_cast<View>(controller.currentView().lock());
    }

    IPopup* shownPopup() { return _game.root().container().get<MobilePopupManager>("PopupManager").popup(); }

    LiveModelMulti* model() { return _game.root().container().get<LiveModel>("LiveModel").model().get(); }

    bool matchPlaying() {
        const auto table = currentScreen<GameScreenView>();
        LiveModelMulti* live = model();
        return table != nullptr && table->playing() && live != nullptr && live->isPlaying() && shownPopup() == nullptr;
    }

    bool awaitLobby() {
        const bool came = _game.runUntil(
            [&] {
                const auto lobby = currentScreen<LobbyOneVsOneScreenView>();
                return lobby && lobby->location() != nullptr && lobby->isControlsAccessible();
            },
            WAIT_SECONDS);
        if (!came) return false;
        // As a player waits for the lobby's own animations before touching it.
        _game.runUntil([] { return false; }, 2);
        return currentScreen<LobbyOneVsOneScreenView>() != nullptr;
    }

    bool cardsMoving() {
        const auto table = currentScreen<GameScreenView>();
        if (table == nullptr) return false;
        if (table->arrivals().inFlight() > 0) return true;
        return std::any_of(table->scene().cards->begin(), table->scene().cards->end(),
                           [&](const auto& entry) { return table->scene().isAnimating(*entry.second); });
    }

    bool tapCard(int id) {
        const auto table = currentScreen<GameScreenView>();
        const auto card = table != nullptr ? table->scene().card(id) : nullptr;
        return card != nullptr && _game.tap(*card);
    }

    /// The way that ends stuck, as the bot of a tie plays it too: each card touched where it shows and let land.
    bool playToStuck() {
        const std::optional<std::vector<rules::Step>> steps = devserver::drawThenPlayToStuck(_plain);
        if (!steps) return false;
        for (const rules::Step& step : *steps) {
            LiveModelMulti* live = model();
            if (live == nullptr || !live->isPlaying()) break;
            const bool touched = step.kind == rules::Step::Kind::Draw
                                     ? !live->drawCards().empty() && tapCard(live->drawCards().back()->id)
                                     : tapCard(step.cardId);
            if (!touched) return false;
            _game.frame();
            _game.runUntil([&] { return !cardsMoving(); }, 10);
        }
        return true;
    }

    /// The result scene to its rematch screen, hurried or watched, then Back; Back on every popup that follows.
    bool backToLobby(bool hurry) {
        double shownFor = 0;
        for (double passed = 0; passed < RESULT_SECONDS; passed += LOOK_SECONDS) {
            if (currentScreen<LobbyOneVsOneScreenView>() != nullptr && shownPopup() == nullptr) return awaitLobby();
            IPopup* popup = shownPopup();
            auto* scene = popup != nullptr ? dynamic_cast<EndGameSequence*>(&popup->view()) : nullptr;
            if (scene != nullptr && !scene->isRematchSceneReady()) {
                // The scene ignores Back while it plays.
                shownFor = 0;
                if (hurry) _game.touch(HURRY_TAP);
            } else if (popup != nullptr) {
                shownFor += LOOK_SECONDS;
                if (shownFor >= POPUP_READ_SECONDS) {
                    _game.pressBack();
                    shownFor = 0;
                }
            } else {
                // Nothing on the table to answer: the rematch screen follows the popups at once, so a player left
                // with nothing to press is a fault the soak reports.
                shownFor += LOOK_SECONDS;
                if (shownFor >= STRANDED_SECONDS && currentScreen<GameScreenView>() != nullptr) {
                    return fail("the table showed nothing to press after its result");
                }
            }
            _game.runUntil([] { return false; }, LOOK_SECONDS);
        }
        return false;
    }

    bool fail(const char* what) {
        std::fprintf(stderr, "soak: %s\n", what);
        return false;
    }

    BenchGame& _game;
    const rules::Spread& _plain;
    Owner _listener;
    std::optional<Outcome> _outcome;
    int _wins = 0;
    int _losses = 0;
    int _ties = 0;
};

/// The live GPU textures by size and kind, and what rose since the last reading: which ones a match leaves behind.
class TextureKinds {
public:
    void printRises() {
        std::map<std::tuple<int, int, bool>, int> now;
        for (const GpuTexture::Census& texture : GpuTexture::aliveCensus())
            ++now[{texture.width, texture.height, texture.renderTarget}];
        for (const auto& [kind, count] : now) {
            const int before = _last.contains(kind) ? _last.at(kind) : 0;
            if (count > before) {
                std::fprintf(stderr, "soak:   textures of %dx%d%s: %d, %+d\n", std::get<0>(kind), std::get<1>(kind),
                             std::get<2>(kind) ? " (drawn into)" : "", count, count - before);
            }
        }
        _last = std::move(now);
    }

private:
    std::map<std::tuple<int, int, bool>, int> _last;
};

/// The views keeping the most run-time pixels: where to look when the figures rise.
void printHolders(BenchGame& game) {
    constexpr std::size_t SHOWN = 4;
    const auto holders = game.root().container().get<MobileAssetsManager>("AssetsManager").dynamicAssetHolders();
    for (std::size_t i = 0; i < std::min(SHOWN, holders.size()); ++i) {
        std::fprintf(stderr, "soak:   %s keeps %zu run-time textures, %.1f MB\n", holders[i].viewToken.c_str(), holders[i].assets,
                     static_cast<double>(holders[i].bytes) / MEGABYTE);
    }
}

void printFigures(const Census& fifth, const Census& last, const Soak& soak) {
    const double rssGrowth = last.rssMb - fifth.rssMb;
    const double logGrowth = last.logMb - fifth.logMb;
    std::printf("soak.growth_mb %.1f\n", rssGrowth - logGrowth);
    std::printf("soak.textures_delta %lld\n", delta(fifth.gpuTextures, last.gpuTextures));
    std::printf("soak.listeners_delta %lld\n", delta(fifth.listeners, last.listeners));
    std::printf("soak.tweens_delta %lld\n", delta(fifth.animatables, last.animatables));
    std::printf("soak.display_objects_delta %lld\n", delta(fifth.displayObjects, last.displayObjects));
    std::printf("soak.matches %d\n", MATCHES);
    std::printf("soak.rss_mb %.1f\n", last.rssMb);
    std::printf("soak.rss_growth_mb %.1f\n", rssGrowth);
    std::printf("soak.log_growth_mb %.1f\n", logGrowth);
    std::printf("soak.run_time_textures_delta %lld\n", delta(fifth.runTimeTextures, last.runTimeTextures));
    std::printf("soak.held_tokens_delta %lld\n", delta(fifth.heldTokens, last.heldTokens));
    std::printf("soak.textures %zu\n", last.gpuTextures);
    std::printf("soak.listeners %zu\n", last.listeners);
    std::printf("soak.tweens %zu\n", last.animatables);
    std::printf("soak.display_objects %zu\n", last.displayObjects);
    std::printf("soak.wins %d\n", soak.wins());
    std::printf("soak.losses %d\n", soak.losses());
    std::printf("soak.ties %d\n", soak.ties());
}

bool soakIn(const fs::path& storage) {
    const auto epochMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // First, while this process has no threads of its own: the server is forked from it.
    LockstepDevServer server(epochMs);
    if (!server.started()) {
        std::fprintf(stderr, "soak: the development server did not start\n");
        return false;
    }
    const rules::SpreadReading plain = rules::readSpread(server.plainDocument());
    if (!plain) {
        std::fprintf(stderr, "soak: the plain spread cannot be read: %s\n", plain.fault.c_str());
        return false;
    }
    BenchGame game(server.address(), storage, true);
    if (!game.ready()) return false;
    bool serverGone = false;
    game.setServerTurn([&](WallClock::Milliseconds milliseconds) {
        if (!serverGone && !server.advance(milliseconds)) serverGone = true;
    });
    game.start();
    Soak soak(game, *plain.spread);
    if (!soak.logIn()) return false;
    Census fifth;
    Census last;
    TextureKinds kinds;
    for (int match = 1; match <= MATCHES; ++match) {
        const LockstepDevServer::BotPlan plan = planFor(match);
        if (!server.planNextBot(plan) || !soak.playMatch(match, plan) || !soak.settleInLobby() || serverGone) {
            std::fprintf(stderr, "soak: match %d was not played to the lobby\n", match);
            return false;
        }
        const Census now = takeCensus(game);
        std::fprintf(stderr,
                     "soak: match %d done, %.1f MB resident (heap %.1f MB in use of %.1f MB), %.1f MB of log, %zu textures, %zu "
                     "run-time textures, %zu held "
                     "tokens, %zu listeners, %zu animatables, %zu display objects\n",
                     match, now.rssMb, now.heapInUseMb, now.heapHeldMb, now.logMb, now.gpuTextures, now.runTimeTextures,
                     now.heldTokens, now.listeners, now.animatables, now.displayObjects);
        printHolders(game);
        kinds.printRises();
        if (match == FIRST_READING) fifth = now;
        if (match == MATCHES) last = now;
    }
    printFigures(fifth, last, soak);
    return true;
}

}  // namespace

bool runSoakBench() {
    // A server that goes away must end the bench with a message, not with the signal of a closed pipe.
    ::signal(SIGPIPE, SIG_IGN);
    char pattern[] = "/tmp/rez-bench-soak-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    const fs::path folder = pattern;
    const bool played = soakIn(folder / "storage");
    std::error_code error;
    fs::remove_all(folder, error);
    return played;
}

}  // namespace rez::bench
