#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"

namespace rez {

/// The one-against-one lobby of a tablet.
class TabletLobbyScreenView final : public LobbyOneVsOneScreenView {
public:
    static const ViewClass CLASS;

    ~TabletLobbyScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
