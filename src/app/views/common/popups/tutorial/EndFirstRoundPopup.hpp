#pragma once

#include <string_view>

#include "app/views/common/popups/tutorial/TutorialGameDialog.hpp"

namespace rez {

/// The dialog after the first tutorial game is won. Its button confirms it, and the second game follows.
class EndFirstRoundPopup final : public TutorialGameDialog {
public:
    static const PopupClass CLASS;
    static constexpr std::string_view DEFAULT_TITLE = "Greate Job!";
    static constexpr std::string_view DEFAULT_SUBTITLE = "Let's try something a little harder";
    static constexpr std::string_view DEFAULT_BUTTON = "PLAY!";

    /// Takes `TutorialDialogOptions` {title, subTitle, button}, or none.
    explicit EndFirstRoundPopup(const SharedPopupOptions& options = nullptr);
    ~EndFirstRoundPopup() override;
};

}  // namespace rez
