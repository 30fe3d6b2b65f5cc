#pragma once

#include <string_view>

#include "app/views/common/popups/tutorial/TutorialGameDialog.hpp"

namespace rez {

/// The offer that opens the first tutorial game. Its button confirms it; the first-time loading controller opens the table once
/// the player has pressed it and the table's files are in.
class PlayFirstTimePopup final : public TutorialGameDialog {
public:
    static const PopupClass CLASS;
    static constexpr std::string_view DEFAULT_TITLE = "Let's practice!";
    static constexpr std::string_view DEFAULT_SUBTITLE = "Play tutorial game";
    static constexpr std::string_view DEFAULT_BUTTON = "Play";

    /// Takes `TutorialDialogOptions` {title, subTitle, button}, or none.
    explicit PlayFirstTimePopup(const SharedPopupOptions& options = nullptr);
    ~PlayFirstTimePopup() override;
};

}  // namespace rez
