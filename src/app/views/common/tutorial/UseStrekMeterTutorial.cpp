#include "app/views/common/tutorial/UseStrekMeterTutorial.hpp"

#include <numbers>

#include "app/controllers/TutorialController.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"

namespace rez {

namespace {

// From the meter's middle, in design pixels: the arrow's tip just over the gauge, the words above the arrow.
constexpr double ARROW_X = -1;
constexpr double ARROW_Y = -70;
constexpr double MESSAGE_Y = -170;
/// The meter stands near the right edge on wide screens: the words keep this far inside the screen.
constexpr double EDGE_MARGIN = 10;
constexpr float POINTING_DOWN = std::numbers::pi_v<float>;

}  // namespace

const PopupClass UseStrekMeterTutorial::CLASS{"app.views.common.tutorial::UseStrekMeterTutorial",
                                              &TutorialViewClass::USE_STREK_METER_TUTORIAL, false,
                                              &makePopup<UseStrekMeterTutorial>};

UseStrekMeterTutorial::UseStrekMeterTutorial(const SharedPopupOptions& options) : TimedTutorial(CLASS, options) {}

UseStrekMeterTutorial::~UseStrekMeterTutorial() = default;

void UseStrekMeterTutorial::postConstruct() {
    TimedTutorial::postConstruct();
    const TutorialsEnum& next = TutorialsEnum::FTUE2_EARN_XP_POINTS_AND_AWARDS;
    if (_tutorialController && _tutorialController->isEnabled(next)) _nextTutorialKey = next.toString();
    addTransparentBlackBkg();
    // The meter in the view's frame, whose origin is the screen's middle.
    const Point screen = streakBtnCoords().value_or(Point{static_cast<float>(w() / 2), static_cast<float>(h() / 2)});
    const double x = screen.x - w() / 2;
    const double y = screen.y - h() / 2;
    addArrow({static_cast<float>(x + px(ARROW_X)), static_cast<float>(y + px(ARROW_Y))}, POINTING_DOWN);
    if (const auto box = addDialogBox(message(), x, y + px(MESSAGE_Y), MESSAGE_WIDTH)) {
        const double overflow = box->x() + box->width() / 2 - (w() / 2 - px(EDGE_MARGIN));
        if (overflow > 0) box->setX(static_cast<float>(truncateToInt(box->x() - overflow)));
    }
    startHideTimer();
}

}  // namespace rez
