#pragma once

#include <memory>
#include <string_view>

#include "app/views/common/endgame/EndGameSequence.hpp"

namespace rez {

/// What the two result scenes of a tournament match share: they play like the live scenes, screen by screen, but
/// end with "Back to Lobby" and "Play Again" (a new tournament at the same location). Their own mediator
/// ("EndGameTournamentMediator") answers both buttons; the live scenes' rematch logic never sees them.
class TournamentEndGameSequence : public EndGameSequence {
public:
    /// The class the tournament scenes' mediator handles, with its direct subclasses.
    static const ClassDescriptor CLASS;
    /// The step of the refill screen that takes the top bar away again.
    static constexpr std::string_view HIDE_TOP_BAR = "hide_top_bar";

    ~TournamentEndGameSequence() override;

    /// The left button.
    const std::shared_ptr<Scale3ZoneButton>& backToLobby() const { return playAgainBtn(); }
    /// The right button.
    const std::shared_ptr<Scale3ZoneButton>& playNewTournament() const { return playNewBtn(); }

    /// A tournament scene keeps both of its buttons: the single middle one would stand alone and answer nothing,
    /// leaving the player no way off the table.
    void setRematchOnlyMode() override {}

protected:
    TournamentEndGameSequence(const PopupClass& popupClass, SharedPopupOptions options);

    std::string_view leftButtonText() const override;
    std::string_view rightButtonText() const override;
    /// The refill of the base, then the top bar goes again before the buttons come.
    void setupRefillTopBarAnimations() override;
};

}  // namespace rez
