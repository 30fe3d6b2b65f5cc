#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/services/socialapi/GraphRequest.hpp"
#include "platform/services/socialapi/ISocialService.hpp"

namespace rez {

class EventDispatcher;
class FrameClock;
class ILogger;
class ISocialNetwork;
class WallClock;
struct SocialNetworkFailure;
struct SocialNetworkReply;

/// The game's one client of the social network, registered as "SocialService": it drives the device's
/// social-network extension, tells the login's state, and runs graph requests strictly one at a time, page
/// by page. Outcomes reach the game as the social-service events on the global dispatcher.
///
/// On a device without the extension the service starts all the same and reports a failed login, so that
/// start-up goes on as a guest; a dialog then reports its failure on the next frame, so that its caller never
/// waits, and every other call does nothing.
class MobileFacebookService final : public Wireable, public ISocialService {
public:
    /// An hour: a token with this much left or less is about to expire.
    static constexpr std::int64_t EXPIRY_MARGIN_MS = 3'600'000;
    /// The friends of one page of invitable friends.
    static constexpr int NON_APP_FRIENDS_PAGE = 50;

    /// `extension` is none on a device without one; `appPageBase` is the network's address of application
    /// pages, which the application id follows.
    MobileFacebookService(ISocialNetwork* extension, std::string appPageBase);
    ~MobileFacebookService() override;

    void postConstruct() override;
    void preDestroy() override;

    bool isInited() const override { return _isInited; }
    bool isAuthenticated() const override;
    std::optional<std::string> accessToken() const override;
    bool tokenExpired() const override { return _timeToExp <= EXPIRY_MARGIN_MS; }
    void login(const std::string& source) override;
    void logout(const std::optional<std::string>& source = std::nullopt) override;
    void getPermissions(const Owner& owner, PermissionsCallback callback) override;
    void requestPermissions(const std::string& permission) override;

    std::string appUrl() const override { return _appPageBase + *_appId; }
    void share(const FeedStory& story, const Owner& owner, GraphCallback callback) override;
    void getNonAppFriends(const Owner& owner, GraphCallback callback) override;
    void energyRequestForNonAppUsers(const NonAppUsersRequest& request) override;
    void appInvites(const std::string& appLink, const std::string& appLogo) override;

    /// The common entry of the graph operations: sent at once when none is in flight, else queued. Dropped
    /// without an answer while the player is not logged in.
    void makeGraphRequest(GraphRequest request);

    /// Requests waiting behind the one in flight.
    std::size_t queuedRequests() const { return _requestQueue.size(); }
    bool requestInFlight() const { return _request.has_value(); }

private:
    /// Tells the caller of a dialog that cannot open that it failed.
    void failDialogLater();
    void measureTimeToExpiry();
    void raiseLoginOutcome();
    void send(const GraphRequest& request);
    void onLoggedIn();
    void onLoginCanceled();
    void onDialogCanceled();
    void onLoginFailed(const SocialNetworkFailure& failure);
    void onLoggedOut();
    void onLoginInvalidated();
    void onGraphReply(const SocialNetworkReply& reply);
    void onGraphFailed();
    void onPermissionUpdated();
    void onPermissionFailed();
    void onDialogFinished(const SocialNetworkReply& reply);
    void onDialogFailed(const SocialNetworkFailure& failure);
    /// Ends the page in flight: calls back, then either asks for the next page or takes the next request.
    void replyStep(const std::optional<nlohmann::json>& reply);
    void nextRequest();

    ISocialNetwork* _extension;
    std::string _appPageBase;
    std::optional<std::string> _source;
    std::int64_t _timeToExp = 0;
    bool _isInited = false;
    std::optional<GraphRequest> _request;
    std::deque<GraphRequest> _requestQueue;
    // The cursors the request in flight has been given, to end a reply that repeats one.
    std::set<std::string> _seenCursors;
    // A finished request's callback is running: what it asks for waits behind the queue.
    bool _answering = false;
    std::shared_ptr<ILogger> _log;

    Bound<std::string> _appId;
    Inject<EventDispatcher> _events;
    Inject<FrameClock> _frames;
    Inject<WallClock> _clock;
};

}  // namespace rez
