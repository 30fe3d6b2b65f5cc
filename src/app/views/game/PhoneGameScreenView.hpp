#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/game/GameScreenView.hpp"

namespace rez {

/// The table as phones and tablets show it: one layout serves both, so it adds nothing to the table but its class.
class PhoneGameScreenView final : public GameScreenView {
public:
    static const ViewClass CLASS;

    ~PhoneGameScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
