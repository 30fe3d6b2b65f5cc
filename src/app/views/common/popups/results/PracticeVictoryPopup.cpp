/*
 * Lays a single caption over the finished practice result frame; the parent builds first, so the
 * words are drawn in front.
 */
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"

namespace rez {

const PopupClass PracticeVictoryPopup::CLASS{"app.views.common.popups.results::PracticeVictoryPopup",
                                             &PracticeGameEndPopup::CLASS, true, &makePopup<PracticeVictoryPopup>};

PracticeVictoryPopup::PracticeVictoryPopup(const SharedPopupOptions& options) : PracticeGameEndPopup(CLASS, options) {}

PracticeVictoryPopup::~PracticeVictoryPopup() = default;

void PracticeVictoryPopup::postConstruct() {
    PracticeGameEndPopup::postConstruct();
    // At 0 the caption's bottom edge lies on the popup's middle line, so the words stand above it.
    addCaption("you-won", 0);
}

}  // namespace rez
