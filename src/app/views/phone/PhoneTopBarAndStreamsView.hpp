#pragma once

#include "app/managers/ViewManager.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"

namespace rez {

/// The top bar and its reward streams over the screens of a phone, and of a tablet, which shares it.
class PhoneTopBarAndStreamsView final : public TopBarAndStreamsView {
public:
    static const ViewClass CLASS;

    PhoneTopBarAndStreamsView();
    ~PhoneTopBarAndStreamsView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
