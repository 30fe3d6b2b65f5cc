#pragma once

#include "platform/services/serverapi/ApiLoginInfo.hpp"

namespace rez {

/// A guest login: the guest token renews the session.
class GuestLoginInfo final : public ApiLoginInfo {
public:
    using ApiLoginInfo::ApiLoginInfo;
};

}  // namespace rez
