#pragma once

#include "app/views/common/popups/ConfirmationPopup.hpp"

namespace rez {

/// Asks whether the player wants to leave the game. "Quit" and the Back key confirm it; "Keep Playing" and
/// the close button decline it.
class QuitConfirmationPopup final : public ConfirmationPopup {
public:
    static const PopupClass CLASS;

    /// Queued without options.
    explicit QuitConfirmationPopup(const SharedPopupOptions& options = nullptr);
    ~QuitConfirmationPopup() override;

    const std::shared_ptr<Scale3ZoneButton>& quitButton() const { return answerButton(); }

protected:
    std::string_view consequenceKey() const override { return "do-you-want-to-quit"; }
};

}  // namespace rez
