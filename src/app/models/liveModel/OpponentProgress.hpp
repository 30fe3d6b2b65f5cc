#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rules/Spread.hpp"

namespace rez {

/// What the opponent of a live match has done, worked out from the steps the game server relays: the cards
/// played, the streak, and which gold cards those plays freed, found on an untouched copy of the layout since
/// a step names only its card and the opponent's gold count. It also keeps the gold cards the opponent reached
/// before the player, so that the table can tell the two flights of a gold card apart.
class OpponentProgress {
public:
    /// What one step of the opponent changed.
    struct StepOutcome {
        /// The new streak, when it differs from the last one reported.
        std::optional<int> streak;
        /// The gold cards credited to the opponent by this step, in the order found.
        std::vector<int> credited;
        /// The step reported more gold than the layout explains: why nothing was credited.
        std::optional<std::string> unexplainedGold;
    };

    /// The layout of the coming match as it was downloaded, before the rules changed any record of it.
    void setLayout(rules::Spread untouched);
    /// The match opens: no card played, no gold, no streak.
    void startMatch();
    /// A new match is being prepared: the opponent reached no gold card first.
    void clearCollectedFirst();

    /// A move of the opponent: its card (-1 for a draw or an undo), the gold count and the streak it reports.
    /// Gold is credited only for cards freed under the card played, never twice for one card, and only while
    /// the reported count is above what is credited already. `playerGold` are the player's own gold cards.
    StepOutcome analyzeStep(int cardId, int reportedGold, int streakNum, const std::vector<int>& playerGold);

    int streakNum() const { return _streakNum; }
    int goldenCardsNum() const { return static_cast<int>(_goldenCardIds.size()); }
    const std::vector<int>& goldenCardIds() const { return _goldenCardIds; }
    const std::vector<int>& usedCardIds() const { return _usedCardIds; }
    /// Whether the player reached this gold card before the opponent did.
    bool isCardCollectedByUserFirst(int cardId) const;

private:
    /// The gold cards under `current` that the opponent's plays have freed, gold cards lying on one another
    /// counting as one chain.
    std::vector<int> freedGoldenCards(int current) const;
    const rules::Card* findCard(int id) const;
    bool isUsed(int id) const;

    std::optional<rules::Spread> _layout;
    std::vector<int> _usedCardIds;
    std::vector<int> _goldenCardIds;
    std::vector<int> _collectedFirst;
    int _streakNum = 0;
};

}  // namespace rez
