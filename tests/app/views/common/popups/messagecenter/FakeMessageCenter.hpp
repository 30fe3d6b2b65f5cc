/*
 * Stands in for the message center model in the popup tests. Its public fields come in two groups:
 * a test sets the first to choose what the popups are told, and reads the second to see what they
 * asked for. It raises no events itself, so a test that changes a field under an open popup has to
 * dispatch the matching event too.
 */
#pragma once

#include <string>
#include <vector>

#include "app/models/IMessageCenterModel.hpp"
#include "app/models/vo/Message.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez::test {

/// A message center that holds what a test gives it and writes down what its popups ask of it.
class FakeMessageCenter final : public Wireable, public IMessageCenterModel {
public:
    const MessageList& messages() const override { return list; }
    bool isMessageCenterReady() const override { return ready; }
    bool isMessageCenterEnabled() const override { return enabled; }
    bool isNeedToBlurAndDisableList() const override { return blurred; }
    // Answers from invitable. A popup with nobody to ask offers invites while this is true and
    // only a close button while it is false.
    bool doesUserHasNoAppFriends() const override { return invitable; }
    // Blurring wins over the list a test has set: the real friends stay in askable and show again
    // once blurred is cleared.
    FriendList friendsToRequestEnergy() const override { return blurred ? placeholders() : askable; }
    FriendList friendsToInvite() const override { return blurred ? placeholders() : toInvite; }
    int inviteReward() const override { return reward; }

    void updateMessages() override { ++updates; }
    void acceptMessage(const Message& message) override { accepted.push_back(message.id); }
    void acceptAllMessages() override { ++acceptedAll; }
    void showMessageCenterPopup() override { ++centerShown; }
    void showAskCoinsPopup() override {}
    void showInviteFriendsPopup() override {}
    void onGiftButton() override { ++giftPresses; }
    // One entry a call, so a test can tell how often friends were asked as well as which ones.
    void askCoinsRequest(const FriendList& friends) override { asked.push_back(friends); }
    void inviteFrineds(const FriendList& friends) override { invited.push_back(friends); }
    void inviteNewFacebookFriends() override { ++appInvites; }

    static std::shared_ptr<UserFriendVO> friendNamed(const std::string& name, bool appFriend = true) {
        auto made = std::make_shared<UserFriendVO>();
        made->name = name;
        made->fb_uid = "fb-" + name;
        // A friend who does not play keeps an empty id and is known by fb_uid only: "Ann" gets
        // "fb-Ann", and "id-Ann" just when appFriend is true.
        if (appFriend) made->id = "id-" + name;
        made->isAppFriend = appFriend;
        return made;
    }
    // Carries a single attachment, by default 50 of "coins".
    static std::shared_ptr<Message> message(const std::string& id, const std::string& type, const std::string& sender,
                                            const std::string& classId = "coins", double value = 50) {
        auto made = std::make_shared<Message>();
        made->id = id;
        made->type = type;
        made->title = "sent you a gift of coins";
        made->senderName = sender;
        made->isFake = true;
        made->attachments = std::vector<MessageAttachment>{MessageAttachment{classId, value}};
        return made;
    }
    // Names and pictures alternate, six of the first kind and five of the second. At three to a
    // row, eleven leave the last row one cell short.
    static FriendList placeholders() {
        FriendList made;
        for (int i = 0; i < 11; ++i) {
            auto fake = std::make_shared<UserFriendVO>();
            fake->name = i % 2 == 0 ? "Somebody FakeName" : "Noone NonameAtall";
            fake->userAvatar = i % 2 == 0 ? "fake-1" : "fake-2";
            fake->isFake = true;
            made.push_back(fake);
        }
        return made;
    }

    // What a test sets. The defaults describe a ready, enabled center with no friends to ask and
    // the invites open.
    MessageList list;
    FriendList askable;
    FriendList toInvite;
    bool ready = true;
    bool enabled = true;
    bool blurred = false;
    bool invitable = true;
    int reward = 0;

    // What the popups have asked for, counted or kept in order of the calls.
    int updates = 0;
    int acceptedAll = 0;
    int centerShown = 0;
    int giftPresses = 0;
    int appInvites = 0;
    std::vector<std::string> accepted;
    std::vector<FriendList> asked;
    std::vector<FriendList> invited;
};

}  // namespace rez::test
