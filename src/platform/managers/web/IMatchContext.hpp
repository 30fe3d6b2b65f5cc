#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rez {

class LocationData;
class UserAvatar;

/// What the back-end client, the player model and the lobby's and the collections' controllers need of the match
/// context ("MatchManager"). Bound users follow the getters named here, so the match context announces them by
/// these names.
class IMatchContext {
public:
    virtual ~IMatchContext() = default;

    /// The selected location of the current or coming match, or none; announced on each selection.
    virtual std::shared_ptr<LocationData> location() const = 0;
    /// The ids of the items collected by the current opponent (`collectionItems` of its profile); none while
    /// no opponent profile is known. Announced with each new opponent profile.
    virtual std::optional<std::vector<std::string>> opponentCollectionItems() const = 0;
    /// The id of the current match; "practice_mode" outside live matches.
    virtual std::string matchID() const = 0;
    /// The level of the player's own profile; announced with each new profile.
    virtual int userLevel() const = 0;
    /// The back end's id of the matching under way; none outside matching. Announced at each change.
    virtual const std::optional<std::string>& matchingId() const = 0;
    /// The player's own profile, never null; announced with each new one.
    virtual const std::shared_ptr<UserAvatar>& userAvatar() const = 0;
    /// The player's id as the back end gave it, known before the profile arrives; none before any login.
    virtual const std::optional<std::string>& userId() const = 0;
    /// Selects one of the practice locations at random, and announces it.
    virtual void selectPracticeLocation() = 0;
};

}  // namespace rez
