/*
 * Fits the shared lobby behaviour to the tournament locations by passing their list, game mode and
 * match source to the base class, and adds the entrance fee and the lobby-switch buttons through
 * the overridden methods.
 */
#include "app/mediators/LobbyTournamentScreenMediator.hpp"

#include "app/controllers/ILobbySwitch.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "engine/core/EventContext.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

LobbyTournamentScreenMediator::LobbyTournamentScreenMediator()
    : LobbyScreenMediator(&LocationsController::multiLocationsTournamet, MatchManager::TOURNAMENT,
                          MatchInitSourceEnum::TOURNAMENT_LOBBY),
      _mediation(this, LobbyTournamentScreenView::CLASS, &LobbyTournamentScreenMediator::viewAdded,
                 &LobbyTournamentScreenMediator::viewRemoved) {}

LobbyTournamentScreenMediator::~LobbyTournamentScreenMediator() = default;

// The view is stored before the base call, because superViewAdded calls updateSwitchLobbyButtons,
// which does nothing while this class's own _view is null. viewRemoved goes the other way round.
void LobbyTournamentScreenMediator::viewAdded(LobbyTournamentScreenView& view) {
    _view = &view;
    superViewAdded(view);
}

void LobbyTournamentScreenMediator::viewRemoved(LobbyTournamentScreenView& view) {
    superViewRemoved(view);
    _view = nullptr;
}

// Exactly one of the two buttons is meant to show: in the home lobby the one-against-one button,
// elsewhere the home button.
void LobbyTournamentScreenMediator::updateSwitchLobbyButtons() {
    if (_view == nullptr) return;
    const bool home = lobbyController().isCurrentLobbyHome();
    if (const auto& homeBtn = _view->switchToHomeLobbyBtn()) homeBtn->setVisible(!home);
    if (const auto& oneVsOne = _view->switchToOneVsOneLobbyBtn()) oneVsOne->setVisible(home);
}

void LobbyTournamentScreenMediator::onSwapLocation(const std::shared_ptr<LocationData>& location) {
    LobbyScreenMediator::onSwapLocation(location);
    if (_view != nullptr && location) _view->updateEntranceFee(location);
}

bool LobbyTournamentScreenMediator::userInputHandler(EventContext& context) {
    if (LobbyScreenMediator::userInputHandler(context)) return true;
    // The target is tested again because the base also answers false for a null one, which would
    // match a missing button.
    if (_view == nullptr || context.target() == nullptr) return false;
    if (context.target() == _view->switchToOneVsOneLobbyBtn().get()) {
        lobbyController().switchToOneVsOne();
        return true;
    }
    return false;
}

}  // namespace rez
