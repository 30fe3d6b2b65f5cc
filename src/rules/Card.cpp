/*
 * Translates cards between the texts of spread documents and the values the rules work with, and
 * compares ranks on a ring of thirteen.
 */
#include "rules/Card.hpp"

#include <array>
#include <charconv>
#include <utility>

namespace rez::rules {

namespace {

// Searched in both directions, so each type and each name may stand here once; a new type needs
// its row and a larger array size.
constexpr std::array<std::pair<CardType, std::string_view>, 7> TYPE_NAMES{{
    {CardType::Standard, "standard"},
    {CardType::Gold, "gold"},
    {CardType::MatchTwice, "lock_x2"},
    {CardType::KeySingle, "key_single"},
    {CardType::KeyGroup, "key_group"},
    {CardType::LockSingle, "lock_single"},
    {CardType::LockGroup, "lock_group"},
}};

bool isSuit(char letter) {
    return letter == CARD_SUIT_SPADES || letter == CARD_SUIT_DIAMONDS || letter == CARD_SUIT_HEARTS || letter == CARD_SUIT_CLUBS;
}

}  // namespace

std::string_view cardTypeName(CardType type) {
    for (const auto& [each, name] : TYPE_NAMES) {
        if (each == type) return name;
    }
    return "standard";
}

std::optional<CardType> cardTypeFromName(std::string_view name) {
    for (const auto& [each, typeName] : TYPE_NAMES) {
        if (typeName == name) return each;
    }
    return std::nullopt;
}

std::optional<CardFace> parseCardFace(std::string_view value) {
    if (value.size() < 3 || value[1] != '-' || !isSuit(value[0])) return std::nullopt;
    int rank = -1;
    const char* begin = value.data() + 2;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(begin, end, rank);
    // The number must fill the rest of the text: "h-1x" stops early, "h-13" is out of range, and
    // "h--1" parses as -1 and fails the lower bound.
    if (error != std::errc{} || stop != end || rank < 0 || rank >= RANK_COUNT) return std::nullopt;
    return CardFace{value[0], rank};
}

std::string cardValueText(const CardFace& face) { return std::string(1, face.suit) + "-" + std::to_string(face.rank); }

bool ranksNeighbour(int first, int second) {
    // Adding RANK_COUNT keeps the remainder from going negative for ranks 0 to 12: 0 and 12 give
    // 1, 12 and 0 give 12, equal ranks give 0.
    const int apart = (first - second + RANK_COUNT) % RANK_COUNT;
    return apart == 1 || apart == RANK_COUNT - 1;
}

}  // namespace rez::rules
