#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"

namespace rez {

/// The tournament lobby of a phone.
class PhoneLobbyTournamentScreenView final : public LobbyTournamentScreenView {
public:
    static const ViewClass CLASS;

    ~PhoneLobbyTournamentScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
