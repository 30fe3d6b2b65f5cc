/*
 * Puts one arrow over the card for each id in the step's options and a message above the middle.
 * No dim is added and no timer started here, so the step waits for the touch that its base listens
 * for. Without options, card ids or a table the arrows are left out, but the message is still
 * shown.
 */
#include "app/views/common/tutorial/BlockerTutorial.hpp"

#include <algorithm>
#include <numbers>

#include "app/views/common/tutorial/TutorialPopupOptions.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "platform/enums/TutorialViewClass.hpp"

namespace rez {

namespace {

constexpr double ARROW_ABOVE = 0.7;
constexpr double MESSAGE_Y = -0.3;
constexpr double MESSAGE_WIDTH = 400;

}  // namespace

const PopupClass BlockerTutorial::CLASS{"app.views.common.tutorial::BlockerTutorial", &TutorialViewClass::BLOCKER_TUTORIAL, false,
                                        &makePopup<BlockerTutorial>};

BlockerTutorial::BlockerTutorial(const SharedPopupOptions& options) : AbstractTutorial(CLASS, options) {}

BlockerTutorial::~BlockerTutorial() = default;

void BlockerTutorial::postConstruct() {
    AbstractTutorial::postConstruct();
    const double sf = *_sf;
    const TutorialPopupOptions* given = tutorialOptions();
    const GameScreenView* table = gameScreen();
    if (given != nullptr && given->cards && table != nullptr) {
        // The trigger names the cards; their places are the table's layout.
        const rules::CardList& layout = table->layoutCards();
        // Empty layout entries are passed over before their id is read, and an id that matches no
        // card gets no arrow while the rest still do.
        for (const int id : *given->cards) {
            const auto found =
                std::find_if(layout.begin(), layout.end(), [id](const rules::CardPtr& card) { return card && card->id == id; });
            if (found == layout.end()) continue;
            const rules::Card& card = **found;
            // Layout places are scaled by sf, but cardHeight() is already in screen pixels. With
            // sf 2, a card at y -80 and 200 pixels high gets its arrow at -160 - 140 = -300.
            addArrow({static_cast<float>(card.x * sf), static_cast<float>(card.y * sf - ARROW_ABOVE * cardHeight())},
                     std::numbers::pi_v<float>);
        }
    }
    addDialogBox(message(), 0, MESSAGE_Y * *_h, MESSAGE_WIDTH);
}

}  // namespace rez
