/*
 * Shows the message above the middle without dimming the table, then sets the step to complete by
 * itself after HIDE_TIME seconds; a touch can end it sooner.
 */
#include "app/views/common/tutorial/GetAllGoldsSecondGameTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

// A fraction of the screen height, so the message keeps its relative place on any screen: -300 at
// 1000 pixels high.
constexpr double MESSAGE_Y = -0.3;
// Design pixels, passed on unscaled because addDialogBox takes its wrap width in that unit.
constexpr double MESSAGE_WIDTH = 400;

}  // namespace

const PopupClass GetAllGoldsSecondGameTutorial::CLASS{"app.views.common.tutorial::GetAllGoldsSecondGameTutorial",
                                                      &TutorialViewClass::GET_ALL_GOLDS_SECOND_GAME_TUTORIAL, false,
                                                      &makePopup<GetAllGoldsSecondGameTutorial>};

GetAllGoldsSecondGameTutorial::GetAllGoldsSecondGameTutorial(const SharedPopupOptions& options)
    : AbstractTutorial(CLASS, options) {}

GetAllGoldsSecondGameTutorial::~GetAllGoldsSecondGameTutorial() = default;

void GetAllGoldsSecondGameTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    addDialogBox(message(), 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
    completeAfter(HIDE_TIME);
}

}  // namespace rez
