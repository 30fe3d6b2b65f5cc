#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/web/LoginScreenView.hpp"

namespace rez {

/// The login screen of a tablet.
class TabletLoginScreenView final : public LoginScreenView {
public:
    static const ViewClass CLASS;

    ~TabletLoginScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
