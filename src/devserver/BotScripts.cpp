/*
 * Finds a spread on which a simple way of playing gets stuck although the spread can be won, and
 * turns such a run into a bot's script. The search uses the run itself as its test, so a spread it
 * returns has one.
 */
#include "devserver/BotScripts.hpp"

#include <algorithm>

#include "devserver/ApiBackend.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::devserver {

std::optional<PlainSpread> findPlainSpread(devserver::ApiBackend& backend) {
    for (const std::string& id : backend.design().spreadPool()) {
        const std::optional<std::string> document = backend.assets().spreadDocument(id);
        if (!document) continue;
        const rules::SpreadReading reading = rules::readSpread(*document);
        if (!reading) continue;
        const rules::Spread& spread = *reading.spread;
        const bool plain = std::all_of(spread.layoutCards.begin(), spread.layoutCards.end(), [](const rules::CardPtr& card) {
            return card->type == rules::CardType::Standard || card->type == rules::CardType::Gold;
        });
        // Both outcomes must exist on the same spread: the solver wins it, and drawing first gets
        // stuck on it.
        if (plain && rules::solve(spread).verdict == rules::Solution::Verdict::Won && drawThenPlayToStuck(spread))
            return PlainSpread{id, *document};
    }
    return std::nullopt;
}

std::optional<std::vector<rules::Step>> drawThenPlayToStuck(const rules::Spread& spread) {
    rules::Position position = rules::Position::deal(spread);
    std::vector<rules::Step> steps;
    while (!position.won()) {
        const std::vector<rules::Step> possible = position.steps();
        const auto draw = std::find_if(possible.begin(), possible.end(),
                                       [](const rules::Step& step) { return step.kind == rules::Step::Kind::Draw; });
        const auto play = std::find_if(possible.begin(), possible.end(),
                                       [](const rules::Step& step) { return step.kind == rules::Step::Kind::Play; });
        // Plays wait until no draw is possible, and the first step listed is taken, so the choice
        // involves no chance.
        const auto next = draw != possible.end() ? draw : play;
        if (next == possible.end()) break;
        steps.push_back(*next);
        position = position.after(*next);
    }
    // Running out of steps is not enough; the position must itself count as stuck.
    if (position.won() || !position.stuck()) return std::nullopt;
    return steps;
}

// Draw, play of card 7, draw becomes -1, 7, -1, the form in which a scripted bot reads its moves.
std::vector<int> scriptOf(const std::vector<rules::Step>& steps) {
    std::vector<int> script;
    for (const rules::Step& step : steps) script.push_back(step.kind == rules::Step::Kind::Draw ? -1 : step.cardId);
    return script;
}

}  // namespace rez::devserver
