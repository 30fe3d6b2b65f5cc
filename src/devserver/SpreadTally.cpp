/*
 * Replays reported steps on a clone of the spread, so the caller's cards stay as they were. Plays
 * take cards off and note the streak before them; a step without a card is matched against the
 * newest note to tell an undo from a draw. Whatever fits neither is counted as refused and changes
 * nothing else.
 */
#include "devserver/SpreadTally.hpp"

#include <algorithm>

#include "rules/Plays.hpp"

namespace rez::devserver {

SpreadTally::SpreadTally(const rules::Spread& spread) : _layout(spread.clone().layoutCards) {
    _goldInSpread = static_cast<int>(std::count_if(
        _layout.begin(), _layout.end(), [](const rules::CardPtr& card) { return card->type == rules::CardType::Gold; }));
}

rules::CardPtr SpreadTally::layoutCard(int cardId) const {
    const auto found =
        std::find_if(_layout.begin(), _layout.end(), [cardId](const rules::CardPtr& card) { return card->id == cardId; });
    return found != _layout.end() ? *found : nullptr;
}

void SpreadTally::step(int cardId, int streakAfter) {
    if (cardId >= 0) {
        const rules::CardPtr card = layoutCard(cardId);
        if (card == nullptr) {
            // A joker or a card of a bought batch: it goes on the pile and leaves the layout as it was.
            _history.push_back({-1, true, _streak});
            _streak = streakAfter;
            return;
        }
        // A gold card cannot be played itself, only uncovered, and the set of removed cards keeps
        // a repeated step from counting twice.
        if (card->type == rules::CardType::Gold || _removed.contains(cardId) || !rules::isUncovered(*card)) {
            ++_refused;
            return;
        }
        _removed.insert(cardId);
        const rules::Uncovering uncovering = rules::uncoverBeneath(_layout, cardId);
        _history.push_back({cardId, true, _streak});
        // The game's streak, not a count of plays: a single key or a joker leaves it as it was.
        _streak = streakAfter;
        if (!uncovering.goldCollected.empty()) {
            _gold += static_cast<int>(uncovering.goldCollected.size());
            // With the notes gone, no undo can cover a collected gold card again.
            _history.clear();
        }
        return;
    }
    const bool undoFits = !_history.empty() && _history.back().play && _history.back().streakBefore == streakAfter;
    const bool drawFits = streakAfter == 0;
    const bool undoOfDraw = !_history.empty() && !_history.back().play && _history.back().streakBefore == streakAfter;
    // With streak 2, a play that reports 3 notes 2. A following step without a card undoes it if
    // it reports 2, is a draw if it reports 0, and is refused if it reports 5.
    if (drawFits) {
        _history.push_back({-1, false, _streak});
        _streak = 0;
    } else if (undoFits || undoOfDraw) {
        const Entry entry = _history.back();
        _history.pop_back();
        // A draw or a card from outside the layout has -1 here, so undoing it restores the streak
        // alone.
        if (entry.cardId >= 0) {
            const rules::CardPtr card = layoutCard(entry.cardId);
            rules::coverAgain(_layout, *card);
            _removed.erase(entry.cardId);
        }
        _streak = entry.streakBefore;
    } else {
        ++_refused;
    }
}

}  // namespace rez::devserver
