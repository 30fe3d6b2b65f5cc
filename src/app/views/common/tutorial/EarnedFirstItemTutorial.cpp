/*
 * Shows a single message near the top of the screen, with no arrow, dim or timer of its own, so a
 * touch is what completes it.
 */
#include "app/views/common/tutorial/EarnedFirstItemTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

// A fraction of the screen height from the middle, where the top edge is -0.5. At 1000 pixels high
// the box is centred at -420, 80 pixels below the edge, so it has room for a height of 160.
constexpr double MESSAGE_Y = -0.42;
constexpr double MESSAGE_WIDTH = 660;

}  // namespace

const PopupClass EarnedFirstItemTutorial::CLASS{"app.views.common.tutorial::EarnedFirstItemTutorial",
                                                &TutorialViewClass::EARNED_FIRST_ITEM_TUTORIAL, false,
                                                &makePopup<EarnedFirstItemTutorial>};

EarnedFirstItemTutorial::EarnedFirstItemTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

EarnedFirstItemTutorial::~EarnedFirstItemTutorial() = default;

void EarnedFirstItemTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    addDialogBox(message(), 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
}

}  // namespace rez
