/*
 * Asks the development server for a player's items through the extended API service and collects
 * the outcome from platform events. A first request without a hash brings the full list and its
 * hash. A second one sends that hash after the server has dropped its sessions, so it has to
 * survive a silent relogin and still be answered as unchanged.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "backend/DevBackEndFixture.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/responsesvo/useritem/RespUserItemsVO.hpp"

namespace rez {
namespace {

class ItemsAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override { container.add("ApiServiceExt", ext); }

    void SetUp() override {
        DevBackEndFixture::SetUp();
        events.listen(listener, PlatformEvent::USER_ITEMS_SUCCESS,
                      [this](const UserItemsReply& reply) { replies.push_back(reply.items); });
        events.listen(listener, PlatformEvent::USER_ITEMS_FAILED, [this] { ++failures; });
        events.listen(listener, PlatformEvent::GUEST_RELOGIN_SUCCESS, [this] { ++relogins; });
    }

    void loadItems(const std::optional<std::string>& hash = std::nullopt) {
        // Counted before the call so that an earlier reply cannot end the wait: on the second load
        // it is 1, and the wait lasts until there are 2 replies or a failure.
        const std::size_t before = replies.size();
        ext.getUserItems(hash);
        ASSERT_TRUE(pumpUntil([&] { return replies.size() > before || failures > 0; }));
        settle();
    }

    ServerApiExt ext;
    Owner listener;
    std::vector<std::shared_ptr<const RespUserItemsVO>> replies;
    int failures = 0;
    int relogins = 0;
};

TEST_F(ItemsAgainstTheDevServerTest, ANewGuestOwnsItsLocationsAndTheHashTellsAnUnchangedListEvenAfterAnExpiredSession) {
    api.guestLogin("");
    ASSERT_TRUE(pumpUntil([this] { return api.sessionID().has_value(); }));
    settle();

    ASSERT_NO_FATAL_FAILURE(loadItems());
    ASSERT_EQ(replies.size(), 1U);
    const RespUserItemsVO& items = *replies[0];
    int locations = 0;
    for (const RespUserItemVO& item : items.d.items) {
        EXPECT_NE(item.id, nullptr) << "every class the server sends is one the game knows";
        // Item classes are compared by address: the id points at the one shared object for its
        // class.
        locations += item.id == &EUserItemClass::location ? 1 : 0;
    }
    EXPECT_GE(locations, 2);
    ASSERT_FALSE(items.h.empty());

    // The session runs out: the refused call waits for the silent relogin and then asks with the hash.
    ASSERT_EQ(admin({{"expire_sessions", true}}), 200);
    // A copy, taken before the relogin puts a new session in its place.
    const std::string expired = *api.sessionID();
    ASSERT_NO_FATAL_FAILURE(loadItems(items.h));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(relogins, 1);
    ASSERT_EQ(replies.size(), 2U);
    // For a hash that still matches, the reply has c at 1 and an empty list, so emptiness here
    // does not mean that the player owns nothing.
    EXPECT_EQ(replies[1]->c, 1);
    EXPECT_TRUE(replies[1]->d.items.empty());
    EXPECT_NE(*api.sessionID(), expired);
}

}  // namespace
}  // namespace rez
