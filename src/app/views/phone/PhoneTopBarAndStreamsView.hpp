#pragma once

#include "app/views/common/topbar/TopBarAndStreamsView.hpp"

namespace rez {

/// The top-bar overlay of phones and tablets: the common overlay under a device class of its own, so that the
/// catalogue names a device view for every role.
class PhoneTopBarAndStreamsView final : public TopBarAndStreamsView {
public:
    static const ViewClass CLASS;

    PhoneTopBarAndStreamsView();
    ~PhoneTopBarAndStreamsView() override;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
