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

/// The social-network service's events. The rest of the catalogue comes with the service itself.
namespace SocialServiceEvent {
inline constexpr Event<SocialLogin> SOCIAL_LOGIN_SUCCESS{"social login success"};
}  // namespace SocialServiceEvent

}  // namespace rez
