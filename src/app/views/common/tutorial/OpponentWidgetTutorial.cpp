#include "app/views/common/tutorial/OpponentWidgetTutorial.hpp"

#include <numbers>

#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/managers/web/MatchManager.hpp"

namespace rez {

namespace {

// The copy stands where the table's own shelf stands: 2 % of the screen's height below its top edge, its right
// edge 90 design pixels from the screen's. The arrow and the words sit on its left, near the top.
constexpr double SHELF_TOP = 0.02;
constexpr double SHELF_RIGHT_MARGIN = 90;
constexpr double ARROW_X = 0.08;
constexpr double TOP_ROW = -0.48;
constexpr double TOP_ROW_DROP = 50;
constexpr double MESSAGE_X = -130;
constexpr float POINTING_RIGHT = std::numbers::pi_v<float> / 2;

}  // namespace

const PopupClass OpponentWidgetTutorial::CLASS{"app.views.common.tutorial::OpponentWidgetTutorial",
                                               &TutorialViewClass::OPPONENT_WIDGET_TUTORIAL, false,
                                               &makePopup<OpponentWidgetTutorial>};

OpponentWidgetTutorial::OpponentWidgetTutorial(const SharedPopupOptions& options) : TimedTutorial(CLASS, options) {}

OpponentWidgetTutorial::~OpponentWidgetTutorial() = default;

void OpponentWidgetTutorial::postConstruct() {
    TimedTutorial::postConstruct();
    addTransparentBlackBkg();

    _shelf = std::make_shared<UserProfileWidget>(viewToken(), false);
    addChild(_shelf);
    _shelf->setY(static_cast<float>(truncateToInt(SHELF_TOP * h()) - h() / 2));
    _shelf->setX(static_cast<float>(w() / 2 - _shelf->width() / 2 - px(SHELF_RIGHT_MARGIN)));
    // The table measures its shelf's place by its background, which may stand taller than the screen: over the
    // table's own shelf, the copy takes that place.
    GameScreenView* table = gameScreen();
    const auto& own = table != nullptr ? table->opponentProfileDisplay() : nullptr;
    if (own && own->parent() != nullptr && own->stage() != nullptr) {
        const Point place = own->parent()->localToGlobal({own->x(), own->y()});
        _shelf->setPosition(static_cast<float>(place.x - w() / 2), static_cast<float>(place.y - h() / 2));
    }
    _shelf->deactivateCards();
    // The opponent is put on the shelf once the show of this step has been heard by all.
    _juggler->delayCall(_eventMap, 0, [this] {
        if (_shelf && _matchManager) _shelf->setAvatar(_matchManager->opponentAvatar());
    });

    const double row = TOP_ROW * h() + px(TOP_ROW_DROP);
    addArrow({static_cast<float>(truncateToInt(ARROW_X * w())), static_cast<float>(truncateToInt(row))}, POINTING_RIGHT);
    addDialogBox(message(), px(MESSAGE_X), row, MESSAGE_WIDTH);

    if (table != nullptr) {
        table->addTip();
        if (const auto& tip = table->tipWidget()) tip->setConditional(true);
    }
    startHideTimer();
}

void OpponentWidgetTutorial::preDestroy() {
    TimedTutorial::preDestroy();
    _shelf.reset();
}

}  // namespace rez
