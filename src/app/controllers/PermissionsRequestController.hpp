#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/controllers/IPublishPermission.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

class BasicUserStatsModel;
class BindingRegistry;
class EventDispatcher;
class ILogger;
class ISocialService;
struct SocialLogin;
struct SocialLogout;
struct UserStatsUpdate;

/// Knows which social-network permissions the player granted, registered as "PermissionsController", and after
/// won matches asks for the permission to post to the player's feed at three level steps, at most three times
/// per user. It reads the permissions after each social login, at each return to the lobby while connected and
/// after each permission change; a logout forgets them, so the next account starts with none.
class PermissionsRequestController final : public Wireable, public IPublishPermission {
public:
    static constexpr std::int32_t MAX_TRIES_NUM = 3;
    static constexpr std::string_view GRANTED = "granted";
    static constexpr std::string_view DECLINED = "declined";
    /// Followed by the user id: the requests made so far.
    static constexpr std::string_view REQ_NUM_KEY = "permReqNum";
    /// Followed by the user id: the player's level when the counters were last set up.
    static constexpr std::string_view LAST_LEVEL_KEY = "permReqLastLevelNum";

    PermissionsRequestController();
    ~PermissionsRequestController() override;

    void postConstruct() override;
    void preDestroy() override;

    bool publishGranted() const override { return _publishPermStatus == GRANTED; }
    /// Announced after every permission read, changed or not.
    bool friendsPermissionGranted() const { return _friendsPermissionGranted; }
    bool emailPermissionGranted() const { return _emailPermissionGranted; }
    /// Asks for the publish permission when the player is logged in and has not granted it.
    void requestSharingPermission() override;

    /// The lowest level for each of the three requests; none before the first set-up.
    const std::optional<std::array<std::int32_t, MAX_TRIES_NUM>>& thresholds() const { return _levelsAndTries; }
    std::int32_t triesNum() const { return _triesNum; }

private:
    void onUserId(const std::optional<std::string>& userId);
    void onUserStats(const UserStatsUpdate& update);
    void tryInit();
    void readPermissions();
    void onPermissions(const std::optional<nlohmann::json>& permissions);
    void startAsking();
    void stopAsking();
    void storeTries();
    void onRematchScene(const MatchEndData& match);
    void onSocialLogin(const SocialLogin& login);
    void onLobbyConnected();
    void onPermissionsUpdated();
    void onLogout(const SocialLogout& logout);
    std::int32_t playerLevel() const;

    std::string _userId;
    std::int32_t _triesNum = 0;
    std::optional<std::array<std::int32_t, MAX_TRIES_NUM>> _levelsAndTries;
    std::int32_t _levelWhenPermissionStartCheck = 0;
    std::optional<std::string> _publishPermStatus;
    bool _friendsPermissionGranted = false;
    bool _emailPermissionGranted = false;
    bool _userStatsReady = false;
    bool _userConfigReady = false;
    std::shared_ptr<ILogger> _log;

    // Made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<BindingRegistry> _bindings;
    Inject<BasicUserStatsModel> _stats;
    Inject<ISocialService> _social;
    Bound<std::optional<std::string>> _boundUserId;
};

}  // namespace rez
