/*
 * Shows one message box as soon as the popup is built and starts no timer of its own, so the words
 * wait for a touch.
 */
#include "app/views/common/tutorial/OneGoldToWinTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

constexpr double MESSAGE_Y = -0.3;
constexpr double MESSAGE_WIDTH = 400;

}  // namespace

const PopupClass OneGoldToWinTutorial::CLASS{"app.views.common.tutorial::OneGoldToWinTutorial",
                                             &TutorialViewClass::ONE_GOLD_TO_WIN_TUTORIAL, false,
                                             &makePopup<OneGoldToWinTutorial>};

OneGoldToWinTutorial::OneGoldToWinTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

OneGoldToWinTutorial::~OneGoldToWinTutorial() = default;

void OneGoldToWinTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    // A screen 1000 pixels high puts the words 300 above the middle.
    addDialogBox(message(), 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
}

}  // namespace rez
