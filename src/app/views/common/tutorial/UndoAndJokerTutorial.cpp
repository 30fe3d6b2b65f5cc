/*
 * Builds a hint around the table's paid-undo button: a dim with a round hole, an arrow and a box
 * with the first part of the split message. All of it is laid out once, after the base class has
 * set itself up, and without a button position only the words are shown.
 */
#include "app/views/common/tutorial/UndoAndJokerTutorial.hpp"

#include <numbers>

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

// Design pixels about the paid-undo button's middle.
constexpr double HOLE_RADIUS = 48;
constexpr double HOLE_DROP = 3;
constexpr double ARROW_ABOVE = 75;
constexpr double MESSAGE_ABOVE = 150;
constexpr double MESSAGE_WIDTH = 380;

}  // namespace

const PopupClass UndoAndJokerTutorial::CLASS{"app.views.common.tutorial::UndoAndJokerTutorial",
                                             &TutorialViewClass::UNDO_AND_JOKER_TUTORIAL, false,
                                             &makePopup<UndoAndJokerTutorial>};

UndoAndJokerTutorial::UndoAndJokerTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

UndoAndJokerTutorial::~UndoAndJokerTutorial() = default;

void UndoAndJokerTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    const std::string words = splitMessage(message()).first;
    const std::optional<Point> undo = undoBtnCoords();
    if (!undo) {
        // Away from the table there is no button to show: the words alone.
        addDialogBox(words, 0, 0, MESSAGE_WIDTH);
        return;
    }
    const double sf = *_sf;
    // The hole is measured from the screen's top left, with design offsets scaled by `sf`: at a
    // scale of 2 it has a radius of 96 and sits 6 pixels below the button's middle.
    addMask({TutorialHole{.x = undo->x, .y = undo->y - HOLE_DROP * sf, .radius = HOLE_RADIUS * sf}});
    // The arrow and the box are placed from the screen's middle instead, so a button at 700 on a
    // screen 1000 wide gives 200.
    const auto x = static_cast<float>(undo->x - *_w / 2);
    const auto y = static_cast<float>(undo->y - *_h / 2);
    addArrow({x, static_cast<float>(y - ARROW_ABOVE * sf)}, std::numbers::pi_v<float>);
    addDialogBox(words, x, y - MESSAGE_ABOVE * sf, MESSAGE_WIDTH);
}

}  // namespace rez
