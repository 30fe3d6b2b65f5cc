#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "rules/Spread.hpp"

namespace rez::rules::fixtures {

/// A layout card, blocked by the cards named and blocking those that name it once `link` ran.
inline CardPtr layoutCard(int id, CardType type, std::optional<std::string> value, std::vector<int> blockedBy = {}) {
    return std::make_shared<Card>(Card{.id = id, .value = std::move(value), .type = type, .blockedBy = std::move(blockedBy)});
}

inline CardPtr standard(int id, const char* value, std::vector<int> blockedBy = {}) {
    return layoutCard(id, CardType::Standard, value, std::move(blockedBy));
}

inline CardPtr gold(int id, std::vector<int> blockedBy) {
    return layoutCard(id, CardType::Gold, std::nullopt, std::move(blockedBy));
}

/// Fills every card's `blocks` from the `blocked_by` lists, so that fixtures name each relation once.
inline Spread link(CardList layout, std::initializer_list<const char*> drawValues, int firstDrawId = 100) {
    for (const CardPtr& card : layout) card->blocks.clear();
    for (const CardPtr& card : layout) {
        for (int above : card->blockedBy) {
            for (const CardPtr& other : layout) {
                if (other->id == above) other->blocks.push_back(card->id);
            }
        }
    }
    Spread spread;
    int id = firstDrawId;
    for (const char* value : drawValues) spread.drawPileCards.push_back(std::make_shared<Card>(Card{.id = id++, .value = value}));
    spread.layoutCards = std::move(layout);
    spread.url = "assets/spreads/spread_fixture.json";
    return spread;
}

}  // namespace rez::rules::fixtures
