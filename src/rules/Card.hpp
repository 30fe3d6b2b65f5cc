#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rez::rules {

/// The kinds of card a spread may lay out, each with its wire name.
enum class CardType { Standard, Gold, MatchTwice, KeySingle, KeyGroup, LockSingle, LockGroup };

/// The name a spread document gives the type ("standard", "gold", "lock_x2", ...).
std::string_view cardTypeName(CardType type);
/// The type a spread document names, or nothing for a name no card has.
std::optional<CardType> cardTypeFromName(std::string_view name);

/// One card of a match. The spread's parsed entries are themselves the records that the rules move
/// between the layout, the draw pile and the open pile, and that events hand to the table, so a record is
/// shared and changes in place: its face, its blockers, its mark and, after a purchase of cards, its type.
struct Card {
    int id = 0;
    /// "<suit>-<rank>" ("h-12", "c-0") or "j" for a joker; none on gold cards.
    std::optional<std::string> value;
    CardType type = CardType::Standard;
    /// Centre in design pixels from the centre of the table area; layout cards only.
    double x = 0;
    double y = 0;
    double rot = 0;
    bool faceDown = false;
    /// Layout cards this card lies on.
    std::vector<int> blocks;
    /// Layout cards lying on this one; it can be played only when none is left.
    std::vector<int> blockedBy;
    /// Drawn with the under-lock back; no rule reads it.
    bool isUnderLock = false;
    /// The face after the first normalisation, so that a card covered again by an undo turns back.
    bool originalFaceDown = false;
    /// A match-twice card that has not yet taken its first touch.
    bool isMatchedTwice = false;
    /// An entry of the spread's draw pile, which names neither blockers nor a side: the table alone decides
    /// whether it takes touches. It stays so when a purchase of cards brings the card back to the draw pile:
    /// only cards played from the layout come back with an empty list of blockers.
    bool drawPileEntry = false;
    /// The record names no type, as a draw-pile entry comes: it is drawn on the location's back without shades.
    /// A purchase of cards that brings it back to the draw pile makes it a "standard" card like the others.
    bool typeless = false;
};

using CardPtr = std::shared_ptr<Card>;
using CardList = std::vector<CardPtr>;

/// Suit letters and the joker's value as spread documents write them.
inline constexpr char CARD_SUIT_SPADES = 's';
inline constexpr char CARD_SUIT_DIAMONDS = 'd';
inline constexpr char CARD_SUIT_HEARTS = 'h';
inline constexpr char CARD_SUIT_CLUBS = 'c';
inline constexpr std::string_view CARD_JOKER = "j";
inline constexpr int RANK_COUNT = 13;

/// A face read from its value text.
struct CardFace {
    char suit = CARD_SUIT_SPADES;
    /// 0 to 12.
    int rank = 0;
    bool red() const { return suit == CARD_SUIT_DIAMONDS || suit == CARD_SUIT_HEARTS; }
};

/// The suit and rank of a value such as "h-12"; nothing for a joker or a malformed value.
std::optional<CardFace> parseCardFace(std::string_view value);
/// The value text of a face.
std::string cardValueText(const CardFace& face);
/// Ranks follow each other when they differ by one; the highest and the lowest do too.
bool ranksNeighbour(int first, int second);

}  // namespace rez::rules
