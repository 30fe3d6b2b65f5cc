/*
 * Checks how spreads are read from JSON, written back and refused. One well-formed document from
 * `smallSpread` is the base: it is read field by field, sent through a round trip, and spoiled in
 * one way per case to see which fault comes back. Two further tests leave that document aside, one
 * building a very long chain of cards straight in memory and one cutting spread ids out of
 * addresses.
 */
#include "rules/SpreadDocument.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

#include "rules/SpreadCheck.hpp"

namespace rez::rules {

namespace {

using Json = nlohmann::json;

// Derives some fields so that tests can foretell them: `x` is ten times the id, so card 6 lies at
// 60, and a card is face down exactly when something blocks it. Without a value the key is left
// out altogether rather than set to null, as gold cards and keys need.
Json layoutEntry(int id, const char* type, std::vector<int> blocks, std::vector<int> blockedBy, const char* value = nullptr) {
    Json entry = {{"id", id},
                  {"type", type},
                  {"x", id * 10},
                  {"y", -40},
                  {"rot", 0},
                  {"face_down", !blockedBy.empty()},
                  {"blocks", blocks},
                  {"blocked_by", blockedBy},
                  {"is_under_lock", false}};
    if (value) entry["value"] = value;
    return entry;
}

/// Four gold cards, each under one standard card, and a draw pile of two.
Json smallSpread() {
    // In the layout each card's id equals its index, and card n + 4 covers gold card n. Both sides
    // of each relation are written out, since a one-sided one is a fault. The cases below rely on
    // this numbering when they spoil a card by its index.
    return {
        {"draw_pile_cards", {{{"id", 8}, {"value", "c-0"}}, {{"id", 9}, {"value", "d-6"}}}},
        {"layout_cards",
         {layoutEntry(0, "gold", {}, {4}), layoutEntry(1, "gold", {}, {5}), layoutEntry(2, "gold", {}, {6}),
          layoutEntry(3, "gold", {}, {7}), layoutEntry(4, "standard", {0}, {}, "h-5"), layoutEntry(5, "standard", {1}, {}, "s-7"),
          layoutEntry(6, "lock_x2", {2}, {}, "h-12"), layoutEntry(7, "key_single", {3}, {})}},
        {"url", "assets/spreads/spread_abc.json"},
    };
}

}  // namespace

// The draw cards carry no "type" key, which is what `typeless` records, while "lock_x2" turns into
// `MatchTwice`. Card 2 is face down because card 6 blocks it.
TEST(SpreadDocumentTest, AWellFormedSpreadBecomesItsCardRecords) {
    const SpreadReading reading = readSpread(smallSpread().dump());
    ASSERT_TRUE(reading) << reading.fault;
    const Spread& spread = *reading.spread;
    ASSERT_EQ(spread.drawPileCards.size(), 2u);
    EXPECT_EQ(spread.drawPileCards[1]->value, "d-6");
    EXPECT_TRUE(spread.drawPileCards[0]->drawPileEntry);
    EXPECT_TRUE(spread.drawPileCards[0]->typeless);
    ASSERT_EQ(spread.layoutCards.size(), 8u);
    EXPECT_FALSE(spread.layoutCards[0]->drawPileEntry);
    EXPECT_FALSE(spread.layoutCards[0]->typeless);
    const Card& lock = *spread.layoutCards[6];
    EXPECT_EQ(lock.type, CardType::MatchTwice);
    EXPECT_EQ(lock.value, "h-12");
    EXPECT_EQ(lock.x, 60);
    EXPECT_EQ(lock.blocks, std::vector<int>{2});
    EXPECT_TRUE(spread.layoutCards[2]->faceDown);
    EXPECT_FALSE(spread.layoutCards[7]->value.has_value());
    EXPECT_EQ(spread.url, "assets/spreads/spread_abc.json");
}

// The first comparison alone would miss a field dropped by the reader, as both sides would then
// lack it. Comparing the written text with the starting document closes that gap.
TEST(SpreadDocumentTest, ASpreadWrittenOutReadsBackTheSame) {
    const Spread spread = *readSpreadDocument(smallSpread()).spread;
    const SpreadReading again = readSpread(spreadDocumentText(spread));
    ASSERT_TRUE(again) << again.fault;
    EXPECT_EQ(spreadDocument(*again.spread), spreadDocument(spread));
    EXPECT_EQ(nlohmann::json::parse(spreadDocumentText(spread)), smallSpread());
}

// Fault texts are compared whole, so a change of wording or of the order in which rules are
// checked can fail a case here.
TEST(SpreadDocumentTest, MalformedSpreadsAreRefusedWithWhatIsWrong) {
    struct Case {
        const char* what;
        // Changes a document that is well formed until then. Where a change touches several rules,
        // it keeps the others satisfied: the fifth gold card still blocks card 1, so only the
        // count of gold cards is off.
        std::function<void(Json&)> spoil;
        const char* fault;
    };
    const Case cases[] = {
        {"no layout", [](Json& s) { s.erase("layout_cards"); }, "the spread has no \"layout_cards\""},
        {"no draw list", [](Json& s) { s.erase("draw_pile_cards"); }, "the spread has no \"draw_pile_cards\""},
        {"no address", [](Json& s) { s.erase("url"); }, "the spread has no \"url\""},
        {"layout not a list", [](Json& s) { s["layout_cards"] = Json::object(); }, "\"layout_cards\" is no list"},
        {"no blocked_by", [](Json& s) { s["layout_cards"][4].erase("blocked_by"); }, "layout_cards[4] has no \"blocked_by\""},
        {"no blocks", [](Json& s) { s["layout_cards"][0].erase("blocks"); }, "layout_cards[0] has no \"blocks\""},
        {"no position", [](Json& s) { s["layout_cards"][5].erase("x"); }, "layout_cards[5] has no \"x\""},
        {"text id", [](Json& s) { s["draw_pile_cards"][0]["id"] = "8"; }, "draw_pile_cards[0] has an id that is no integer"},
        {"id beyond a card id", [](Json& s) { s["draw_pile_cards"][0]["id"] = 4294967296; },
         "draw_pile_cards[0] has the id 4294967296, beyond what a card id holds"},
        {"unknown type", [](Json& s) { s["layout_cards"][5]["type"] = "joker"; },
         "layout_cards[5] has a type no card has: \"joker\""},
        {"empty draw pile", [](Json& s) { s["draw_pile_cards"] = Json::array(); }, "the draw pile holds no card"},
        {"repeated id", [](Json& s) { s["draw_pile_cards"][1]["id"] = 5; }, "the id 5 is used twice"},
        {"fifth gold card", [](Json& s) { s["layout_cards"][5] = layoutEntry(5, "gold", {1}, {}); },
         "the layout holds 5 gold cards instead of 4"},
        {"three gold cards", [](Json& s) { s["layout_cards"][3] = layoutEntry(3, "standard", {}, {7}, "c-3"); },
         "the layout holds 3 gold cards instead of 4"},
        {"gold with a value", [](Json& s) { s["layout_cards"][1]["value"] = "h-1"; }, "gold card 1 has a value"},
        {"standard without a value", [](Json& s) { s["layout_cards"][4].erase("value"); }, "card 4 has no value"},
        {"bad value", [](Json& s) { s["draw_pile_cards"][0]["value"] = "c-13"; }, "draw-pile card 8 has the value \"c-13\""},
        {"mirror missing", [](Json& s) { s["layout_cards"][0]["blocked_by"] = Json::array(); },
         "card 4 lists 0 in blocks, but card 0 does not list it in blocked_by"},
        {"blocker unknown",
         [](Json& s) {
             // 0 stays in the list to keep the relation with gold card 0 mirrored, leaving 42 as
             // the only thing wrong.
             s["layout_cards"][4]["blocks"] = {0, 42};
         },
         "card 4 lists 42 in blocks, which is no layout card"},
        {"blocker in the draw pile",
         [](Json& s) {
             // Card 8 does exist, but in the draw pile, so looking the id up among all cards of
             // the spread would not be enough.
             s["layout_cards"][0]["blocked_by"] = {4, 8};
         },
         "card 0 lists 8 in blocked_by, which is no layout card"},
        {"blocks itself",
         [](Json& s) {
             // Both lists name card 4, so the relation is mirrored and the fault must come from
             // the card blocking itself.
             s["layout_cards"][4]["blocks"] = {0, 4};
             s["layout_cards"][4]["blocked_by"] = {4};
         },
         "card 4 lists itself in blocks"},
        {"gold cycle",
         [](Json& s) {
             // Gold cards 0 and 1 block each other, with all four lists agreeing and the covers 4
             // and 5 kept. No listing order could satisfy two such cards, yet the cycle is what
             // must be reported, not the order.
             s["layout_cards"][0]["blocks"] = {1};
             s["layout_cards"][0]["blocked_by"] = {4, 1};
             s["layout_cards"][1]["blocks"] = {0};
             s["layout_cards"][1]["blocked_by"] = {5, 0};
         },
         "the blocking lists run in a cycle: 0 1 0"},
        {"blocker listed first", [](Json& s) { std::swap(s["layout_cards"][0], s["layout_cards"][4]); },
         "card 4 blocks card 0 but comes before it in layout_cards"},
    };
    // Each case spoils a fresh copy, so no damage carries over to the next. The checks do not stop
    // the loop, and `what` tells which case failed.
    for (const Case& each : cases) {
        Json document = smallSpread();
        each.spoil(document);
        const SpreadReading reading = readSpreadDocument(document);
        EXPECT_FALSE(reading) << each.what;
        EXPECT_EQ(reading.fault, each.fault) << each.what;
    }
    // These two go through the text reader, because broken JSON cannot be expressed as a document
    // that is already parsed.
    EXPECT_EQ(readSpread("{\"draw_pile_cards\": [").fault, "the spread is no valid JSON");
    EXPECT_EQ(readSpread("[1, 2]").fault, "the spread is no JSON object");
}

TEST(SpreadDocumentTest, AVeryLongChainListedTopFirstIsRefusedWithoutRunningOutOfStack) {
    // Listed from the top down, the walk for cycles starts at the top of a chain as long as the spread.
    constexpr int CHAIN = 100'000;
    Spread spread;
    auto draw = std::make_shared<Card>();
    // The layout takes the ids 0 to 99999, so the draw card needs one outside that range.
    draw->id = -1;
    draw->value = "c-0";
    spread.drawPileCards.push_back(draw);
    // Card n is blocked by n + 1 and blocks n - 1; the two ends leave out the neighbour that does
    // not exist. Counting down puts each blocker before the card it blocks.
    for (int id = CHAIN - 1; id >= 0; --id) {
        auto card = std::make_shared<Card>();
        card->id = id;
        // Ids 0 to 3 are gold and the others have a value, which keeps the count of gold cards and
        // the values in order.
        card->type = id < 4 ? CardType::Gold : CardType::Standard;
        if (id >= 4) card->value = "h-1";
        if (id > 0) card->blocks = {id - 1};
        if (id < CHAIN - 1) card->blockedBy = {id + 1};
        spread.layoutCards.push_back(card);
    }
    // The chain has no cycle, so the walk has to finish before the listing order is refused. Card
    // 99999 stands first and is therefore the one named.
    EXPECT_EQ(spreadFault(spread), "card 99999 blocks card 99998 but comes before it in layout_cards");
}

// An address without "spread_" or without ".json" gives no id at all. When both are there with
// nothing to cut between them, the id is an empty string, even if ".json" stands before the last
// "spread_", as in "a.json/spread_abc".
TEST(SpreadDocumentTest, SpreadIdsAreCutFromTheLastSpreadPartOfAnAddress) {
    struct Case {
        std::string_view url;
        std::optional<std::string> id;
    };
    const Case cases[] = {
        {"https://cdn.example/l/spread_555d7af0d793280ba48db1bb.json", "555d7af0d793280ba48db1bb"},
        {"spread_abc.json", "abc"},
        {"spread_old/spread_new.json", "new"},
        {"https://cdn.example/l/abc.json", std::nullopt},
        {"https://cdn.example/l/spread_abc", std::nullopt},
        {"https://cdn.example/l/spread_", std::nullopt},
        {"a.json/spread_abc", ""},
        {"spread_.json", ""},
    };
    for (const Case& each : cases) EXPECT_EQ(fetchSpreadIdFromLayoutUrl(each.url), each.id) << each.url;
}

}  // namespace rez::rules
