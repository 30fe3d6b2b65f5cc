#pragma once

#include <string_view>
#include <vector>

#include "rules/Card.hpp"

namespace rez::rules {

/// A joker's value: "j", or a value of which either part around the hyphen is "j".
bool isJokerValue(std::string_view value);

/// Whether a layout card may go onto the pile whose top card is `pileTop` (none for an empty pile). A single key
/// goes on anything; otherwise both need a value, and a joker in either place matches, as do neighbouring ranks.
/// Whether something still lies on the card is not asked here.
bool playsOn(const Card& card, const Card* pileTop);

/// Nothing lies on the card any more.
inline bool isUncovered(const Card& card) { return card.blockedBy.empty(); }

/// The ids, in layout order, of the uncovered layout cards with a value that may go onto the pile now: the moves a
/// player has, by which the table points and the stuck state is judged. A single key without a value is legal but
/// not among them.
std::vector<int> possibleMoves(const CardList& layout, const Card* pileTop);

/// The gold cards one level of the uncovering walk collected, told together once that level is done.
struct GoldAnnouncement {
    std::vector<int> golds;
    /// How many gold cards the walk had collected by then, these included: the count the player holds when it is told.
    std::size_t collectedSoFar = 0;

    bool operator==(const GoldAnnouncement&) const = default;
};

/// What taking one card off the layout uncovered.
struct Uncovering {
    /// Cards that nothing lies on any more, gold cards left out, in the order they were found.
    CardList freed;
    /// Gold cards collected, in the order of collection (a gold card freed through another one comes first).
    std::vector<int> goldCollected;
    /// Each level of the walk that found gold cards, in the order the levels ended (inner levels first).
    std::vector<GoldAnnouncement> goldAnnouncements;
};

/// Takes `cardId` out of every blocking list of the layout, walking from the top of the stack down and each list
/// from its end. A gold card left uncovered is collected on the spot, and what lay under it is uncovered in turn.
/// The card itself stays in the layout; gold cards too, with their list empty.
Uncovering uncoverBeneath(CardList& layout, int cardId);

/// Puts a card that an undo brought back over the cards it blocks again, and gives those that were uncovered.
CardList coverAgain(CardList& layout, const Card& returned);

}  // namespace rez::rules
