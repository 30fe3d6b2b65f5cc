#include "platform/vo/MatchAward.hpp"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <numeric>

#include "engine/core/Numbers.hpp"

namespace rez {

namespace {

int saturated(std::int64_t value) {
    constexpr std::int64_t LOWEST = std::numeric_limits<int>::min();
    constexpr std::int64_t HIGHEST = std::numeric_limits<int>::max();
    return static_cast<int>(value < LOWEST ? LOWEST : value > HIGHEST ? HIGHEST : value);
}

int sum(std::initializer_list<std::int64_t> values) {
    return saturated(std::accumulate(values.begin(), values.end(), std::int64_t{0}));
}

int sum(const std::vector<int>& values) { return saturated(std::accumulate(values.begin(), values.end(), std::int64_t{0})); }

}  // namespace

MatchAward::MatchAward(const MatchAwardParts& parts)
    : _xpForMatch(parts.xpForMatch),
      _xpForDeck(parts.xpForDeck),
      _xpForAdv(parts.xpForAdv),
      _xpForGc(sum(parts.xpForGc)),
      _coinsForDeck(parts.coinsForDeck),
      _coinsForAdv(parts.coinsForAdv),
      _coinsForGc(sum(parts.coinsForGc)),
      _coinsForMatch(parts.coinsForMatch),
      _tip(saturated(parts.tip < 0 ? -std::int64_t{parts.tip} : std::int64_t{parts.tip})),
      _xpMultiplayer(parts.xpMultiplayer) {}

int MatchAward::coinsTotal() const {
    return sum({_coinsForMatch, _coinsForDeck, _coinsForAdv, _coinsForGc, -std::int64_t{_tip}});
}

int MatchAward::multiplied(int xp) const { return truncateToInt(xp * _xpMultiplayer); }

int MatchAward::xpForMatch() const { return multiplied(_xpForMatch); }
int MatchAward::xpForDeck() const { return multiplied(_xpForDeck); }
int MatchAward::xpForAdv() const { return multiplied(_xpForAdv); }
int MatchAward::xpForGc() const { return multiplied(_xpForGc); }

int MatchAward::xpTotal() const { return sum({xpForMatch(), xpForDeck(), xpForAdv(), xpForGc()}); }

void MatchAward::incrementAward(const MatchAward& award) {
    _xpForMatch = sum({_xpForMatch, award.xpForMatch()});
    _xpForDeck = sum({_xpForDeck, award.xpForDeck()});
    _xpForAdv = sum({_xpForAdv, award.xpForAdv()});
    _xpForGc = sum({_xpForGc, award.xpForGc()});
    _coinsForDeck = sum({_coinsForDeck, award.coinsForDeck()});
    _coinsForAdv = sum({_coinsForAdv, award.coinsForAdv()});
    _coinsForGc = sum({_coinsForGc, award.coinsForGc()});
    _coinsForMatch = sum({_coinsForMatch, award.coinsForMatch()});
    _tip = sum({_tip, award.tip()});
}

}  // namespace rez
