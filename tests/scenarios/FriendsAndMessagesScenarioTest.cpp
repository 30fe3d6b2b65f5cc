/*
 * Plays whole sessions of the game through its screen and its model, then compares what the model
 * holds with the coins and messages booked on the development server. The tests that need friends
 * start with a social login, which returns once friends, messages and readiness are in place; the
 * guest test logs in by itself. Accepted messages travel from the model to the server, and a
 * settling wait lets the shown wallet catch up before coins are compared. Each test ends by
 * checking that no error was logged beyond those it announced.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/controllers/FriendsController.hpp"
#include "app/models/MessageCenterModel.hpp"
#include "app/models/vo/Message.hpp"
#include "app/models/vo/UserFriendVO.hpp"
#include "app/views/AppView.hpp"
#include "devserver/ApiBackend.hpp"
#include "devserver/Books.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/socialapi/ILoginService.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "scenarios/GameRun.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

// Both labels are matched against the text on screen to find and tap a button, so they must equal
// what the game shows.
constexpr const char* GUEST = "Play As a Guest";
constexpr const char* SOCIAL = "Connect with Facebook";

/// The message center's model and the friends lists in the whole game, against the development server's friends and
/// message centers and the social stand-in's invitable friends.
class FriendsAndMessagesScenario : public ::testing::Test {
protected:
    // Runs before a test creates its GameRun, so the game never starts with the tutorial on.
    void SetUp() override { server.backend().setTutorialEnabled(false); }

    /// A first start that logs in with the social network and waits for both friends lists.
    void startSocial() {
        // The assertions below return from this helper only, not from the test, which is why
        // callers wrap it in ASSERT_NO_FATAL_FAILURE.
        game = std::make_unique<GameRun>(server, device);
        game->start();
        ASSERT_TRUE(game->runUntil([&] { return game->shows(SOCIAL); }));
        ASSERT_TRUE(game->tap(SOCIAL));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        // Five playing friends alone cannot exceed 100, so passing this mark means that invitable
        // friends have arrived too.
        ASSERT_TRUE(game->runUntil([&] { return model().friendsToRequestEnergy().size() > 100 && !model().messages().empty(); }));
        ASSERT_TRUE(game->runUntil([&] { return model().isMessageCenterReady(); }));
    }
    MessageCenterModel& model() { return game->root().container().get<MessageCenterModel>("MessageCenter"); }
    FriendsController& friends() { return game->root().container().get<FriendsController>("FriendsController"); }
    EventDispatcher& events() { return game->root().container().get<EventDispatcher>(); }
    // Dereferences the user id, so it may be called only once a login has set one.
    std::int64_t uid() { return std::stoll(*game->root().container().get<AppConfigManager>("ConfigManager").userId()); }
    // Coins as the server has them booked, while shown() reads the game's own copy; the two differ
    // until wallet news arrives.
    std::int64_t books() { return server.books().coins(uid()); }
    std::int64_t shown() { return game->root().container().get<BasicUserStatsModel>("StatsModel").balance(); }
    /// Waits until the model is ready again and the wallet shown has caught up with the books.
    void settle() {
        // Accepting a message clears readiness at once. Without that half of the condition the
        // wait could end before the server has answered, while both balances still agree on the
        // old amount.
        ASSERT_TRUE(game->runUntil([&] { return model().isMessageCenterReady() && shown() == books(); }));
    }
    // Looks the friend up in the current list on each call, so after a reload it returns the new
    // entry. An index past the end gives null.
    std::shared_ptr<UserFriendVO> appFriend(std::size_t index) {
        const FriendList& list = friends().appFriends();
        return index < list.size() ? list[index] : nullptr;
    }

    // Each test gets a fresh server and device. The game is built on both and declared last, so it
    // is destroyed first.
    DevServer server;
    Device device;
    std::unique_ptr<GameRun> game;
};

TEST_F(FriendsAndMessagesScenario, GiftsAreCreditedOnceWhetherAcceptedSinglyOrAllAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startSocial());
    const std::vector<std::string> types = [&] {
        std::vector<std::string> list;
        for (const auto& message : model().messages()) list.push_back(message->type);
        return list;
    }();
    // The order matters below: once the first Send is accepted, the Request stands at the front.
    EXPECT_EQ(types, (std::vector<std::string>{"Send", "Request", "Send", "RequestResponse", "InviteResponse"}));
    // The senders are friends who play: their names and pictures come from the friends list.
    const Message& first = *model().messages().front();
    EXPECT_EQ(first.senderName, "Мирослава Ковальчук");
    EXPECT_NE(first.senderAvatarUrl.find("bot-avatar-1.png"), std::string::npos);

    const std::int64_t start = books();
    // A copy, because the accepted message leaves the model's list and is sent a second time
    // further down.
    const Message gift = *model().messages().front();
    model().acceptMessage(gift);
    EXPECT_FALSE(model().isMessageCenterReady());
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(books(), start + 50);
    EXPECT_EQ(model().messages().size(), 4U);

    // The same message again, as a second tap before the list came back would send it: nothing more.
    model().acceptMessage(gift);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(books(), start + 50);

    // A request answered: its sender gets a gift in its own message center.
    const std::int64_t requester = std::stoll(model().messages().front()->senderId);
    // The sender's id is read beforehand, since accepting everything empties the list.
    ASSERT_EQ(model().messages().front()->type, "Request");
    model().acceptAllMessages();
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_TRUE(model().messages().empty());
    // All five messages pay 50 each: 50 from the single accept and 4 x 50 from the rest make 250,
    // with nothing added for the repeat.
    EXPECT_EQ(books(), start + 5 * 50);
    const std::vector<devserver::Books::Message> answered = server.books().messagesFor(requester);
    ASSERT_EQ(answered.size(), 1U);
    EXPECT_EQ(answered[0].type, "RequestResponse");
    EXPECT_EQ(answered[0].sender, uid());

    // With nothing left, accepting all sends nothing and leaves the model ready.
    model().acceptAllMessages();
    // Checked without running the game in between, so readiness must not have dropped even
    // briefly.
    EXPECT_TRUE(model().isMessageCenterReady());
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

TEST_F(FriendsAndMessagesScenario, AskedFriendsWaitTheIntervalAndAFailedSendKeepsThemAskable) {
    ASSERT_NO_FATAL_FAILURE(startSocial());
    const std::size_t askable = model().friendsToRequestEnergy().size();
    // The list joins the five friends who play with the invitable ones.
    ASSERT_EQ(askable, 5U + LocalSocialNetwork::TEST_FRIENDS);

    // The back end fails the request: the request completes, and nobody leaves the list.
    int friendsUpdates = 0;
    Owner listener;
    events().listen(listener, MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED, [&] { ++friendsUpdates; });
    server.backend().faults().answerStatus(500, 1, "sndmsg");
    // Announced before the request goes out, so that the closing check for unexpected errors still
    // finds none.
    game->expectError("\"sndmsg\"} status 500");
    model().askCoinsRequest({appFriend(0), appFriend(1)});
    ASSERT_TRUE(game->runUntil([&] { return !model().isRequestOpen(); }));
    // The update event is sent even when the request fails, so listeners learn that it is over.
    EXPECT_EQ(friendsUpdates, 1);
    EXPECT_EQ(model().friendsToRequestEnergy().size(), askable);

    // Asked for real, with two friends who do not play through the request dialog.
    const FriendList invitable = model().friendsToInvite();
    model().askCoinsRequest({appFriend(0), appFriend(1), invitable[0], invitable[1]});
    ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::SEND); }));
    ASSERT_TRUE(game->tap(LocalSocialNetwork::SEND));
    ASSERT_TRUE(game->runUntil([&] { return !model().isRequestOpen(); }));
    // All four leave at once: two were asked through the back end and two through the dialog.
    EXPECT_EQ(model().friendsToRequestEnergy().size(), askable - 4);
    EXPECT_EQ(server.books().messagesFor(std::stoll(*appFriend(0)->id)).back().type, "Request");

    // The next list tells the back end's count of seconds: asked friends stay out until the interval has passed.
    const auto reloadFriends = [&] {
        // Dispatching this event is what makes the game fetch the friends again.
        events().dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
        ASSERT_TRUE(
            game->runUntil([&] { return friends().appFriends().size() == 5U && !friends().isNonAppFriendsRequestInFlight(); }));
        game->run(1);
    };
    ASSERT_NO_FATAL_FAILURE(reloadFriends());
    EXPECT_GE(appFriend(0)->timeSinceLastCoinsRequestSeconds, 0);
    // Only the two playing friends are still missing, since their waiting time is kept by the
    // server.
    EXPECT_EQ(model().friendsToRequestEnergy().size(), askable - 2) << "the invitable friends came back with the list";
    // The interval passes, as far as the books tell: the server's clock stays, so that the session lives on.
    const std::int64_t intervalAgo = server.clock().epochMs() - std::int64_t{model().requestIntervalMinutes()} * 60 * 1000;
    // Overwrites the time of both requests with one exactly an interval old; 60 minutes, for
    // example, would be 3,600,000 ms back.
    for (std::size_t index : {0U, 1U}) server.books().storeCoinRequest(uid(), std::stoll(*appFriend(index)->id), intervalAgo);
    ASSERT_NO_FATAL_FAILURE(reloadFriends());
    EXPECT_EQ(model().friendsToRequestEnergy().size(), askable);
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

TEST_F(FriendsAndMessagesScenario, InvitationsAddressTheFirstFiftyOfThePagedList) {
    ASSERT_NO_FATAL_FAILURE(startSocial());
    const FriendList invitable = model().friendsToInvite();
    ASSERT_EQ(invitable.size(), static_cast<std::size_t>(LocalSocialNetwork::TEST_FRIENDS)) << "all three pages";
    // Ten more than one request may address, so the cut at fifty shows.
    model().inviteFrineds(FriendList(invitable.begin(), invitable.begin() + 60));
    ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::SEND); }));
    EXPECT_TRUE(game->shows("To 50 people."));
    ASSERT_TRUE(game->tap(LocalSocialNetwork::SEND));
    ASSERT_TRUE(game->runUntil([&] { return !model().isRequestOpen(); }));
    const FriendList left = model().friendsToInvite();
    EXPECT_EQ(left.size(), invitable.size() - 50);
    // Compares pointers: the remaining entry is the same object as before, at index 50, the first
    // one not addressed.
    EXPECT_EQ(left.front(), invitable[50]) << "the ten past the fiftieth stay invitable";
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

TEST_F(FriendsAndMessagesScenario, AGuestAndALoggedOutPlayerSeeOnlyPlaceholders) {
    game = std::make_unique<GameRun>(server, device);
    game->start();
    ASSERT_TRUE(game->runUntil([&] { return game->shows(GUEST); }));
    ASSERT_TRUE(game->tap(GUEST));
    ASSERT_TRUE(game->runUntil([&] { return game->logged("event=user stats success"); }));
    // Two more seconds give a friends request time to show up, so its absence from the log below
    // means something.
    game->run(2);
    EXPECT_TRUE(model().isNeedToBlurAndDisableList());
    const FriendList fakes = model().friendsToRequestEnergy();
    ASSERT_EQ(fakes.size(), MessageCenterModel::FAKE_FRIENDS);
    EXPECT_TRUE(fakes[0]->isFake);
    EXPECT_EQ(fakes[0]->name, "Somebody FakeName");
    // Placeholder pictures are numbered from one, so index 1 carries "fake-2".
    EXPECT_EQ(fakes[1]->userAvatar, std::optional<std::string>("fake-2"));
    EXPECT_TRUE(friends().appFriends().empty());
    EXPECT_FALSE(game->logged("m=gf")) << "a guest's friends are never fetched";
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

TEST_F(FriendsAndMessagesScenario, ARefusedFriendsPermissionBlursTheListsAndLoggingOutClearsThem) {
    ASSERT_NO_FATAL_FAILURE(startSocial());
    game->root().container().get<ILoginService>("SocialService").requestPermissions("user_friends");
    ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::DECLINE); }));
    ASSERT_TRUE(game->tap(LocalSocialNetwork::DECLINE));
    ASSERT_TRUE(game->runUntil([&] { return model().isNeedToBlurAndDisableList(); }));
    // Refusing the permission swaps real friends for placeholders in both lists, though the player
    // stays logged in.
    EXPECT_EQ(model().friendsToRequestEnergy().size(), MessageCenterModel::FAKE_FRIENDS);
    EXPECT_EQ(model().friendsToInvite().size(), MessageCenterModel::FAKE_FRIENDS);

    game->root().container().get<ILoginService>("SocialService").logout();
    // Logging out empties the underlying friends list itself, not just what the message center
    // offers.
    ASSERT_TRUE(game->runUntil([&] { return friends().allFriends().empty(); }));
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

}  // namespace
}  // namespace rez::test
