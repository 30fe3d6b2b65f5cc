#pragma once

#include "app/views/common/endgame/LiveVictorySequence.hpp"

namespace rez {

/// The result of the won second tutorial game, played against a made-up opponent: the gold cards read 4 to 3,
/// the deck is the practice game's, and the top bar counts the tutorial's coins without crediting them. It
/// always steps aside after its refill screen for the popups queued behind it.
class TutorialVictorySequence final : public LiveVictorySequence {
public:
    static const PopupClass CLASS;
    static constexpr int USER_GOLD_CARDS = 4;
    static constexpr int OPPONENT_GOLD_CARDS = 3;

    explicit TutorialVictorySequence(const SharedPopupOptions& options);
    ~TutorialVictorySequence() override;

protected:
    void showUserAndOpponentCards() override;
    std::vector<std::shared_ptr<rules::Card>> fetchDrawCards() const override;
    void initTopBar() override;
    void animateTopBarCoins() override;
    void animateTopBarCoinsComplete() override;
};

}  // namespace rez
