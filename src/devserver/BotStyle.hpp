#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace rez::devserver {

/// How the server's bots play: their pace, their mistakes and their answer to a rematch. Read from the design's
/// bot_style.json; a test may fill one in itself.
struct BotStyle {
    /// A span of time from which each pause is drawn, both ends included.
    struct Span {
        std::int64_t minMs = 0;
        std::int64_t maxMs = 0;
    };
    /// What the bot does once a match has ended. `Chance` waits for the opponent's offer and takes it up or leaves
    /// as `rematchChance` decides; the others are fixed, for tests that need to know: offer first (the pause after
    /// the end), offer back (the pause after the opponent's offer), stay silent, or leave (the pause after the end).
    enum class Rematch { Chance, OfferFirst, OfferLate, Never, Leave };

    /// From "match.ready" to the bot's own "match.ready".
    Span ready{1'200, 2'800};
    /// Before each move, and before a move that continues a streak.
    Span think{1'000, 2'000};
    Span streakThink{500, 1'100};
    /// A pause that a distracted player takes instead of an ordinary one.
    Span longPause{5'000, 9'000};
    /// The pause before the bot's move after a match: from the opponent's offer to the answer, or from the end to an
    /// offer or a leave of its own.
    Span answer{1'500, 3'500};
    /// Chances, from 0 to 1, that a move is a worse one than the bot sees, that a pause is a long one, and that a
    /// rematch offer is taken up rather than declined.
    double worsePlayChance = 0.1;
    double longPauseChance = 0.05;
    double rematchChance = 0.6;
    /// When not empty, the bot plays these moves in order and nothing else: layout card ids as they are touched (the
    /// first touch of a match-twice card included) and -1 for a draw.
    std::vector<int> moves;
    /// When set, the bot resigns the match ("match.resign") when its next step is due after it has made this many.
    std::optional<int> resignAfterSteps;
    /// Read from "rematch": "chance", "offer_first", "offer_late", "never" or "leave"; "chance" when absent.
    Rematch rematch = Rematch::Chance;
    /// Read from "leave_before_ready"; when set, the bot leaves the room where its "match.ready" would be due, as a
    /// player who gives up on the matched opponent before the countdown.
    bool leaveBeforeReady = false;

    /// Reads a style document; throws std::runtime_error on a missing key, a wrong type, a span that runs backwards,
    /// a chance outside 0 to 1 or a way of rematch it does not know.
    static BotStyle read(const nlohmann::json& document);
    /// Reads the style file; throws std::runtime_error when it cannot be read.
    static BotStyle load(const std::filesystem::path& file);
};

}  // namespace rez::devserver
