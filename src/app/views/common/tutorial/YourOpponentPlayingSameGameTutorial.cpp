/*
 * Puts one message box near the top of the screen and starts the timer that hides the view again.
 */
#include "app/views/common/tutorial/YourOpponentPlayingSameGameTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

// Where the step before it spoke, a little lower.
constexpr double MESSAGE_X = -0.1;
// A share of the screen's height from its middle, so -0.5 would be the top edge; on a height of
// 1000 the box's y is -480 plus the scaled drop.
constexpr double MESSAGE_Y = -0.48;
constexpr double MESSAGE_DROP = 60;

}  // namespace

const PopupClass YourOpponentPlayingSameGameTutorial::CLASS{"app.views.common.tutorial::YourOpponentPlayingSameGameTutorial",
                                                            &TutorialViewClass::YOUR_OPPONENT_PLAYING_SAME_GAME_TUTORIAL, false,
                                                            &makePopup<YourOpponentPlayingSameGameTutorial>};

YourOpponentPlayingSameGameTutorial::YourOpponentPlayingSameGameTutorial(const SharedPopupOptions& options)
    : TimedTutorial(CLASS, options) {}

YourOpponentPlayingSameGameTutorial::~YourOpponentPlayingSameGameTutorial() = default;

void YourOpponentPlayingSameGameTutorial::postConstruct() {
    TimedTutorial::postConstruct();
    addDialogBox(message(), MESSAGE_X * w(), MESSAGE_Y * h() + px(MESSAGE_DROP), MESSAGE_WIDTH);
    // Started last, when the box already stands.
    startHideTimer();
}

}  // namespace rez
