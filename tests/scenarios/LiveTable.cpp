/*
 * Drives a live match by touch and keeps a record of how it ended, beside helpers that prepare the
 * development server and read its books. The constructor's listeners fill the lists that
 * awaitOutcome and the tests read, so a LiveTable has to exist before the match ends. The calls
 * follow the match: pressPlay, started, play, then awaitOutcome. Helpers that reach into the
 * backend or the books take the backend's mutex first, while the bot's style is set without it
 * here.
 */
#include "scenarios/LiveTable.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <utility>

#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/views/AppView.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "devserver/BotScripts.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/enums/MatchMessagesEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "rules/Position.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::test {

LiveTable::LiveTable(GameRun& game) : _game(game), _table(game) {
    EventDispatcher& events = game.root().events();
    // An end without params is kept as an empty object, so the list's size still counts every end
    // heard.
    events.listen(_listener, PlatformEvent::GAME_API_MESSAGE, [this](const GameApiMessage& message) {
        if (message.cmd == MatchMessagesEnum::MESSAGE_MATCH_END)
            _serverEnds.push_back(message.params ? *message.params : nlohmann::json::object());
    });
    for (const Event<>* heard :
         {&PlatformEvent::OFFER_RECIEVED, &PlatformEvent::MATCH_READY, &PlatformEvent::OPPONENT_LEFT_ROOM}) {
        // `heard` is captured by value because the loop variable is gone when the event fires.
        // Until a "match.end" has been recorded the event is dropped, so an opponent who leaves
        // during the countdown adds nothing.
        events.listen(_listener, *heard, [this, heard] {
            if (!_serverEnds.empty()) _afterTheEnd.emplace_back(heard->name);
        });
    }
    events.listen(_listener, AppEvent::USER_WINS, [this](const MatchEndData& options) { _outcomes.push_back({true, options}); });
    events.listen(_listener, AppEvent::USER_LOST, [this](const MatchEndData& options) { _outcomes.push_back({false, options}); });
}

bool LiveTable::pressPlay(const LobbyOneVsOneScreenView& lobby) {
    if (!lobby.playBtn() || !_game.tap(*lobby.playBtn())) return false;
    return _game.runUntil([&] { return _table.view() != nullptr && countdown() != nullptr; });
}

bool LiveTable::started(double maxSeconds) {
    return _game.runUntil(
        [&] { return _table.view() != nullptr && _table.view()->playing() && model().isPlaying() && countdown() == nullptr; },
        maxSeconds);
}

BettingLiveCountdownPopup* LiveTable::countdown() const {
    // Null both when no popup is up and when the popup is of another kind.
    return dynamic_cast<BettingLiveCountdownPopup*>(_table.popups().popup());
}

LiveModelMulti& LiveTable::model() const { return *_game.root().container().get<LiveModel>("LiveModel").model(); }

bool LiveTable::tapDraw() {
    // The pile's top card is the last in the list; the emptiness check has to come before back().
    const rules::CardList& draw = model().drawCards();
    return !draw.empty() && _table.tapCard(draw.back()->id);
}

bool LiveTable::play(const std::vector<rules::Step>& steps) {
    for (const rules::Step& step : steps) {
        // Counted before the touch, since a draw is proved by the pile being smaller afterwards.
        const std::size_t drawLeft = model().drawCards().size();
        const bool touched = step.kind == rules::Step::Kind::Draw ? tapDraw() : _table.tapCard(step.cardId);
        EXPECT_TRUE(touched) << "nothing to touch for card " << step.cardId;
        if (!touched) return false;
        _table.settle();
        const rules::CardList& layout = model().layoutCards();
        const bool taken =
            step.kind == rules::Step::Kind::Draw
                ? model().drawCards().size() < drawLeft
                : std::none_of(layout.begin(), layout.end(), [&](const rules::CardPtr& card) { return card->id == step.cardId; });
        EXPECT_TRUE(taken) << "the rules did not take the touch of card " << step.cardId;
        if (!taken) return false;
        // The match may end before the steps run out; the rest are then skipped and the play still
        // counts as done.
        if (!model().isPlaying()) break;
    }
    return true;
}

bool LiveTable::awaitOutcome(double maxSeconds) {
    return _game.runUntil([&] { return !_outcomes.empty(); }, maxSeconds);
}

std::string plainSpread(DevServer& server) {
    std::lock_guard lock(server.backend().mutex());
    const std::optional<devserver::PlainSpread> plain = devserver::findPlainSpread(server.backend());
    return plain ? plain->layoutId : std::string();
}

devserver::BotStyle quickBot(Bot bot, const rules::Spread& spread) {
    devserver::BotStyle style;
    style.worsePlayChance = 0;
    style.longPauseChance = 0;
    // Equal bounds leave no spread in the pause, so the bot's timing is the same in every run.
    style.think = {300, 300};
    style.streakThink = {200, 200};
    switch (bot) {
        case Bot::DrawsOnce: style.moves = {-1}; break;
        case Bot::WinningWay: style.moves = scriptOf(rules::solve(spread).steps); break;
        // Dereferenced unchecked: the spread must have such a line of play, as those from
        // plainSpread do.
        case Bot::DrawThenPlayToStuck: style.moves = scriptOf(*drawThenPlayToStuck(spread)); break;
        case Bot::ResignsAfterTwoSteps:
            // Three draws are scripted but the bot resigns after two steps, so the script outlasts
            // the resignation.
            style.moves = {-1, -1, -1};
            style.think = {1'000, 1'000};
            style.resignAfterSteps = 2;
            break;
    }
    return style;
}

void dealNext(DevServer& server, const std::string& layout) {
    std::lock_guard lock(server.backend().mutex());
    // A failed ASSERT only leaves this function; callers need ASSERT_NO_FATAL_FAILURE to stop the
    // test.
    ASSERT_EQ(server.backend().admin({{"game_server", {{"layout", layout}}}}).status, 200);
}

std::int64_t xpInBooks(DevServer& server, std::int64_t player) {
    std::lock_guard lock(server.backend().mutex());
    return server.books().player(player).xp;
}

std::int64_t coinsInBooks(DevServer& server, std::int64_t player) {
    std::lock_guard lock(server.backend().mutex());
    return server.books().coins(player);
}

LiveBookings liveBookings(DevServer& server, std::int64_t player) {
    // One lock spans the three sums, so they describe the same moment. Fees come out negative: a
    // won match with a fee of 100 and a payout of 180 reads {-100, 180, 0}.
    std::lock_guard lock(server.backend().mutex());
    devserver::Books& books = server.books();
    return {books.journalCoins(player, "entrance_fee"), books.journalCoins(player, "live_prize"),
            books.journalCoins(player, "entrance_fee_back")};
}

rules::Spread poolSpread(DevServer& server, const std::string& layoutId) {
    std::optional<std::string> document;
    {
        // The lock covers only the fetch; parsing works on the local copy.
        std::lock_guard lock(server.backend().mutex());
        document = server.backend().assets().spreadDocument(layoutId);
    }
    EXPECT_TRUE(document) << "no spread " << layoutId;
    rules::SpreadReading reading = document ? rules::readSpread(*document) : rules::SpreadReading{};
    EXPECT_TRUE(reading) << reading.fault;
    return reading ? std::move(*reading.spread) : rules::Spread{};
}

void scriptBotRematch(DevServer& server, devserver::BotStyle::Rematch way, std::int64_t pauseMs) {
    // Builds on the style set at this moment, so call it after any other setBotStyle, which would
    // replace the rematch script.
    devserver::BotStyle style = server.botStyle();
    style.rematch = way;
    style.answer = {pauseMs, pauseMs};
    server.setBotStyle(std::move(style));
}

}  // namespace rez::test
