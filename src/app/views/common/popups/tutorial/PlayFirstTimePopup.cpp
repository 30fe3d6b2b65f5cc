/*
 * Adds only a class entry and three default texts to the shared tutorial dialog, which does the
 * drawing and confirms when the button is pressed.
 */
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"

namespace rez {

const PopupClass PlayFirstTimePopup::CLASS{"app.views.common.popups.tutorial::PlayFirstTimePopup", &AbstractPopup::CLASS, false,
                                           &makePopup<PlayFirstTimePopup>};

PlayFirstTimePopup::PlayFirstTimePopup(const SharedPopupOptions& options)
    : TutorialGameDialog(CLASS, options, {DEFAULT_TITLE, DEFAULT_SUBTITLE, DEFAULT_BUTTON}) {}

PlayFirstTimePopup::~PlayFirstTimePopup() = default;

}  // namespace rez
