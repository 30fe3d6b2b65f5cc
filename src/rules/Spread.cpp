#include "rules/Spread.hpp"

#include <memory>

namespace rez::rules {

namespace {

CardList copyCards(const CardList& cards) {
    CardList copy;
    copy.reserve(cards.size());
    for (const CardPtr& card : cards) copy.push_back(card ? std::make_shared<Card>(*card) : nullptr);
    return copy;
}

}  // namespace

Spread Spread::clone() const { return Spread{copyCards(drawPileCards), copyCards(layoutCards), url}; }

}  // namespace rez::rules
