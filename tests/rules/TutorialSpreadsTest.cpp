/*
 * Plays the two tutorial spreads through all the steps `stepsWhileDrawingIsHeldBack` offers and
 * checks that each line of play fits its lessons. Each walk goes depth first from the deal, skips
 * states it has already seen and returns the first fault as text, or an empty string if there is
 * none. Other checks compare the places of a few cards with the spots the lessons point at.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <tuple>

#include "rules/Position.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::rules {

/// Walks keep the positions they have seen in ordered sets.
static bool operator<(const PositionKey& a, const PositionKey& b) {
    // `std::pair` finds this operator through the namespace of `PositionKey`, so it must stay
    // outside the unnamed namespace. Two keys that tie here count as the same position, and the
    // second is not walked again.
    return std::tie(a.present, a.marked, a.pileTop, a.counters) < std::tie(b.present, b.marked, b.pileTop, b.counters);
}

namespace {

// A file that cannot be opened leaves the text empty, which is no valid JSON, so it ends in the
// exception below as well.
Spread stored(const std::string& name) {
    const char* root = std::getenv("REZ_SOURCE_DIR");
    std::ifstream in(std::filesystem::path(root ? root : ".") / "assets" / "spreads" / (name + ".json"));
    std::ostringstream text;
    text << in.rdbuf();
    SpreadReading reading = readSpread(text.str());
    if (!reading) throw std::runtime_error(name + ": " + reading.fault);
    return std::move(*reading.spread);
}

const Card& card(const Spread& spread, int id) {
    for (const CardPtr& each : spread.layoutCards) {
        if (each->id == id) return *each;
    }
    throw std::out_of_range("no layout card " + std::to_string(id));
}

/// Plays every game a player of the first tutorial can play: the table lets them draw only when no card can be
/// played, and offers no undo or joker. Each game must be won, with gold card 1 the last one taken and a moment
/// without a move while three or four gold cards are still missing (the hint shows then).
class FirstGameWalk {
public:
    // `hintShown` is passed by value, so each branch keeps its own history. `dealt` is true only
    // for the opening call.
    std::string walk(const Position& position, bool hintShown, bool dealt) {
        // The flag belongs to the key because the same position may be fine after a hint and a
        // fault without one. A state seen before can be skipped, as any fault below it would
        // already have ended the walk.
        if (!_seen.insert({position.key(), hintShown}).second) return {};
        if (position.won()) return hintShown ? "" : "the game was won without a moment with no move";
        if (position.goldLeft() <= 2 && !hintShown) return "no moment without a move came while three gold cards were missing";
        const auto moves = position.possibleMoves();
        // A deal without a move does not count as the moment for the hint; it has to come after at
        // least one step.
        if (!dealt && moves.empty() && position.goldLeft() >= 3) hintShown = true;
        // The win was handled above, so a position with neither a move nor a draw card left is a
        // lost game.
        if (moves.empty() && position.drawCardsLeft() == 0) return "a game ends stuck";
        for (const Step& step : position.stepsWhileDrawingIsHeldBack()) {
            const Position next = position.after(step);
            // Gold card 1 may be collected together with others, as long as none is left after
            // that step.
            if (next.goldCollected(1) && next.goldLeft() > 0) return "gold card 1 was not the last one taken";
            if (auto fault = walk(next, hintShown, false); !fault.empty()) return fault;
        }
        return {};
    }

private:
    std::set<std::pair<PositionKey, bool>, std::less<>> _seen;
};

/// Plays every game of the second tutorial: drawing held back while a move exists, the free joker pressed when card
/// 48 has been played, and checks that each follows the script the simulated opponent and the lessons hang on.
class SecondGameWalk {
public:
    // The order of the stages matters: `advance` compares them with `<` to tell whether a card
    // came too early.
    enum class Stage { Start, After53, After47, After49, After31, After42Or43, After48, AfterJoker };

    // What a line of play has to remember beyond the position. All fields take part in the
    // comparison, so a position reached again with a different streak or stage is walked again.
    struct Progress {
        Stage stage = Stage::Start;
        int playsSince53 = 0;
        int streak = 0;
        int bestStreak = 0;
        bool historyEmpty = true;
        auto tie() const { return std::tie(stage, playsSince53, streak, bestStreak, historyEmpty); }
        bool operator<(const Progress& other) const { return tie() < other.tie(); }
    };

    explicit SecondGameWalk(int streakWanted) : _streakWanted(streakWanted) {}

    std::string walk(const Position& position, Progress progress) {
        if (!_seen.insert({position.key(), progress}).second) return {};
        if (position.won()) {
            if (progress.stage != Stage::AfterJoker) return "the game was won before the script ended";
            if (progress.bestStreak < _streakWanted) return "the streak stayed at " + std::to_string(progress.bestStreak);
            return {};
        }
        std::vector<Step> steps = position.stepsWhileDrawingIsHeldBack();
        std::erase_if(steps, [](const Step& step) { return step.kind == Step::Kind::Joker; });
        // Jokers are dropped from the choices at any other time. Once card 48 is played, the last
        // entry of `steps()` is the only branch followed.
        if (progress.stage == Stage::After48) steps = {position.steps().back()};
        if (steps.empty()) return "a game ends stuck";
        for (const Step& step : steps) {
            Progress next = progress;
            const Position after = position.after(step);
            // The gold cards taken by this one step, which `advance` uses to judge what a card
            // freed.
            const int collected = position.goldLeft() - after.goldLeft();
            if (auto fault = advance(step, position, after, collected, next); !fault.empty()) return fault;
            if (auto fault = walk(after, next); !fault.empty()) return fault;
        }
        return {};
    }

private:
    // Judges one step against the script and moves `next` on to the state after it. `before` and
    // `after` tell which gold cards this step collected.
    std::string advance(const Step& step, const Position& before, const Position& after, int collected, Progress& next) {
        const int id = step.cardId;
        if (step.kind == Step::Kind::Draw) {
            // A draw ends the streak: two plays, a draw and one play leave `streak` at 1 and
            // `bestStreak` at 2.
            next.streak = 0;
            if (next.stage == Stage::After49) {
                if (id != 31) return "the draw after card 49 turned " + std::to_string(id);
                // Card 49 collects a gold card, which empties the history, and any play before the
                // draw is refused below. The first draw after 49 therefore finds the history still
                // empty.
                if (!next.historyEmpty) return "card 31 was drawn with something to undo";
                next.stage = Stage::After31;
            }
            next.historyEmpty = false;
            return {};
        }
        if (step.kind == Step::Kind::Joker) {
            // The joker neither adds to the streak nor breaks it, but it empties the history.
            next.stage = Stage::AfterJoker;
            next.historyEmpty = true;
            return {};
        }
        next.streak += 1;
        next.bestStreak = std::max(next.bestStreak, next.streak);
        // A play that collects gold leaves nothing to undo, while any other play can be taken
        // back.
        next.historyEmpty = collected > 0;
        // `next.stage` still holds the stage before this play, so gold card 2 is refused even if
        // card 53 itself frees it.
        if (after.goldCollected(2) && !before.goldCollected(2) && next.stage < Stage::After53)
            return "gold card 2 came before 53";
        if (after.goldCollected(1) && !before.goldCollected(1) && next.stage < Stage::After47)
            return "gold card 1 came before 47";
        if (id == 45 && !before.goldCollected(0)) return "card 45 came before the player held gold card 0";
        switch (next.stage) {
            case Stage::Start:
                // Draws have returned already, so they may come first; it is the first card played
                // that must be 53.
                if (id != 53) return "the first play was " + std::to_string(id);
                next.stage = Stage::After53;
                break;
            case Stage::After53:
                if (id == 47) {
                    // Two touches close the two messages that card 53 brings; only then does 47 count.
                    if (next.playsSince53 < 2) return "card 47 came too soon after 53";
                    // Gold card 0 has to come with this very play and with no other gold card.
                    if (!after.goldCollected(0) || collected != 1) return "card 47 did not free gold card 0 alone";
                    next.stage = Stage::After47;
                } else if (id == 49 || id == 42 || id == 43 || id == 48 || id == 45) {
                    return "card " + std::to_string(id) + " came before 47";
                }
                // Counts plays only, not draws, and leaves out 53 itself. In the order 53, a, b,
                // 47 the count is 2 when 47 comes, which is just enough.
                ++next.playsSince53;
                break;
            case Stage::After47:
                if (id == 49) {
                    // Card 47 already freed gold card 0, so the one freed here must bring the
                    // total to two: 4 - 2 = 2. Another gold card taken earlier would make it three
                    // and fail.
                    if (collected != 1 || 4 - after.goldLeft() != 2) return "card 49 did not free the player's second gold card";
                    next.stage = Stage::After49;
                } else if (id == 42 || id == 43 || id == 48 || id == 45) {
                    return "card " + std::to_string(id) + " came before 49";
                }
                break;
            case Stage::After49: return "card " + std::to_string(id) + " was played before 31 was drawn";
            case Stage::After31:
                // Further draws are allowed here, but the next card played must be one of these
                // two.
                if (id != 42 && id != 43) return "card " + std::to_string(id) + " came before 42 or 43";
                next.stage = Stage::After42Or43;
                break;
            // Other cards may be played in between, but 45 has to wait for the joker.
            case Stage::After42Or43:
                if (id == 48) {
                    if (collected > 0) return "card 48 collected a gold card, so the joker lesson never sees it";
                    next.stage = Stage::After48;
                } else if (id == 45) {
                    return "card 45 came before the joker";
                }
                break;
            // From here the order of play is free, apart from the checks made before this switch
            // and those at the win.
            case Stage::After48:
            case Stage::AfterJoker: break;
        }
        return {};
    }

    int _streakWanted;
    std::set<std::pair<PositionKey, Progress>, std::less<>> _seen;
};

}  // namespace

TEST(TutorialSpreadsTest, TheFirstTutorialLaysItsGoldWhereItsLessonsPoint) {
    const Spread spread = stored("tutorial-1");
    // Each gold card with the one card over its lower part, as the first lesson cuts them out.
    const std::vector<std::pair<std::pair<double, double>, std::pair<double, double>>> pockets = {
        {{-360, -80}, {-320, -40}}, {{-40, -80}, {-80, -40}}, {{40, -80}, {80, -40}}, {{360, -80}, {320, -40}}};
    for (const auto& pocket : pockets) {
        const auto goldAt = pocket.first;
        const auto coverAt = pocket.second;
        // Only the first four layout cards are searched, so a gold card listed further back would
        // not be found.
        const auto gold = std::find_if(spread.layoutCards.begin(), spread.layoutCards.begin() + 4,
                                       [&](const CardPtr& each) { return each->x == goldAt.first && each->y == goldAt.second; });
        ASSERT_NE(gold, spread.layoutCards.begin() + 4) << goldAt.first;
        // With a single blocker, `blockedBy[0]` is the whole cover.
        ASSERT_EQ((*gold)->blockedBy.size(), 1u) << goldAt.first;
        const Card& cover = card(spread, (*gold)->blockedBy[0]);
        EXPECT_EQ(std::pair(cover.x, cover.y), coverAt);
    }
    // The last gold card's lesson shows it with its cover down and to the right.
    const Card& last = card(spread, 1);
    const Card& lastCover = card(spread, last.blockedBy.at(0));
    // Of the pockets above, only those with gold at x -360 and 40 have this offset, so gold card 1
    // must be in one of them.
    EXPECT_EQ(std::pair(lastCover.x - last.x, lastCover.y - last.y), std::pair(40.0, 40.0));
}

TEST(TutorialSpreadsTest, TheFirstTutorialIsWonByFollowingTheArrows) {
    FirstGameWalk walk;
    // Comparing with an empty string makes a failure print the fault itself.
    EXPECT_EQ(walk.walk(Position::deal(stored("tutorial-1")), false, true), "");
}

TEST(TutorialSpreadsTest, TheSecondTutorialPlaysTheWayItsScriptTells) {
    const Spread spread = stored("tutorial-2");
    const Card& gold = card(spread, 2);
    // Offsets from gold card 2, kept in a set so that the order of its blockers does not matter.
    std::set<std::pair<double, double>> covers;
    for (int id : gold.blockedBy) covers.insert({card(spread, id).x - gold.x, card(spread, id).y - gold.y});
    EXPECT_EQ(covers, (std::set<std::pair<double, double>>{{31, 75}, {67, 61}}));
    // The pile is dealt from the back, so 32 opens it and 31 is the first card drawn. As the walk
    // wants 31 right after card 49, no line of play may draw before then.
    EXPECT_EQ(spread.drawPileCards.back()->id, 32);
    EXPECT_EQ(spread.drawPileCards[spread.drawPileCards.size() - 2]->id, 31);

    // The tutorial's location asks for a streak of five at most before it gives its first item.
    SecondGameWalk walk(5);
    // `{}` starts the script at `Start`, with no streak and nothing to undo.
    EXPECT_EQ(walk.walk(Position::deal(spread, 1), {}), "");
}

}  // namespace rez::rules
