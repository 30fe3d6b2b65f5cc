#pragma once

#include "app/views/common/popups/AbstractPopup.hpp"

namespace rez {

class EventContext;
class Scale3ZoneButton;
class ZoneButton;

/// Asks whether the player wants to leave the game. "Quit" and the Back key confirm it; "Keep Playing" and
/// the close button decline it.
class QuitConfirmationPopup final : public AbstractPopup {
public:
    static const PopupClass CLASS;

    /// Queued without options.
    explicit QuitConfirmationPopup(const SharedPopupOptions& options = nullptr);
    ~QuitConfirmationPopup() override;

    void postConstruct() override;

    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeButton; }
    const std::shared_ptr<Scale3ZoneButton>& keepPlayingButton() const { return _keepPlayingButton; }
    const std::shared_ptr<Scale3ZoneButton>& quitButton() const { return _quitButton; }

protected:
    /// A second Back, once the question is up, is taken as the answer.
    void onKeyBackPressed() override { confirm(); }

private:
    /// The answers come up from the buttons; other buttons' presses pass by.
    void onTriggered(const NoPayload& none, EventContext& context);

    std::shared_ptr<ZoneButton> _closeButton;
    std::shared_ptr<Scale3ZoneButton> _keepPlayingButton;
    std::shared_ptr<Scale3ZoneButton> _quitButton;
};

}  // namespace rez
