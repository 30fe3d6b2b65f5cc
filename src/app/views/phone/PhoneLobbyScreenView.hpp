#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"

namespace rez {

/// The one-against-one lobby of a phone.
class PhoneLobbyScreenView final : public LobbyOneVsOneScreenView {
public:
    static const ViewClass CLASS;

    ~PhoneLobbyScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
