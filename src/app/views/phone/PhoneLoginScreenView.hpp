#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/web/LoginScreenView.hpp"

namespace rez {

/// The login screen of a phone.
class PhoneLoginScreenView final : public LoginScreenView {
public:
    static const ViewClass CLASS;

    ~PhoneLoginScreenView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
