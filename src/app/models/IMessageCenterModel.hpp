#pragma once

#include <memory>
#include <vector>

#include "app/models/IInviteOffer.hpp"

namespace rez {

struct Message;
struct UserFriendVO;

using MessageList = std::vector<std::shared_ptr<Message>>;
using FriendList = std::vector<std::shared_ptr<UserFriendVO>>;

/// The message center as its popups and the lobby see it (component "MessageCenter"): the received messages, the
/// friends who may be asked for coins or invited, and the calls that accept, ask and invite.
///
/// News comes as the events of `MessageCenterEvent`: "message_center_status_updated" when the ready state
/// changes, "message_center_friends_updated" when the friends who may be asked change (also when a request has
/// gone out), "toggle_message_center_list" {needDisable} when the lists are to be blurred or shown, and
/// "message center is closed" when one of its popups closes.
class IMessageCenterModel : public IInviteOffer {
public:
    /// The kept messages, in the back end's order.
    virtual const MessageList& messages() const = 0;
    /// False while an accept and the reload after it are under way.
    virtual bool isMessageCenterReady() const = 0;
    /// The lobby shows its messages and gift buttons.
    virtual bool isMessageCenterEnabled() const = 0;
    /// A guest, or a player without the friends permission: the lists show placeholders, blurred and out of reach.
    virtual bool isNeedToBlurAndDisableList() const = 0;
    /// True when there are friends to invite (the friends controller's list of friends who do not play is not
    /// empty), whatever the name says.
    virtual bool doesUserHasNoAppFriends() const = 0;

    /// The friends who may be asked for coins now, friends who play first; 11 placeholders while blurred.
    virtual FriendList friendsToRequestEnergy() const = 0;
    /// The friends who do not play and may be invited now; 11 placeholders while blurred.
    virtual FriendList friendsToInvite() const = 0;

    /// Asks the back end for the messages again.
    virtual void updateMessages() = 0;
    /// Accepts one message, or every kept message in one call; the list is reloaded after.
    virtual void acceptMessage(const Message& message) = 0;
    virtual void acceptAllMessages() = 0;

    /// Queue the message center and the ask-coins popups.
    virtual void showMessageCenterPopup() = 0;
    virtual void showAskCoinsPopup() = 0;
    /// The lobby's gift button: the ask-coins popup, or the social-login offer for a guest.
    virtual void onGiftButton() = 0;

    /// Asks the chosen friends for coins: the back end tells the friends who play, the network's request dialog
    /// the first 50 of the others. The asked friends leave the askable list once their half has gone out.
    virtual void askCoinsRequest(const FriendList& friends) = 0;
    /// Invites the first 50 chosen friends through the network's request dialog.
    virtual void inviteFrineds(const FriendList& friends) = 0;
    /// Opens the network's app-invite dialog.
    virtual void inviteNewFacebookFriends() = 0;
};

}  // namespace rez
