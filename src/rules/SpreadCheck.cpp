/*
 * Checks a spread against the rules of play and returns the first fault as text, or nothing.
 * `spreadFault` runs the checks in a fixed order, because the later ones rely on what the earlier
 * ones established: cards that exist, unique ids, and blocking lists that name only layout cards.
 * The last three work on the graph those lists form, looking in turn at its symmetry, its cycles
 * and its agreement with the stacking order.
 */
#include "rules/SpreadCheck.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace rez::rules {

namespace {

std::string cardName(int id) { return "card " + std::to_string(id); }

// The joker's value is accepted by direct comparison, before any attempt to parse a face.
bool wellFormedValue(std::string_view value) { return value == CARD_JOKER || parseCardFace(value).has_value(); }

bool lists(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Has to run before the other card checks, which dereference the entries without a null test.
std::optional<std::string> idFault(const Spread& spread) {
    // One set serves both lists, so a draw card and a layout card sharing the id 5 are a fault
    // too.
    std::unordered_set<int> seen;
    for (const CardList* list : {&spread.drawPileCards, &spread.layoutCards}) {
        for (const CardPtr& card : *list) {
            if (!card) return "an entry holds no card";
            if (!seen.insert(card->id).second) return "the id " + std::to_string(card->id) + " is used twice";
        }
    }
    return std::nullopt;
}

std::optional<std::string> valueFault(const Spread& spread) {
    for (const CardPtr& card : spread.drawPileCards) {
        if (!card->value) return "draw-pile " + cardName(card->id) + " has no value";
        if (!wellFormedValue(*card->value)) return "draw-pile " + cardName(card->id) + " has the value \"" + *card->value + "\"";
    }
    int golds = 0;
    for (const CardPtr& card : spread.layoutCards) {
        if (card->type == CardType::Gold) {
            ++golds;
            if (card->value) return "gold " + cardName(card->id) + " has a value";
            // Gold is finished here; the value checks below would otherwise demand a face from it.
            continue;
        }
        // A single key is legal on any pile card, so it may go without a face.
        if (!card->value && card->type != CardType::KeySingle) return cardName(card->id) + " has no value";
        if (card->value && !wellFormedValue(*card->value)) return cardName(card->id) + " has the value \"" + *card->value + "\"";
    }
    if (golds != GOLD_CARDS_PER_SPREAD) return "the layout holds " + std::to_string(golds) + " gold cards instead of 4";
    return std::nullopt;
}

std::optional<std::string> mirrorFault(const Spread& spread, const std::unordered_map<int, const Card*>& layout) {
    for (const CardPtr& card : spread.layoutCards) {
        // Both directions are checked, so a one-sided entry is found whichever card carries it. If
        // card 3 lists 7 in `blocks`, card 7 must list 3 in `blockedBy`.
        for (const auto* list : {&card->blocks, &card->blockedBy}) {
            const char* name = list == &card->blocks ? "blocks" : "blocked_by";
            std::unordered_set<int> listed;
            for (int other : *list) {
                if (other == card->id) return cardName(card->id) + " lists itself in " + name;
                if (!listed.insert(other).second)
                    return cardName(card->id) + " lists " + std::to_string(other) + " twice in " + name;
                // Unknown ids are refused here, which lets `cycleFault` and `orderFault` use `at`
                // without risking an exception.
                const auto found = layout.find(other);
                if (found == layout.end())
                    return cardName(card->id) + " lists " + std::to_string(other) + " in " + name + ", which is no layout card";
                const auto& mirror = list == &card->blocks ? found->second->blockedBy : found->second->blocks;
                if (!lists(mirror, card->id)) {
                    return cardName(card->id) + " lists " + std::to_string(other) + " in " + name + ", but " + cardName(other) +
                           " does not list it in " + (list == &card->blocks ? "blocked_by" : "blocks");
                }
            }
        }
    }
    return std::nullopt;
}

/// Names a cycle of `blocks` when there is one: the walk that finds it is the one the uncovering of gold cards takes.
/// It keeps its own stack, so that a long chain of cards from a download cannot exhaust the program's.
std::optional<std::string> cycleFault(const Spread& spread, const std::unordered_map<int, const Card*>& layout) {
    // None is a card not reached yet, and the value a new map entry starts with. Open cards are on
    // the current path; Done cards have been walked to the end without meeting a cycle.
    enum class Mark { None, Open, Done };
    std::unordered_map<int, Mark> marks;
    struct Visit {
        const Card* card;
        // Index of the next entry in the card's `blocks`, so the walk resumes where it left off
        // when a deeper card is finished.
        std::size_t next;
    };
    std::vector<Visit> path;
    for (const CardPtr& root : spread.layoutCards) {
        if (marks[root->id] != Mark::None) continue;
        marks[root->id] = Mark::Open;
        path.push_back({root.get(), 0});
        while (!path.empty()) {
            Visit& visit = path.back();
            if (visit.next == visit.card->blocks.size()) {
                marks[visit.card->id] = Mark::Done;
                path.pop_back();
                continue;
            }
            // The index moves on before anything is pushed, because `push_back` may reallocate
            // `path` and leave `visit` dangling. Do not use `visit` after the push below.
            const int below = visit.card->blocks[visit.next++];
            const Mark mark = marks[below];
            // Meeting an Open card closes a cycle. The text starts at that card's place on the
            // path and repeats it at the end: if 1 blocks 2, 2 blocks 3 and 3 blocks 1, it reads
            // "1 2 3 1".
            if (mark == Mark::Open) {
                std::string text = "the blocking lists run in a cycle:";
                auto at = std::find_if(path.begin(), path.end(), [below](const Visit& each) { return each.card->id == below; });
                for (; at != path.end(); ++at) text += " " + std::to_string(at->card->id);
                return text + " " + std::to_string(below);
            }
            // A Done card is skipped, so cards reached by many ways are still walked only once.
            if (mark == Mark::None) {
                marks[below] = Mark::Open;
                path.push_back({layout.at(below), 0});
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> orderFault(const Spread& spread) {
    std::unordered_map<int, std::size_t> place;
    for (std::size_t i = 0; i < spread.layoutCards.size(); ++i) place[spread.layoutCards[i]->id] = i;
    for (const CardPtr& card : spread.layoutCards) {
        for (int below : card->blocks) {
            // Places count from the bottom: a card at place 2 that blocks one at place 5 is a
            // fault, as it would lie beneath the card it covers.
            if (place.at(below) > place.at(card->id)) {
                return cardName(card->id) + " blocks " + cardName(below) + " but comes before it in layout_cards";
            }
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> spreadFault(const Spread& spread) {
    if (spread.drawPileCards.empty()) return "the draw pile holds no card";
    if (auto fault = idFault(spread)) return fault;
    if (auto fault = valueFault(spread)) return fault;
    std::unordered_map<int, const Card*> layout;
    // Borrowed pointers, valid while the spread lives. Building the map after `idFault` means no
    // card overwrites another under the same id.
    for (const CardPtr& card : spread.layoutCards) layout[card->id] = card.get();
    if (auto fault = mirrorFault(spread, layout)) return fault;
    // Comes before `orderFault` because a cycle breaks the order as well, and naming the cycle
    // says more than naming one misplaced pair.
    if (auto fault = cycleFault(spread, layout)) return fault;
    return orderFault(spread);
}

}  // namespace rez::rules
