#pragma once

#include <cstdint>
#include <span>

namespace rez {

/// What a match earned the player, in XP and coins, split into the parts the result screens show one by
/// one: the match itself, the cards left in the draw pile, the gold-card advantage and the gold cards.
///
/// XP parts are stored unscaled and multiplied by the location's XP multiplier when read. Sums saturate
/// at the limits of a 32-bit integer instead of wrapping, since the parts come from the back end's figures.
class MatchAward {
public:
    /// The empty award, with multiplier 1.
    MatchAward() = default;
    /// The gold-card lists are summed; the tip is kept as a positive amount whatever its sign.
    explicit MatchAward(std::int32_t xpForMatch, std::int32_t xpForDeck = 0, std::int32_t xpForAdv = 0,
                        std::span<const std::int32_t> xpForGc = {}, std::int32_t coinsForDeck = 0, std::int32_t coinsForAdv = 0,
                        std::span<const std::int32_t> coinsForGc = {}, std::int32_t coinsForMatch = 0, std::int32_t tip = 0,
                        double xpMultiplayer = 1);

    std::int32_t coinsForDeck() const { return _coinsForDeck; }
    std::int32_t coinsForAdv() const { return _coinsForAdv; }
    std::int32_t coinsForGc() const { return _coinsForGc; }
    std::int32_t coinsForMatch() const { return _coinsForMatch; }
    std::int32_t tip() const { return _tip; }
    /// The prize and the three coin parts, less the tip.
    std::int32_t coinsTotal() const;

    std::int32_t xpForMatch() const { return scaled(_xpForMatch); }
    std::int32_t xpForDeck() const { return scaled(_xpForDeck); }
    std::int32_t xpForAdv() const { return scaled(_xpForAdv); }
    std::int32_t xpForGc() const { return scaled(_xpForGc); }
    /// The sum of the four XP parts, each cut after scaling.
    std::int32_t xpTotal() const;
    double xpMultiplayer() const { return _xpMultiplayer; }

    /// Adds another award's parts as that award reads them, so its XP arrives already scaled; this award
    /// keeps its own multiplier, which applies again when its XP is read.
    void incrementAward(const MatchAward& other);

    bool operator==(const MatchAward&) const = default;

private:
    std::int32_t scaled(std::int32_t xp) const;

    std::int32_t _xpForMatch = 0;
    std::int32_t _xpForDeck = 0;
    std::int32_t _xpForAdv = 0;
    std::int32_t _xpForGc = 0;
    std::int32_t _coinsForDeck = 0;
    std::int32_t _coinsForAdv = 0;
    std::int32_t _coinsForGc = 0;
    std::int32_t _coinsForMatch = 0;
    std::int32_t _tip = 0;
    double _xpMultiplayer = 1;
};

}  // namespace rez
