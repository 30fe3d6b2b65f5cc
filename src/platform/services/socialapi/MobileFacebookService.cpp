/*
 * Puts the social network extension behind the game's login, feed, friends and dialog calls, and
 * turns the extension's events into the game's own. postConstruct comes first: it starts the
 * extension, subscribes and raises a first login outcome. Graph calls go out one at a time:
 * makeGraphRequest sends or queues, and the reply reaches replyStep, which asks for the next page
 * or finishes the request and lets nextRequest take the following one. Without an extension the
 * service still counts as started, but nobody is ever logged in.
 */
#include "platform/services/socialapi/MobileFacebookService.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/ISocialNetwork.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/services/socialapi/FBLoginSourceEnum.hpp"
#include "platform/services/socialapi/FacebookConstEnum.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace rez {

namespace {

// Used for both the feed story and the invite dialog.
constexpr double SHARE_DELAY_SECONDS = 1;
constexpr const char* AFTER = "after";

/// The cursor of the next page, when the reply says that one follows.
std::optional<std::string> nextCursor(const nlohmann::json& reply) {
    // Each level is checked for presence and type before going deeper, so an odd reply just ends
    // the paging. For example {"paging":{"cursors":{"after":"abc"}}} gives "abc", while an "after"
    // that is a number gives none.
    const auto paging = reply.find("paging");
    if (paging == reply.end() || !paging->is_object()) return std::nullopt;
    const auto cursors = paging->find("cursors");
    if (cursors == paging->end() || !cursors->is_object()) return std::nullopt;
    const auto after = cursors->find(AFTER);
    if (after == cursors->end() || !after->is_string()) return std::nullopt;
    return after->get<std::string>();
}

}  // namespace

MobileFacebookService::MobileFacebookService(ISocialNetwork* extension, std::string appPageBase)
    : _extension(extension),
      _appPageBase(std::move(appPageBase)),
      _log(Logging::getLogger<MobileFacebookService>()),
      _appId(this, "AppDescriptor", &AppDescriptorUtil::fbAppId),
      _events(this),
      _frames(this),
      _clock(this) {}

MobileFacebookService::~MobileFacebookService() = default;

void MobileFacebookService::postConstruct() {
    if (_extension == nullptr) {
        // Start-up waits for a login outcome; without the network the player goes on as a guest.
        _log->warn("the social network is not supported on this device");
        // Set before the event goes out, so a listener that asks isInited from its handler already
        // gets true.
        _isInited = true;
        _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_FAILED);
        return;
    }
    // An unsupported system only gets this warning; the set-up goes on as usual.
    if (!_extension->supportsThisSystem()) _log->warn("Facebook does not support iOS devices running a version below 5.1!");
    _extension->init(*_appId);

    EventDispatcher& network = _extension->events();
    network.listen(this, SocialNetworkEvent::LOGGED_IN, &MobileFacebookService::onLoggedIn);
    network.listen(this, SocialNetworkEvent::LOGIN_CANCELED, &MobileFacebookService::onLoginCanceled);
    network.listen(this, SocialNetworkEvent::DIALOG_CANCELED, &MobileFacebookService::onDialogCanceled);
    network.listen(this, SocialNetworkEvent::LOGIN_FAILED, &MobileFacebookService::onLoginFailed);
    network.listen(this, SocialNetworkEvent::LOGGED_OUT, &MobileFacebookService::onLoggedOut);
    network.listen(this, SocialNetworkEvent::LOGIN_INVALIDATED, &MobileFacebookService::onLoginInvalidated);
    network.listen(this, SocialNetworkEvent::GRAPH_REPLY, &MobileFacebookService::onGraphReply);
    network.listen(this, SocialNetworkEvent::GRAPH_FAILED, &MobileFacebookService::onGraphFailed);
    network.listen(this, SocialNetworkEvent::PUBLISH_PERMISSION_UPDATED, &MobileFacebookService::onPermissionUpdated);
    network.listen(this, SocialNetworkEvent::PUBLISH_PERMISSION_FAILED, &MobileFacebookService::onPermissionFailed);
    network.listen(this, SocialNetworkEvent::READ_PERMISSION_UPDATED, &MobileFacebookService::onPermissionUpdated);
    network.listen(this, SocialNetworkEvent::READ_PERMISSION_FAILED, &MobileFacebookService::onPermissionFailed);
    network.listen(this, SocialNetworkEvent::DIALOG_FINISHED, &MobileFacebookService::onDialogFinished);
    network.listen(this, SocialNetworkEvent::DIALOG_FAILED, &MobileFacebookService::onDialogFailed);
    _isInited = true;

    // The order matters: the outcome depends on the time left, so it has to be measured first.
    // This covers a login that is already in place at start.
    measureTimeToExpiry();
    raiseLoginOutcome();
}

void MobileFacebookService::preDestroy() {
    if (_extension == nullptr) return;
    // Listeners go first, so nothing the extension raises while it is disposed reaches this
    // service. Clearing the pointer then makes later calls take the path without a network, and a
    // second preDestroy do nothing.
    _extension->events().unlistenAll(*this);
    _extension->dispose();
    _extension = nullptr;
}

bool MobileFacebookService::isAuthenticated() const { return _extension != nullptr && _extension->isAuthenticated(); }

std::optional<std::string> MobileFacebookService::accessToken() const {
    return _extension != nullptr ? _extension->accessToken() : std::nullopt;
}

void MobileFacebookService::login(const std::string& source) {
    if (_extension == nullptr) return;
    // Stored before the check below, so even a call that finds a login in place changes the tag
    // that later events carry.
    _source = source;
    if (isAuthenticated()) return;
    // The permissions go as one comma-separated string: "public_profile,user_friends,email".
    _extension->authenticate(std::string(FacebookConstEnum::PROFILE_PERMISSION) + "," +
                             std::string(FacebookConstEnum::FRIENDS_PERMISSION) + "," +
                             std::string(FacebookConstEnum::EMAIL_PERMISSION));
}

void MobileFacebookService::logout(const std::optional<std::string>& source) {
    // A call without a source clears the tag of an earlier login, so the logout event does not
    // carry an old one.
    _source = source;
    if (_extension != nullptr) _extension->logout();
}

void MobileFacebookService::getPermissions(const Owner& owner, PermissionsCallback callback) {
    // The wrapper drops the flag for the last page. It is itself never empty, so the check in
    // GraphRequest::answer does not cover the inner callback, which must be callable.
    makeGraphRequest(GraphRequest{
        .link = std::string(FacebookConstEnum::PERMISSIONS_LIST_REQUEST),
        .owner = OwnerLink(owner),
        .callback = [callback = std::move(callback)](const std::optional<nlohmann::json>& data, bool) { callback(data); }});
}

void MobileFacebookService::requestPermissions(const std::string& permission) {
    if (_extension == nullptr) return;
    if (permission == FacebookConstEnum::FRIENDS_PERMISSION) {
        _extension->requestNewReadPermissions(permission);
    } else {
        _extension->requestNewPublishPermissions(permission);
    }
}

void MobileFacebookService::share(const FeedStory& story, const Owner& owner, GraphCallback callback) {
    // The story is copied into the request at once, because the call goes out a second later, when
    // the caller's story may be gone. The login is checked only then, by makeGraphRequest.
    GraphRequest request{.link = std::string(FacebookConstEnum::PUBLISH_FEED_REQUEST),
                         .owner = OwnerLink(owner),
                         .callback = std::move(callback),
                         .method = "POST",
                         .params = {{"message", story.message},
                                    {"description", story.description},
                                    {"picture", story.picture},
                                    {"link", story.link}},
                         .permissions = std::string(FacebookConstEnum::PUBLISH_PERMISSION)};
    // The pause leaves the screen that shares a moment to settle before the network is busy.
    _frames->delayCall(*this, SHARE_DELAY_SECONDS, [this, request = std::move(request)] { makeGraphRequest(request); });
}

void MobileFacebookService::getNonAppFriends(const Owner& owner, GraphCallback callback) {
    // The limit stays in the params for the whole listing: later pages only gain the cursor beside
    // it.
    makeGraphRequest(GraphRequest{.link = std::string(FacebookConstEnum::NON_APP_FRIENDS_REQUEST),
                                  .owner = OwnerLink(owner),
                                  .callback = std::move(callback),
                                  .params = {{"limit", NON_APP_FRIENDS_PAGE}}});
}

void MobileFacebookService::energyRequestForNonAppUsers(const NonAppUsersRequest& request) {
    if (_extension == nullptr) {
        failDialogLater();
        return;
    }
    std::string recipients;
    // The comma is added only once something is there: the ids 7, 8 and 9 become "7,8,9", and an
    // empty list stays an empty string.
    for (const std::string& id : request.to) recipients += (recipients.empty() ? "" : ",") + id;
    _extension->gameRequestDialog(SocialGameRequest{request.message, request.title, request.data, "app_non_users", recipients});
}

void MobileFacebookService::appInvites(const std::string& appLink, const std::string& appLogo) {
    if (_extension == nullptr) {
        failDialogLater();
        return;
    }
    _frames->delayCall(*this, SHARE_DELAY_SECONDS, [this, appLink, appLogo] {
        // Checked again because preDestroy may have cleared the pointer during the delay.
        if (_extension != nullptr) _extension->appInviteDialog(appLink, appLogo);
    });
}

void MobileFacebookService::failDialogLater() {
    // No dialog can open here, and its caller waits for the outcome: it hears of the failure on the next frame,
    // after its call has returned, as it would from a dialog.
    _log->warn("no request dialog without the social network");
    _frames->delayCall(*this, 0, [this] { _events->dispatch(SocialServiceEvent::SENDING_REQUEST_FAILED); });
}

void MobileFacebookService::makeGraphRequest(GraphRequest request) {
    // Without a login the request is dropped: it is not queued, and its callback is not called.
    if (!isAuthenticated()) return;
    // During a final callback _request is already empty, so _answering is what keeps a request
    // made there from being sent at once, ahead of the queue.
    if (_request || _answering) {
        _requestQueue.push_back(std::move(request));
        return;
    }
    _request = std::move(request);
    // Cursors count as seen within one request only; any left over from an earlier one could end
    // this listing too soon.
    _seenCursors.clear();
    send(*_request);
}

void MobileFacebookService::send(const GraphRequest& request) {
    _extension->graphRequest(request.link, request.method, request.params, request.permissions);
}

void MobileFacebookService::measureTimeToExpiry() {
    // Both times must be in milliseconds. A stamp 7,200,000 above the clock means two hours left.
    // The result is a snapshot that does not count down, and it is 0 without a login.
    _timeToExp = isAuthenticated() ? _extension->expirationTimeStamp() - _clock->epochMs() : 0;
}

void MobileFacebookService::raiseLoginOutcome() {
    // A login whose token is about to run out is reported as failed, although isAuthenticated
    // still holds.
    if (isAuthenticated() && !tokenExpired()) {
        _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, SocialLogin{_source});
    } else {
        _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_FAILED);
    }
}

void MobileFacebookService::onLoggedIn() {
    // Measured anew before the outcome: the value from start may be 0, which would make a fresh
    // login look expired.
    measureTimeToExpiry();
    raiseLoginOutcome();
}

void MobileFacebookService::onLoginCanceled() { _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_CANCELED); }

void MobileFacebookService::onDialogCanceled() {
    // One cancelled dialog raises two events, the login one first, so listeners to either are
    // answered.
    _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_CANCELED);
    _events->dispatch(SocialServiceEvent::SENDING_REQUEST_FAILED);
}

void MobileFacebookService::onLoginFailed(const SocialNetworkFailure& failure) {
    // The network's reply may carry a token, and error lines travel to the back end: the message alone.
    _log->error("USER LOGIN IN FB FAILED  message {}", failure.message);
    // Only the event is held back; the error is logged above in either case. A login without a tag
    // does not match and still raises the failure.
    if (_source == FBLoginSourceEnum::SETTINGS_MENU) return;
    _events->dispatch(SocialServiceEvent::SOCIAL_LOGIN_FAILED);
}

void MobileFacebookService::onLoggedOut() { _events->dispatch(SocialServiceEvent::SOCIAL_LOGOUT_SUCCESS, SocialLogout{_source}); }

// Passes no source, so the logout event that follows carries no tag.
void MobileFacebookService::onLoginInvalidated() { logout(); }

void MobileFacebookService::onGraphReply(const SocialNetworkReply& reply) {
    // With exceptions switched off, broken text gives a discarded value, which is no object
    // either. Broken text and valid JSON such as [1] therefore take the same path below.
    nlohmann::json parsed = nlohmann::json::parse(reply.raw, nullptr, false);
    if (!parsed.is_object()) {
        _log->warn("the social network's graph reply is not a JSON record");
        replyStep(std::nullopt);
        return;
    }
    replyStep(std::move(parsed));
}

// A failure ends the request even in the middle of its pages: the callback hears none as the last
// page, and the queue moves on.
void MobileFacebookService::onGraphFailed() { replyStep(std::nullopt); }

void MobileFacebookService::replyStep(const std::optional<nlohmann::json>& reply) {
    // A reply that arrives with no request in flight has nobody to go to.
    if (!_request) return;
    std::optional<nlohmann::json> data;
    if (reply) {
        const auto found = reply->find("data");
        // A record without "data" still counts as a reply: the callback hears none, but a cursor
        // in it is followed all the same.
        if (found != reply->end()) data = *found;
    }
    const std::optional<std::string> cursor = reply ? nextCursor(*reply) : std::nullopt;
    // A cursor that came before would ask for pages already had, for ever: the request ends there.
    if (cursor && _seenCursors.insert(*cursor).second) {
        // With a first reply holding cursor "a" and a second holding no cursor, the callback hears
        // page one with false, "a" is sent as "after", and page two comes with true. _request
        // stays set meanwhile, so requests made in the callback are queued.
        _request->answer(data, false);
        // A request made without params, such as the permission read, holds null here and needs a
        // record to take the cursor.
        if (!_request->params.is_object()) _request->params = nlohmann::json::object();
        _request->params[AFTER] = *cursor;
        send(*_request);
        return;
    }
    // Taken out before the callback runs, so the slot is free and the callback works on a value
    // that nothing else can change.
    const GraphRequest finished = std::move(*_request);
    _request.reset();
    {
        // Requests made from inside the callback take their turn behind those already waiting.
        struct Answering {
            bool& flag;
            // Lowers the flag even if the callback throws. Left up, it would send each later
            // request to the queue with nothing in flight to fetch it.
            ~Answering() { flag = false; }
        } answering{_answering = true};
        finished.answer(data, true);
    }
    // Comes after the scope above, so requests queued by the callback are seen too, and the oldest
    // one goes first.
    nextRequest();
}

void MobileFacebookService::nextRequest() {
    if (_request || _requestQueue.empty()) return;
    _request = std::move(_requestQueue.front());
    _requestQueue.pop_front();
    _seenCursors.clear();
    send(*_request);
}

// Read and publish permissions both end here, so the event does not tell which kind changed.
void MobileFacebookService::onPermissionUpdated() { _events->dispatch(SocialServiceEvent::SOCIAL_PERMISSIONS_UPDATED); }

void MobileFacebookService::onPermissionFailed() { _events->dispatch(SocialServiceEvent::SOCIAL_PERMISSIONS_FAILED); }

void MobileFacebookService::onDialogFinished(const SocialNetworkReply& reply) {
    // The network's answer is passed on as raw text, not parsed or checked here.
    _events->dispatch(SocialServiceEvent::SENDING_REQUEST_SUCCESS, SocialDialogResult{reply.raw});
}

void MobileFacebookService::onDialogFailed(const SocialNetworkFailure& failure) {
    // Unlike a cancelled dialog, a failed one raises only the request failure, not the login
    // event.
    _log->error("fail on fb request: {}", failure.message);
    _events->dispatch(SocialServiceEvent::SENDING_REQUEST_FAILED);
}

}  // namespace rez
