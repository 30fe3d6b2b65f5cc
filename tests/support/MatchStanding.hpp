#pragma once

#include <memory>

#include "app/models/match/MatchModel.hpp"
#include "rules/Spread.hpp"

namespace rez::test {

/// The match as it stands, as a spread the solver can search: the draw pile with the open card on top of it. The
/// cards under the open one are out of play.
inline rules::Spread standing(const MatchModel& model) {
    rules::Spread spread;
    for (const rules::CardPtr& card : model.drawCards()) spread.drawPileCards.push_back(std::make_shared<rules::Card>(*card));
    if (!model.pileCards().empty()) spread.drawPileCards.push_back(std::make_shared<rules::Card>(*model.pileCards().back()));
    for (const rules::CardPtr& card : model.layoutCards()) spread.layoutCards.push_back(std::make_shared<rules::Card>(*card));
    return spread;
}

}  // namespace rez::test
