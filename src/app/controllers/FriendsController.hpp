#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "app/models/IMessageCenterModel.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class BindingRegistry;
class EventDispatcher;
class ILogger;
class ISocialService;
class ServerApiService;
struct SocialLogout;

/// The player's social friends, registered as "FriendsController": those who play, from the back end, and those
/// who can be invited, from the social network, fetched once the player is logged in with a social account and
/// has granted the friends permission. `allFriends` joins them and is a bound property, announced once both lists
/// have answered.
class FriendsController final : public Wireable {
public:
    FriendsController();
    ~FriendsController() override;

    void postConstruct() override;
    void preDestroy() override;

    const FriendList& appFriends() const { return _appFriends; }
    const FriendList& nonAppFriends() const { return _nonAppFriends; }
    /// A new list: the friends who play, then the friends who can be invited.
    FriendList allFriends() const;

    /// Whether the invitable friends' pages are on their way.
    bool isNonAppFriendsRequestInFlight() const { return _nonAppFriendsInFlight; }

private:
    void onFriendsPermission(bool granted);
    void fetch();
    void onServiceLogin(const ServerReply& reply);
    void onAppFriends(const ServerReply& reply);
    void onAppFriendsFailed();
    void onNonAppFriendsPage(std::uint64_t generation, const std::optional<nlohmann::json>& data, bool last);
    void onLobbyConnected();
    void onRelogin(const ServerReply& reply);
    void onSocialLogout(const SocialLogout& logout);
    /// Forgets the invitable friends and any of their pages still on the way.
    void resetNonAppFriends();
    void tryAnnounce();

    FriendList _appFriends;
    FriendList _nonAppFriends;
    bool _appFriendsUpdated = false;
    bool _nonAppFriendsUpdated = false;
    bool _isNonAppFriendsAlreadyReceived = false;
    bool _guestMode = true;
    bool _friendsPermissionGranted = false;
    // One request for the invitable friends at a time: a second one would append every page twice.
    bool _nonAppFriendsInFlight = false;
    // Pages of a request made before the lists were last emptied belong to another login.
    std::uint64_t _nonAppGeneration = 0;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events;
    Inject<BindingRegistry> _bindings;
    Inject<ServerApiService> _api;
    Inject<ISocialService> _social;
    Bound<bool> _permission;
};

}  // namespace rez
