/*
 * Plays a social network under test control. Calls from the game arrive through the ISocialNetwork
 * overrides, which append their arguments to public lists, count them or set a flag, and send no
 * event back. The test reads those fields, then drives the other direction with logIn, reply,
 * replyRaw or fail, which dispatch on the same dispatcher that events() hands to the game. Replies
 * are not matched to recorded graph calls, so the test decides their order and number.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "engine/services/ISocialNetwork.hpp"

namespace rez::test {

/// The device's social network as a test plays it: it records what the game asks, holds the login state the
/// test sets, and raises its notifications only when the test says so.
class ScriptedSocialNetwork final : public ISocialNetwork {
public:
    struct GraphCall {
        std::string path;
        std::string method;
        nlohmann::json params;
        std::optional<std::string> permission;
    };

    EventDispatcher& events() override { return dispatcher; }
    bool supportsThisSystem() const override { return supported; }
    void init(const std::string& id) override { appId = id; }
    void dispose() override { disposed = true; }
    bool isAuthenticated() const override { return authenticated; }
    // The token field keeps its value while logged out; only this getter hides it, as
    // expirationTimeStamp hides the expiry behind 0.
    std::optional<std::string> accessToken() const override {
        return authenticated ? std::optional<std::string>(token) : std::nullopt;
    }
    std::int64_t expirationTimeStamp() const override { return authenticated ? expires : 0; }
    void authenticate(const std::string& permissions) override { authentications.push_back(permissions); }
    // Only counts: authenticated stays as it was, so a test that needs the logged-out state sets
    // that field itself.
    void logout() override { ++logouts; }
    void requestNewReadPermissions(const std::string& permissions) override { readRequests.push_back(permissions); }
    void requestNewPublishPermissions(const std::string& permissions) override { publishRequests.push_back(permissions); }
    void graphRequest(const std::string& path, const std::string& method, const nlohmann::json& params,
                      const std::optional<std::string>& permission) override {
        graphCalls.push_back({path, method, params, permission});
    }
    void gameRequestDialog(const SocialGameRequest& request) override { gameRequests.push_back(request); }
    void appInviteDialog(const std::string& link, const std::string& picture) override {
        invites.push_back(link + " " + picture);
    }

    /// Logs in with a token that expires at `expiresAt` and tells the game.
    void logIn(std::int64_t expiresAt) {
        // State goes in before the dispatch, so a listener that asks for the token or expiry
        // during the event gets the new values.
        authenticated = true;
        expires = expiresAt;
        dispatcher.dispatch(SocialNetworkEvent::LOGGED_IN);
    }
    void reply(const nlohmann::json& body) {
        dispatcher.dispatch(SocialNetworkEvent::GRAPH_REPLY, SocialNetworkReply{body.dump()});
    }
    // Passes the text on untouched, so a test can send malformed JSON, which reply cannot produce.
    void replyRaw(const std::string& text) { dispatcher.dispatch(SocialNetworkEvent::GRAPH_REPLY, SocialNetworkReply{text}); }
    void fail() { dispatcher.dispatch(SocialNetworkEvent::GRAPH_FAILED, SocialNetworkFailure{"failed", "{}"}); }

    EventDispatcher dispatcher;
    bool supported = true;
    bool authenticated = false;
    bool disposed = false;
    std::string token = "token-of-the-network";
    std::int64_t expires = 0;
    std::optional<std::string> appId;
    std::vector<std::string> authentications;
    int logouts = 0;
    std::vector<std::string> readRequests;
    std::vector<std::string> publishRequests;
    std::vector<GraphCall> graphCalls;
    std::vector<SocialGameRequest> gameRequests;
    std::vector<std::string> invites;
};

}  // namespace rez::test
