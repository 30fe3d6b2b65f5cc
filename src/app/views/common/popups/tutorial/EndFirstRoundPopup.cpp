/*
 * Supplies the class entry and the three default texts for the shared tutorial dialog, which uses
 * each where the options leave that text out or empty.
 */
#include "app/views/common/popups/tutorial/EndFirstRoundPopup.hpp"

namespace rez {

const PopupClass EndFirstRoundPopup::CLASS{"app.views.common.popups.tutorial::EndFirstRoundPopup", &AbstractPopup::CLASS, false,
                                           &makePopup<EndFirstRoundPopup>};

EndFirstRoundPopup::EndFirstRoundPopup(const SharedPopupOptions& options)
    : TutorialGameDialog(CLASS, options, {DEFAULT_TITLE, DEFAULT_SUBTITLE, DEFAULT_BUTTON}) {}

EndFirstRoundPopup::~EndFirstRoundPopup() = default;

}  // namespace rez
