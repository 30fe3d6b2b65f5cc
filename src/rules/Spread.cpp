/*
 * Copies spreads card by card and extracts the spread id from a layout address.
 */
#include "rules/Spread.hpp"

#include <memory>

namespace rez::rules {

namespace {

CardList copyCards(const CardList& cards) {
    CardList copy;
    copy.reserve(cards.size());
    // Null entries stay null, so positions in the list are kept.
    for (const CardPtr& card : cards) copy.push_back(card ? std::make_shared<Card>(*card) : nullptr);
    return copy;
}

}  // namespace

Spread Spread::clone() const { return Spread{copyCards(drawPileCards), copyCards(layoutCards), url}; }

std::optional<std::string> fetchSpreadIdFromLayoutUrl(std::string_view url) {
    constexpr std::string_view PREFIX = "spread_";
    constexpr std::string_view SUFFIX = ".json";
    const auto prefix = url.rfind(PREFIX);
    const auto suffix = url.rfind(SUFFIX);
    if (prefix == std::string_view::npos || suffix == std::string_view::npos) return std::nullopt;
    const auto start = prefix + PREFIX.size();
    if (start >= url.size()) return std::nullopt;
    // Without this test the unsigned subtraction below would wrap. For "a/spread_12.json" start is
    // 9 and suffix 11, giving "12".
    if (suffix < start) return std::string();
    return std::string(url.substr(start, suffix - start));
}

}  // namespace rez::rules
