#pragma once

#include <string>
#include <vector>

#include "platform/services/socialapi/GraphRequest.hpp"
#include "platform/services/socialapi/ILoginService.hpp"

namespace rez {

/// A story posted to the player's feed.
struct FeedStory {
    std::string message;
    std::string description;
    /// The picture's address.
    std::string picture;
    std::string link;
};

/// An invitation of friends who do not play yet, sent through the network's request dialog.
struct NonAppUsersRequest {
    std::string message;
    std::string title;
    /// Handed to the recipients' game with the request.
    std::string data;
    /// The recipients' ids.
    std::vector<std::string> to;
};

/// The social network as the rest of the game reaches it: the login, and the feed, friends and dialogs.
class ISocialService : public ILoginService {
public:
    /// The address of the game's page on the social network.
    virtual std::string appUrl() const = 0;
    /// Posts the story a second later, under the publish permission; the callback hears the network's answer.
    virtual void share(const FeedStory& story, const Owner& owner, GraphCallback callback) = 0;
    /// Friends who do not play yet, a page of 50 at a time: the callback hears each page.
    virtual void getNonAppFriends(const Owner& owner, GraphCallback callback) = 0;
    /// Opens the request dialog; the outcome comes as "sending_request_success" or "sending_request_failed", the
    /// latter also when no dialog can open.
    virtual void energyRequestForNonAppUsers(const NonAppUsersRequest& request) = 0;
    /// Opens the invite dialog a second later; the outcome comes as the dialog events.
    virtual void appInvites(const std::string& appLink, const std::string& appLogo) = 0;
};

}  // namespace rez
