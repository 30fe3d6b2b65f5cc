#pragma once

#include "app/mediators/LobbyScreenMediator.hpp"
#include "engine/wiring/Mediation.hpp"

namespace rez {

class LobbyTournamentScreenView;

/// Runs the tournament lobby ("LobbyTournamentScreenMediator"): the shared lobby behaviour on the tournament
/// locations, with the centred location's entrance fee and the button back to the one-against-one lobby.
class LobbyTournamentScreenMediator final : public LobbyScreenMediator {
public:
    LobbyTournamentScreenMediator();
    ~LobbyTournamentScreenMediator() override;

private:
    void viewAdded(LobbyTournamentScreenView& view);
    void viewRemoved(LobbyTournamentScreenView& view);

    void updateSwitchLobbyButtons() override;
    void onSwapLocation(const std::shared_ptr<LocationData>& location) override;
    bool userInputHandler(EventContext& context) override;

    LobbyTournamentScreenView* _view = nullptr;
    Mediation<LobbyTournamentScreenView> _mediation;
};

}  // namespace rez
