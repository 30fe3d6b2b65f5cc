#pragma once

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/WallClock.hpp"

namespace rez {

struct DeviceNetworkChange {
    bool connected = false;
};

namespace NetworkEvent {
/// The device's network came or went.
inline constexpr Event<DeviceNetworkChange> CHANGED{"device network changed"};
}  // namespace NetworkEvent

/// Whether the device has a network, with an event when that changes. On the desktop it counts
/// as connected while an interface other than loopback is up and has an address.
class NetworkState : public Owner {
public:
    NetworkState() = default;
    ~NetworkState() override = default;
    NetworkState(const NetworkState&) = delete;
    NetworkState& operator=(const NetworkState&) = delete;

    EventDispatcher& events() { return _events; }
    bool connected() const { return _connected; }

    /// Takes the current state without raising anything, then looks again every `interval`.
    void watch(WallClock& clock, WallClock::Milliseconds interval = 2000);
    /// Looks at the device now; raises a change when the state differs.
    void refresh() { setConnected(probe()); }
    /// Sets the state from outside (a stand-in, a test); raises a change when it differs.
    void setConnected(bool connected);

    static bool interfaceUp();

protected:
    virtual bool probe() const { return interfaceUp(); }

private:
    EventDispatcher _events;
    bool _connected = false;
};

}  // namespace rez
