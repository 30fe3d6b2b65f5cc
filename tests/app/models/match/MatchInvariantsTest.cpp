/*
 * Plays matches on the engine by random steps and checks that its records still agree afterwards.
 * The fixture prepares a spread, starts the match and picks plays, draws, undos and purchases from
 * a seeded generator. Event listeners record which cards left, which jokers came and which gold
 * cards were told, and the checks weigh these records against the model's own lists. Beside the
 * engine's history runs a stack of snapshots, one for an entry, that says what an undo has to
 * restore. Spreads are generated and, when a source folder is set, also read from stored files.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "app/models/match/MatchFakes.hpp"
#include "app/models/match/MatchModel.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez {
namespace {

using rules::CardType;

// Overrides nothing, so the engine's own end check runs here, unlike in a test double that only
// counts it.
class PlayedMatch final : public MatchModel {
public:
    using MatchModel::prepareMatch;
};

/// A random spread of the shapes the game serves: rows of cards, each covering one or two of the row
/// below, four gold cards at the bottom, some of every special type, and a draw pile.
rules::Spread randomSpread(Random& random) {
    // Ids rise from 0 without gaps: gold cards take 0 to 3, then the rows, then the draw pile. The
    // covers rely on this, as a card only names ids that were given out before its own.
    test::SpreadBuilder builder;
    int id = 0;
    const auto value = [&random] {
        static constexpr char SUITS[] = {'s', 'd', 'h', 'c'};
        return std::string(1, SUITS[random.between(0, 3)]) + "-" + std::to_string(random.between(0, 12));
    };
    // Holds the ids of the row last built, which the next row may cover.
    std::vector<int> below;
    for (int gold = 0; gold < 4; ++gold) {
        // Now and then a gold card lies on the one before, as in the stacked spread.
        std::vector<int> covers;
        if (gold > 0 && random.unit() < 0.2) covers.push_back(id - 1);
        builder.gold(id, covers);
        below.push_back(id++);
    }
    const int rows = static_cast<int>(random.between(2, 4));
    for (int row = 0; row < rows; ++row) {
        std::vector<int> current;
        const int width = static_cast<int>(random.between(3, 7));
        for (int i = 0; i < width; ++i) {
            std::vector<int> covers;
            // The row below is not empty, since it has four gold cards or at least three others,
            // so the upper bound stays at 0 or more.
            const auto first = static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(below.size()) - 1));
            covers.push_back(below[first]);
            // The second covered card is the right-hand neighbour of the first, so a card does not
            // cover the same one twice. At the end of the row there is no neighbour and one cover
            // remains.
            if (first + 1 < below.size() && random.unit() < 0.5) covers.push_back(below[first + 1]);
            // One roll picks the kind by bands: 6% single keys, 6% group keys, 8% match-twice, 5%
            // locks, 3% jokers and the other 72% plain cards. A roll of 0.13 passes the first two
            // bounds and gives a match-twice card.
            const double kind = random.unit();
            CardType type = CardType::Standard;
            std::optional<std::string> face = value();
            if (kind < 0.06) {
                type = CardType::KeySingle;
                if (random.unit() < 0.5) face.reset();
            } else if (kind < 0.12) {
                type = CardType::KeyGroup;
            } else if (kind < 0.2) {
                type = CardType::MatchTwice;
            } else if (kind < 0.25) {
                type = CardType::LockSingle;
            } else if (kind < 0.28) {
                // A joker differs by its face alone; its type stays Standard.
                face = std::string(rules::CARD_JOKER);
            }
            builder.layout(id, face, covers, type);
            current.push_back(id++);
        }
        below = current;
    }
    const int draws = static_cast<int>(random.between(6, 30));
    for (int i = 0; i < draws; ++i) builder.draw(id++, value());
    return builder.build();
}

/// The stored spreads that ship with the game, when the source tree has them.
std::vector<rules::Spread> storedSpreads() {
    std::vector<rules::Spread> spreads;
    const char* source = std::getenv("REZ_SOURCE_DIR");
    // Without the variable the list is empty and the test plays the generated spreads only.
    if (source == nullptr) return spreads;
    const std::filesystem::path folder = std::filesystem::path(source) / "assets" / "spreads";
    if (!std::filesystem::is_directory(folder)) return spreads;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        // The extra parentheses around the first iterator stop the line from being parsed as a
        // function declaration.
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        rules::SpreadReading reading = rules::readSpread(text);
        // An EXPECT is needed here, as ASSERT macros cannot be used in a function that returns a
        // value. A file that fails to read is reported and the others are still read.
        EXPECT_TRUE(reading) << file.path() << ": " << reading.fault;
        if (reading) spreads.push_back(std::move(*reading.spread));
    }
    return spreads;
}

/// What an undo must give back exactly: the three lists and what covers each layout card.
struct Snapshot {
    // A set, because an undo puts the card back at the end of the layout, whatever its place was
    // before. The draw pile and the pile are vectors, as their order matters.
    std::set<int> layout;
    std::vector<int> draw;
    std::vector<int> pile;
    std::map<int, std::set<int>> blockedBy;
    int streak = 0;

    // Compares the streak too. The number of undos is not part of the snapshot, since an undo uses
    // one up.
    bool operator==(const Snapshot&) const = default;
};

class MatchInvariantsTest : public test::MatchTest {
protected:
    MatchInvariantsTest() { _container.add("Rules", model); }
    void SetUp() override {
        MatchTest::SetUp();
        start();
        settings.features.clear();
        settings.setEndGameTimer(1000);
        // A used single key and a removed pile card are the two ways of leaving the match that the
        // checks accept; a card that vanishes otherwise fails the count below.
        events.listen(_hear, AppEvent::SINGLE_KEY_IS_AVAILABLE, [this](const CardId& key) { left.insert(key.cardId); });
        events.listen(_hear, AppEvent::REMOVE_LAST_PILE_CARD, [this](const CardItem& card) { left.insert(card.item); });
        events.listen(_hear, AppEvent::DRAW_JOKER, [this](const CardItem& joker) { jokers.push_back(joker.item); });
        events.listen(_hear, AppEvent::GOLDEN_CARD_IS_AVAILABLE, [this](const GoldenCards& golds) {
            for (const int gold : golds.goldenCardsListId) announcedGolds.push_back(gold);
        });
    }

    Snapshot snapshot() const {
        Snapshot shot;
        for (const auto& card : model.layoutCards()) {
            shot.layout.insert(card->id);
            shot.blockedBy[card->id] = {card->blockedBy.begin(), card->blockedBy.end()};
        }
        for (const auto& card : model.drawCards()) shot.draw.push_back(card->id);
        for (const auto& card : model.pileCards()) shot.pile.push_back(card->id);
        shot.streak = model.streakNum();
        return shot;
    }

    /// Every rule the engine keeps between two steps.
    void checkInvariants(const std::string& where) {
        // The ASSERT macros below leave this method only, so callers must look at HasFatalFailure
        // to stop the play.
        SCOPED_TRACE(where);
        std::map<int, int> seen;
        for (const rules::CardList* list : {&model.layoutCards(), &model.drawCards(), &model.pileCards()}) {
            for (const auto& card : *list) ++seen[card->id];
        }
        for (const auto& [id, count] : seen) ASSERT_EQ(count, 1) << "card " << id << " lies in one list";
        for (const int id : cardIds)
            ASSERT_EQ(seen.count(id) + left.count(id), 1U) << "card " << id << " is in the match or left it";
        for (const int id : jokers) ASSERT_EQ(seen.count(id) + left.count(id), 1U) << "joker " << id;
        // With the checks above this rules out foreign ids: a card in a list that neither the
        // spread nor a joker purchase brought makes the left side larger.
        ASSERT_EQ(seen.size() + left.size(), cardIds.size() + jokers.size());

        // Rebuilds blockedBy from the opposite links, so both directions of the covering must have
        // been updated together.
        for (const auto& card : model.layoutCards()) {
            std::set<int> above;
            for (const auto& other : model.layoutCards()) {
                // A collected gold card stays in the layout, but holds nothing down any more.
                if (model.isCardCollectedByUser(other->id)) continue;
                if (std::find(other->blocks.begin(), other->blocks.end(), card->id) != other->blocks.end())
                    above.insert(other->id);
            }
            ASSERT_EQ(std::set<int>(card->blockedBy.begin(), card->blockedBy.end()), above) << "what covers card " << card->id;
            // The set comparison hides repeats: a blockedBy of 5, 5 equals the set of 5, but its
            // size is 2 against 1.
            ASSERT_EQ(card->blockedBy.size(), above.size()) << "no blocker twice on card " << card->id;
        }

        ASSERT_EQ(heard.drawCounts.back(), static_cast<int>(model.drawCards().size())) << "draw count told";
        ASSERT_EQ(heard.undoCounts.back(), model.undoNum()) << "undo count told";
        // Milestone texts such as "15 Wow!" pass, because stoi reads the leading digits and stops
        // there.
        ASSERT_EQ(std::stoi(heard.streaks.back()), model.streakNum()) << "streak told";

        const std::vector<int>& golds = model.collectedGoldenCardIds();
        ASSERT_EQ(std::set<int>(golds.begin(), golds.end()).size(), golds.size()) << "a gold card is collected once";
        ASSERT_EQ(static_cast<int>(golds.size()), model.goldenCardsNum());
        // A gold card freed through another is told before the one that freed it, whose level is told as a whole.
        std::vector<int> told = announcedGolds;
        std::vector<int> held = golds;
        // Both are sorted because the orders differ: golds collected as 2, 0, 1 can be told as 0,
        // then 2 and 1.
        std::sort(told.begin(), told.end());
        std::sort(held.begin(), held.end());
        ASSERT_EQ(told, held) << "each collected gold card told once";
        // The journal also holds streak claims such as "s5", so only those starting with "gc" are
        // compared. They must run gc1, gc2 and so on without a gap.
        std::vector<std::string> goldClaims;
        for (const std::string& claim : journal.claims) {
            if (claim.rfind("gc", 0) == 0) goldClaims.push_back(claim);
        }
        ASSERT_EQ(goldClaims.size(), golds.size());
        for (std::size_t i = 0; i < goldClaims.size(); ++i) ASSERT_EQ(goldClaims[i], "gc" + std::to_string(i + 1));

        if (model.historyLength() > 0) {
            ASSERT_EQ(model.history().back().id, model.pileCards().back()->id) << "history top is pile top";
        }
        ASSERT_EQ(static_cast<std::size_t>(model.historyLength()), before.size());
    }

    /// One step chosen at random among what the player could do, checked against what it must do.
    void step(Random& random, const std::string& where) {
        // Taken before anything changes, since this is the state that an undo of the coming step
        // must bring back.
        const Snapshot start = snapshot();
        const int history = model.historyLength();
        const double choice = random.unit();
        const std::vector<int> moves = model.getPossibleMoves();
        // Wider than the engine's list of possible moves, which leaves out a playable key that has
        // no face.
        std::vector<int> playable;
        for (const auto& card : model.layoutCards()) {
            if (card->blockedBy.empty() && model.movePossible(card->id) && card->type != CardType::Gold)
                playable.push_back(card->id);
        }
        // A choice whose condition fails falls on to the later branches. A roll of 0.3 with no
        // playable card draws; with the draw pile empty too it undoes, buys an undo or, as the
        // last resort, buys a joker. Only rolls of 0.95 and above can reach the card purchase.
        if (choice < 0.55 && !playable.empty()) {
            const int id = playable[static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(playable.size()) - 1))];
            if (model.matchedTwice(id)) {
                // The first touch only takes the mark off and costs a pile card; the card stays in
                // the layout and can be picked again as a normal play.
                model.updateMatchedTwice(id);
                model.removeLastPileCard();
                // The history starts afresh; a draw that refilled the pile cannot be undone, as it lies alone on it.
                before.assign(static_cast<std::size_t>(model.historyLength()), start);
                return checkInvariants(where);
            } else {
                model.moveCard(id);
            }
        } else if (choice < 0.8 && !model.drawCards().empty()) {
            model.doPile();
        } else if (choice < 0.9 && model.undoPossible()) {
            // Copied, because the entry is popped before the comparison. The pop must also come
            // before checkInvariants, which compares the sizes of both stacks.
            const Snapshot expected = before.back();
            const int undos = model.undoNum();
            model.undo();
            before.pop_back();
            ASSERT_EQ(snapshot(), expected) << where << ": an undo restores the state";
            ++undosChecked;
            ASSERT_EQ(model.undoNum(), undos - 1);
            return checkInvariants(where);
        } else if (choice < 0.93 && model.buyUndoPossible()) {
            model.buyItem(MatchModel::UNDO_PRODUCT);
            ASSERT_EQ(model.undoNum(), 1) << "a bought undo";
            return checkInvariants(where);
        } else if (choice < 0.95) {
            // Read before the purchase, because the counter moves on once the joker has taken this
            // id.
            const int joker = model.highestCardId();
            model.buyItem(MatchModel::JOKER_PRODUCT);
            ASSERT_EQ(model.pileCards().back()->id, joker);
            ASSERT_EQ(cardIds.count(joker), 0U) << "a joker's id is its own";
        } else if (model.drawCards().empty() && model.pileCards().size() > MatchModel::BOUGHT_CARDS) {
            const std::vector<int> pile = start.pile;
            model.buyItem(MatchModel::CARD_PRODUCT);
            const std::vector<int> back(pile.begin(), pile.begin() + MatchModel::BOUGHT_CARDS);
            // The draw pile is read from its back, where the next card is taken, while the pile's
            // oldest card is at its front.
            std::vector<int> drawn(model.drawCards().size());
            std::transform(model.drawCards().rbegin(), model.drawCards().rend(), drawn.begin(),
                           [](const auto& card) { return card->id; });
            ASSERT_EQ(drawn, back) << "the oldest pile cards come out in their first order";
            // The oldest entries go with the bought cards. The opening card has no entry of its
            // own, so one more entry goes: that of the card which now lies lowest on the pile and
            // can no longer be undone.
            const auto dropped = static_cast<std::size_t>(std::min(history, MatchModel::BOUGHT_CARDS));
            before.erase(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(dropped));
            ++cardPurchases;
            // The entries left now undo onto a draw pile that holds the bought cards beneath.
            for (Snapshot& shot : before) {
                shot.pile.erase(shot.pile.begin(), shot.pile.begin() + MatchModel::BOUGHT_CARDS);
                // Inserted in reverse at the front, so the bought cards lie beneath the draw cards
                // that an undo returns and the oldest of them is nearest the top.
                shot.draw.insert(shot.draw.begin(), back.rbegin(), back.rend());
            }
        } else {
            return;
        }
        // Keep one snapshot for each history entry: what an undo of that entry must give back.
        if (model.historyLength() == 0) {
            // Steps such as a joker purchase empty the history, and older snapshots would then
            // have no entry to match.
            before.clear();
        } else if (model.historyLength() == static_cast<int>(before.size()) + 1) {
            before.push_back(start);
        }
        checkInvariants(where);
    }

    // The same model serves one match after another, even when the last one stopped unfinished, so
    // all records of a match are emptied here first.
    void playOut(rules::Spread spread, std::uint64_t seed, const std::string& name) {
        Random random(seed);
        cardIds.clear();
        left.clear();
        jokers.clear();
        announcedGolds.clear();
        before.clear();
        journal.claims.clear();
        for (const rules::CardList* list : {&spread.drawPileCards, &spread.layoutCards}) {
            for (const auto& card : *list) cardIds.insert(card->id);
        }
        model.prepareMatch(spread);
        // Cleared before the start and not after it, because checkInvariants reads the last counts
        // told and startMatch is what tells them first.
        heard.clear();
        model.startMatch(nullptr);
        checkInvariants(name + " at start");
        // Play stops at the fourth gold card, after 300 steps or at the first fatal failure, as a
        // failed ASSERT only leaves the step it is in.
        for (int i = 0; i < 300 && model.goldenCardsNum() < 4 && !::testing::Test::HasFatalFailure(); ++i) {
            step(random, name + " step " + std::to_string(i));
        }
    }

    PlayedMatch model;
    std::set<int> cardIds;
    std::set<int> left;
    std::vector<int> jokers;
    std::vector<int> announcedGolds;
    // Entry i is the state to restore when the history entry at i is undone; the last one belongs
    // to the next undo.
    std::vector<Snapshot> before;
    // Both counters run on over all matches of the test and are not emptied by playOut.
    int undosChecked = 0;
    int cardPurchases = 0;

private:
    // Declared last, so it is destroyed before the model and the containers that the listeners
    // write to.
    Owner _hear;
};

TEST_F(MatchInvariantsTest, RandomLegalPlayWithUndosAndPurchasesKeepsTheRules) {
    // The spreads share one generator while the play of a match has its own seed. To get the
    // spread of match 40 again, the 40 before it must be generated first.
    Random spreads(2024);
    for (int match = 0; match < 100 && !HasFatalFailure(); ++match) {
        playOut(randomSpread(spreads), 1000 + static_cast<std::uint64_t>(match), "generated " + std::to_string(match));
    }
    const std::vector<rules::Spread> stored = storedSpreads();
    for (std::size_t i = 0; i < stored.size() && !HasFatalFailure(); ++i) {
        // Each seed plays its own clone, because a match changes the cards of the spread it is
        // given.
        for (std::uint64_t seed = 1; seed <= 6; ++seed) playOut(stored[i].clone(), seed, stored[i].url);
    }
    // Guards against a run that passes because undos or card purchases hardly came up.
    EXPECT_GT(undosChecked, 100) << "the play reached undos";
    EXPECT_GT(cardPurchases, 20) << "and bought cards";
}

}  // namespace
}  // namespace rez
