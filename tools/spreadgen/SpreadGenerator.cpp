/*
 * Turns a recipe into a spread that the solver has won. `make` seeds a `Random` for each attempt
 * and has `deal` lay out the shape, add the special cards and hand out shuffled values; the result
 * is checked, solved and either returned or dropped for the next attempt. The steps share one
 * invariant: a card comes later in `layoutCards` than the cards it blocks, and each blocking pair
 * is recorded on both cards. Since the random numbers are used up in a fixed order, adding,
 * removing or moving a draw changes what existing recipes produce.
 */
#include "SpreadGenerator.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "rules/SpreadCheck.hpp"

namespace rez::spreadgen {

namespace {

using rules::Card;
using rules::CardList;
using rules::CardPtr;
using rules::CardType;

// Cards must overlap by more than this in both directions to count as lying on each other: less
// than 74 apart across and less than 113 down. Neighbours 80 apart in a row therefore stay
// independent.
constexpr double SLIVER = 4;
// Four gold cards and 52 others. `deal` takes one value for each of the 52, so `allValues` must
// not return fewer.
constexpr int SPREAD_CARDS = 56;

// Symmetric, so it does not tell which card is on top; `layOut` settles that by the order of
// placing.
bool overlaps(const Card& a, const Card& b) {
    return std::abs(a.x - b.x) < CARD_WIDTH - SLIVER && std::abs(a.y - b.y) < CARD_HEIGHT - SLIVER;
}

// Writes both sides of the relation together, so that `blocks` and `blockedBy` agree. The early
// return keeps an id from being listed twice.
void relate(Card& above, Card& below) {
    if (std::find(above.blocks.begin(), above.blocks.end(), below.id) != above.blocks.end()) return;
    above.blocks.push_back(below.id);
    below.blockedBy.push_back(above.id);
}

// The order of suits and ranks is the starting point of the shuffle in `deal`; another order gives
// other spreads for the same seeds.
std::vector<std::string> allValues() {
    std::vector<std::string> values;
    for (const char suit :
         {rules::CARD_SUIT_SPADES, rules::CARD_SUIT_DIAMONDS, rules::CARD_SUIT_HEARTS, rules::CARD_SUIT_CLUBS}) {
        for (int rank = 0; rank < rules::RANK_COUNT; ++rank) values.push_back(rules::cardValueText({suit, rank}));
    }
    return values;
}

template <typename T>
void shuffle(std::vector<T>& items, Random& random) {
    // Fisher-Yates from the back: three items swap index 2 with one of 0 to 2, then index 1 with
    // one of 0 to 1. Lists of none or one draw no number. The results of `std::shuffle` may differ
    // between standard libraries, which would break the repeatability of recipes.
    for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[random.below(i)]);
}

/// Cards that nothing lies on and that lie on something: the ones a key can stand for without looking odd.
std::vector<std::size_t> openCards(const CardList& layout) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i]->type == CardType::Standard && layout[i]->blockedBy.empty()) open.push_back(i);
    }
    return open;
}

// Returns indices, not ids. As in `openCards`, the test for Standard leaves out gold cards and
// those already made special, so a card gets at most one special role.
std::vector<std::size_t> coveredCards(const CardList& layout) {
    std::vector<std::size_t> covered;
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (layout[i]->type == CardType::Standard && !layout[i]->blockedBy.empty()) covered.push_back(i);
    }
    return covered;
}

/// Makes a covered card a lock and `keys` open cards later in the stack its keys; false when the layout has no room.
bool addLock(CardList& layout, CardType lockType, CardType keyType, int keys, Random& random) {
    auto locks = coveredCards(layout);
    shuffle(locks, random);
    for (const std::size_t lock : locks) {
        std::vector<std::size_t> candidates;
        for (const std::size_t open : openCards(layout)) {
            // A key must lie later in the stack than its lock, or the new relation would break the
            // order that `blockingDepth` walks by. Cards already lying on the lock are passed
            // over, as they block it anyway.
            if (open > lock && std::find(layout[lock]->blockedBy.begin(), layout[lock]->blockedBy.end(), layout[open]->id) ==
                                   layout[lock]->blockedBy.end()) {
                candidates.push_back(open);
            }
        }
        // Nothing in the layout has changed yet, so trying the next lock, or returning false after
        // the last, leaves no half-made pair.
        if (static_cast<int>(candidates.size()) < keys) continue;
        shuffle(candidates, random);
        layout[lock]->type = lockType;
        for (int k = 0; k < keys; ++k) {
            layout[candidates[k]]->type = keyType;
            relate(*layout[candidates[k]], *layout[lock]);
        }
        // The cards the lock holds down show the lock's back, so the player sees what the key opens.
        for (const CardPtr& card : layout) {
            if (card->type == CardType::Standard &&
                std::find(layout[lock]->blocks.begin(), layout[lock]->blocks.end(), card->id) != layout[lock]->blocks.end()) {
                card->isUnderLock = true;
            }
        }
        return true;
    }
    return false;
}

// Places the specials in the order asked for, each taking cards from those still Standard. Naming
// either the key or the lock adds the whole pair, with two keys for a group lock. A type without a
// case stays unplaced and throws like one without room; the exception also leaves `make`, which
// moves on to another deal only when one was not won.
void addSpecials(rules::Spread& spread, const std::vector<CardType>& specials, Random& random) {
    for (const CardType special : specials) {
        bool placed = false;
        switch (special) {
            case CardType::MatchTwice: {
                auto covered = coveredCards(spread.layoutCards);
                if (!covered.empty()) {
                    spread.layoutCards[covered[random.below(covered.size())]]->type = CardType::MatchTwice;
                    placed = true;
                }
                break;
            }
            case CardType::KeySingle:
            case CardType::LockSingle:
                placed = addLock(spread.layoutCards, CardType::LockSingle, CardType::KeySingle, 1, random);
                break;
            case CardType::KeyGroup:
            case CardType::LockGroup:
                placed = addLock(spread.layoutCards, CardType::LockGroup, CardType::KeyGroup, 2, random);
                break;
            default: break;
        }
        if (!placed)
            throw std::runtime_error("the shape has no room for a " + std::string(rules::cardTypeName(special)) + " card");
    }
}

rules::Spread deal(const Shape& shape, const Recipe& recipe, Random& random) {
    rules::Spread spread = layOut(shape);
    addSpecials(spread, recipe.specials, random);
    std::vector<std::string> values = allValues();
    shuffle(values, random);
    std::size_t next = 0;
    for (const CardPtr& card : spread.drawPileCards) card->value = values[next++];
    for (const CardPtr& card : spread.layoutCards) {
        if (card->type != CardType::Gold) card->value = values[next++];
        // Gold cards stay face up even while covered, and they get no value above.
        card->faceDown = card->type != CardType::Gold && !card->blockedBy.empty();
    }
    spread.url = "assets/spreads/spread_" + recipe.id + ".json";
    return spread;
}

}  // namespace

std::uint64_t Random::next() {
    // splitmix64: tiny, and the same numbers everywhere.
    std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::size_t Random::below(std::size_t bound) {
    // The largest multiple of `bound` that fits; numbers from there up are drawn again, as they
    // would favour the small remainders. For a bound of 10 the limit ends in 610 and the top six
    // numbers are refused. `bound` must not be 0: `shuffle` asks for 2 or more, and `addSpecials`
    // checks for an empty list first.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = next();
    while (value >= limit) value = next();
    return static_cast<std::size_t>(value % bound);
}

rules::Spread layOut(const Shape& shape) {
    rules::Spread spread;
    const int layoutCards = static_cast<int>(shape.gold.size() + shape.cards.size());
    const int drawCards = SPREAD_CARDS - layoutCards;
    if (shape.gold.size() != rules::GOLD_CARDS_PER_SPREAD || drawCards < 1) {
        throw std::invalid_argument("the shape " + shape.name + " does not hold four gold cards and room for a draw pile");
    }
    // Ids 0 to 3 belong to the gold cards, the draw pile follows from 4 and the other layout cards
    // come last. The pyramid has 28 layout cards, so its draw pile gets 4 to 31 and its upper
    // cards 32 to 55.
    for (int i = 0; i < drawCards; ++i) spread.drawPileCards.push_back(std::make_shared<Card>(Card{.id = 4 + i}));
    int id = 0;
    auto place = [&](const Slot& slot, CardType type, int cardId) {
        auto card = std::make_shared<Card>(Card{.id = cardId, .type = type, .x = slot.x, .y = slot.y});
        // Everything placed earlier lies lower, so the new card is the one above. It is related to
        // each card it overlaps, not just the nearest layer: in the pyramid the third row also
        // blocks gold cards.
        for (const CardPtr& below : spread.layoutCards) {
            if (overlaps(*card, *below)) relate(*card, *below);
        }
        spread.layoutCards.push_back(std::move(card));
    };
    for (const Slot& slot : shape.gold) place(slot, CardType::Gold, id++);
    id = 4 + drawCards;
    for (const Slot& slot : shape.cards) place(slot, CardType::Standard, id++);
    return spread;
}

int blockingDepth(const rules::Spread& spread) {
    std::vector<int> depth(spread.layoutCards.size(), 1);
    int deepest = 0;
    for (std::size_t i = spread.layoutCards.size(); i-- > 0;) {
        // Cards come after what they block, so walking from the top every card's depth is known when it is needed.
        for (std::size_t j = i + 1; j < spread.layoutCards.size(); ++j) {
            const auto& blocks = spread.layoutCards[j]->blocks;
            if (std::find(blocks.begin(), blocks.end(), spread.layoutCards[i]->id) != blocks.end()) {
                // A card's depth counts itself and the longest chain above it: with 2 on 1 and 1
                // on 0, the depths are 1, 2 and 3 from the top down. An empty layout gives 0.
                depth[i] = std::max(depth[i], depth[j] + 1);
            }
        }
        deepest = std::max(deepest, depth[i]);
    }
    return deepest;
}

Made make(const Recipe& recipe, int maxAttempts) {
    const Shape& shape = shapeNamed(recipe.shape);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        // The factor keeps neighbouring seeds from sharing deals: seed 1 uses 1000003 to 1000202
        // in 200 attempts, while seed 2 starts at 2000006.
        Random random(recipe.seed * 1000003 + static_cast<std::uint64_t>(attempt));
        rules::Spread spread = deal(shape, recipe, random);
        if (auto fault = rules::spreadFault(spread)) throw std::logic_error("the generator made a broken spread: " + *fault);
        // A deal still undecided at this bound is passed over like a lost one, so changing the
        // bound can change which attempt a recipe ends on.
        rules::Solution solution = rules::solve(spread, rules::SolverLimits{.maxPositions = 400'000});
        if (solution.verdict == rules::Solution::Verdict::Won) return {std::move(spread), std::move(solution), attempt + 1};
    }
    throw std::runtime_error("no deal of " + recipe.shape + " with seed " + std::to_string(recipe.seed) + " could be won");
}

}  // namespace rez::spreadgen
