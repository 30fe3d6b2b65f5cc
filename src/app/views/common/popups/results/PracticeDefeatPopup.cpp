#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"

namespace rez {

namespace {

/// The bottoms of the two lines, in design pixels below the popup's middle.
constexpr double LOST_BOTTOM = -30;
constexpr double BETTER_LUCK_BOTTOM = 30;

}  // namespace

const PopupClass PracticeDefeatPopup::CLASS{"app.views.common.popups.results::PracticeDefeatPopup", &PracticeGameEndPopup::CLASS,
                                            true, &makePopup<PracticeDefeatPopup>};

PracticeDefeatPopup::PracticeDefeatPopup(const SharedPopupOptions& options) : PracticeGameEndPopup(CLASS, options) {}

PracticeDefeatPopup::~PracticeDefeatPopup() = default;

void PracticeDefeatPopup::postConstruct() {
    PracticeGameEndPopup::postConstruct();
    addCaption("you-lost", LOST_BOTTOM);
    addCaption("better-luck", BETTER_LUCK_BOTTOM);
}

}  // namespace rez
