/*
 * Plays practice matches by touch on the spread files the build made, and compares the rules'
 * state with what the table shows. A spread file is read, put on a device as its stored spread,
 * and started offline; the table then takes taps, and the model tells what those taps did. One
 * test follows a solver's winning steps for five special card types. The other two play at random
 * from fixed seeds, one over the stored spreads and one over the rest. Cards have to settle before
 * the table and the model are compared, since a card in flight is not yet where the model has it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/Random.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"
#include "scenarios/GameRun.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez::test {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into memory and hands the text to the rules' own reader. A file that does
// not read marks the test failed, with the reader's reason, but does not stop it: the caller gets
// an empty spread, in which a search for a card type finds nothing.
rules::Spread spreadIn(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    rules::SpreadReading reading = rules::readSpread(text.str());
    EXPECT_TRUE(reading.spread) << file << ": " << reading.fault;
    return reading.spread ? std::move(*reading.spread) : rules::Spread{};
}

// A spread counts as stored when its file name without the extension is among the game's embedded
// keys, so "abc.json" is looked up as "abc".
bool isStored(const fs::path& file) {
    const auto& keys = MobilePracticeConfigManager::EMBEDDED_SPREAD_KEYS;
    return std::find(keys.begin(), keys.end(), file.stem().string()) != keys.end();
}

/// The spreads the build made: the game's stored ones and the development server's pool, by file name.
std::vector<fs::path> builtSpreads() {
    std::vector<fs::path> files;
    // The iterator throws when the directory does not exist, so a build without spreads fails here
    // and does not pass as an empty loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(REZ_BUILT_ASSETS) / "spreads")) {
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting makes runs repeat: the random tests give out seeds
    // by position, and the special-card test takes the first file that fits.
    std::sort(files.begin(), files.end());
    return files;
}

// Looks at the layout cards alone; a card of this type in another list of the spread does not
// count.
bool holds(const rules::Spread& spread, rules::CardType type) {
    return std::any_of(spread.layoutCards.begin(), spread.layoutCards.end(),
                       [type](const rules::CardPtr& card) { return card->type == type; });
}

/// What the rules must keep whatever is played: each card in one list at most, only cards of the spread or bought
/// jokers, the newest history entry's card on top of the pile, and, while the match lasts, each layout card's side
/// as the table turned it (a card still turning when the match ends keeps the side it had).
std::vector<std::string> brokenRules(const PracticeModel& model, const std::set<int>& spreadIds) {
    std::vector<std::string> broken;
    std::map<int, int> seen;
    for (const rules::CardList* list : {&model.layoutCards(), &model.drawCards(), &model.pileCards()}) {
        for (const rules::CardPtr& card : *list) {
            // Testing for exactly 2 reports a card once, at its second sighting, even if it turns
            // up a third time.
            if (++seen[card->id] == 2) broken.push_back("card " + std::to_string(card->id) + " lies in two places");
            // A bought joker is not among the ids collected at the deal, so it is known by its
            // value "j" instead.
            if (!spreadIds.contains(card->id) && card->value != std::optional<std::string>("j")) {
                broken.push_back("card " + std::to_string(card->id) + " is no card of the spread");
            }
        }
    }
    // An empty history asks nothing of the pile. With a history the empty-pile test has to come
    // first, because back() on an empty list is undefined.
    if (!model.history().empty() && (model.pileCards().empty() || model.pileCards().back()->id != model.history().back().id)) {
        broken.push_back("the newest history entry is not the pile's top card");
    }
    if (!model.isPlaying()) return broken;
    for (const rules::CardPtr& card : model.layoutCards()) {
        // The two flags being equal is the broken case: face down (true) with no blockers (true),
        // or face up (false) with blockers left (false). Cards of the special types are left out
        // of this check.
        if (card->faceDown == card->blockedBy.empty() && card->type == rules::CardType::Standard) {
            broken.push_back("layout card " + std::to_string(card->id) +
                             (card->faceDown ? " is face down though free" : " is face up though covered"));
        }
    }
    return broken;
}

/// A device whose stored spreads are all this one, on the table of a practice match that has begun.
class SpreadOnTable {
public:
    // The spread is set on the device before the game starts from it. A constructor cannot use the
    // ASSERT macros, so the outcome goes into a flag for the caller to assert; the chain stops at
    // its first failing step.
    SpreadOnTable(DevServer& server, const fs::path& spread) {
        device.storedSpread = spread;
        game = offlineStart(server, device);
        table = std::make_unique<PracticeTable>(*game);
        ready = table->reachFromOfflineStart() && table->countdownOver() && table->settle();
    }

    // Members are destroyed in reverse order, so the table goes before the game it was built on,
    // and the game before its device. Keep this order when adding members.
    Device device;
    std::unique_ptr<GameRun> game;
    std::unique_ptr<PracticeTable> table;
    bool ready = false;
};

// Each special card, played by touch on a spread of the server's pool that holds it, to the win.
TEST(SpreadPlayScenario, EachSpecialCardPlaysByTouchToTheWin) {
    DevServer server;
    const std::pair<rules::CardType, const char*> types[] = {{rules::CardType::KeySingle, "single-key"},
                                                             {rules::CardType::KeyGroup, "multi-key"},
                                                             {rules::CardType::LockSingle, "single-lock"},
                                                             {rules::CardType::LockGroup, "multi-lock"},
                                                             {rules::CardType::MatchTwice, "match-twice"}};
    const std::vector<fs::path> spreads = builtSpreads();
    for (const auto& entry : types) {
        const rules::CardType type = entry.first;
        const std::string name = entry.second;
        SCOPED_TRACE(name);
        const auto file =
            std::find_if(spreads.begin(), spreads.end(), [type](const fs::path& each) { return holds(spreadIn(each), type); });
        // Has to stop the test here: the iterator is dereferenced on the next line, and the end
        // iterator must not be.
        ASSERT_NE(file, spreads.end()) << "a pool spread holds the type";
        SpreadOnTable run(server, *file);
        ASSERT_TRUE(run.ready);
        PracticeTable& table = *run.table;
        PracticeModel& rules = table.model();
        // Checks the dealt match, not the file, so a spread that was not taken over by the device
        // is noticed before any play.
        ASSERT_TRUE(std::any_of(rules.layoutCards().begin(), rules.layoutCards().end(),
                                [type](const rules::CardPtr& card) { return card->type == type; }));
        EXPECT_EQ(table.differences(), std::vector<std::string>{});
        run.game->picture(std::string("special-") + name + "-dealt");

        // The solution is worked out once, from the match as it stands after the deal, and then
        // replayed. It holds only while the taps below are the sole moves made.
        const rules::Solution solution = rules::solve(standing(rules));
        ASSERT_EQ(solution.verdict, rules::Solution::Verdict::Won);
        bool pictured = false;
        for (const rules::Step& step : solution.steps) {
            // Looked up before the tap, because the tap may move the card or change the match. The
            // null test covers a step whose id finds no card.
            const rules::CardPtr touched = rules.findCard(step.cardId);
            const bool special = touched != nullptr && touched->type == type;
            ASSERT_TRUE(step.kind == rules::Step::Kind::Draw ? table.tapDraw() : table.tapCard(step.cardId)) << step.cardId;
            // One picture for each type, taken shortly after the first touch of such a card and
            // before the table settles, so it shows the move under way.
            if (special && !pictured) {
                run.game->run(0.2);
                run.game->picture(std::string("special-") + name + "-touched");
                pictured = true;
            }
            table.settle();
            EXPECT_EQ(table.differences(), std::vector<std::string>{}) << "after touching " << step.cardId;
            // Once the match is over the table takes no further play, so steps that may be left in
            // the solution are not tapped.
            if (!rules.isPlaying()) break;
        }
        EXPECT_EQ(rules.goldenCardsNum(), 4);
        EXPECT_TRUE(run.game->runUntil([&] { return table.popupIs(PracticeVictoryPopup::CLASS); }, 10));
        EXPECT_EQ(run.game->unexpectedErrors(), std::vector<std::string>{});
    }
}

/// Random legal play with undos and purchases, touching the table, on one spread: after every step whose cards
/// have landed the rules hold and the table shows them.
void playAtRandom(DevServer& server, const fs::path& spread, std::uint64_t seed) {
    SCOPED_TRACE(spread.filename().string());
    SpreadOnTable run(server, spread);
    ASSERT_TRUE(run.ready);
    PracticeTable& table = *run.table;
    PracticeModel& rules = table.model();
    // Collected before the first move. Whatever enters the lists later under another id must then
    // be a joker to pass the rules' check.
    std::set<int> spreadIds;
    for (const rules::CardList* list : {&rules.layoutCards(), &rules.drawCards(), &rules.pileCards()}) {
        for (const rules::CardPtr& card : *list) spreadIds.insert(card->id);
    }
    const GameScreenView& view = *table.view();
    // The seed fixes the sequence of rolls, so a failure can be played again with the same spread
    // and seed.
    Random random(seed);
    // The cap of 80 ends a match that purchases and undos could otherwise keep going; a finished
    // match ends the loop sooner.
    for (int step = 0; step < 80 && rules.isPlaying(); ++step) {
        const std::vector<int> moves = rules.getPossibleMoves();
        // One roll is tested against rising limits, and an action that is not possible passes its
        // share to the next. A roll of 0.05 undoes if it can, else buys an undo if that is
        // possible, else buys a joker. From 0.15 up to 0.75 a move is played, and above that a
        // card is drawn.
        const double roll = random.unit();
        if (roll < 0.08 && rules.undoPossible()) {
            table.tapButton(view.undoBtn().get());
        } else if (roll < 0.12 && rules.buyUndoPossible()) {
            table.tapButton(view.buyUndoBtn().get());
        } else if (roll < 0.15) {
            table.tapButton(view.buyJokerBtn().get());
        } else if (!moves.empty() && roll < 0.75) {
            // Both ends of the range count, hence the size less one: three moves give an index
            // from 0 to 2. The branch condition rules out an empty list, for which the upper end
            // would be -1.
            table.tapCard(moves[static_cast<std::size_t>(random.between(0, static_cast<std::int64_t>(moves.size()) - 1))]);
        } else if (!rules.drawCards().empty()) {
            table.tapDraw();
        } else if (!moves.empty()) {
            // Reached with a roll of 0.75 or more when the draw pile is empty: a draw was due, so
            // the first possible move stands in for it.
            table.tapCard(moves.front());
        } else {
            // No move and nothing to draw: buying cards is what is left to carry the match on.
            table.tapButton(view.buyCardsBtn().get());
        }
        // Now and then the next touch comes while the cards still fly.
        if (random.unit() < 0.25) continue;
        // A failed ASSERT here leaves this function alone; the calling loop still goes on to its
        // next spread.
        ASSERT_TRUE(table.settle()) << "the cards land";
        const std::vector<std::string> broken = brokenRules(rules, spreadIds);
        ASSERT_EQ(broken, std::vector<std::string>{}) << "step " << step;
        const std::vector<std::string> differences = table.differences();
        ASSERT_EQ(differences, std::vector<std::string>{}) << "step " << step;
    }
    // The last step may have skipped its check while cards were flying, so the table is settled
    // and compared once more.
    table.settle();
    EXPECT_EQ(table.differences(), std::vector<std::string>{});
    EXPECT_EQ(run.game->unexpectedErrors(), std::vector<std::string>{});
}

TEST(SpreadPlayScenario, RandomLegalPlayWithUndosAndPurchasesOverEveryStoredSpread) {
    DevServer server;
    std::uint64_t seed = 11;
    // The seed is raised before use and only for spreads that are played: the first stored spread
    // gets 12, the next 13. A file added in the middle of the order shifts the seeds of those
    // after it.
    for (const fs::path& spread : builtSpreads()) {
        if (!isStored(spread)) continue;
        playAtRandom(server, spread, ++seed);
    }
}

TEST(SpreadPlayScenario, RandomLegalPlayWithUndosAndPurchasesOverThePool) {
    DevServer server;
    std::uint64_t seed = 100;
    // The complement of the stored spreads, with seeds from 101 upwards, so that the two tests
    // together cover every built spread.
    for (const fs::path& spread : builtSpreads()) {
        if (isStored(spread)) continue;
        playAtRandom(server, spread, ++seed);
    }
}

}  // namespace
}  // namespace rez::test
