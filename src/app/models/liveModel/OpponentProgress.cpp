/*
 * Works out which gold cards the opponent holds from steps that give only a card, a gold total and
 * a streak. When the reported total rises, analyzeStep searches the layout beneath the played card
 * and credits what that card freed. The search relies on the cards used so far, so steps must come
 * in the order played. startMatch empties the used and credited lists but leaves the layout and
 * the collected-first list, which have their own calls.
 */
#include "app/models/liveModel/OpponentProgress.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <algorithm>

namespace rez {

namespace {

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

void OpponentProgress::setLayout(rules::Spread untouched) { _layout = std::move(untouched); }

void OpponentProgress::startMatch() {
    _usedCardIds.clear();
    _goldenCardIds.clear();
    _streakNum = 0;
}

void OpponentProgress::clearCollectedFirst() { _collectedFirst.clear(); }

OpponentProgress::StepOutcome OpponentProgress::analyzeStep(int cardId, int reportedGold, int streakNum,
                                                            const std::vector<int>& playerGold) {
    StepOutcome outcome;
    // Recorded before the early returns below, as a step that brings no gold can still unblock a
    // card for a later one. Negative ids name no card.
    if (cardId >= 0) _usedCardIds.push_back(cardId);
    if (streakNum != _streakNum) {
        _streakNum = streakNum;
        outcome.streak = streakNum;
    }
    if (!_layout || reportedGold <= goldenCardsNum()) return outcome;
    const auto missing = static_cast<std::size_t>(reportedGold - goldenCardsNum());
    const rules::Card* card = findCard(cardId);
    if (card == nullptr) return outcome;

    std::vector<int> found;
    for (const int below : card->blocks) {
        for (const int gold : freedGoldenCards(below)) {
            // A card freed once is the opponent's already: an undo and a new play over it free it again.
            if (!contains(found, gold) && !contains(_goldenCardIds, gold)) found.push_back(gold);
        }
    }
    if (found.empty()) {
        outcome.unexplainedGold = fmt::format(
            "Server send info that opponent have collected gold card, but on current client opinion it's not true\n"
            "removed cardId={} type={} [{}] [{}]",
            cardId, rules::cardTypeName(card->type), fmt::join(_goldenCardIds, ","), fmt::join(_usedCardIds, ","));
        return outcome;
    }
    // `missing` caps only this list: with 2 held and 3 reported, one of two found cards can enter
    // it, yet both are credited. Cards the player already holds stay out.
    for (std::size_t i = 0; i < found.size() && i < missing; ++i) {
        if (!contains(playerGold, found[i])) _collectedFirst.push_back(found[i]);
    }
    _goldenCardIds.insert(_goldenCardIds.end(), found.begin(), found.end());
    // Moved only after the insert above has copied the ids.
    outcome.credited = std::move(found);
    return outcome;
}

// Also true for a card nobody has collected yet, since only the opponent's firsts are listed.
bool OpponentProgress::isCardCollectedByUserFirst(int cardId) const { return !contains(_collectedFirst, cardId); }

// Follows a chain of gold cards downwards and stops at any other type, so `blocks` must never lead
// back to a card above. A card reached by two paths is returned twice; the caller filters that.
std::vector<int> OpponentProgress::freedGoldenCards(int current) const {
    std::vector<int> freed;
    const rules::Card* card = findCard(current);
    if (card == nullptr || card->type != rules::CardType::Gold) return freed;
    // Gold cards above do not block, nor do used ones: under a used 5 and a gold 9 the card is
    // free, under an unused plain 4 it is not. An unused id missing from the layout blocks too.
    const bool blocked = std::any_of(card->blockedBy.begin(), card->blockedBy.end(), [this](int blocker) {
        const rules::Card* above = findCard(blocker);
        return !isUsed(blocker) && (above == nullptr || above->type != rules::CardType::Gold);
    });
    if (!blocked) freed.push_back(card->id);
    // A gold card under another is looked at whether or not the upper one is free, as the rules collect a chain.
    for (const int below : card->blocks) {
        const std::vector<int> deeper = freedGoldenCards(below);
        freed.insert(freed.end(), deeper.begin(), deeper.end());
    }
    return freed;
}

// The pointer belongs to _layout and is valid only until setLayout replaces it.
const rules::Card* OpponentProgress::findCard(int id) const {
    if (!_layout) return nullptr;
    const auto found = std::find_if(_layout->layoutCards.begin(), _layout->layoutCards.end(),
                                    [id](const rules::CardPtr& card) { return card->id == id; });
    return found == _layout->layoutCards.end() ? nullptr : found->get();
}

bool OpponentProgress::isUsed(int id) const { return contains(_usedCardIds, id); }

}  // namespace rez
