/*
 * Decides which cards may go onto the pile and keeps the layout's blocking lists in step when a
 * card leaves or returns. playsOn judges a pair of cards without asking about blockers, and
 * possibleMoves adds that test. uncoverBeneath and coverAgain change the shared card records
 * themselves, so every holder of a card sees its new list.
 */
#include "rules/Plays.hpp"

#include <algorithm>
#include <charconv>

namespace rez::rules {

namespace {

// The parts are views into the value's text and must not outlive it; "h-12" gives "h" and "12",
// "j" gives "j" and an empty part.
std::pair<std::string_view, std::string_view> splitValue(std::string_view value) {
    const auto hyphen = value.find('-');
    if (hyphen == std::string_view::npos) return {value, {}};
    return {value.substr(0, hyphen), value.substr(hyphen + 1)};
}

std::optional<int> rankOf(std::string_view part) {
    int rank = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), rank);
    if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return rank;
}

bool isSuitPart(std::string_view part) {
    return part.size() == 1 && (part[0] == CARD_SUIT_SPADES || part[0] == CARD_SUIT_DIAMONDS || part[0] == CARD_SUIT_HEARTS ||
                                part[0] == CARD_SUIT_CLUBS);
}

CardPtr findCard(const CardList& layout, int id) {
    const auto found = std::find_if(layout.begin(), layout.end(), [id](const CardPtr& card) { return card->id == id; });
    return found == layout.end() ? nullptr : *found;
}

// Each gold card left bare opens a level of its own before it is recorded. With gold 4 under card
// 5 and gold 3 under gold 4, taking 5 announces {3} with a count of 1, then {4} with a count of 2.
void uncoverLevel(CardList& layout, int cardId, Uncovering& result, CardList& freed) {
    std::vector<int> golds;
    for (auto card = layout.rbegin(); card != layout.rend(); ++card) {
        auto& blockers = (*card)->blockedBy;
        bool removed = false;
        for (auto at = blockers.rbegin(); at != blockers.rend();) {
            if (*at == cardId) {
                // A reverse iterator's base lies one past its element, hence the step before
                // erasing. The walk resumes at the element before the erased one: for 5 in {7, 5,
                // 9}, at 7.
                at = std::make_reverse_iterator(blockers.erase(std::next(at).base()));
                removed = true;
            } else {
                ++at;
            }
        }
        // Without the test of `removed`, cards that were already bare would be reported as freed
        // again.
        if (!removed || !blockers.empty()) continue;
        if ((*card)->type == CardType::Gold) {
            uncoverLevel(layout, (*card)->id, result, freed);
            result.goldCollected.push_back((*card)->id);
            golds.push_back((*card)->id);
        } else {
            freed.push_back(*card);
        }
    }
    if (!golds.empty()) result.goldAnnouncements.push_back({std::move(golds), result.goldCollected.size()});
}

}  // namespace

bool isJokerValue(std::string_view value) {
    const auto [first, second] = splitValue(value);
    return first == CARD_JOKER || second == CARD_JOKER;
}

bool playsOn(const Card& card, const Card* pileTop) {
    if (card.type == CardType::KeySingle) return true;
    if (!card.value || !pileTop || !pileTop->value) return false;
    const auto [suit, rankText] = splitValue(*card.value);
    if (suit == CARD_JOKER || isJokerValue(*pileTop->value)) return true;
    if (!isSuitPart(suit)) return false;
    const auto rank = rankOf(rankText);
    const auto topRank = rankOf(splitValue(*pileTop->value).second);
    // The range tests matter because the ring arithmetic alone would take 14 and 0 as neighbours:
    // 27 % 13 is 1.
    return rank && topRank && ranksNeighbour(*rank, *topRank) && *rank >= 0 && *rank < RANK_COUNT && *topRank >= 0 &&
           *topRank < RANK_COUNT;
}

std::vector<int> possibleMoves(const CardList& layout, const Card* pileTop) {
    std::vector<int> ids;
    for (const CardPtr& card : layout) {
        if (isUncovered(*card) && card->value && playsOn(*card, pileTop)) ids.push_back(card->id);
    }
    return ids;
}

Uncovering uncoverBeneath(CardList& layout, int cardId) {
    Uncovering result;
    uncoverLevel(layout, cardId, result, result.freed);
    return result;
}

CardList coverAgain(CardList& layout, const Card& returned) {
    CardList covered;
    for (int below : returned.blocks) {
        const CardPtr card = findCard(layout, below);
        if (!card) continue;
        // Asked before the id is added, since afterwards the list is never empty.
        if (card->blockedBy.empty()) covered.push_back(card);
        card->blockedBy.push_back(returned.id);
    }
    return covered;
}

}  // namespace rez::rules
