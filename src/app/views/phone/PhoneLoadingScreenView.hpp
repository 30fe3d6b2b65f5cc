#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/web/LoadingScreenView.hpp"

namespace rez {

/// The loading screen of a phone.
class PhoneLoadingScreenView final : public LoadingScreenView {
public:
    static const ViewClass CLASS;

    PhoneLoadingScreenView();
    ~PhoneLoadingScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
