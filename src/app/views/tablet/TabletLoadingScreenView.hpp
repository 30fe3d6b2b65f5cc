#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/web/LoadingScreenView.hpp"

namespace rez {

/// The loading screen of a tablet.
class TabletLoadingScreenView final : public LoadingScreenView {
public:
    static const ViewClass CLASS;

    TabletLoadingScreenView();
    ~TabletLoadingScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
