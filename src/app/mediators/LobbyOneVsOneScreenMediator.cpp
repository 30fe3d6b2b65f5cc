/*
 * Adds the one-versus-one parts to the shared lobby behaviour: the collection button, the prize
 * value and the switches between home and tournament lobbies. The base class handles location
 * changes and input first, and the overrides here then deal with what is specific to this view.
 * Opening the collection disables its button, and the popup's closing event enables it again.
 */
#include "app/mediators/LobbyOneVsOneScreenMediator.hpp"

#include <string>

#include "app/controllers/ILobbySwitch.hpp"
#include "app/controllers/LocationsController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/collections/CollectionPopupOptions.hpp"
#include "app/views/lobby/CollectionButton.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/enums/MatchInitSourceEnum.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

LobbyOneVsOneScreenMediator::LobbyOneVsOneScreenMediator()
    : LobbyScreenMediator(&LocationsController::multiLocationsOneVsOne, MatchManager::MULTI, MatchInitSourceEnum::LOBBY),
      _mediation(this, LobbyOneVsOneScreenView::CLASS, &LobbyOneVsOneScreenMediator::viewAdded,
                 &LobbyOneVsOneScreenMediator::viewRemoved) {}

LobbyOneVsOneScreenMediator::~LobbyOneVsOneScreenMediator() = default;

void LobbyOneVsOneScreenMediator::viewAdded(LobbyOneVsOneScreenView& view) {
    // Set before superViewAdded because the overrides below return early while _view is null, so
    // any call the base makes into them would be lost. Removal runs the other way round for the
    // same reason.
    _view = &view;
    events().listen(viewTime(), AppEvent::COLLECTION_POPUP_CLOSED, [this] { onCollectionPopupClosed(); });
    superViewAdded(view);
}

void LobbyOneVsOneScreenMediator::viewRemoved(LobbyOneVsOneScreenView& view) {
    superViewRemoved(view);
    _view = nullptr;
}

// At home with tournaments available only the tournament button shows, and in another lobby only
// the home button. Without tournaments both are hidden.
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
        // Three collected out of a set of nine reads "3/9".
        collection->setText(std::to_string(location->collectionProgress()) + "/" + std::to_string(location->collection().size()));
    }
    _view->updatePrizeValue(*location);
}

bool LobbyOneVsOneScreenMediator::userInputHandler(EventContext& context) {
    if (LobbyScreenMediator::userInputHandler(context)) return true;
    // A missing button yields a null pointer, so without this test an event with no target would
    // match it and count as a press.
    if (_view == nullptr || context.target() == nullptr) return false;
    if (context.target() == _view->collectionsBtn().get()) {
        openCollection();
        return true;
    }
    if (context.target() == _view->switchToTournamentLobbyBtn().get()) {
        lobbyController().switchToTournament();
        return true;
    }
    return false;
}

void LobbyOneVsOneScreenMediator::openCollection() {
    const auto& location = _view->location() ? _view->location() : centredLocation();
    // Returns before the button is disabled; otherwise it would stay grey with no popup whose
    // closing could enable it.
    if (!location) return;
    // Greyed until the album has gone, so that one press opens one album.
    _view->collectionsBtn()->setEnabled(false);
    // The closing event handed over here is the one viewAdded listens for. The options take a
    // zero-based index, so position 1 is passed as 0.
    popups().add(&popupProvider().collectionPopup(),
                 std::vector<std::string>(TokenEnum::COLLECTIONS_ASSETS_SET.begin(), TokenEnum::COLLECTIONS_ASSETS_SET.end()),
                 std::nullopt, AppEvent::COLLECTION_POPUP_CLOSED, 0, true,
                 std::make_shared<CollectionPopupOptions>(location->position() - 1, location->id()));
}

// The view or its button may be missing when the event arrives, so both are tested.
void LobbyOneVsOneScreenMediator::onCollectionPopupClosed() {
    if (_view != nullptr && _view->collectionsBtn()) _view->collectionsBtn()->setEnabled(true);
}

}  // namespace rez
