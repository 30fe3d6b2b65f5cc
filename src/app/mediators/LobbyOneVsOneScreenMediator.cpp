#include "app/mediators/LobbyOneVsOneScreenMediator.hpp"

#include <string>

#include "app/controllers/ILobbySwitch.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/lobby/CollectionButton.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/EventContext.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

LobbyOneVsOneScreenMediator::LobbyOneVsOneScreenMediator()
    : LobbyScreenMediator(&LocationsController::multiLocationsOneVsOne, MatchManager::MULTI, MatchInitSourceEnum::LOBBY),
      _mediation(this, LobbyOneVsOneScreenView::CLASS, &LobbyOneVsOneScreenMediator::viewAdded,
                 &LobbyOneVsOneScreenMediator::viewRemoved) {}

LobbyOneVsOneScreenMediator::~LobbyOneVsOneScreenMediator() = default;

void LobbyOneVsOneScreenMediator::viewAdded(LobbyOneVsOneScreenView& view) {
    _view = &view;
    superViewAdded(view);
}

void LobbyOneVsOneScreenMediator::viewRemoved(LobbyOneVsOneScreenView& view) {
    superViewRemoved(view);
    _view = nullptr;
}

void LobbyOneVsOneScreenMediator::updateSwitchLobbyButtons() {
    if (_view == nullptr) return;
    ILobbySwitch& lobby = lobbyController();
    const bool tournaments = lobby.isTournamentLobbyAvailable();
    if (const auto& home = _view->switchToHomeLobbyBtn()) home->setVisible(!lobby.isCurrentLobbyHome() && tournaments);
    if (const auto& tournament = _view->switchToTournamentLobbyBtn()) {
        tournament->setVisible(lobby.isCurrentLobbyHome() && tournaments);
    }
}

void LobbyOneVsOneScreenMediator::onSwapLocation(const std::shared_ptr<LocationData>& location) {
    LobbyScreenMediator::onSwapLocation(location);
    if (_view == nullptr || !location) return;
    if (const auto& collection = _view->collectionsBtn()) {
        collection->setVisible(!location->locked() && !isSequenceRunning());
        collection->setText(std::to_string(location->collectionProgress()) + "/" + std::to_string(location->collection().size()));
    }
    _view->updatePrizeValue(*location);
}

bool LobbyOneVsOneScreenMediator::userInputHandler(EventContext& context) {
    if (LobbyScreenMediator::userInputHandler(context)) return true;
    if (_view == nullptr || context.target() == nullptr) return false;
    // The collection album comes with the match results; until then its button only shows the progress.
    if (context.target() == _view->collectionsBtn().get()) return true;
    if (context.target() == _view->switchToTournamentLobbyBtn().get()) {
        lobbyController().switchToTournament();
        return true;
    }
    return false;
}

}  // namespace rez
