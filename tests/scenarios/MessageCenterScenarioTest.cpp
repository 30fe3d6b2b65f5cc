#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/models/MessageCenterModel.hpp"
#include "app/models/vo/Message.hpp"
#include "app/views/common/popups/messagecenter/AskCoinsPopup.hpp"
#include "app/views/common/popups/messagecenter/EnergyRequestPage.hpp"
#include "app/views/common/popups/messagecenter/FriendRequestItem.hpp"
#include "app/views/common/popups/messagecenter/FriendSelectionGrid.hpp"
#include "app/views/common/popups/messagecenter/InviteFriendsPopup.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterItem.hpp"
#include "app/views/common/popups/messagecenter/MessageCenterPopup.hpp"
#include "app/views/common/widgets/FacebookPermissionPromptWidget.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "devserver/Books.hpp"
#include "engine/display/BakedPicture.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "standins/LocalSocialNetwork.hpp"

namespace rez::test {
namespace {

/// A player logged in with the social network, in the lobby, with the development server's friends and messages.
class MessageCenterScenario : public ::testing::Test {
protected:
    /// Each screen shape starts on a server of its own, so that every one meets a full inbox.
    void startOn(int width, int height) {
        game.reset();
        server = std::make_unique<DevServer>();
        server->backend().setTutorialEnabled(false);
        device = std::make_unique<Device>();
        device->width = width;
        device->height = height;
        game = std::make_unique<GameRun>(*server, *device);
        game->openGpu();
        game->start();
        ASSERT_TRUE(game->runUntil([&] { return game->shows("Connect with Facebook"); }));
        ASSERT_TRUE(game->tap("Connect with Facebook"));
        ASSERT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }));
        ASSERT_TRUE(game->tap(LocalSocialNetwork::LOG_IN));
        lobby = awaitLobby<LobbyOneVsOneScreenView>(*game);
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(
            game->runUntil([&] { return model().friendsToRequestEnergy().size() > 100 && model().isMessageCenterReady(); }));
        // The lobby-shown chain may have put its own popup up first: let it go.
        closeWhatIsShown();
    }
    void closeWhatIsShown() {
        for (int i = 0; i < 5 && popups().popup() != nullptr; ++i) {
            popups().removePopup();
            game->run(1);
        }
    }

    MessageCenterModel& model() { return game->root().container().get<MessageCenterModel>("MessageCenter"); }
    MobilePopupManager& popups() { return game->root().container().get<MobilePopupManager>("PopupManager"); }
    std::int64_t uid() { return std::stoll(*game->root().container().get<AppConfigManager>("ConfigManager").userId()); }
    template <class P>
    P* shown() {
        return popups().popup() != nullptr ? dynamic_cast<P*>(&popups().popup()->view()) : nullptr;
    }
    template <class P>
    P* awaitPopup() {
        EXPECT_TRUE(game->runUntil([&] { return shown<P>() != nullptr; }, 10));
        game->run(0.5);
        return shown<P>();
    }

    std::unique_ptr<DevServer> server;
    std::unique_ptr<Device> device;
    std::unique_ptr<GameRun> game;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
};

// A guest's inbox offers the social login on its prompt; pressing it opens the login and nothing else hears the press
// (the inbox's rows speak "triggered" with a payload of their own).
TEST_F(MessageCenterScenario, TheGuestsPromptInTheInboxOpensTheLogin) {
    server = std::make_unique<DevServer>();
    device = std::make_unique<Device>();
    game = std::make_unique<GameRun>(*server, *device);
    lobby = logInAsNewGuest(*game);
    ASSERT_NE(lobby, nullptr);
    closeWhatIsShown();
    ASSERT_TRUE(game->runUntil([&] { return lobby->messagesBtn()->enabled(); }, 10));
    ASSERT_TRUE(game->tap(*lobby->messagesBtn()));
    MessageCenterPopup* center = awaitPopup<MessageCenterPopup>();
    ASSERT_NE(center, nullptr);
    const auto* prompt = dynamic_cast<const FacebookPermissionPromptWidget*>(center->prompt().get());
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(game->runUntil([&] { return prompt->visible() && prompt->loginButton()->visible(); }, 5));
    ASSERT_TRUE(game->tap(*prompt->loginButton()));
    EXPECT_TRUE(game->runUntil([&] { return game->shows(LocalSocialNetwork::LOG_IN); }, 5));
    EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
}

// The lobby's messages button opens the inbox with its badge's count of messages; accepting all credits them once
// and closes it, and the inbox opened again is empty. The gift button opens the ask-coins grid over every friend,
// which scrolls and asks the chosen; the invite popup lists the friends who do not play.
TEST_F(MessageCenterScenario, TheInboxIsEmptiedAndFriendsAreAskedAndInvited) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1024, 768}, {1136, 640}}) {
        SCOPED_TRACE(width);
        ASSERT_NO_FATAL_FAILURE(startOn(width, height));
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_TRUE(lobby->messagesBtn()->visible());
        ASSERT_TRUE(lobby->giftBtn()->visible());
        ASSERT_TRUE(lobby->messagesBadge() && lobby->messagesBadge()->visible());

        ASSERT_TRUE(game->tap(*lobby->messagesBtn()));
        MessageCenterPopup* center = awaitPopup<MessageCenterPopup>();
        ASSERT_NE(center, nullptr);
        ASSERT_TRUE(game->runUntil([&] { return center->list()->data().size() == model().messages().size(); }, 5));
        EXPECT_FALSE(center->acceptOnly()) << "a request is among the messages";
        game->picture("message-center-full-" + size);

        const std::int64_t before = server->books().coins(uid());
        const std::size_t count = model().messages().size();
        ASSERT_GT(count, 0U);
        ASSERT_TRUE(game->tap(*center->acceptAllButton()));
        ASSERT_TRUE(game->runUntil([&] { return shown<MessageCenterPopup>() == nullptr && model().isMessageCenterReady(); }, 10));
        EXPECT_EQ(server->books().coins(uid()), before + static_cast<std::int64_t>(count) * 50);
        EXPECT_TRUE(model().messages().empty());
        closeWhatIsShown();

        ASSERT_TRUE(game->runUntil([&] { return lobby->messagesBtn()->enabled(); }, 5));
        ASSERT_TRUE(game->tap(*lobby->messagesBtn()));
        center = awaitPopup<MessageCenterPopup>();
        ASSERT_NE(center, nullptr);
        EXPECT_TRUE(center->list()->data().empty());
        game->picture("message-center-empty-" + size);
        ASSERT_TRUE(game->tap(*center->closeButton()));
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));

        ASSERT_TRUE(game->tap(*lobby->giftBtn()));
        AskCoinsPopup* ask = awaitPopup<AskCoinsPopup>();
        ASSERT_NE(ask, nullptr);
        const std::size_t friends = model().friendsToRequestEnergy().size();
        std::size_t listed = 0;
        for (const auto& row : ask->grid()->rows()) listed += row.size();
        EXPECT_EQ(listed, friends);
        EXPECT_LE(ask->grid()->list()->rendererCount(), 5U) << "only the rows in view have cells";
        game->run(3);  // the friends' pictures come in
        game->picture("ask-coins-" + size);
        EXPECT_TRUE(ask->decoration()->baked());
        // A lost GPU context wipes the decoration's texture: the next picture draws it again.
        game->loseContext();
        EXPECT_FALSE(ask->decoration()->baked());
        ask->grid()->list()->scrollToPosition(ask->grid()->list()->maxScrollPosition() / 2);
        // The splash that covers the restoring of the textures gives way.
        game->run(ActivityManager::REMOVE_AFTER_CONTEXT_MS / 1000.0 + 1);
        game->picture("ask-coins-scrolled-" + size);
        EXPECT_TRUE(ask->decoration()->baked());

        // Only the first two friends, who play, are asked.
        ASSERT_TRUE(game->tap(*ask->selectNoneText()));
        ask->grid()->list()->scrollToPosition(0);
        auto* top = ask->grid()->pagesInView().front();
        ASSERT_TRUE(game->tap(*top->friendRequestItems()[0]->normalBackground()));
        ASSERT_TRUE(game->tap(*top->friendRequestItems()[1]->normalBackground()));
        ASSERT_TRUE(game->tap(*ask->actionButton()));
        ASSERT_TRUE(game->runUntil([&] { return model().friendsToRequestEnergy().size() == friends - 2; }, 10));
        ASSERT_TRUE(game->tap(*ask->closeButton()));
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));

        model().showInviteFriendsPopup();
        InviteFriendsPopup* invite = awaitPopup<InviteFriendsPopup>();
        ASSERT_NE(invite, nullptr);
        EXPECT_FALSE(invite->progressBar()->visible());
        EXPECT_EQ(invite->friendsData().size(), model().friendsToInvite().size());
        game->run(3);
        game->picture("invite-friends-" + size);
        ASSERT_TRUE(game->tap(*invite->closeButton()));
        ASSERT_TRUE(game->runUntil([&] { return popups().popup() == nullptr; }, 5));
        EXPECT_EQ(game->unexpectedErrors(), std::vector<std::string>{});
        game.reset();
        server.reset();
    }
}

}  // namespace
}  // namespace rez::test
