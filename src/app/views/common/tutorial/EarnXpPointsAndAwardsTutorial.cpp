/*
 * Dims the table, puts the message over it and starts the hide timer last, once the content is in
 * place.
 */
#include "app/views/common/tutorial/EarnXpPointsAndAwardsTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

// Just above the middle, over the layout.
constexpr double MESSAGE_Y = -50;

}  // namespace

const PopupClass EarnXpPointsAndAwardsTutorial::CLASS{"app.views.common.tutorial::EarnXpPointsAndAwardsTutorial",
                                                      &TutorialViewClass::EARN_XP_POINTS_AND_AWARDS_TUTORIAL, false,
                                                      &makePopup<EarnXpPointsAndAwardsTutorial>};

EarnXpPointsAndAwardsTutorial::EarnXpPointsAndAwardsTutorial(const SharedPopupOptions& options) : TimedTutorial(CLASS, options) {}

EarnXpPointsAndAwardsTutorial::~EarnXpPointsAndAwardsTutorial() = default;

void EarnXpPointsAndAwardsTutorial::postConstruct() {
    TimedTutorial::postConstruct();
    // The dim goes to the background layer, beneath the message, and keeps touches from the table
    // while the step is up.
    addTransparentBlackBkg();
    // Only the position is converted with px; the wrap width is handed over in design pixels, as
    // addDialogBox expects.
    addDialogBox(message(), 0, px(MESSAGE_Y), MESSAGE_WIDTH);
    startHideTimer();
}

}  // namespace rez
