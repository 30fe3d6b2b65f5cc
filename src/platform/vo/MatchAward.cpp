/*
 * Totals an award and merges one award into another, adding in 64 bits and narrowing each result
 * through saturate. XP passes through scaled whenever it is read from an award, while coin amounts
 * are never multiplied. Because incrementAward reads the other award through its XP getters but
 * writes the stored fields directly, the two kinds of figure must not be confused when a part is
 * added.
 */
#include "platform/vo/MatchAward.hpp"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

// The value must arrive already widened, or the overflow has happened before the clamp: 2147483647
// + 1 in 64 bits is 2147483648 and comes back as 2147483647.
std::int32_t saturate(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t sum(std::span<const std::int32_t> parts) {
    return saturate(std::accumulate(parts.begin(), parts.end(), std::int64_t{0}));
}

}  // namespace

// llabs works on a wider type, so a tip of -2147483648 becomes 2147483648 and is then held at
// 2147483647.
MatchAward::MatchAward(std::int32_t xpForMatch, std::int32_t xpForDeck, std::int32_t xpForAdv,
                       std::span<const std::int32_t> xpForGc, std::int32_t coinsForDeck, std::int32_t coinsForAdv,
                       std::span<const std::int32_t> coinsForGc, std::int32_t coinsForMatch, std::int32_t tip,
                       double xpMultiplayer)
    : _xpForMatch(xpForMatch),
      _xpForDeck(xpForDeck),
      _xpForAdv(xpForAdv),
      _xpForGc(sum(xpForGc)),
      _coinsForDeck(coinsForDeck),
      _coinsForAdv(coinsForAdv),
      _coinsForGc(sum(coinsForGc)),
      _coinsForMatch(coinsForMatch),
      _tip(saturate(std::llabs(tip))),
      _xpMultiplayer(xpMultiplayer) {}

// The total is negative when the tip exceeds the coins: parts of 5 and a tip of 8 give -3.
std::int32_t MatchAward::coinsTotal() const {
    return saturate(std::int64_t{_coinsForMatch} + _coinsForDeck + _coinsForAdv + _coinsForGc - _tip);
}

std::int32_t MatchAward::xpTotal() const { return saturate(std::int64_t{xpForMatch()} + xpForDeck() + xpForAdv() + xpForGc()); }

// Each part loses its own fraction: two parts of 5 at 1.5 read as 7 each, so xpTotal gives 14 and
// not 15.
std::int32_t MatchAward::scaled(std::int32_t xp) const { return truncateToInt(xp * _xpMultiplayer); }

// With a multiplier of 1 here, a stored 10 plus another award's 10 at multiplier 2 becomes 30.
void MatchAward::incrementAward(const MatchAward& other) {
    _xpForMatch = saturate(std::int64_t{_xpForMatch} + other.xpForMatch());
    _xpForDeck = saturate(std::int64_t{_xpForDeck} + other.xpForDeck());
    _xpForAdv = saturate(std::int64_t{_xpForAdv} + other.xpForAdv());
    _xpForGc = saturate(std::int64_t{_xpForGc} + other.xpForGc());
    _coinsForDeck = saturate(std::int64_t{_coinsForDeck} + other._coinsForDeck);
    _coinsForAdv = saturate(std::int64_t{_coinsForAdv} + other._coinsForAdv);
    _coinsForGc = saturate(std::int64_t{_coinsForGc} + other._coinsForGc);
    _coinsForMatch = saturate(std::int64_t{_coinsForMatch} + other._coinsForMatch);
    // Both tips are non-negative from construction on, so the sum is too, and coinsTotal can
    // simply subtract it.
    _tip = saturate(std::int64_t{_tip} + other._tip);
}

}  // namespace rez
