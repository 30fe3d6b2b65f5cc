#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.hpp"

namespace rez {

/// A social-network login stands: the tag of the place that started it, or none when the service found a
/// valid login of an earlier run as it started.
struct SocialLogin {
    std::optional<std::string> source;
};

/// A social-network logout happened: the tag of the place that asked for it, or none when the network ended
/// the login itself.
struct SocialLogout {
    std::optional<std::string> source;
};

/// What the network's request or invite dialog answered, as raw JSON text.
struct SocialDialogResult {
    std::string raw;
};

/// The social-network service's events, raised on the global dispatcher.
namespace SocialServiceEvent {
inline constexpr Event<SocialLogin> SOCIAL_LOGIN_SUCCESS{"social login success"};
/// A login was cancelled, and so was any dialog of the network.
inline constexpr Event<> SOCIAL_LOGIN_CANCELED{"social login canceled"};
inline constexpr Event<> SOCIAL_LOGIN_FAILED{"social login failed"};
inline constexpr Event<SocialLogout> SOCIAL_LOGOUT_SUCCESS{"social logout success"};
inline constexpr Event<> SOCIAL_PERMISSIONS_UPDATED{"social permissions updated"};
inline constexpr Event<> SOCIAL_PERMISSIONS_FAILED{"social permissions failed"};
inline constexpr Event<SocialDialogResult> SENDING_REQUEST_SUCCESS{"sending_request_success"};
inline constexpr Event<> SENDING_REQUEST_FAILED{"sending_request_failed"};
}  // namespace SocialServiceEvent

}  // namespace rez
