/*
 * Checks the connectivity flag and the end-game time-out that the mobile network manager offers to
 * its bound readers. The device's own state and the NETWORK_CHANGE reports both switch the same
 * flag, and `ConnectivityReader` notes in `seen` each value it is told. A switch reaches the
 * reader within the call that caused it. A new configuration needs two delivery passes instead,
 * first to the network manager and then on to the reader.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

using nlohmann::json;

/// Follows the flag as the screens and the journal do, and counts what reaches it.
class ConnectivityReader final : public Wireable {
public:
    void onConnected(bool connected) { seen.push_back(connected); }

    // The handler is called once when the reader is wired, with the value of that moment, and
    // again for each announced change.
    Bound<bool> connected{this, "NetworkManager", &NetworkManager::isConnected, &ConnectivityReader::onConnected};
    // Has no handler: tests read the current value by dereferencing it.
    Bound<int> timeout{this, "NetworkManager", &NetworkManager::disconnectEndGameTimeout};
    // The lobby follows the flag through its interface.
    Bound<bool> lobbyConnected{this, "NetworkManager", &IConnectivity::isConnected};
    std::vector<bool> seen;
};

class NetworkManagerTest : public test::QuietLogTest {
protected:
    /// Starts the game with the device online or not.
    void start(bool deviceOnline) {
        // The device's state is set before the manager is built and the container started, because
        // the start itself already announces an offline device.
        _device.setConnected(deviceOnline);
        _network.emplace(_device);
        _container.add("ConfigManager", _config);
        _container.add("NetworkManager", *_network);
        _container.add("Reader", _reader);
        _container.start();
    }
    void report(bool connected) { _events.dispatch(PlatformEvent::NETWORK_CHANGE, NetworkChange{connected}); }

    EventDispatcher _events;
    FrameClock _frames;
    WiringContainer _container{_events, _frames};
    test::ConsoleRecorder _console;
    AppConfigManager _config{_console};
    NetworkState _device;
    // Optional so that `start` can build it after the device's state is known.
    std::optional<MobileNetworkManager> _network;
    ConnectivityReader _reader;
};

TEST_F(NetworkManagerTest, OfflineDeviceAtStartIsOfflineAndSaidSoAtOnce) {
    start(false);
    EXPECT_FALSE(_network->isConnected());
    EXPECT_EQ(_reader.seen, (std::vector<bool>{false, false})) << "wired, then announced and delivered in the start itself";
}

TEST_F(NetworkManagerTest, EveryDifferingReportSwitchesAtOnceAndEqualOnesSayNothing) {
    start(true);
    // Drops what the start delivered, so that only the switches below are counted.
    _reader.seen.clear();
    test::LogRecorder log;

    report(false);  // a 503 from the back end, or a failed picture while the device is online
    EXPECT_EQ(_reader.seen, std::vector<bool>{false}) << "bound users see it before the report returns";
    report(false);
    // The flag is off by a report while the device's own state is already true. Setting it to true
    // again is no change and must not bring the flag back; only a differing report does that.
    _device.setConnected(true);  // the device was online all along: nothing changed for it
    EXPECT_EQ(_reader.seen, std::vector<bool>{false});

    report(true);  // the back end answers again
    EXPECT_TRUE(_network->isConnected());
    EXPECT_TRUE(*_reader.lobbyConnected);
    _device.setConnected(false);
    EXPECT_FALSE(_network->isConnected()) << "the device going away counts as much";
    EXPECT_FALSE(*_reader.lobbyConnected);
    _device.setConnected(true);
    // Four switches: off and on by reports, then off and on by the device. The repeated report and
    // the unchanged device state left no entry.
    EXPECT_EQ(_reader.seen, (std::vector<bool>{false, true, false, true}));
    // One debug line for each of the four switches, and none for the repeats.
    EXPECT_EQ(log.count("DEBUG"), 4U) << log.all();
    EXPECT_TRUE(log.contains("Network state changed: true")) << log.all();
}

TEST_F(NetworkManagerTest, EndGameTimeoutComesFromTheGeneralSettings) {
    struct Case {
        const char* name;
        json general;
        int timeout;
    };
    // A disabled or absent feature gives 10, whatever time it carries. An enabled one is taken at
    // its word: the text "20" is read as 20, while a missing time or a text without a number gives
    // 0.
    const Case cases[] = {
        {"set", {{"id", "general"}, {"enabled", true}, {"settings", {{"end_game_sequence", {{"end_game_timeout", 15}}}}}}, 15},
        {"off", {{"id", "general"}, {"enabled", false}, {"settings", {{"end_game_sequence", {{"end_game_timeout", 15}}}}}}, 10},
        {"absent", nullptr, 10},
        {"without the time", {{"id", "general"}, {"enabled", true}, {"settings", {{"end_game_sequence", json::object()}}}}, 0},
        {"as a text",
         {{"id", "general"}, {"enabled", true}, {"settings", {{"end_game_sequence", {{"end_game_timeout", "20"}}}}}},
         20},
        {"a text of no number",
         {{"id", "general"}, {"enabled", true}, {"settings", {{"end_game_sequence", {{"end_game_timeout", "soon"}}}}}},
         0},
    };
    for (const Case& c : cases) {
        // Each case gets its own container, managers and reader, so a time-out set by one case
        // cannot pass for the result of the next.
        EventDispatcher events;
        FrameClock frames;
        WiringContainer container{events, frames};
        AppConfigManager config{_console};
        MobileNetworkManager network{_device};
        ConnectivityReader reader;
        container.add("ConfigManager", config);
        container.add("NetworkManager", network);
        container.add("Reader", reader);
        container.start();
        // The reader sees the default from the start, before any configuration has come.
        EXPECT_EQ(*reader.timeout, NetworkManager::DEFAULT_DISCONNECT_END_GAME_TIMEOUT);

        json features = json::array();
        // A null entry stands for a feature that is left out, so the list stays empty.
        if (!c.general.is_null()) features.push_back(c.general);
        const json d{{"uid", "u-1"}, {"s", "s-1"}, {"config", {{"features", features}, {"game_actions", json::array()}}}};
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})}, AppConfigManager::Login::Service);
        // A pass carries the news one step further, so a single one would leave the reader with
        // the old time-out.
        container.bindings().deliverPending();  // the network manager hears the configuration is ready
        container.bindings().deliverPending();  // the reader hears the time-out
        EXPECT_EQ(network.disconnectEndGameTimeout(), c.timeout) << c.name;
        EXPECT_EQ(*reader.timeout, c.timeout) << c.name;
    }
}

}  // namespace
}  // namespace rez
