/*
 * Decides when a player is asked for the publish permission and keeps what the social service last
 * reported. A user id and a stats update from the back end, in either order, let tryInit load the
 * stored tries and set three level thresholds. A social login reads the permissions and arms
 * onRematchScene, which checks a won match against the threshold that `_triesNum` picks, sends the
 * request and stores the new count. A granted publish permission raises that count to its maximum,
 * which ends the asking for that user in later runs too. Logout disarms the match handler and
 * clears the permissions, while the counters stay.
 */
#include "app/controllers/PermissionsRequestController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/socialapi/FacebookConstEnum.hpp"
#include "platform/services/socialapi/ISocialService.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/Stats.hpp"

// Reading the player's model takes the model's own needs whole.
#include "engine/app/NativeApp.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

// A new player is first asked on reaching this level.
constexpr std::int32_t FIRST_ASKING_LEVEL = 3;
// The levels between one request and the next.
constexpr std::int32_t LEVELS_BETWEEN_TRIES = 2;

/// A stored counter, kept within 0 and `highest`; absent or not a whole number reads as 0. The file is the
/// device's, and a count out of range would pick a level step that does not exist.
std::int32_t storedCount(const std::string& key, std::int32_t highest = std::numeric_limits<std::int32_t>::max()) {
    const std::optional<nlohmann::json> value = SharedObjectUtil::read(key);
    if (!value || !value->is_number_integer()) return 0;
    // The JSON library keeps whole numbers as signed or unsigned, and an unsigned value above the
    // int64 range would turn negative in the branch below. With `highest` 3, a stored 7 gives 3
    // and a stored -2 gives 0.
    if (value->is_number_unsigned())
        return static_cast<std::int32_t>(std::min<std::uint64_t>(value->get<std::uint64_t>(), highest));
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value->get<std::int64_t>(), 0, highest));
}

std::string textOf(const nlohmann::json& record, const char* key) {
    const auto found = record.find(key);
    return found != record.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

PermissionsRequestController::PermissionsRequestController()
    : _log(Logging::getLogger<PermissionsRequestController>()),
      _events(this),
      _bindings(this),
      _stats(this, "StatsModel"),
      _social(this, "SocialService"),
      _boundUserId(this, "ConfigManager", &AppConfigManager::userId, &PermissionsRequestController::onUserId) {}

PermissionsRequestController::~PermissionsRequestController() = default;

void PermissionsRequestController::postConstruct() {
    _events->listen(this, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, &PermissionsRequestController::onSocialLogin);
    _events->listen(this, SocialServiceEvent::SOCIAL_LOGOUT_SUCCESS, &PermissionsRequestController::onLogout);
    _events->listen(this, PlatformEvent::USER_STATS_UPDATED, &PermissionsRequestController::onUserStats);
    _events->listen(this, AppEvent::HIDE_SUGGEST_PRACTICE_MOD, &PermissionsRequestController::onLobbyConnected);
}

void PermissionsRequestController::preDestroy() { _events->unlistenAll(*this); }

// Asks outside the match-end steps: `_triesNum` is not raised, so this request uses up none of the
// three.
void PermissionsRequestController::requestSharingPermission() {
    if (_social->isAuthenticated() && !publishGranted()) {
        _social->requestPermissions(std::string(FacebookConstEnum::PUBLISH_PERMISSION));
    }
}

// ---- Set-up of the counters ----

void PermissionsRequestController::onUserId(const std::optional<std::string>& userId) {
    // Without an id the counters have no key to be stored under, so the last id and its counters
    // stay in place.
    if (!userId || userId->empty()) return;
    _userId = *userId;
    _userConfigReady = true;
    tryInit();
}

void PermissionsRequestController::onUserStats(const UserStatsUpdate& update) {
    // The device's saved copy may be another day's level: only the back end's counts.
    if (update.local) return;
    _userStatsReady = true;
    tryInit();
}

void PermissionsRequestController::tryInit() {
    if (!_userConfigReady || !_userStatsReady) return;
    // Clearing this flag makes the set-up run at most once for each user id received: later stats
    // updates end at the check above, and the thresholds do not move up with the level.
    _userConfigReady = false;
    const std::int32_t startMarker = storedCount(std::string(LAST_LEVEL_KEY) + _userId);
    _triesNum = storedCount(std::string(REQ_NUM_KEY) + _userId, MAX_TRIES_NUM);
    const std::int32_t level = playerLevel();
    // A new player at level 1 starts from 3 and gets the thresholds 3, 5 and 7. A player set up
    // before, now at level 6, gets 6, 8 and 10; with one request already made, the next waits for
    // level 8.
    const bool neverSetUp = startMarker <= 0 && _triesNum <= 0 && level <= FIRST_ASKING_LEVEL;
    _levelWhenPermissionStartCheck = neverSetUp ? FIRST_ASKING_LEVEL : level;
    SharedObjectUtil::write(std::string(LAST_LEVEL_KEY) + _userId, level);
    _levelsAndTries = std::array<std::int32_t, MAX_TRIES_NUM>{_levelWhenPermissionStartCheck,
                                                              _levelWhenPermissionStartCheck + LEVELS_BETWEEN_TRIES,
                                                              _levelWhenPermissionStartCheck + 2 * LEVELS_BETWEEN_TRIES};
}

std::int32_t PermissionsRequestController::playerLevel() const {
    const std::shared_ptr<Stats> stats = _stats->userStats();
    return stats ? stats->level : 0;
}

// ---- Permission reads ----

void PermissionsRequestController::readPermissions() {
    _social->getPermissions(*this, [this](const std::optional<nlohmann::json>& permissions) { onPermissions(permissions); });
}

void PermissionsRequestController::onPermissions(const std::optional<nlohmann::json>& permissions) {
    // A failed read leaves the permissions as they were; it is not taken as a refusal.
    if (!permissions || !permissions->is_array()) {
        _log->info("try to check FB PERMISSIONS, but  responce is null.");
        return;
    }
    // Each read tells the whole state: a permission missing from it, or no longer granted, is not held.
    bool friends = false;
    bool email = false;
    std::optional<std::string> publish;
    for (const nlohmann::json& record : *permissions) {
        if (!record.is_object()) continue;
        const std::string permission = textOf(record, "permission");
        const std::string status = textOf(record, "status");
        if (permission == FacebookConstEnum::FRIENDS_PERMISSION) {
            friends = status == GRANTED;
        } else if (permission == FacebookConstEnum::PUBLISH_PERMISSION) {
            // Kept as text, not as a flag: publishGranted compares it with GRANTED, and an absent
            // record leaves no status, which does not match either.
            publish = status;
        } else if (permission == FacebookConstEnum::EMAIL_PERMISSION) {
            email = status == GRANTED;
        }
    }
    // The fields are filled before anything is announced, so listeners that read them see the new
    // state.
    _friendsPermissionGranted = friends;
    _emailPermissionGranted = email;
    _publishPermStatus = publish;
    if (publishGranted()) _events->dispatch(PlatformEvent::PUBLISH_PERMISSION_GRANTED);
    _bindings->announce(this, &PermissionsRequestController::friendsPermissionGranted);
    if (publishGranted()) stopAsking();
}

// ---- Asking after matches ----

void PermissionsRequestController::startAsking() {
    if (_triesNum >= MAX_TRIES_NUM) return;
    _events->listen(this, AnimationEvent::REMATCH_SCENE_READY, &PermissionsRequestController::onRematchScene);
    _events->listen(this, SocialServiceEvent::SOCIAL_PERMISSIONS_UPDATED, &PermissionsRequestController::onPermissionsUpdated);
}

// Setting the count to the maximum and storing it keeps startAsking from arming the handler at
// later logins of this user. The permission-update handler is left in place, so a change of
// permission is still read until logout.
void PermissionsRequestController::stopAsking() {
    _triesNum = MAX_TRIES_NUM;
    storeTries();
    _events->unlisten(this, AnimationEvent::REMATCH_SCENE_READY, &PermissionsRequestController::onRematchScene);
}

void PermissionsRequestController::storeTries() {
    if (!_userId.empty()) SharedObjectUtil::write(std::string(REQ_NUM_KEY) + _userId, _triesNum);
}

void PermissionsRequestController::onRematchScene(const MatchEndData& match) {
    // Reached at the first match end after the third request, which leaves the handler in place.
    // The check also keeps `_triesNum` at 0 to 2, the valid indexes below.
    if (_triesNum >= MAX_TRIES_NUM) {
        stopAsking();
        return;
    }
    if (!_levelsAndTries || !match || !match->isWin) return;
    // With thresholds 3, 5 and 7 and one request made, a win at level 4 asks nothing and a win at
    // level 5 asks.
    if (playerLevel() < (*_levelsAndTries)[static_cast<std::size_t>(_triesNum)] || publishGranted()) return;
    _social->requestPermissions(std::string(FacebookConstEnum::PUBLISH_PERMISSION));
    // Counted when sent, whatever the player answers, and stored at once so that a restart does
    // not repeat the request.
    ++_triesNum;
    storeTries();
}

// ---- Logins and logouts ----

void PermissionsRequestController::onSocialLogin(const SocialLogin&) {
    // Heard once until the lobby or a logout arms it again.
    _events->unlisten(this, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, &PermissionsRequestController::onSocialLogin);
    // Read first: if the answer comes at once and publish is granted, startAsking finds the count
    // at its maximum and adds nothing. If it comes later, stopAsking removes the handler again.
    readPermissions();
    startAsking();
}

void PermissionsRequestController::onLobbyConnected() {
    _events->listen(this, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, &PermissionsRequestController::onSocialLogin);
    if (_social->isAuthenticated()) readPermissions();
}

void PermissionsRequestController::onPermissionsUpdated() { readPermissions(); }

void PermissionsRequestController::onLogout(const SocialLogout&) {
    _events->unlisten(this, AnimationEvent::REMATCH_SCENE_READY, &PermissionsRequestController::onRematchScene);
    _events->unlisten(this, SocialServiceEvent::SOCIAL_PERMISSIONS_UPDATED, &PermissionsRequestController::onPermissionsUpdated);
    _events->listen(this, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, &PermissionsRequestController::onSocialLogin);
    // What the last account granted is not the next one's.
    _friendsPermissionGranted = false;
    _emailPermissionGranted = false;
    _publishPermStatus.reset();
    _bindings->announce(this, &PermissionsRequestController::friendsPermissionGranted);
}

}  // namespace rez
