// How the frame time is measured. The bench program defines every GL entry point the engine calls and forwards it to
// the driver, timing each call on the wall clock and in processor time of the calling thread (GlDriverTime.cpp); the
// buffer swap is timed the same way. A frame's engine time is the processor time the game's thread used for the whole
// frame (the touch handed to the stage, replies and decoded files taken in, wall timers, the frame clock's tweens and
// calls, bound values, building and submitting the draw lists, releasing what was dropped) minus what it used inside
// GL calls and the swap. After each drawn frame glFinish lets the driver end that frame's work, so that none of it
// falls into the next frame. Waiting for the loopback server or the decoding worker is no frame work and is left out.
// `table.engine_wall_ms_p99` is the same span on the wall clock: on a busy machine it also holds the time other
// programs had the processor.
#include "TableBench.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchGame.hpp"
#include "BenchTiming.hpp"
#include "GlDriverTime.hpp"
#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"
#include "app/views/game/TableCelebrations.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/helpers/AssetsPromiseHelper.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "rules/Plays.hpp"
#include "rules/Solver.hpp"
#include "rules/Spread.hpp"

namespace rez::bench {

namespace {

constexpr double LOGIN_SECONDS = 60;
/// The deal runs out within this time.
constexpr double DEAL_SECONDS = 4;
/// A quick player: the next touch comes while the last card still flies.
constexpr double SECONDS_BETWEEN_MOVES = 0.5;
constexpr double BANNER_SECONDS = 3;
constexpr int STREAK_STEP = 5;
constexpr int XP_PER_GOLD_CARD = 10;
/// The spread the match is played on: the practice spread with the most cards.
constexpr std::size_t SPREAD = 3;

/// The resident set of this process, in megabytes, as the kernel counts it.
double residentMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

/// The frames of the match and what they cost.
struct MatchFigures {
    std::vector<double> engineMs;
    std::vector<double> engineWallMs;
    std::vector<double> driverMs;
    int mostDrawCalls = 0;
    int framesDrawn = 0;

    void add(const FrameCost& cost) {
        engineMs.push_back(cost.engineMs);
        engineWallMs.push_back(cost.engineWallMs);
        driverMs.push_back(cost.driverMs);
        mostDrawCalls = std::max(mostDrawCalls, cost.drawCalls);
        if (cost.drawn) ++framesDrawn;
    }
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

/// Frames for `seconds` of virtual time, counted into the match's figures.
void play(BenchGame& game, MatchFigures& figures, double seconds) {
    for (double passed = 0; passed < seconds; passed += BenchGame::FRAME_SECONDS) figures.add(game.frame());
}

/// Logs a guest in and waits for the stats of the account.
bool logIn(BenchGame& game) {
    const Owner owner;
    bool loggedIn = false;
    game.root().events().listen(owner, PlatformEvent::USER_STATS_SUCCESS, [&loggedIn] { loggedIn = true; });
    if (!game.runUntil([&] { return game.find("Play As a Guest") != nullptr; }, LOGIN_SECONDS)) return false;
    game.tap("Play As a Guest");
    return game.runUntil([&] { return loggedIn; }, LOGIN_SECONDS);
}

/// Loads the table's tokens for the practice location and shows the table, as the screen switch does.
std::shared_ptr<PhoneGameScreenView> showTable(BenchGame& game) {
    WiringContainer& container = game.root().container();
    auto& match = container.get<IMatchContext>("MatchManager");
    match.selectPracticeLocation();
    const std::shared_ptr<LocationData> location = match.location();
    if (!location) return nullptr;
    std::vector<std::string> tokens(TokenEnum::GAME_SCREEN.begin(), TokenEnum::GAME_SCREEN.end());
    tokens.push_back(location->background());
    tokens.push_back(location->musicFile());

    const Owner owner;
    bool loaded = false;
    bool failed = false;
    EventDispatcher& events = game.root().events();
    events.listen(owner, AssetsEvent::GAME_SCREEN_ASSETS_LOADED, [&loaded] { loaded = true; });
    events.listen(owner, AssetsEvent::GAME_SCREEN_ASSETS_FAILED, [&failed] { failed = true; });
    AssetsPromiseHelper promise(std::string(PhoneGameScreenView::CLASS.name()), tokens, AssetsEvent::GAME_SCREEN_ASSETS_LOADED,
                                AssetsEvent::GAME_SCREEN_ASSETS_FAILED, container.get<IAssetsManager>("AssetsManager"), events);
    promise.start();
    if (!game.runUntil([&] { return loaded || failed; }, LOGIN_SECONDS) || failed) return nullptr;
    // The screen it replaces lets its assets go, as at every screen switch.
    ViewManager& views = game.root().viewManager();
    const DisplayObject* previous = views.currentView();
    const std::string previousToken = previous != nullptr && previous->classDescriptor() != nullptr
                                          ? std::string(previous->classDescriptor()->name())
                                          : std::string();
    DisplayObject& shown = views.setView(PhoneGameScreenView::CLASS);
    if (!previousToken.empty()) container.get<IAssetsManager>("AssetsManager").removeAssets(previousToken);
    return std::dynamic_pointer_cast<PhoneGameScreenView>(shown.shared_from_this());
}

/// The uncovered layout cards of a fresh deal.
rules::CardList freeCards(const rules::CardList& layout) {
    rules::CardList free;
    for (const rules::CardPtr& card : layout) {
        if (rules::isUncovered(*card)) free.push_back(card);
    }
    return free;
}

/// Plays the spread to a win on the table, move by move in the solver's order, with the table operations the game
/// screen's mediator calls for each: plays and draws fly, freed cards turn up, gold cards fly to the shelf with their
/// XP, streaks show their banners, and the end-game banner slides in and out.
bool playMatch(BenchGame& game, PhoneGameScreenView& table, const rules::Spread& dealt, MatchFigures& figures) {
    const rules::Solution solution = rules::solve(dealt);
    if (solution.verdict != rules::Solution::Verdict::Won) {
        std::fprintf(stderr, "table: the practice spread has no winning order of play\n");
        return false;
    }
    rules::Spread spread = dealt.clone();
    table.setGameHolderVisible(true);
    table.setPlayersWidgetsVisible(true);
    table.streakMeter()->setVisible(true);
    table.addListeners();
    table.setLayout(spread);
    int drawLeft = static_cast<int>(spread.drawPileCards.size()) - 1;
    table.updateDrawNum(drawLeft);
    table.showDrawNum();
    play(game, figures, DEAL_SECONDS);
    table.setTouchableCards(freeCards(spread.layoutCards));

    int streak = 0;
    for (const rules::Step& step : solution.steps) {
        if (step.kind == rules::Step::Kind::Draw) {
            table.doPile(step.cardId);
            table.updateDrawNum(--drawLeft);
            streak = 0;
        } else if (step.kind == rules::Step::Kind::Play) {
            table.moveCardToPile(step.cardId);
            const rules::Uncovering uncovered = rules::uncoverBeneath(spread.layoutCards, step.cardId);
            if (!uncovered.freed.empty()) table.setTouchableCards(uncovered.freed);
            for (const int gold : uncovered.goldCollected) {
                table.moveUserGoldenCard(gold, true);
                table.addXpAnimation(gold, XP_PER_GOLD_CARD);
            }
            if (++streak % STREAK_STEP == 0) {
                const auto message = TableCelebrations::MESSAGES[static_cast<std::size_t>(streak / STREAK_STEP - 1) % 4];
                table.addStreakNotification(message, table.streakMeter());
            }
        }
        play(game, figures, SECONDS_BETWEEN_MOVES);
    }
    table.showEndGameTimer(static_cast<int>(BANNER_SECONDS));
    play(game, figures, BANNER_SECONDS);
    table.hideEndGameTimer();
    play(game, figures, BANNER_SECONDS);
    return true;
}

}  // namespace

bool runTableBench() {
    BenchGame game;
    if (!game.ready()) return false;
    game.start();
    if (!logIn(game)) {
        std::fprintf(stderr, "table: the guest login did not end\n");
        return false;
    }
    const auto table = showTable(game);
    if (!table) {
        std::fprintf(stderr, "table: the table's assets did not load\n");
        return false;
    }
    const auto& layouts = game.root().container().get<MobilePracticeConfigManager>("PracticeConfigManager").layouts();
    if (layouts.size() <= SPREAD) {
        std::fprintf(stderr, "table: the practice spreads are missing\n");
        return false;
    }
    MatchFigures figures;
    // Room for every frame up front, so that the figures themselves allocate nothing during the match.
    figures.engineMs.reserve(1 << 14);
    figures.engineWallMs.reserve(1 << 14);
    figures.driverMs.reserve(1 << 14);
    const GlCallCounts before = glCallCounts();
    if (!playMatch(game, *table, layouts[SPREAD], figures)) return false;
    const GlCallCounts after = glCallCounts();

    std::printf("table.engine_ms_p99 %.3f\n", percentile(figures.engineMs, 0.99));
    std::printf("table.draw_calls_max %d\n", figures.mostDrawCalls);
    std::printf("table.rss_mb %.1f\n", residentMb());
    std::printf("table.engine_ms_median %.3f\n", percentile(figures.engineMs, 0.5));
    std::printf("table.engine_ms_max %.3f\n", percentile(figures.engineMs, 1));
    std::printf("table.engine_wall_ms_p99 %.3f\n", percentile(figures.engineWallMs, 0.99));
    std::printf("table.driver_ms_p99 %.3f\n", percentile(figures.driverMs, 0.99));
    std::printf("table.frames %zu\n", figures.engineMs.size());
    std::printf("table.frames_drawn %d\n", figures.framesDrawn);
    std::printf("table.texture_uploads %lld\n", after.textureUploads - before.textureUploads);
    return true;
}

}  // namespace rez::bench
