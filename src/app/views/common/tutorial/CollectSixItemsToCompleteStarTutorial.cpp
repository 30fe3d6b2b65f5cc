/*
 * Points an arrow to the right and sets the message to the left of it, choosing the heights of
 * both by the shape of the screen. Horizontal places are design pixels scaled by sf, while
 * vertical ones are fractions of the screen height, so the two axes follow different measures.
 */
#include "app/views/common/tutorial/CollectSixItemsToCompleteStarTutorial.hpp"

#include <numbers>

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

// The album's stars sit higher on a wide screen than on a squarer one.
constexpr double WIDE_SCREEN = 1.5;
constexpr double ARROW_X = -110;
constexpr double WIDE_ARROW_Y = -0.24;
constexpr double ARROW_Y = -0.18;
// The middle of the box. At the default wrap width of 260 a full line ends at -322 + 130 = -192,
// which leaves room before the arrow at -110.
constexpr double MESSAGE_X = -322;
constexpr double WIDE_MESSAGE_Y = -0.22;
constexpr double MESSAGE_Y = -0.17;

}  // namespace

const PopupClass CollectSixItemsToCompleteStarTutorial::CLASS{"app.views.common.tutorial::CollectSixItemsToCompleteStarTutorial",
                                                              &TutorialViewClass::COLLECT_SIX_ITEMS_TO_COMPLETE_STAR_TUTORIAL,
                                                              false, &makePopup<CollectSixItemsToCompleteStarTutorial>};

CollectSixItemsToCompleteStarTutorial::CollectSixItemsToCompleteStarTutorial(const SharedPopupOptions& options)
    : AbstractTutorial(CLASS, options) {}

CollectSixItemsToCompleteStarTutorial::~CollectSixItemsToCompleteStarTutorial() = default;

void CollectSixItemsToCompleteStarTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    const double sf = *_sf;
    const double h = *_h;
    // A 1920 by 1080 screen gives 1.78 and counts as wide, 1024 by 768 gives 1.33 and does not;
    // exactly 1.5 takes the squarer places.
    const bool wide = *_w / h > WIDE_SCREEN;
    addArrow({static_cast<float>(ARROW_X * sf), static_cast<float>((wide ? WIDE_ARROW_Y : ARROW_Y) * h)},
             std::numbers::pi_v<float> / 2);
    addDialogBox(message(), MESSAGE_X * sf, (wide ? WIDE_MESSAGE_Y : MESSAGE_Y) * h);
}

}  // namespace rez
