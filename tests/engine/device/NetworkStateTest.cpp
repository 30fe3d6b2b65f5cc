/*
 * Drives a network watcher by hand through a scripted probe and a manual clock, so timing is exact
 * and no real connection is touched. Advancing the clock triggers periodic probes, while direct
 * reports enter through the setter; both paths raise an event when the state differs from the last
 * known one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/device/NetworkState.hpp"

namespace rez {
namespace {

class ScriptedNetwork final : public NetworkState {
public:
    bool up = false;

protected:
    bool probe() const override { return up; }
};

TEST(NetworkState, RaisesOnlyRealChangesAndStopsWithItsListener) {
    ManualWallClock clock;
    ScriptedNetwork network;
    network.up = true;
    network.watch(clock, 1000);
    EXPECT_TRUE(network.connected()) << "the first look raises nothing";

    std::vector<bool> heard;
    auto listener = std::make_unique<Owner>();
    network.events().listen(*listener, NetworkEvent::CHANGED,
                            [&](const DeviceNetworkChange& change) { heard.push_back(change.connected); });
    clock.advance(1000);
    EXPECT_TRUE(heard.empty()) << "an equal report changes nothing";
    network.up = false;
    clock.advance(999);
    EXPECT_TRUE(heard.empty());
    // The second look is due at 2000 ms: 1000 + 999 falls one short, and this last millisecond
    // reaches it.
    clock.advance(1);
    EXPECT_EQ(heard, std::vector<bool>{false});
    network.setConnected(true);
    network.setConnected(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    // Destroying the owner ends the subscription, so the drop to disconnected below is not heard.
    listener.reset();
    network.setConnected(false);
    EXPECT_EQ(heard.size(), 2U);
}

}  // namespace
}  // namespace rez
