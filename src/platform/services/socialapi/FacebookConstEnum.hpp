#pragma once

#include <string_view>

namespace rez {

/// The social network's graph paths and permission names that the game uses.
class FacebookConstEnum final {
public:
    FacebookConstEnum() = delete;

    static constexpr std::string_view PERMISSIONS_LIST_REQUEST = "me/permissions";
    static constexpr std::string_view PUBLISH_FEED_REQUEST = "me/feed";
    static constexpr std::string_view APP_FRIENDS_REQUEST = "me/friends";
    /// Friends who do not play yet, whom the game may invite.
    static constexpr std::string_view NON_APP_FRIENDS_REQUEST = "me/invitable_friends";
    static constexpr std::string_view FRIEND_REQUEST = "apprequests";

    static constexpr std::string_view PROFILE_PERMISSION = "public_profile";
    /// Posting to the player's feed.
    static constexpr std::string_view PUBLISH_PERMISSION = "publish_actions";
    static constexpr std::string_view FRIENDS_PERMISSION = "user_friends";
    static constexpr std::string_view EMAIL_PERMISSION = "email";
};

}  // namespace rez
