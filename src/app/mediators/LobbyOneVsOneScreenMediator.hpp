#pragma once

#include "app/mediators/LobbyScreenMediator.hpp"
#include "engine/wiring/Mediation.hpp"

namespace rez {

class LobbyOneVsOneScreenView;

/// Runs the one-against-one lobby ("LobbyOneVsOneScreenMediator"): the shared lobby behaviour on the
/// one-against-one locations, with the centred location's collection progress and XP multiplier, the collection
/// album, and the button that leads to the tournament lobby.
class LobbyOneVsOneScreenMediator final : public LobbyScreenMediator {
public:
    LobbyOneVsOneScreenMediator();
    ~LobbyOneVsOneScreenMediator() override;

private:
    void viewAdded(LobbyOneVsOneScreenView& view);
    void viewRemoved(LobbyOneVsOneScreenView& view);

    void updateSwitchLobbyButtons() override;
    void onSwapLocation(const std::shared_ptr<LocationData>& location) override;
    bool userInputHandler(EventContext& context) override;
    /// Queues the album at the centred location's page.
    void openCollection();
    void onCollectionPopupClosed();

    LobbyOneVsOneScreenView* _view = nullptr;
    Mediation<LobbyOneVsOneScreenView> _mediation;
};

}  // namespace rez
