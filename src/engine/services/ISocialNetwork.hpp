#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

/// A failure the social network reports: its own message, and the reply it came with as raw text.
struct SocialNetworkFailure {
    std::string message;
    std::string data;
};

/// A reply of the social network as raw JSON text: a graph reply or a finished dialog.
struct SocialNetworkReply {
    std::string raw;
};

namespace SocialNetworkEvent {
inline constexpr Event<> LOGGED_IN{"social network logged in"};
inline constexpr Event<> LOGIN_CANCELED{"social network login canceled"};
inline constexpr Event<SocialNetworkFailure> LOGIN_FAILED{"social network login failed"};
inline constexpr Event<> LOGGED_OUT{"social network logged out"};
/// The network no longer accepts the login it gave (the password changed, the game was removed).
inline constexpr Event<> LOGIN_INVALIDATED{"social network login invalidated"};
inline constexpr Event<SocialNetworkReply> GRAPH_REPLY{"social network graph reply"};
inline constexpr Event<SocialNetworkFailure> GRAPH_FAILED{"social network graph failed"};
inline constexpr Event<> PUBLISH_PERMISSION_UPDATED{"social network publish permission updated"};
inline constexpr Event<SocialNetworkFailure> PUBLISH_PERMISSION_FAILED{"social network publish permission failed"};
inline constexpr Event<> READ_PERMISSION_UPDATED{"social network read permission updated"};
inline constexpr Event<SocialNetworkFailure> READ_PERMISSION_FAILED{"social network read permission failed"};
inline constexpr Event<SocialNetworkReply> DIALOG_FINISHED{"social network dialog finished"};
inline constexpr Event<SocialNetworkFailure> DIALOG_FAILED{"social network dialog failed"};
inline constexpr Event<> DIALOG_CANCELED{"social network dialog canceled"};
}  // namespace SocialNetworkEvent

/// The invitation to play that the game-request dialog sends to chosen people.
struct SocialGameRequest {
    std::string message;
    std::string title;
    /// Data the recipients' game gets with the request.
    std::string data;
    /// Which people the dialog offers, such as "app_non_users".
    std::string filter;
    /// The recipients' ids, joined by commas.
    std::string to;
};

/// The social network as the game reaches it: a login with permissions, the login's access token, graph
/// requests, and the request and invite dialogs that the network shows itself.
///
/// Calls return at once. Every outcome comes later, on the network's own dispatcher, never during the call
/// that asked for it; a graph request is answered by exactly one reply or failure.
class ISocialNetwork {
public:
    virtual ~ISocialNetwork() = default;

    /// Where the outcomes are raised.
    virtual EventDispatcher& events() = 0;

    /// False when the network does not work on this version of the system.
    virtual bool supportsThisSystem() const = 0;
    /// Connects to the network as the application with this id.
    virtual void init(const std::string& appId) = 0;
    /// Lets go of the network; nothing is raised afterwards.
    virtual void dispose() = 0;

    virtual bool isAuthenticated() const = 0;
    /// The login's access token; none without a login.
    virtual std::optional<std::string> accessToken() const = 0;
    /// When the access token expires, in milliseconds since the Unix epoch; 0 without a login.
    virtual std::int64_t expirationTimeStamp() const = 0;

    /// Asks the player to log in, granting the read permissions named, joined by commas.
    virtual void authenticate(const std::string& readPermissions) = 0;
    virtual void logout() = 0;
    virtual void requestNewReadPermissions(const std::string& permissions) = 0;
    virtual void requestNewPublishPermissions(const std::string& permissions) = 0;

    /// Calls a graph path with a method ("GET" or "POST") and a record of parameters (or null), under the
    /// permission it needs, if any.
    virtual void graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params,
                              const std::optional<std::string>& permission) = 0;
    virtual void gameRequestDialog(const SocialGameRequest& request) = 0;
    /// Offers the player's friends a link to the game, shown with a picture.
    virtual void appInviteDialog(const std::string& link, const std::string& picture) = 0;
};

}  // namespace rez
