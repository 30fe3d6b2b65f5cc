/*
 * Hands its popup class and wrap width to GoldCardCountTutorial, which does the rest: the words,
 * their timeout and the cover over the draw pile. A change to that behaviour belongs in the base.
 */
#include "app/views/common/tutorial/OneMoreGoldCardToGoTutorial.hpp"

#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

const PopupClass OneMoreGoldCardToGoTutorial::CLASS{"app.views.common.tutorial::OneMoreGoldCardToGoTutorial",
                                                    &TutorialViewClass::ONE_MORE_GOLD_CARD_TO_GO_TUTORIAL, false,
                                                    &makePopup<OneMoreGoldCardToGoTutorial>};

OneMoreGoldCardToGoTutorial::OneMoreGoldCardToGoTutorial(const SharedPopupOptions& options)
    : GoldCardCountTutorial(CLASS, options, MESSAGE_WIDTH) {}

OneMoreGoldCardToGoTutorial::~OneMoreGoldCardToGoTutorial() = default;

}  // namespace rez
