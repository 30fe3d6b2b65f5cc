#pragma once

namespace rez {

/// The permission to post to the player's feed ("PermissionsController"), as the share boxes see it.
class IPublishPermission {
public:
    virtual ~IPublishPermission() = default;

    /// Whether the last permission read found posting granted.
    virtual bool publishGranted() const = 0;
    /// Asks the social network for it when the player is logged in there and has not granted it.
    virtual void requestSharingPermission() = 0;
};

}  // namespace rez
