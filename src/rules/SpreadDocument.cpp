/*
 * Converts spreads to and from their JSON form. Reading goes through small helpers that check one
 * member each and throw a `Refusal` at the first fault; `readSpreadDocument` catches it and
 * returns its text. Once every entry has been read, `spreadFault` judges the spread as a whole, so
 * a spread is handed out only when both stages pass. Writing builds an ordered document, which
 * `spreadDocumentText` lays out with one card to a line.
 */
#include "rules/SpreadDocument.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <memory>

#include "rules/SpreadCheck.hpp"

namespace rez::rules {

namespace {

using Json = nlohmann::json;

/// The first thing wrong with an entry, thrown while an entry is read and caught once for the document.
struct Refusal {
    std::string fault;
};

// Builds the place named in fault texts, for instance "layout_cards[3]", counted from zero.
std::string where(const char* list, std::size_t index) { return std::string(list) + "[" + std::to_string(index) + "]"; }

// Returns a reference into the entry, so the document must outlive its use. Callers make sure
// first that the entry is an object.
const Json& member(const Json& entry, const char* key, const std::string& at) {
    const auto found = entry.find(key);
    if (found == entry.end()) throw Refusal{at + " has no \"" + key + "\""};
    return *found;
}

int readId(const Json& value, const std::string& at) {
    // A number written as 5.0 is parsed as floating point and therefore refused, even though it is
    // whole.
    if (!value.is_number_integer()) throw Refusal{at + " has an id that is no integer"};
    const auto id = value.get<std::int64_t>();
    if (id < std::numeric_limits<int>::min() || id > std::numeric_limits<int>::max()) {
        throw Refusal{at + " has the id " + std::to_string(id) + ", beyond what a card id holds"};
    }
    return static_cast<int>(id);
}

// An empty `otherwise` makes the member mandatory. The default stands in only for a missing key;
// an explicit null is refused like any other non-number.
double readNumber(const Json& entry, const char* key, const std::string& at, std::optional<double> otherwise) {
    const auto found = entry.find(key);
    if (found == entry.end()) {
        if (otherwise) return *otherwise;
        throw Refusal{at + " has no \"" + key + "\""};
    }
    // The test for finite numbers matters for documents built in memory, which can hold a NaN that
    // JSON text cannot express.
    if (!found->is_number() || !std::isfinite(found->get<double>()))
        throw Refusal{at + " has a \"" + key + "\" that is no number"};
    return found->get<double>();
}

bool readFlag(const Json& entry, const char* key, const std::string& at) {
    const auto found = entry.find(key);
    // Missing means false, but null is a fault, unlike in `readValue`.
    if (found == entry.end()) return false;
    if (!found->is_boolean()) throw Refusal{at + " has a \"" + key + "\" that is no boolean"};
    return found->get<bool>();
}

std::optional<std::string> readValue(const Json& entry, const std::string& at) {
    const auto found = entry.find("value");
    // A missing value and a null one mean the same: no face. Whether the card may go without one,
    // and whether a given text is well formed, is left to `spreadFault`.
    if (found == entry.end() || found->is_null()) return std::nullopt;
    if (!found->is_string()) throw Refusal{at + " has a value that is no text"};
    return found->get<std::string>();
}

std::vector<int> readIds(const Json& entry, const char* key, const std::string& at) {
    const Json& list = member(entry, key, at);
    if (!list.is_array()) throw Refusal{at + " has a \"" + key + "\" that is no list"};
    std::vector<int> ids;
    ids.reserve(list.size());
    // The key is added to the place, so a bad entry is reported as "layout_cards[3].blocks has an
    // id that is no integer".
    for (const Json& id : list) ids.push_back(readId(id, at + "." + key));
    return ids;
}

const Json& readList(const Json& document, const char* key) {
    const Json& list = member(document, key, "the spread");
    if (!list.is_array()) throw Refusal{std::string("\"") + key + "\" is no list"};
    return list;
}

// Checks each entry by itself, not the relations between cards. Members it does not know are
// ignored.
Spread readDocument(const Json& document) {
    if (!document.is_object()) throw Refusal{"the spread is no JSON object"};
    Spread spread;
    const Json& url = member(document, "url", "the spread");
    if (!url.is_string()) throw Refusal{"\"url\" is no text"};
    spread.url = url.get<std::string>();

    const Json& draws = readList(document, "draw_pile_cards");
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const std::string at = where("draw_pile_cards", i);
        if (!draws[i].is_object()) throw Refusal{at + " is no object"};
        auto card = std::make_shared<Card>();
        card->id = readId(member(draws[i], "id", at), at);
        card->value = readValue(draws[i], at);
        // Draw entries have no type or place of their own in the document; these two flags record
        // that on the card.
        card->drawPileEntry = true;
        card->typeless = true;
        spread.drawPileCards.push_back(std::move(card));
    }

    const Json& layout = readList(document, "layout_cards");
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const std::string at = where("layout_cards", i);
        const Json& entry = layout[i];
        if (!entry.is_object()) throw Refusal{at + " is no object"};
        auto card = std::make_shared<Card>();
        card->id = readId(member(entry, "id", at), at);
        const Json& type = member(entry, "type", at);
        // A type that is not text takes the same path as an unknown name, so both end in one
        // refusal that quotes the offending JSON.
        const auto known = type.is_string() ? cardTypeFromName(type.get<std::string>()) : std::nullopt;
        if (!known) throw Refusal{at + " has a type no card has: " + type.dump()};
        card->type = *known;
        card->value = readValue(entry, at);
        // The coordinates are mandatory, while a missing rotation counts as 0.
        card->x = readNumber(entry, "x", at, std::nullopt);
        card->y = readNumber(entry, "y", at, std::nullopt);
        card->rot = readNumber(entry, "rot", at, 0.0);
        card->faceDown = readFlag(entry, "face_down", at);
        card->isUnderLock = readFlag(entry, "is_under_lock", at);
        card->blocks = readIds(entry, "blocks", at);
        card->blockedBy = readIds(entry, "blocked_by", at);
        spread.layoutCards.push_back(std::move(card));
    }
    return spread;
}

/// Whole design pixels are written without a fraction, as people write them.
nlohmann::ordered_json number(double value) {
    // The two returns give different JSON types: 120.0 is written as 120, 12.5 stays a fraction.
    // The bound keeps the cast well inside the integer range, and larger values stay floating
    // point.
    if (value == std::floor(value) && std::abs(value) < 1e9) return static_cast<std::int64_t>(value);
    return value;
}

nlohmann::ordered_json drawEntry(const Card& card) {
    nlohmann::ordered_json entry;
    entry["id"] = card.id;
    // A card without a value gets no key at all, which `readValue` reads back as no value.
    if (card.value) entry["value"] = *card.value;
    return entry;
}

nlohmann::ordered_json layoutEntry(const Card& card) {
    // The ordered type keeps members in the order they are assigned, so moving these lines changes
    // the written text.
    nlohmann::ordered_json entry;
    entry["id"] = card.id;
    if (card.value) entry["value"] = *card.value;
    entry["type"] = cardTypeName(card.type);
    entry["x"] = number(card.x);
    entry["y"] = number(card.y);
    entry["rot"] = number(card.rot);
    entry["face_down"] = card.faceDown;
    entry["blocks"] = card.blocks;
    entry["blocked_by"] = card.blockedBy;
    entry["is_under_lock"] = card.isUnderLock;
    return entry;
}

}  // namespace

SpreadReading readSpread(std::string_view text) {
    // The arguments switch off the callback and exceptions; a syntax error then shows as a
    // discarded value, tested next.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return {std::nullopt, "the spread is no valid JSON"};
    return readSpreadDocument(document);
}

SpreadReading readSpreadDocument(const Json& document) {
    try {
        Spread spread = readDocument(document);
        // Runs only after reading has succeeded, so the checks see complete cards. Its text is
        // returned in the same form as a refusal's.
        if (auto fault = spreadFault(spread)) return {std::nullopt, std::move(*fault)};
        return {std::move(spread), {}};
    } catch (const Refusal& refusal) {
        return {std::nullopt, refusal.fault};
    }
}

nlohmann::ordered_json spreadDocument(const Spread& spread) {
    nlohmann::ordered_json document;
    // Set explicitly, so that an empty list is written as [] and not as null. The loops below
    // dereference each card, so the lists must hold no null entry.
    document["draw_pile_cards"] = nlohmann::ordered_json::array();
    for (const CardPtr& card : spread.drawPileCards) document["draw_pile_cards"].push_back(drawEntry(*card));
    document["layout_cards"] = nlohmann::ordered_json::array();
    for (const CardPtr& card : spread.layoutCards) document["layout_cards"].push_back(layoutEntry(*card));
    document["url"] = spread.url;
    return document;
}

std::string spreadDocumentText(const Spread& spread) {
    const auto document = spreadDocument(spread);
    // Puts each card compactly on a line of its own, indented by four spaces, with a comma after
    // all but the last. An empty list yields just the two brackets on separate lines.
    auto listText = [](const nlohmann::ordered_json& list) {
        std::string text = "[\n";
        for (std::size_t i = 0; i < list.size(); ++i) text += "    " + list[i].dump() + (i + 1 < list.size() ? ",\n" : "\n");
        return text + "  ]";
    };
    // The outer object is assembled by hand, so a member added to `spreadDocument` appears in this
    // text only if it is added here too. The strings go through `dump`, which quotes and escapes
    // them.
    return "{\n  \"draw_pile_cards\": " + listText(document["draw_pile_cards"]) +
           ",\n  \"layout_cards\": " + listText(document["layout_cards"]) + ",\n  \"url\": " + document["url"].dump() + "\n}\n";
}

}  // namespace rez::rules
