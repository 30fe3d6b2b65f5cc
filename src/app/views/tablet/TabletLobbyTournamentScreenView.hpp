#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"

namespace rez {

/// The tournament lobby of a tablet.
class TabletLobbyTournamentScreenView final : public LobbyTournamentScreenView {
public:
    static const ViewClass CLASS;

    ~TabletLobbyTournamentScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
