#include <gtest/gtest.h>

#include <fstream>

#include "devserver/BotOpponent.hpp"
#include "devserver/GameServerFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

/// Follows a player's steps from across the table, on a copy of the spread of its own, and tells whether each could
/// have been made by the rules: a play of an uncovered card that goes on the pile, or a draw, after any first
/// touches of match-twice cards, which say nothing. It keeps every position that the steps so far allow.
class Referee {
public:
    explicit Referee(const rules::Spread& spread) : _positions{rules::Position::deal(spread)} {
        for (const rules::CardPtr& card : spread.layoutCards) _cards[card->id] = card;
    }

    /// Whether the step {cardId, streakNum, goldenCardsNum} could come next; the reason when it could not.
    std::string follow(const nlohmann::json& step) {
        const int cardId = step.value("cardId", -2);
        const int gold = step.value("goldenCardsNum", -1);
        if (cardId == -1) {
            _streak = 0;
        } else if (_cards.contains(cardId)) {
            const rules::Card& card = *_cards.at(cardId);
            if (card.value && *card.value != rules::CARD_JOKER && card.type != rules::CardType::KeySingle) ++_streak;
        }
        if (step.value("streakNum", -1) != _streak) return "streak " + step.dump() + ", expected " + std::to_string(_streak);
        std::vector<rules::Position> next;
        for (const rules::Position& position : afterSilentTouches()) {
            for (const rules::Step& each : position.steps()) {
                const bool touch = each.kind == rules::Step::Kind::Play && position.hasMatchTwiceMark(each.cardId);
                rules::Position after = position.after(each);
                const bool refill = touch && after.drawCardsLeft() < position.drawCardsLeft();
                const bool fits = cardId == -1 ? each.kind == rules::Step::Kind::Draw || refill
                                               : each.kind == rules::Step::Kind::Play && each.cardId == cardId && !touch;
                if (fits && 4 - after.goldLeft() == gold) keep(next, std::move(after));
            }
        }
        if (next.empty()) return "no position allows " + step.dump();
        _positions = std::move(next);
        return {};
    }
    bool canBeStuck() const {
        return std::any_of(_positions.begin(), _positions.end(), [](const rules::Position& p) { return p.stuck(); });
    }

private:
    static void keep(std::vector<rules::Position>& positions, rules::Position position) {
        const bool known = std::any_of(positions.begin(), positions.end(),
                                       [&](const rules::Position& each) { return each.key() == position.key(); });
        if (!known) positions.push_back(std::move(position));
    }
    /// The positions reachable by first touches that take the pile's top card and leave the pile standing.
    std::vector<rules::Position> afterSilentTouches() const {
        std::vector<rules::Position> all;
        for (const rules::Position& position : _positions) keep(all, position);
        for (std::size_t i = 0; i < all.size(); ++i) {
            const rules::Position from = all[i];
            for (const rules::Step& each : from.steps()) {
                if (each.kind != rules::Step::Kind::Play || !from.hasMatchTwiceMark(each.cardId)) continue;
                rules::Position after = from.after(each);
                if (after.drawCardsLeft() == from.drawCardsLeft()) keep(all, std::move(after));
            }
        }
        return all;
    }

    std::vector<rules::Position> _positions;
    std::map<int, rules::CardPtr> _cards;
    int _streak = 0;
};

class BotOpponentTest : public GameServerFixture {
protected:
    /// A bot at a fixed pace that never slips and always takes a rematch.
    static devserver::BotStyle steady() {
        devserver::BotStyle style;
        style.ready = {2'000, 2'000};
        style.think = {1'000, 1'000};
        style.streakThink = {600, 600};
        style.answer = {1'500, 1'500};
        style.worsePlayChance = 0;
        style.longPauseChance = 0;
        style.rematchChance = 1;
        return style;
    }

    static rules::Spread spreadOf(const std::filesystem::path& folder, const std::string& layout) {
        auto reading = rules::readSpread(readText(folder / "spreads" / ("spread_" + layout + ".json")));
        EXPECT_TRUE(reading) << reading.fault;
        return reading ? std::move(*reading.spread) : rules::Spread{};
    }

    /// A player who waited long enough to be given a bot, seated with it, dealt `layout` and through the countdown
    /// to "match.start"; `opponent` is the bot's user id.
    Player meetBot(const std::string& layout, std::uint64_t seed = 7) {
        server.setBotFactory(devserver::botOpponents(backend.assets(), style, seed));
        EXPECT_EQ(backend.admin({{"game_server", {{"layout", layout}}}}).status, 200);
        Player a{login(), nullptr, {}, {}, {}};
        a.matchingId = startMatching(a.login);
        clock.advance(backend.design().matching().botAfterMs);
        const nlohmann::json found = eventOf(poll(a.login), "matching_found");
        EXPECT_FALSE(found.is_null());
        if (found.is_null()) return a;
        a.token = found["d"]["host"]["token"];
        a.opponent = found["d"]["opp"];
        EXPECT_EQ(enter(a)["room"]["users"].size(), 2u);
        a.client->ext("match.offer");
        EXPECT_EQ(await(*a.client, "ext", "match.ready")["params"].value("lid", ""), layout);
        startAfterReady(a);
        return a;
    }
    /// The player answers "match.ready"; the bot does after its pause, and the countdown runs to the start.
    void startAfterReady(Player& a) {
        a.client->ext("match.ready");
        settle();
        advance(devserver::GameServer::READY_MIN_MS);
        settle();
        EXPECT_FALSE(await(*a.client, "ext", "match.countdown").is_null()) << "the bot got ready";
        advance(devserver::GameServer::COUNTDOWN_MS);
        EXPECT_FALSE(await(*a.client, "ext", "match.start").is_null());
    }

    /// The extension frames the player has been sent by now.
    std::vector<nlohmann::json> heard(Player& player) {
        settleFor(*player.client);
        std::vector<nlohmann::json> frames;
        for (; !player.client->inbox.empty(); player.client->inbox.pop_front()) {
            if (player.client->inbox.front().value("t", "") == "ext") frames.push_back(player.client->inbox.front());
        }
        return frames;
    }

    static std::string poolSpread(const devserver::GameDesign& design, std::size_t index) {
        return design.spreadPool().at(index % design.spreadPool().size());
    }

    devserver::BotStyle style = steady();
};

/// A whole match of a bot against a player who does nothing, and what the player hears of it.
struct PlayCase {
    const char* name;
    std::size_t poolIndex;
    double worsePlayChance;
    std::uint64_t seed;
};

class BotPlayTest : public BotOpponentTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(BotPlayTest, PlaysOnlyLegalStepsUntilItsGoldOrBeingStuckEndsIt) {
    const PlayCase& c = GetParam();
    style.worsePlayChance = c.worsePlayChance;
    const std::string layout = poolSpread(backend.design(), c.poolIndex);
    Player a = meetBot(layout, c.seed);
    Referee referee(spreadOf(REZ_BUILT_ASSETS, layout));

    advance(10 * 60 * 1000);
    int steps = 0;
    bool stuck = false;
    // A draw that leaves the bot stuck says so before the draw's own step.
    bool stuckToConfirm = false;
    nlohmann::json end;
    for (const nlohmann::json& frame : heard(a)) {
        const nlohmann::json& params = frame["params"];
        if (frame["cmd"] == "match.end") {
            end = params;
            continue;
        }
        ASSERT_EQ(frame["cmd"], "match.step") << frame.dump();
        ASSERT_TRUE(end.is_null()) << "a step after the end: " << frame.dump();
        if (params.contains("stuck")) {
            stuck = params["stuck"].get<bool>();
            stuckToConfirm = stuck && !referee.canBeStuck();
            continue;
        }
        EXPECT_EQ(params["num"], steps++) << c.name;
        const std::string fault = referee.follow(params);
        ASSERT_TRUE(fault.empty()) << c.name << ": " << fault;
        EXPECT_TRUE(!stuckToConfirm || referee.canBeStuck()) << c.name << ": said it was stuck before step " << steps;
        stuckToConfirm = false;
    }
    EXPECT_FALSE(stuckToConfirm) << c.name << ": said it was stuck while it was not";
    EXPECT_GT(steps, 0);
    if (stuck) {
        EXPECT_TRUE(end.is_null()) << "a stuck bot waits for the game's end-game timer";
    } else {
        ASSERT_FALSE(end.is_null()) << c.name << ": neither won nor stuck";
        EXPECT_EQ(end["wuid"], a.opponent);
        EXPECT_EQ(end["mer"], 1);
        EXPECT_EQ(end["wt"], 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Bots, BotPlayTest,
                         ::testing::Values(PlayCase{"steady", 0, 0.0, 7}, PlayCase{"steady on specials", 7, 0.0, 8},
                                           PlayCase{"sloppy", 1, 1.0, 9}, PlayCase{"sometimes wrong", 4, 0.3, 10}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(BotOpponentTest, PlaysAtThePaceSetQuickerInAStreakAndNothingAfterTheEnd) {
    // A spread without match-twice cards, whose first touches would take a pause of their own and say nothing.
    std::string layout;
    for (const std::string& id : backend.design().spreadPool()) {
        const rules::Spread spread = spreadOf(REZ_BUILT_ASSETS, id);
        if (std::none_of(spread.layoutCards.begin(), spread.layoutCards.end(),
                         [](const rules::CardPtr& card) { return card->type == rules::CardType::MatchTwice; })) {
            layout = id;
            break;
        }
    }
    ASSERT_FALSE(layout.empty());
    Player a = meetBot(layout);
    int streak = 0;
    for (int i = 0; i < 6; ++i) {
        const std::int64_t pause = streak > 0 ? style.streakThink.minMs : style.think.minMs;
        advance(pause - 1);
        EXPECT_FALSE(receives(*a.client, "ext", "match.step")) << "step " << i << " came early";
        advance(1);
        nlohmann::json step = await(*a.client, "ext", "match.step");
        while (step["params"].contains("stuck")) step = await(*a.client, "ext", "match.step");
        ASSERT_EQ(step["params"]["num"], i);
        streak = step["params"]["streakNum"];
    }
    a.client->ext("match.resign");
    EXPECT_EQ(await(*a.client, "ext", "match.end")["params"]["wuid"], a.opponent);
    advance(60'000);
    EXPECT_FALSE(receives(*a.client, "ext", "match.step")) << "the bot played after the end";
}

TEST_F(BotOpponentTest, PlaysAGivenListOfMovesAsTheGameSendsThem) {
    const std::string layout = poolSpread(backend.design(), 7);
    const rules::Solution solution = rules::solve(spreadOf(REZ_BUILT_ASSETS, layout));
    ASSERT_EQ(solution.verdict, rules::Solution::Verdict::Won);
    // A move that cannot be made is left out with an error, and the list goes on.
    style.moves = {9'999};
    for (const rules::Step& step : solution.steps) style.moves.push_back(step.kind == rules::Step::Kind::Draw ? -1 : step.cardId);
    LogCapture log;
    Player a = meetBot(layout);
    advance(10 * 60 * 1000);

    // The cards are those of the list, less the silent first touches of match-twice cards; the referee checks the
    // streaks and gold counts that go with them.
    Referee referee(spreadOf(REZ_BUILT_ASSETS, layout));
    std::vector<int> sent;
    nlohmann::json end;
    for (const nlohmann::json& frame : heard(a)) {
        if (frame["cmd"] == "match.end") end = frame["params"];
        if (frame["cmd"] != "match.step" || frame["params"].contains("stuck")) continue;
        EXPECT_EQ(frame["params"]["num"], static_cast<int>(sent.size()));
        EXPECT_EQ(referee.follow(frame["params"]), "");
        sent.push_back(frame["params"]["cardId"]);
    }
    std::vector<int> expected;
    for (const auto& [cardId, streak] : winningSteps(layout)) expected.push_back(cardId);
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(end.value("wuid", ""), a.opponent);
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_TRUE(log.contains("9999"));
}

TEST_F(BotOpponentTest, ASpreadItCannotFinishEndsInStuckNotInAWrongId) {
    // Two gold cards come free under two plays; the other two lie under a seven that no card of the pile reaches.
    TempFolder assets;
    std::filesystem::create_directories(assets / "spreads");
    std::ofstream(assets / "spreads" / "spread_unfinishable.json") << R"({
      "draw_pile_cards": [{"id":7,"value":"h-0"},{"id":8,"value":"c-0"},{"id":9,"value":"d-0"},{"id":10,"value":"s-0"},
                          {"id":11,"value":"h-0"},{"id":12,"value":"c-0"}],
      "layout_cards": [
        {"id":0,"type":"gold","x":-150,"y":-80,"rot":0,"face_down":false,"blocks":[],"blocked_by":[4],"is_under_lock":false},
        {"id":1,"type":"gold","x":-50,"y":-80,"rot":0,"face_down":false,"blocks":[],"blocked_by":[5],"is_under_lock":false},
        {"id":2,"type":"gold","x":50,"y":-80,"rot":0,"face_down":false,"blocks":[],"blocked_by":[6],"is_under_lock":false},
        {"id":3,"type":"gold","x":150,"y":-80,"rot":0,"face_down":false,"blocks":[],"blocked_by":[6],"is_under_lock":false},
        {"id":4,"value":"d-1","type":"standard","x":-150,"y":0,"rot":0,"face_down":false,"blocks":[0],"blocked_by":[],"is_under_lock":false},
        {"id":5,"value":"c-2","type":"standard","x":-50,"y":0,"rot":0,"face_down":false,"blocks":[1],"blocked_by":[],"is_under_lock":false},
        {"id":6,"value":"s-7","type":"standard","x":100,"y":0,"rot":0,"face_down":false,"blocks":[2,3],"blocked_by":[],"is_under_lock":false}
      ],
      "url": "spread_unfinishable.json"})";
    backend.assets().serveFrom(assets.path());
    Player a = meetBot("unfinishable");
    advance(10 * 60 * 1000);

    std::vector<nlohmann::json> said;
    for (const nlohmann::json& frame : heard(a)) said.push_back(frame["params"]);
    const auto step = [](int num, int card, int streak, int gold) {
        return nlohmann::json{{"num", num}, {"cardId", card}, {"streakNum", streak}, {"goldenCardsNum", gold}};
    };
    EXPECT_EQ(said, (std::vector<nlohmann::json>{step(0, 4, 1, 1),
                                                 step(1, 5, 2, 2),
                                                 step(2, -1, 0, 2),
                                                 step(3, -1, 0, 2),
                                                 step(4, -1, 0, 2),
                                                 step(5, -1, 0, 2),
                                                 {{"stuck", true}},
                                                 step(6, -1, 0, 2)}));
}

TEST_F(BotOpponentTest, ResignsWhenItsStyleSaysAndPlaysNothingAfter) {
    style.resignAfterSteps = 2;
    Player a = meetBot(poolSpread(backend.design(), 0));
    advance(60'000);
    int steps = 0;
    nlohmann::json end;
    for (const nlohmann::json& frame : heard(a)) {
        if (frame["cmd"] == "match.step" && !frame["params"].contains("stuck")) {
            EXPECT_TRUE(end.is_null()) << "a step after the end: " << frame.dump();
            ++steps;
        }
        if (frame["cmd"] == "match.end") {
            EXPECT_TRUE(end.is_null()) << "a second end: " << frame.dump();
            end = frame["params"];
        }
    }
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(end, (nlohmann::json{{"mer", 2}, {"wt", 1}, {"wuid", a.login.uid}}));
}

struct RematchCase {
    const char* name;
    double rematchChance;
};

class BotRematchTest : public BotOpponentTest, public ::testing::WithParamInterface<RematchCase> {};

TEST_P(BotRematchTest, AnswersARematchOfferAfterItsPauseAsItsStyleSays) {
    const RematchCase& c = GetParam();
    style.rematchChance = c.rematchChance;
    Player a = meetBot(poolSpread(backend.design(), 2));
    a.client->ext("match.resign");
    const nlohmann::json first = await(*a.client, "ext", "match.end");
    ASSERT_FALSE(first.is_null());
    a.client->ext("match.offer");
    settle();
    advance(style.answer.minMs - 1);
    EXPECT_TRUE(heard(a).empty()) << "the bot answered at once";
    advance(1);
    if (c.rematchChance == 0) {
        const nlohmann::json left = await(*a.client, "user_left");
        ASSERT_FALSE(left.is_null());
        EXPECT_EQ(left["user"]["vars"]["uid"], a.opponent);
        return;
    }
    EXPECT_FALSE(await(*a.client, "ext", "match.offer").is_null());
    const nlohmann::json again = await(*a.client, "ext", "match.ready");
    ASSERT_FALSE(again.is_null());
    startAfterReady(a);
    advance(style.think.maxMs);
    // Each match counts its steps from 0.
    EXPECT_EQ(await(*a.client, "ext", "match.step")["params"]["num"], 0);
}

INSTANTIATE_TEST_SUITE_P(Bots, BotRematchTest,
                         ::testing::Values(RematchCase{"offers_back", 1.0}, RematchCase{"declines_and_leaves", 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A bot whose rematch is scripted, against a player who offers one or not.
struct RematchWayCase {
    const char* name;
    devserver::BotStyle::Rematch way;
    bool playerOffers;
    /// What the player hears: the bot's offer before offering itself, the bot's offer at all, a new match, the bot
    /// leaving.
    bool offerFirst;
    bool offer;
    bool ready;
    bool left;
};

class BotRematchWayTest : public BotOpponentTest, public ::testing::WithParamInterface<RematchWayCase> {
protected:
    /// Every frame the player has been sent by now, of any type.
    std::vector<nlohmann::json> everything(Player& player) {
        settleFor(*player.client);
        std::vector<nlohmann::json> frames(player.client->inbox.begin(), player.client->inbox.end());
        player.client->inbox.clear();
        return frames;
    }
    static bool holds(const std::vector<nlohmann::json>& frames, const std::string& type, const std::string& cmd = {}) {
        return std::any_of(frames.begin(), frames.end(), [&](const nlohmann::json& frame) {
            return frame.value("t", "") == type && (cmd.empty() || frame.value("cmd", "") == cmd);
        });
    }
};

// The bot resigns each match at its first step, so that the player wins every match the room holds: a second match
// after the rematch charges its fee and pays its prize again.
TEST_P(BotRematchWayTest, OffersAnswersStaysSilentOrLeavesAsScripted) {
    const RematchWayCase& c = GetParam();
    style.rematch = c.way;
    style.resignAfterSteps = 0;
    Player a = meetBot(poolSpread(backend.design(), 1));
    advance(style.think.maxMs);
    ASSERT_FALSE(await(*a.client, "ext", "match.end").is_null());
    EXPECT_EQ(coins(a.login), 1000 - FEE + PAYOUT);
    everything(a);

    advance(style.answer.maxMs);
    std::vector<nlohmann::json> frames = everything(a);
    EXPECT_EQ(holds(frames, "ext", "match.offer"), c.offerFirst) << "before the player said a word";
    if (c.playerOffers) {
        a.client->ext("match.offer");
        settle();
    }
    // Long enough for any answer, and for the player's own offer to have been turned down by silence.
    advance(style.answer.maxMs);
    advance(60'000);
    for (nlohmann::json& frame : everything(a)) frames.push_back(std::move(frame));
    EXPECT_EQ(holds(frames, "ext", "match.offer"), c.offer);
    EXPECT_EQ(holds(frames, "ext", "match.ready"), c.ready);
    EXPECT_EQ(holds(frames, "user_left"), c.left);
    if (!c.ready) return;

    startAfterReady(a);
    advance(style.think.maxMs);
    ASSERT_FALSE(await(*a.client, "ext", "match.end").is_null());
    EXPECT_EQ(coins(a.login), 1000 - 2 * FEE + 2 * PAYOUT);
}

using Way = devserver::BotStyle::Rematch;
INSTANTIATE_TEST_SUITE_P(Bots, BotRematchWayTest,
                         ::testing::Values(RematchWayCase{"first_offered", Way::OfferFirst, true, true, true, true, false},
                                           RematchWayCase{"first_alone", Way::OfferFirst, false, true, true, false, false},
                                           RematchWayCase{"late_offered", Way::OfferLate, true, false, true, true, false},
                                           RematchWayCase{"late_alone", Way::OfferLate, false, false, false, false, false},
                                           RematchWayCase{"never_offered", Way::Never, true, false, false, false, false},
                                           RematchWayCase{"never_alone", Way::Never, false, false, false, false, false},
                                           RematchWayCase{"leave_offered", Way::Leave, true, false, false, false, true},
                                           RematchWayCase{"leave_alone", Way::Leave, false, false, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rez::test
