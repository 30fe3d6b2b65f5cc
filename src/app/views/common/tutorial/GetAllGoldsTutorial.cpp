/*
 * Turns a fixed table of card places into a dim with four holes, an arrow over each and a message
 * below the middle. Holes and arrows come from the same entries but use different frames: holes
 * take top left corners on the screen, arrows take points measured from the screen's middle. The
 * places are constants and are not read from the table, so they must be kept in step with the
 * layout they describe.
 */
#include "app/views/common/tutorial/GetAllGoldsTutorial.hpp"

#include <numbers>

#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"

namespace rez {

namespace {

/// The first game's layout, in design pixels from the screen's middle: each gold card and the card over its lower
/// part, left to right.
struct GoldCardPlace {
    double goldX, goldY, coverX, coverY;
};
// The order matters, as addMask wants holes from left to right with no overlap across. The two
// middle golds are 80 apart, so their boxes stay clear of each other only while a card is at most
// 80 design pixels wide.
constexpr GoldCardPlace GOLD_CARDS[] = {{-360, -80, -320, -40}, {-40, -80, -80, -40}, {40, -80, 80, -40}, {360, -80, 320, -40}};
constexpr double CORNER = 10;
// The arrows stand 0.2 card heights above the cards' top edge.
constexpr double ARROW_ABOVE = 0.7;
constexpr double MESSAGE_Y = 0.2;
constexpr double MESSAGE_WIDTH = 420;

}  // namespace

const PopupClass GetAllGoldsTutorial::CLASS{"app.views.common.tutorial::GetAllGoldsTutorial",
                                            &TutorialViewClass::GET_ALL_GOLDS_TUTORIAL, false, &makePopup<GetAllGoldsTutorial>};

GetAllGoldsTutorial::GetAllGoldsTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

GetAllGoldsTutorial::~GetAllGoldsTutorial() = default;

void GetAllGoldsTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    const double sf = *_sf;
    const double width = cardWidth();
    const double height = cardHeight();
    std::vector<TutorialHole> holes;
    for (const GoldCardPlace& place : GOLD_CARDS) {
        const Point gold = layoutCoordsToGlobal(place.goldX, place.goldY, width, height);
        const Point cover = layoutCoordsToGlobal(place.coverX, place.coverY, width, height);
        TutorialHole hole{.x = gold.x, .y = gold.y, .width = width, .height = height, .cornerRadius = CORNER * sf};
        // The covering card is cut out of the hole, so the dim stays over it and only the visible
        // part of the gold card is lit.
        hole.holesInHoles.push_back({.x = cover.x, .y = cover.y, .width = width, .height = height, .cornerRadius = CORNER * sf});
        holes.push_back(std::move(hole));
        // With sf 2 and cards 200 pixels high, the arrow stands at -160 - 140 = -300, 40 pixels
        // above the card's top edge at -260.
        addArrow({static_cast<float>(place.goldX * sf), static_cast<float>(place.goldY * sf - ARROW_ABOVE * height)},
                 std::numbers::pi_v<float>);
    }
    addMask(holes);
    addDialogBox(message(), 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
    // Has to be set before the step completes, since notifyTutorialComplete reports this key as
    // the step to show next.
    _nextTutorialKey = TutorialsEnum::PICK_CARD_TUTORIAL.toString();
}

}  // namespace rez
