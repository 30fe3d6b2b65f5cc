#pragma once

#include <vector>

namespace rez {

/// The parts of a match award as the rules hand them over; any of them may be left out.
struct MatchAwardParts {
    int xpForMatch = 0;
    int xpForDeck = 0;
    int xpForAdv = 0;
    /// One entry for each gold card collected; summed.
    std::vector<int> xpForGc;
    int coinsForDeck = 0;
    int coinsForAdv = 0;
    std::vector<int> coinsForGc;
    int coinsForMatch = 0;
    /// Taken from the prize; its sign is ignored.
    int tip = 0;
    /// The location's XP multiplier, applied whenever an XP part is read.
    double xpMultiplayer = 1;
};

/// What a match earned the player: XP and coins, in the parts that the result screens show one by one.
///
/// Sums saturate at the ends of the 32-bit range rather than wrap.
class MatchAward {
public:
    /// With no parts: the empty award, multiplier 1.
    explicit MatchAward(const MatchAwardParts& parts = {});

    int coinsForDeck() const { return _coinsForDeck; }
    int coinsForAdv() const { return _coinsForAdv; }
    int coinsForGc() const { return _coinsForGc; }
    int coinsForMatch() const { return _coinsForMatch; }
    int tip() const { return _tip; }
    /// The prize and the coins for deck, advantage and gold cards, less the tip.
    int coinsTotal() const;

    /// Each stored XP part times the multiplier, cut toward zero.
    int xpForMatch() const;
    int xpForDeck() const;
    int xpForAdv() const;
    int xpForGc() const;
    /// The sum of the four parts as read, each cut on its own.
    int xpTotal() const;

    /// Adds another award's parts as read (its XP already multiplied) to this one's stored parts. This award keeps
    /// its multiplier, which applies again when its XP is read: a running total is an empty award, multiplier 1.
    void incrementAward(const MatchAward& award);

private:
    int multiplied(int xp) const;

    int _xpForMatch = 0;
    int _xpForDeck = 0;
    int _xpForAdv = 0;
    int _xpForGc = 0;
    int _coinsForDeck = 0;
    int _coinsForAdv = 0;
    int _coinsForGc = 0;
    int _coinsForMatch = 0;
    int _tip = 0;
    double _xpMultiplayer = 1;
};

}  // namespace rez
