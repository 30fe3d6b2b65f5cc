/*
 * Gives the tournament scene its loss banner and its jump straight to the final state, where the
 * claims come first and both bars are then put away.
 */
#include "app/views/common/endgame/TournamentDefeatSequence.hpp"

#include <cmath>

#include "engine/display/Image.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/vo/MatchAward.hpp"

namespace rez {

const PopupClass TournamentDefeatSequence::CLASS{"app.views.common.endgame::TournamentDefeatSequence",
                                                 &TournamentEndGameSequence::CLASS, true, &makePopup<TournamentDefeatSequence>};

TournamentDefeatSequence::TournamentDefeatSequence(const SharedPopupOptions& options)
    : TournamentEndGameSequence(CLASS, options) {}

TournamentDefeatSequence::~TournamentDefeatSequence() = default;

std::shared_ptr<DisplayObject> TournamentDefeatSequence::createCongratsText() {
    auto banner = _textsFactory->createLossMessage("Lost!");
    if (!banner) return nullptr;
    // Rounded down to whole pixels: a banner 201 wide turns on 100, not 100.5.
    banner->setPivot(std::floor(banner->width() / 2), std::floor(banner->height() / 2));
    banner->setPosition(0, -px(BANNER_RISE));
    return banner;
}

void TournamentDefeatSequence::prepareEndScene() {
    // Nothing won, nothing to claim: the top bar and the bar only go.
    if (award().coinsTotal() > 0 || award().xpTotal() > 0) {
        // One total above zero is enough to run both claims, so an award with XP but no coins
        // still goes through the coin call.
        animateTopBarXpComplete();
        animateTopBarCoinsComplete();
    }
    hideTopBarComplete();
    hidePurpleBarComplete();
}

}  // namespace rez
