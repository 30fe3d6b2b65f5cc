/*
 * Builds a playable spread from a parsed JSON document, or gives the reason for refusing it.
 * readStoredSpread() first turns the draw and layout entries into cards through readCard(), then
 * checks the whole: draw pile, unique ids, number of gold cards and finally the blocking lists.
 * The helpers report a fault by throwing Refused, which readStoredSpread() catches and turns into
 * a SpreadRefusal, so the first fault found is the one reported.
 */
#include "app/models/match/StoredSpreadReading.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

namespace rez {

namespace {

using nlohmann::json;

constexpr int GOLDEN_CARDS = 4;

/// Thrown inside this file only, to leave a document at its first fault.
struct Refused {
    std::string reason;
};

// The reference points into the document, so it is good only as long as the document lives.
const json& member(const json& object, const char* key, json::value_t kind, const char* where) {
    const auto found = object.find(key);
    const bool number = kind == json::value_t::number_integer;
    // Whole numbers need their own test because the JSON library keeps a parsed 5 as unsigned and
    // -5 as signed; comparing with number_integer alone would refuse the 5. A 5.0 is a float and
    // is refused.
    if (found == object.end() || (number ? !found->is_number_integer() : found->type() != kind)) {
        throw Refused{std::string(where) + " has no " + (number ? "whole number " : "") + key};
    }
    return *found;
}

// An empty list is fine, but the key itself must be there, even for a card that blocks nothing.
std::vector<int> idList(const json& entry, const char* key) {
    std::vector<int> ids;
    for (const json& id : member(entry, key, json::value_t::array, "a layout card")) {
        if (!id.is_number_integer()) throw Refused{std::string("a layout card's ") + key + " holds something other than ids"};
        ids.push_back(id.get<int>());
    }
    return ids;
}

rules::CardPtr readCard(const json& entry, bool layout) {
    if (!entry.is_object()) throw Refused{"a card entry is not an object"};
    auto card = std::make_shared<rules::Card>();
    card->id = member(entry, "id", json::value_t::number_integer, "a card").get<int>();
    // A value that is absent or not a string leaves the card without one, which a layout card may
    // be and a draw card may not.
    if (const auto value = entry.find("value"); value != entry.end() && value->is_string())
        card->value = value->get<std::string>();
    // A draw card is finished here and keeps the defaults for its type, position and blocking
    // lists.
    if (!layout) {
        if (!card->value) throw Refused{"draw card " + std::to_string(card->id) + " has no value"};
        return card;
    }
    const auto type = rules::cardTypeFromName(member(entry, "type", json::value_t::string, "a layout card").get<std::string>());
    if (!type) throw Refused{"layout card " + std::to_string(card->id) + " has a type no card has"};
    card->type = *type;
    card->x = entry.value("x", 0.0);
    card->y = entry.value("y", 0.0);
    card->rot = entry.value("rot", 0.0);
    card->faceDown = entry.value("face_down", false);
    card->isUnderLock = entry.value("is_under_lock", false);
    card->blocks = idList(entry, "blocks");
    card->blockedBy = idList(entry, "blocked_by");
    return card;
}

// Needs ids that are already known to be unique, since a repeated id would overwrite its entry in
// the position map. With card 7 at index 0 and card 9 at index 1, 9 may list 7 in its blocks,
// provided 7 lists 9 in its blockedBy.
void checkBlocking(const rules::CardList& layout) {
    std::map<int, std::size_t> position;
    for (std::size_t i = 0; i < layout.size(); ++i) position[layout[i]->id] = i;
    const auto listed = [](const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const rules::Card& card = *layout[i];
        for (const int below : card.blocks) {
            const auto found = position.find(below);
            if (found == position.end()) throw Refused{"card " + std::to_string(card.id) + " covers a card not in the layout"};
            // Equality is refused too, which catches a card that covers itself. As covering always
            // points to a lower index, no chain can come back to its start.
            if (found->second >= i) throw Refused{"card " + std::to_string(card.id) + " comes before a card it covers"};
            if (!listed(layout[found->second]->blockedBy, card.id))
                throw Refused{"the blocking lists of card " + std::to_string(card.id) + " are not mirrored"};
        }
        // The loop above starts from blocks and cannot see a blockedBy entry that the other card
        // does not return, so the lists are walked from this side as well.
        for (const int above : card.blockedBy) {
            const auto found = position.find(above);
            if (found == position.end() || !listed(layout[found->second]->blocks, card.id)) {
                throw Refused{"the blocking lists of card " + std::to_string(card.id) + " are not mirrored"};
            }
        }
    }
}

}  // namespace

std::variant<rules::Spread, SpreadRefusal> readStoredSpread(const json& document) {
    try {
        if (!document.is_object()) throw Refused{"the document is not an object"};
        rules::Spread spread;
        for (const json& entry : member(document, "draw_pile_cards", json::value_t::array, "the spread")) {
            spread.drawPileCards.push_back(readCard(entry, false));
        }
        for (const json& entry : member(document, "layout_cards", json::value_t::array, "the spread")) {
            spread.layoutCards.push_back(readCard(entry, true));
        }
        spread.url = member(document, "url", json::value_t::string, "the spread").get<std::string>();
        if (spread.drawPileCards.empty()) throw Refused{"the draw pile is empty"};
        std::set<int> ids;
        // One set serves both lists, so a draw card and a layout card cannot share an id either.
        for (const rules::CardList* list : {&spread.drawPileCards, &spread.layoutCards}) {
            for (const rules::CardPtr& card : *list) {
                if (!ids.insert(card->id).second) throw Refused{"card id " + std::to_string(card->id) + " is used twice"};
            }
        }
        const auto golds = std::count_if(spread.layoutCards.begin(), spread.layoutCards.end(),
                                         [](const rules::CardPtr& card) { return card->type == rules::CardType::Gold; });
        if (golds != GOLDEN_CARDS) throw Refused{std::to_string(golds) + " gold cards instead of 4"};
        // Comes last because it relies on the unique ids established above.
        checkBlocking(spread.layoutCards);
        return spread;
    } catch (const Refused& refused) {
        return SpreadRefusal{refused.reason};
    }
}

}  // namespace rez
