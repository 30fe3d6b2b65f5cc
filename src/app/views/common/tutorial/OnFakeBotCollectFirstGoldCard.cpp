/*
 * Puts up a message box when the popup is built, names the step that follows and starts the timer
 * that completes this one. The next step's key is set before the timer starts, so it is in place
 * by the time the timer ends the step.
 */
#include "app/views/common/tutorial/OnFakeBotCollectFirstGoldCard.hpp"

#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"

namespace rez {

namespace {

// Left of the middle, near the top: under the opponent's shelf the helper leaves lit.
constexpr double MESSAGE_X = -0.1;
constexpr double MESSAGE_Y = -0.48;
constexpr double MESSAGE_DROP = 50;

}  // namespace

const PopupClass OnFakeBotCollectFirstGoldCard::CLASS{"app.views.common.tutorial::OnFakeBotCollectFirstGoldCard",
                                                      &TutorialViewClass::ON_FAKE_BOT_COLLECT_FIRST_GOLD_CARD, false,
                                                      &makePopup<OnFakeBotCollectFirstGoldCard>};

OnFakeBotCollectFirstGoldCard::OnFakeBotCollectFirstGoldCard(const SharedPopupOptions& options) : TimedTutorial(CLASS, options) {}

OnFakeBotCollectFirstGoldCard::~OnFakeBotCollectFirstGoldCard() = default;

void OnFakeBotCollectFirstGoldCard::postConstruct() {
    TimedTutorial::postConstruct();
    _nextTutorialKey = TutorialsEnum::FTUE2_YOUR_OPPONENT_PLAYING_SAME_GAME.toString();
    // On a screen 1000 high with a scale of 2, y is -480 + 100 = -380 from the middle.
    addDialogBox(message(), MESSAGE_X * w(), MESSAGE_Y * h() + px(MESSAGE_DROP), MESSAGE_WIDTH);
    startHideTimer();
}

}  // namespace rez
