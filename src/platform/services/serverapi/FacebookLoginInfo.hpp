#pragma once

#include "platform/services/serverapi/ApiLoginInfo.hpp"

namespace rez {

/// A login through the social network: its access token renews the session.
class FacebookLoginInfo final : public ApiLoginInfo {
public:
    using ApiLoginInfo::ApiLoginInfo;
};

}  // namespace rez
