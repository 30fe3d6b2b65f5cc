#pragma once

namespace rez {

/// The invitation of friends as the message center ("MessageCenter") offers it to a logged-in player.
class IInviteOffer {
public:
    virtual ~IInviteOffer() = default;

    /// Coins for each invited friend who joins; 0 while unknown.
    virtual int inviteReward() const = 0;
    /// Opens the invitation popup.
    virtual void showInviteFriendsPopup() = 0;
};

}  // namespace rez
