#pragma once

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>

namespace rez {

class Owner;

/// Hears a permission read: the records {`permission`, `status`} of the reply, or none when it failed.
using PermissionsCallback = std::function<void(const std::optional<nlohmann::json>& permissions)>;

/// The social login as start-up and the permission readers see it.
class ILoginService {
public:
    virtual ~ILoginService() = default;

    /// True once the service has started, with or without the social network.
    virtual bool isInited() const = 0;
    virtual bool isAuthenticated() const = 0;
    /// The login's access token; none without the social network or a login.
    virtual std::optional<std::string> accessToken() const = 0;
    /// The token has an hour or less left, as measured at start and at the last login; also true when
    /// there was no login at that moment.
    virtual bool tokenExpired() const = 0;

    /// Starts a login, remembering where it was started; an existing login stays and raises nothing.
    virtual void login(const std::string& source) = 0;
    /// Logs out; "social logout success" follows with the tag.
    virtual void logout(const std::optional<std::string>& source = std::nullopt) = 0;

    virtual void getPermissions(const Owner& owner, PermissionsCallback callback) = 0;
    /// Asks for one permission: "user_friends" as a read permission, any other as a publish permission.
    virtual void requestPermissions(const std::string& permission) = 0;
};

}  // namespace rez
