#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "devserver/BotStyle.hpp"
#include "devserver/GameServer.hpp"
#include "engine/core/Random.hpp"
#include "rules/Position.hpp"
#include "rules/Spread.hpp"

namespace rez::devserver {

class AssetHost;

/// A player of the server's own who sits in for an opponent that matching could not find. It plays the spread the
/// server deals by the rules, at a person's pace and with a person's slips, tells the game what a game would tell
/// (each step, being stuck, its own end), resigns, and offers a rematch, answers one or leaves as its style says.
class BotOpponent final : public ServerPlayer {
public:
    /// The document of the spread that a layout id names; none when there is no such spread.
    using SpreadSource = std::function<std::optional<std::string>(const std::string& layoutId)>;

    /// Gold cards that end a match.
    static constexpr int GOLD_TO_WIN = 4;
    /// From seeing its own end to saying so, as a game waits.
    static constexpr std::int64_t END_MESSAGE_MS = 100;

    BotOpponent(std::int64_t player, ServerPlayerLink& link, SpreadSource spreads, BotStyle style, std::uint64_t seed);

    void receive(const nlohmann::json& frame) override;
    void tick(std::int64_t nowMs) override;

private:
    enum class Phase { Waiting, Preparing, Countdown, Playing, Ended };
    /// What the bot will do next, when its pause is over.
    enum class Intent { None, Ready, Move, EndMessage, Answer };

    void command(const std::string& cmd, const nlohmann::json& params);
    void prepare(const std::string& layoutId);
    /// The next thing to do, `delayMs` after the moment it is planned from: `fromMs`, or the next tick.
    void plan(Intent intent, std::int64_t delayMs, std::optional<std::int64_t> fromMs = std::nullopt);
    void act(std::int64_t atMs);
    void move(std::int64_t atMs);
    std::optional<rules::Step> chooseStep();
    std::optional<rules::Step> scriptedStep();
    /// How good a play looks: the gold it takes and the longest run of plays it opens.
    int worth(const rules::Position& position, const rules::Step& step, int depth) const;
    std::int64_t pauseAfterMove();
    std::int64_t draw(const BotStyle::Span& span);

    void sendStep(int cardId);
    void reportStuck();
    void sendExt(const char* cmd, nlohmann::json params = nlohmann::json::object());
    int gold() const;

    std::int64_t _player;
    ServerPlayerLink& _link;
    SpreadSource _spreads;
    BotStyle _style;
    Random _random;

    Phase _phase = Phase::Waiting;
    Intent _intent = Intent::None;
    std::int64_t _delayMs = 0;
    std::optional<std::int64_t> _dueMs;
    bool _offered = false;
    /// The bot has offered a rematch or left since the last match ended.
    bool _rematchDone = false;
    std::string _opponentUid;
    /// The layout that the room names in its variable "sid", for a "match.ready" that names none (a tournament's).
    std::string _roomLayout;

    std::optional<rules::Spread> _spread;
    std::optional<rules::Position> _position;
    /// The layout cards by id, for what a play does to the streak.
    std::map<int, rules::CardPtr> _cards;
    int _goldInSpread = 0;
    int _num = 0;
    int _streak = 0;
    bool _stuck = false;
    int _opponentGold = 0;
    std::size_t _scriptAt = 0;
};

/// Seats a `BotOpponent` in every bot seat, on the spreads that `spreads` serves. Each bot plays by `style` as it
/// stands when the bot sits down, and takes a seed of its own from `seed`.
ServerPlayerFactory botOpponents(const AssetHost& spreads, const BotStyle& style, std::uint64_t seed);

}  // namespace rez::devserver
