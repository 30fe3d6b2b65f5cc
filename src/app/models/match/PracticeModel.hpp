#pragma once

#include <array>
#include <memory>
#include <optional>

#include "app/models/IPracticeProgress.hpp"
#include "app/models/match/MatchModel.hpp"

namespace rez {

class IMatchTracking;
class IMatchTutorial;
class IPlayerWallet;
class MobilePracticeConfigManager;
class Random;
class TutorialsEnum;
struct MatchEndOptions;

/// The rules of practice games and the two tutorial games, played alone on a stored spread: it chooses and
/// prepares the spread, ends the match when the four gold cards are in or the end-game timer runs out on a
/// stuck player, and in the second tutorial game plays a made-up opponent by raising scripted events when the
/// player plays given cards. Registered as "PracticeModel".
class PracticeModel : public MatchModel, public IPracticeProgress {
public:
    /// The gold cards the second tutorial game's opponent counts as collecting before the player.
    static constexpr std::array<int, 3> CARDS_OPPONENT_COLLECTED_FIRST{2, 1, 3};
    /// The gold cards the opponent holds in the scripted win.
    static constexpr int SCRIPTED_OPPONENT_GOLDEN_CARDS = 3;

    PracticeModel();
    ~PracticeModel() override;

    int goldenCardsNum() const override { return MatchModel::goldenCardsNum(); }

    /// Chooses a stored spread and prepares the match on a copy of it, which the table deals. None when no
    /// stored spread fits; the player is then sent back to the lobby.
    std::optional<rules::Spread> layout() override;
    void startMatch(const std::shared_ptr<LocationData>& location) override;
    void moveCard(int cardId) override;
    void doPile() override;
    /// A loss.
    void resign() override;
    /// Whether the player collected this gold card before the second tutorial game's opponent did.
    bool isCardCollectedByUserFirst(int cardId) const;

protected:
    void addListeners() override;
    void removeListeners() override;
    void checkMatchEnd() override;
    /// The scripted win of the second tutorial game: a prize that leaves the player's balance after the tip.
    MatchAward countMatchAward(const std::optional<std::string>& winnerId, int opponentGoldenCardsAmount) override;

private:
    std::optional<rules::Spread> chooseSpread() const;
    bool isTutorialSpreadDue() const;
    void runTutorialScript(int cardId);
    bool isCurrentStep(const TutorialsEnum& step) const;
    void dispatchOpponentGoldenCard(int cardId);
    std::shared_ptr<MatchEndOptions> scriptedWin();

    std::size_t _startLayoutCardsLength = 0;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<MobilePracticeConfigManager> _layoutsConfig;
    Inject<IPlayerWallet> _statsModel;
    Inject<IMatchTutorial> _tutorials;
    Inject<IMatchTracking> _userTracking;
    Inject<Random> _random;
};

}  // namespace rez
