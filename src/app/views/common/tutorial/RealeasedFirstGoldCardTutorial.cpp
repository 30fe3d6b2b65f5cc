/*
 * Gives GoldCardCountTutorial a popup class and a wrap width of 300, against the 320 of
 * OneMoreGoldCardToGoTutorial; the setup, the teardown and the draw pile cover are the base's.
 */
#include "app/views/common/tutorial/RealeasedFirstGoldCardTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

const PopupClass RealeasedFirstGoldCardTutorial::CLASS{"app.views.common.tutorial::RealeasedFirstGoldCardTutorial",
                                                       &TutorialViewClass::REALEASED_FIRST_GOLD_CARD_TUTORIAL, false,
                                                       &makePopup<RealeasedFirstGoldCardTutorial>};

RealeasedFirstGoldCardTutorial::RealeasedFirstGoldCardTutorial(const SharedPopupOptions& options)
    : GoldCardCountTutorial(CLASS, options, MESSAGE_WIDTH) {}

RealeasedFirstGoldCardTutorial::~RealeasedFirstGoldCardTutorial() = default;

}  // namespace rez
