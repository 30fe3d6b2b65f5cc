/*
 * Plays one seat of a match as a small state machine. Frames from the server move the phase and
 * plan what to do next; ticks carry the plan out when its time has come. There is one plan at a
 * time, so a new one replaces the old, and a move plans its successor until the gold is taken, no
 * step is left or the match ends. A layout must be read and dealt before the start of a match
 * counts.
 */
#include "devserver/BotOpponent.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "devserver/AssetHost.hpp"
#include "engine/core/EngineLog.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "bot";
/// How far ahead the bot looks for a run of plays; a person sees a few cards deep.
constexpr int LOOK_AHEAD = 4;
// A play counts 1 and each gold card it takes 10 more, so over four plays a run with no gold
// reaches 4 at most and loses to a single play that takes gold, 11.
constexpr int GOLD_WORTH = 10;
/// A scripted move that cannot be made is left out at once.
constexpr std::int64_t SKIP_MS = 1;

int intOf(const nlohmann::json& params, const char* key, int fallback) {
    const auto found = params.find(key);
    return found != params.end() && found->is_number_integer() ? found->get<int>() : fallback;
}

std::string uidOf(const nlohmann::json& user) {
    if (!user.is_object() || !user.contains("vars") || !user["vars"].is_object()) return {};
    const auto uid = user["vars"].find("uid");
    return uid != user["vars"].end() && uid->is_string() ? uid->get<std::string>() : std::string();
}

}  // namespace

BotOpponent::BotOpponent(std::int64_t player, ServerPlayerLink& link, SpreadSource spreads, BotStyle style, std::uint64_t seed)
    : _player(player), _link(link), _spreads(std::move(spreads)), _style(std::move(style)), _random(seed) {}

// --- what the server says ----------------------------------------------------------------------------------------

void BotOpponent::receive(const nlohmann::json& frame) {
    if (!frame.is_object()) return;
    const std::string type = frame.value("t", "");
    if (type == "room_joined" || type == "user_entered" || type == "room_vars") {
        const nlohmann::json& room = frame.value("room", nlohmann::json::object());
        const nlohmann::json vars = room.is_object() ? room.value("vars", nlohmann::json::object()) : nlohmann::json::object();
        if (vars.is_object() && vars.contains("sid") && vars["sid"].is_string()) _roomLayout = vars["sid"].get<std::string>();
        if (type == "room_vars") return;
        const nlohmann::json users = room.is_object() ? room.value("users", nlohmann::json::array()) : nlohmann::json::array();
        for (const auto& user : users) {
            const std::string uid = uidOf(user);
            if (!uid.empty() && uid != std::to_string(_player)) _opponentUid = uid;
        }
        // As a game does, the bot offers the match as soon as its room holds two players.
        if (users.is_array() && users.size() >= 2 && !_offered) {
            // This stays set, so later room frames bring no second offer; a rematch is offered
            // through Intent::Answer instead.
            _offered = true;
            sendExt("match.offer");
        }
    } else if (type == "user_left") {
        _phase = Phase::Ended;
        _intent = Intent::None;
    } else if (type == "ext") {
        const nlohmann::json params = frame.value("params", nlohmann::json::object());
        command(frame.value("cmd", ""), params.is_object() ? params : nlohmann::json::object());
    }
}

void BotOpponent::command(const std::string& cmd, const nlohmann::json& params) {
    if (cmd == "match.ready") {
        const auto lid = params.find("lid");
        // A numeric "lid" of 17 becomes "17" through dump, which would put quotes round a string,
        // so strings are taken as they are.
        prepare(lid == params.end() ? _roomLayout : lid->is_string() ? lid->get<std::string>() : lid->dump());
    } else if (cmd == "match.countdown") {
        if (_phase == Phase::Preparing) _phase = Phase::Countdown;
    } else if (cmd == "match.start") {
        // A missed countdown does not hold up the start, but a bot without a dealt position
        // ignores it. The plan made here replaces a Ready still waiting.
        if ((_phase == Phase::Countdown || _phase == Phase::Preparing) && _position) {
            _phase = Phase::Playing;
            plan(Intent::Move, draw(_style.think));
        }
    } else if (cmd == "match.step") {
        if (params.contains("stuck")) return;  // the bot leaves the end of two stuck players to the game's timer
        // A step that carries no count reads as 0, and the maximum keeps it from lowering the
        // count already known.
        _opponentGold = std::max(_opponentGold, intOf(params, "goldenCardsNum", 0));
    } else if (cmd == "match.end") {
        // Whatever was due is off: nothing is played after the end.
        _phase = Phase::Ended;
        _intent = Intent::None;
        _rematchDone = false;
        // A bot that offers first or leaves does not wait for the opponent's word.
        if (_style.rematch == BotStyle::Rematch::OfferFirst || _style.rematch == BotStyle::Rematch::Leave)
            plan(Intent::Answer, draw(_style.answer));
    } else if (cmd == "match.offer") {
        const bool answers = _style.rematch == BotStyle::Rematch::Chance || _style.rematch == BotStyle::Rematch::OfferLate;
        if (_phase == Phase::Ended && answers && !_rematchDone && _intent == Intent::None)
            plan(Intent::Answer, draw(_style.answer));
    }
}

// Clears the last match before anything can fail, so a layout that cannot be read or dealt leaves
// the bot Waiting with no position, and the start of the match passes it by. The opponent's uid
// and the room's layout belong to the room and stay.
void BotOpponent::prepare(const std::string& layoutId) {
    _intent = Intent::None;
    _spread.reset();
    _position.reset();
    _cards.clear();
    _num = 0;
    _streak = 0;
    _stuck = false;
    _opponentGold = 0;
    _scriptAt = 0;
    _phase = Phase::Waiting;
    const std::optional<std::string> document = _spreads ? _spreads(layoutId) : std::nullopt;
    rules::SpreadReading reading = document ? rules::readSpread(*document) : rules::SpreadReading{};
    if (!reading) {
        // Without the spread the bot cannot play, and a game would not get ready either.
        EngineLog::warn(LOG_SOURCE, "bot {} has no spread \"{}\" to play: {}", _player, layoutId,
                        document ? reading.fault : "there is no such spread");
        return;
    }
    try {
        _position = rules::Position::deal(*reading.spread);
    } catch (const std::length_error& error) {
        EngineLog::warn(LOG_SOURCE, "bot {} cannot deal spread \"{}\": {}", _player, layoutId, error.what());
        return;
    }
    _spread = std::move(reading.spread);
    _goldInSpread = 0;
    for (const rules::CardPtr& card : _spread->layoutCards) {
        _cards[card->id] = card;
        if (card->type == rules::CardType::Gold) ++_goldInSpread;
    }
    _phase = Phase::Preparing;
    plan(Intent::Ready, draw(_style.ready));
}

// --- the bot's own time ------------------------------------------------------------------------------------------

void BotOpponent::plan(Intent intent, std::int64_t delayMs, std::optional<std::int64_t> fromMs) {
    // An empty due time is filled in by the next tick. A given start keeps the chain on its own
    // times: a move due at 1000 with a pause of 700 puts the next at 1700, even when the tick came
    // at 1450.
    _intent = intent;
    _delayMs = delayMs;
    _dueMs = fromMs ? std::optional<std::int64_t>(*fromMs + delayMs) : std::nullopt;
}

// With moves 600 apart and the first due at 1000, a tick at 2500 plays those of 1000, 1600 and
// 2200 and leaves 2800 for later.
void BotOpponent::tick(std::int64_t nowMs) {
    // What was planned on hearing the server counts from the first tick after it.
    if (_intent != Intent::None && !_dueMs) _dueMs = nowMs + _delayMs;
    // A late tick catches up in order, so that the pace follows the server's clock however often it ticks.
    while (_intent != Intent::None && _dueMs && *_dueMs <= nowMs) act(*_dueMs);
}

void BotOpponent::act(std::int64_t atMs) {
    // Taken out before the work, because move may plan the next intent and clearing afterwards
    // would wipe that out.
    const Intent intent = std::exchange(_intent, Intent::None);
    switch (intent) {
        case Intent::None: break;
        case Intent::Ready:
            // A countdown that began during the pause has moved the phase on, so neither the ready
            // message nor the early leaving happens.
            if (_phase != Phase::Preparing) break;
            if (_style.leaveBeforeReady) {
                EngineLog::info(LOG_SOURCE, "bot {} leaves before the countdown", _player);
                _phase = Phase::Ended;
                _link.send({{"t", "logout"}});
                break;
            }
            sendExt("match.ready");
            break;
        case Intent::Move: move(atMs); break;
        case Intent::EndMessage: {
            const int mine = gold();
            // With 4 gold against 2, "wt" is 1 and "wuid" names the bot; with equal gold "wt" is 0
            // and "wuid" is left out. It is also left out when the opponent leads but its uid was
            // never heard.
            nlohmann::json params = {{"mer", 1}, {"wt", mine == _opponentGold ? 0 : 1}};
            if (mine > _opponentGold) params["wuid"] = std::to_string(_player);
            if (mine < _opponentGold && !_opponentUid.empty()) params["wuid"] = _opponentUid;
            sendExt("match.end", std::move(params));
            break;
        }
        case Intent::Answer: {
            if (_phase != Phase::Ended) break;
            _rematchDone = true;
            bool again = _style.rematch == BotStyle::Rematch::OfferFirst || _style.rematch == BotStyle::Rematch::OfferLate;
            if (_style.rematch == BotStyle::Rematch::Chance) again = _random.unit() < _style.rematchChance;
            if (again) {
                sendExt("match.offer");
            } else {
                EngineLog::info(LOG_SOURCE, "bot {} declines the rematch and leaves", _player);
                _link.send({{"t", "logout"}});
            }
            break;
        }
    }
}

// --- play --------------------------------------------------------------------------------------------------------

void BotOpponent::move(std::int64_t atMs) {
    if (_phase != Phase::Playing || !_position) return;
    // _num counts the numbered steps sent, so with a limit of 3 the bot sends 0, 1 and 2 and
    // resigns when its next move falls due; a limit of 0 resigns at the first move.
    if (_style.resignAfterSteps && _num >= *_style.resignAfterSteps) {
        // The server's "match.end" follows, and with it the end of the bot's play.
        EngineLog::info(LOG_SOURCE, "bot {} resigns after {} steps", _player, _num);
        sendExt("match.resign");
        return;
    }
    const bool scripted = !_style.moves.empty();
    const std::optional<rules::Step> step = scripted ? scriptedStep() : chooseStep();
    if (!step) {
        // A script that holds another move goes on with it; otherwise nothing is left to do.
        if (scripted && _scriptAt < _style.moves.size()) plan(Intent::Move, SKIP_MS, atMs);
        return;
    }
    const bool firstTouch = step->kind == rules::Step::Kind::Play && _position->hasMatchTwiceMark(step->cardId);
    const int drawsBefore = _position->drawCardsLeft();
    _position = _position->after(*step);
    if (step->kind == rules::Step::Kind::Draw) {
        _streak = 0;
        reportStuck();
        sendStep(-1);
    } else if (firstTouch) {
        // The first touch of a match-twice card takes the pile's top card and says nothing, unless the pile is then
        // refilled from the draw pile: that draw is a step.
        if (_position->drawCardsLeft() < drawsBefore) {
            _streak = 0;
            reportStuck();
            sendStep(-1);
        }
    } else {
        // As on the table, a joker and a single key leave the streak as it was.
        const rules::Card& card = *_cards.at(step->cardId);
        // A card without a value leaves the streak alone as well. The count goes up before
        // sending, so the first ordinary card of a run reports 1.
        if (card.value && *card.value != rules::CARD_JOKER && card.type != rules::CardType::KeySingle) ++_streak;
        sendStep(step->cardId);
        reportStuck();
    }
    // A spread with only 3 gold cards could never reach 4, so there the third one ends the match.
    if (gold() >= std::min(GOLD_TO_WIN, _goldInSpread)) {
        plan(Intent::EndMessage, END_MESSAGE_MS, atMs);
        return;
    }
    if (!_position->steps().empty()) plan(Intent::Move, pauseAfterMove(), atMs);
}

// Moves the script on even when the entry does not fit, so an impossible move cannot hold up the
// rest; move then plans a quick try of the next one. A negative id asks for a draw, and the step
// must be among those the position allows now.
std::optional<rules::Step> BotOpponent::scriptedStep() {
    if (_scriptAt >= _style.moves.size()) return std::nullopt;
    const int id = _style.moves[_scriptAt++];
    for (const rules::Step& step : _position->steps()) {
        const bool fits =
            id < 0 ? step.kind == rules::Step::Kind::Draw : step.kind == rules::Step::Kind::Play && step.cardId == id;
        if (fits) return step;
    }
    EngineLog::error(LOG_SOURCE, "bot {}: scripted move {} (the {}th) cannot be made here and is left out", _player, id,
                     _scriptAt);
    return std::nullopt;
}

std::optional<rules::Step> BotOpponent::chooseStep() {
    const std::vector<rules::Step> steps = _position->steps();
    if (steps.empty()) return std::nullopt;
    std::vector<rules::Step> plays;
    std::copy_if(steps.begin(), steps.end(), std::back_inserter(plays),
                 [](const rules::Step& step) { return step.kind == rules::Step::Kind::Play; });
    if (plays.empty()) return steps.front();  // the draw: the bot holds no jokers
    std::vector<rules::Step> best;
    int bestWorth = -1;
    for (const rules::Step& play : plays) {
        const int value = worth(*_position, play, LOOK_AHEAD);
        // Worths of 4, 14 and 14 leave the last two in best: 14 beats 4 and empties the list, the
        // second 14 ties and joins.
        if (value > bestWorth) best.clear();
        if (value >= bestWorth) {
            bestWorth = value;
            best.push_back(play);
        }
    }
    const rules::Step chosen = best[static_cast<std::size_t>(_random.between(0, static_cast<std::int64_t>(best.size()) - 1))];
    if (_random.unit() < _style.worsePlayChance) {
        // A slip: another play, or a draw while a play was there to be seen.
        std::vector<rules::Step> others;
        std::copy_if(steps.begin(), steps.end(), std::back_inserter(others),
                     [&](const rules::Step& step) { return !(step == chosen); });
        if (!others.empty())
            return others[static_cast<std::size_t>(_random.between(0, static_cast<std::int64_t>(others.size()) - 1))];
    }
    return chosen;
}

// Adds the step's own value to the best run of plays after it, with depth counting this step too.
// A play without gold that opens one taking a gold card, after which nothing can be played, gives
// 1 + 11 = 12. Draws are not followed, so what the draw pile might bring stays out of the value.
int BotOpponent::worth(const rules::Position& position, const rules::Step& step, int depth) const {
    const rules::Position next = position.after(step);
    int value = 1 + GOLD_WORTH * (position.goldLeft() - next.goldLeft());
    if (depth <= 1 || next.won()) return value;
    int longest = 0;
    for (const rules::Step& further : next.steps()) {
        if (further.kind == rules::Step::Kind::Play) longest = std::max(longest, worth(next, further, depth - 1));
    }
    return value + longest;
}

std::int64_t BotOpponent::pauseAfterMove() {
    if (_random.unit() < _style.longPauseChance) return draw(_style.longPause);
    return draw(_streak > 0 ? _style.streakThink : _style.think);
}

std::int64_t BotOpponent::draw(const BotStyle::Span& span) {
    return _random.between(span.minMs, std::max(span.minMs, span.maxMs));
}

// --- what the bot says -------------------------------------------------------------------------------------------

void BotOpponent::sendStep(int cardId) {
    sendExt("match.step", {{"num", _num++}, {"cardId", cardId}, {"streakNum", _streak}, {"goldenCardsNum", gold()}});
}

// Speaks only when the state flips, in either direction, and takes no step number, so _num stays
// in line with the steps.
void BotOpponent::reportStuck() {
    const bool stuck = _position->stuck();
    if (stuck == _stuck) return;
    _stuck = stuck;
    sendExt("match.step", {{"stuck", stuck}});
}

void BotOpponent::sendExt(const char* cmd, nlohmann::json params) {
    _link.send({{"t", "ext"}, {"cmd", cmd}, {"params", std::move(params)}});
}

// Gold taken is what was dealt less what is left: 5 in the spread with 3 left gives 2. Before a
// deal it is 0.
int BotOpponent::gold() const { return _position ? _goldInSpread - _position->goldLeft() : 0; }

// The host and the style are captured by reference and must outlive the factory, and the host also
// the bots, which read spreads through it later. The generator is shared, so copies of the factory
// draw from one sequence and the order of seating decides which seed a bot gets.
ServerPlayerFactory botOpponents(const AssetHost& spreads, const BotStyle& style, std::uint64_t seed) {
    auto seeds = std::make_shared<Random>(seed);
    return [&spreads, &style, seeds](const BotSeatInfo& seat) -> std::unique_ptr<ServerPlayer> {
        BotOpponent::SpreadSource source = [&spreads](const std::string& id) { return spreads.spreadDocument(id); };
        const auto own = static_cast<std::uint64_t>(seeds->between(0, INT64_MAX));
        return std::make_unique<BotOpponent>(seat.player, seat.link, std::move(source), style, own);
    };
}

}  // namespace rez::devserver
