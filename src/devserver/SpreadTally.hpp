#pragma once

#include <set>
#include <vector>

#include "rules/Spread.hpp"

namespace rez::devserver {

/// The server's own copy of one player's spread during a live match: it replays the steps that the player's game
/// reports and counts the gold cards they uncover, so that the server decides the match by its own count.
///
/// A step names only the card and the streak, and the server hears nothing of bought cards and jokers, so the copy
/// follows the layout alone: a play takes an uncovered card off it, a step without a card is a draw or an undo of the
/// newest play. Which of the two is told by the streak the step reports (a draw leaves none, an undo the one before
/// the play); where both fit, the step counts as a draw. Plays of cards that the layout does not hold, or that lie
/// under others, count nothing. Gold cards are never given back: the game clears its undo history when one is taken.
class SpreadTally {
public:
    explicit SpreadTally(const rules::Spread& spread);

    /// One reported step: the card played (-1 for a draw or an undo) and the streak after it, which the copy takes
    /// as it is reported, so that it can tell an undo from a draw later.
    void step(int cardId, int streakAfter);

    int gold() const { return _gold; }
    /// Every gold card of the spread has been uncovered.
    bool complete() const { return _gold >= _goldInSpread; }
    int streak() const { return _streak; }
    /// Steps that the layout could not follow.
    int refused() const { return _refused; }

private:
    struct Entry {
        /// The layout card played, or -1 for a draw or a card the layout does not hold.
        int cardId = -1;
        bool play = false;
        int streakBefore = 0;
    };

    rules::CardPtr layoutCard(int cardId) const;

    rules::CardList _layout;
    std::set<int> _removed;
    std::vector<Entry> _history;
    int _gold = 0;
    int _goldInSpread = 0;
    int _streak = 0;
    int _refused = 0;
};

}  // namespace rez::devserver
