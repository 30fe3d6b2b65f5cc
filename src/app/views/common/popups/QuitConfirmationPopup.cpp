/*
 * Supplies the quit question's class record and hands "Quit" to ConfirmationPopup as the answer's
 * wording; layout and button handling stay in that base.
 */
#include "app/views/common/popups/QuitConfirmationPopup.hpp"

namespace rez {

const PopupClass QuitConfirmationPopup::CLASS{"app.views.common.popups::QuitConfirmationPopup", &AbstractPopup::CLASS, false,
                                              &makePopup<QuitConfirmationPopup>};

QuitConfirmationPopup::QuitConfirmationPopup(const SharedPopupOptions& options) : ConfirmationPopup(CLASS, options, "Quit") {}

QuitConfirmationPopup::~QuitConfirmationPopup() = default;

}  // namespace rez
