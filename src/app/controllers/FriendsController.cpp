/*
 * Gathers two friend lists that arrive independently and announces allFriends when both have
 * answered. Login and permission may come in either order: each handler stores its part and calls
 * fetch, which goes on once both are there. The list from the back end is replaced whole by each
 * reply, while the list from the social network grows page by page. A generation number ties those
 * pages to the login that asked for them, so resetNonAppFriends can disown a request it does not
 * cancel.
 */
#include "app/controllers/FriendsController.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/PermissionsRequestController.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/ISocialService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

FriendsController::FriendsController()
    : _log(Logging::getLogger<FriendsController>()),
      _events(this),
      _bindings(this),
      _api(this, "ApiService"),
      _social(this, "SocialService"),
      _permission(this, "PermissionsController", &PermissionsRequestController::friendsPermissionGranted,
                  &FriendsController::onFriendsPermission) {}

FriendsController::~FriendsController() = default;

void FriendsController::postConstruct() {
    _events->listen(this, AppEvent::APP_FRIENDS_RECEIVED_SUCCESS, &FriendsController::onAppFriends);
    _events->listen(this, AppEvent::APP_FRIENDS_RECEIVED_FAILED, &FriendsController::onAppFriendsFailed);
    _events->listen(this, PlatformEvent::SERVICE_LOGIN_SUCCESS, &FriendsController::onServiceLogin);
    _events->listen(this, AppEvent::HIDE_SUGGEST_PRACTICE_MOD, &FriendsController::onLobbyConnected);
    _events->listen(this, SocialServiceEvent::SOCIAL_LOGOUT_SUCCESS, &FriendsController::onSocialLogout);
}

void FriendsController::preDestroy() { _events->unlistenAll(*this); }

FriendList FriendsController::allFriends() const {
    FriendList all = _appFriends;
    all.insert(all.end(), _nonAppFriends.begin(), _nonAppFriends.end());
    return all;
}

void FriendsController::onFriendsPermission(bool granted) {
    _friendsPermissionGranted = granted;
    fetch();
}

void FriendsController::fetch() {
    // _guestMode starts as true, so a permission granted before the login stops here, and
    // onServiceLogin calls again later.
    if (_guestMode || !_friendsPermissionGranted) return;
    _api->getAppFriends();
    // The back end is asked on each fetch that gets this far, but the social network only while no
    // invitable friends are held and no request is out.
    if (_isNonAppFriendsAlreadyReceived || _nonAppFriendsInFlight) return;
    // The service drops a request made without a login and never answers it: only one it takes is in flight.
    _nonAppFriendsInFlight = _social->isAuthenticated();
    // Captured by value, so each page carries the number of its own request. A request made at 3
    // and followed by a logout finds the counter at 4, and its pages are dropped.
    const std::uint64_t generation = _nonAppGeneration;
    _social->getNonAppFriends(*this, [this, generation](const std::optional<nlohmann::json>& data, bool last) {
        onNonAppFriendsPage(generation, data, last);
    });
}

void FriendsController::onServiceLogin(const ServerReply&) {
    _guestMode = false;
    resetNonAppFriends();
    fetch();
}

void FriendsController::onAppFriends(const ServerReply& reply) {
    _appFriends.clear();
    // Stays null unless the reply holds an object "d" with an array "friends". An empty array is a
    // valid answer: it gives an empty list that still counts as received.
    const nlohmann::json* friends = nullptr;
    if (reply.reply && reply.reply->is_object()) {
        const auto d = reply.reply->find("d");
        if (d != reply.reply->end() && d->is_object()) {
            const auto found = d->find("friends");
            if (found != d->end() && found->is_array()) friends = &*found;
        }
    }
    if (friends == nullptr) {
        _log->warn("friends reply without a friends list");
        return;
    }
    for (const nlohmann::json& record : *friends) {
        std::shared_ptr<UserFriendVO> friendVO = UserFriendVO::fromRecord(record);
        friendVO->setIsFriendInApp(true);
        _appFriends.push_back(std::move(friendVO));
    }
    _appFriendsUpdated = true;
    tryAnnounce();
}

void FriendsController::onAppFriendsFailed() {
    // A failure counts as an answer too; otherwise the invitable friends would not be announced
    // until a later reply succeeded.
    _appFriendsUpdated = true;
    tryAnnounce();
}

void FriendsController::onNonAppFriendsPage(std::uint64_t generation, const std::optional<nlohmann::json>& data, bool last) {
    if (generation != _nonAppGeneration) return;
    // A failed request counts as a last page without friends.
    if (!data) last = true;
    if (data && data->is_array()) {
        for (const nlohmann::json& record : *data) {
            std::shared_ptr<UserFriendVO> friendVO = UserFriendVO::fromRecord(record);
            friendVO->setIsFriendInApp(false);
            _nonAppFriends.push_back(std::move(friendVO));
        }
    }
    // Taken from the list and not from the last page: an answer without friends leaves it false,
    // so a later fetch asks again.
    _isNonAppFriendsAlreadyReceived = !_nonAppFriends.empty();
    if (last) {
        _nonAppFriendsUpdated = true;
        _nonAppFriendsInFlight = false;
    }
    tryAnnounce();
}

void FriendsController::onLobbyConnected() {
    // A relogin is listened for only after this event, and onRelogin removes the registration, so
    // each relogin handled needs a new one.
    _events->listen(this, PlatformEvent::SERVICE_RELOGIN_SUCCESS, &FriendsController::onRelogin);
}

void FriendsController::onRelogin(const ServerReply&) {
    _events->unlisten(this, PlatformEvent::SERVICE_RELOGIN_SUCCESS, &FriendsController::onRelogin);
    _guestMode = false;
    resetNonAppFriends();
    // A social session that is still valid needs no new login, so its success is dispatched from
    // here; otherwise the service is asked to log in.
    if (_social->isAuthenticated() && !_social->tokenExpired()) {
        _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_SUCCESS,
                          SocialLogin{std::string(FBLoginSourceEnum::AFTER_OFFLINE_MODE)});
    } else {
        _social->login(std::string(FBLoginSourceEnum::AFTER_OFFLINE_MODE));
    }
}

void FriendsController::onSocialLogout(const SocialLogout&) {
    // The next account, or the guest who follows, must not be offered this one's friends.
    _appFriends.clear();
    _appFriendsUpdated = false;
    resetNonAppFriends();
    // Announced directly, because both flags are now false and tryAnnounce would keep the emptied
    // list from the bound views.
    _bindings->announce(this, &FriendsController::allFriends);
}

void FriendsController::resetNonAppFriends() {
    _nonAppFriends.clear();
    _isNonAppFriendsAlreadyReceived = false;
    _nonAppFriendsUpdated = false;
    _nonAppFriendsInFlight = false;
    // Pages still on the way now fail the comparison in onNonAppFriendsPage, which is why the
    // in-flight flag can be cleared above and a new request made at once.
    ++_nonAppGeneration;
}

void FriendsController::tryAnnounce() {
    // The flags stay set after an announcement, so a later reply from the back end announces the
    // renewed list without waiting for the social network.
    if (_appFriendsUpdated && _nonAppFriendsUpdated) _bindings->announce(this, &FriendsController::allFriends);
}

}  // namespace rez
