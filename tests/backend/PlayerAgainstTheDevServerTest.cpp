#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/models/UserStatsModel.hpp"
#include "backend/DevBackEndFixture.hpp"
#include "engine/core/Random.hpp"
#include "engine/device/NetworkState.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ApiLoginInfo.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// A lobby with no locations and a match with no in-match store: the profile needs neither.
class NoLocations final : public Wireable, public IMatchLocations {
public:
    std::shared_ptr<LocationData> firstLocationWithId(int) const override { return nullptr; }
    std::optional<std::vector<std::shared_ptr<LocationData>>> practiceLocations() const override { return std::nullopt; }
    int entranceFee(const LocationData&) const override { return 0; }
};

class NoPrices final : public Wireable, public IInGamePrices {
public:
    std::optional<std::int32_t> inGameMinPrice() const override { return std::nullopt; }
};

/// The player's own profile and usage records, with the match context and the tracking manager wired as the
/// game wires them, against the development server.
class PlayerAgainstTheDevServerTest : public test::DevBackEndFixture {
protected:
    void addComponents(WiringContainer& container) override {
        device.setConnected(true);
        _network.emplace(device);
        container.add("ApiServiceExt", _ext);
        container.add("ConfigManager", _config);
        container.add("StatsModel", _stats);
        container.add("RemoteAvatarManager", _pictures);
        container.add("LocationsController", _locations);
        container.add("StoresModel", _prices);
        container.add("NetworkManager", *_network);
        container.add("MatchManager", match);
        container.add("UserTracking", tracking);
    }

    /// Logs in as a new guest, with frames between the replies as in the game, until the own record is in.
    void login() {
        api.guestLogin("");
        ASSERT_TRUE(pumpUntil([this] {
            nextFrame();
            return api.loginInfo() && match.userAvatar()->uid() == api.loginInfo()->userId();
        })) << "the own record after the login";
        settle();
    }

    NetworkState device;
    Random _random{5};
    MatchManager match{_random};
    UserTrackingManager tracking;
    Owner listener;

private:
    ServerApiExt _ext;
    AppConfigManager _config{console};
    UserStatsModel _stats;
    RemoteAvatarManager _pictures;
    NoLocations _locations;
    NoPrices _prices;
    std::optional<MobileNetworkManager> _network;
};

TEST_F(PlayerAgainstTheDevServerTest, AfterAGuestLoginTheOwnProfileIsTheLoggedInPlayersWithItsStats) {
    ASSERT_NO_FATAL_FAILURE(login());
    const std::string uid = api.loginInfo()->userId();
    ASSERT_FALSE(uid.empty());

    // What the server holds for that player, asked as any client would.
    const json records = post({{"m", "gua"}, {"v", "1.0.0"}, {"s", *api.sessionID()}, {"d", {{"u", {uid}}}}});
    ASSERT_TRUE(records["d"]["u"].is_array() && records["d"]["u"].size() == 1) << records.dump();
    const json& stats = records["d"]["u"][0]["stats"];
    const UserAvatar& own = *match.userAvatar();
    EXPECT_EQ(own.level(), stats["exp"]["level"].get<int>());
    EXPECT_GE(own.level(), 1);
    EXPECT_EQ(own.rank(), stats["sl"]["rank"].get<int>());
    EXPECT_EQ(own.wins(), stats["sl"]["wins"].get<int>());
    EXPECT_EQ(own.losses(), stats["sl"]["losses"].get<int>());
    EXPECT_FALSE(own.isFake()) << "the server's name, not a made-up one";
    EXPECT_EQ(own.name(), records["d"]["u"][0]["name"].get<std::string>());
}

TEST_F(PlayerAgainstTheDevServerTest, ATrackedRecordIsTakenByTheServerUnderTheLiveSession) {
    ASSERT_NO_FATAL_FAILURE(login());
    const std::string uid = api.loginInfo()->userId();
    std::vector<int> xp;
    events.listen(listener, PlatformEvent::XP_CHANGE, [&](const ServerEventData& event) {
        xp.push_back(event.d && (*event.d)["v"].is_number_integer() ? (*event.d)["v"].get<int>() : -1);
    });
    // The server hands its pending events to the next call it takes under the player's session: with nothing else
    // under way, that is the tracking call, so the event arrives only if the server accepted it.
    ASSERT_EQ(admin({{"push", {{"uid", uid}, {"t", "upd_xp"}, {"d", {{"v", 77}}}}}}), 200);
    tracking.trackEvent("page", "lobby");
    _clock.advance(UserTrackingManager::SEND_INTERVAL_MS);
    ASSERT_TRUE(pumpUntil([&] { return !xp.empty(); })) << "no answer to the tracking call";
    EXPECT_EQ(xp, std::vector<int>{77});
}

}  // namespace
}  // namespace rez
