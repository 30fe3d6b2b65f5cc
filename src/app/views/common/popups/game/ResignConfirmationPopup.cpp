#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"

#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/MatchManager.hpp"

namespace rez {

const PopupClass ResignConfirmationPopup::CLASS{"app.views.common.popups.game::ResignConfirmationPopup", &AbstractPopup::CLASS,
                                                false, &makePopup<ResignConfirmationPopup>};

ResignConfirmationPopup::ResignConfirmationPopup(const SharedPopupOptions& options)
    : ConfirmationPopup(CLASS, options, "Resign"), _matchManager(this, "MatchManager") {}

ResignConfirmationPopup::~ResignConfirmationPopup() = default;

std::string_view ResignConfirmationPopup::consequenceKey() const {
    return _matchManager->gameMode() == MatchManager::TOURNAMENT ? "you-will-lose-the-tournament" : "opponent-will-win-if-resign";
}

}  // namespace rez
