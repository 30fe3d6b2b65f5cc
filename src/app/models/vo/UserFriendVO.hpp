#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>
#include <string>

namespace rez {

/// One of the player's social friends: one who plays, from the back end's friends list, or one who can be
/// invited, from the social network's pages.
struct UserFriendVO {
    /// The friend's user id at the back end; none for a friend who does not play.
    std::optional<std::string> id;
    /// The friend's id on the social network, which the request dialog takes as recipient.
    std::string fb_uid;
    std::string name;
    /// The picture's address; none when the record has no picture.
    std::optional<std::string> userAvatar;
    /// Seconds since the player last asked this friend for coins, as the back end counts them; -1 when never.
    double timeSinceLastCoinsRequestSeconds = -1;
    bool isAppFriend = false;
    /// A placeholder shown blurred to players who cannot see their friends.
    bool isFake = false;

    /// Reads one record of either list; a member of the wrong type reads as absent.
    static std::shared_ptr<UserFriendVO> fromRecord(const nlohmann::json& record);

    void setIsFriendInApp(bool inApp) { isAppFriend = inApp; }
    void markAsFake() { isFake = true; }
};

}  // namespace rez
