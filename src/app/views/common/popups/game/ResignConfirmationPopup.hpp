#pragma once

#include "app/views/common/popups/ConfirmationPopup.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class IGameMode;

/// Asks before the player resigns a match: "Resign" and the Back key confirm (so Back during a match asks, and
/// Back again resigns), "Keep Playing" and the close button decline. In a tournament it warns that the
/// tournament is lost, elsewhere that the opponent wins.
class ResignConfirmationPopup final : public ConfirmationPopup {
public:
    static const PopupClass CLASS;

    /// Queued without options.
    explicit ResignConfirmationPopup(const SharedPopupOptions& options = nullptr);
    ~ResignConfirmationPopup() override;

    const std::shared_ptr<Scale3ZoneButton>& resignButton() const { return answerButton(); }

protected:
    std::string_view consequenceKey() const override;
    /// Each part stands at its own point from the middle, by fractions of the panel: the rule between the
    /// question and the line under it, the tray a little below the middle and the two answers on it.
    void arrange(const Parts& parts, double sf) const override;

private:
    Inject<IGameMode> _matchManager;
};

}  // namespace rez
