/*
 * Polls the device's network interfaces on a timer and turns a change of state into one event.
 * watch stores a first probe silently, then each refresh passes a new probe to setConnected, which
 * drops repeats.
 */
#include "engine/device/NetworkState.hpp"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace rez {

void NetworkState::watch(WallClock& clock, WallClock::Milliseconds interval) {
    _connected = probe();
    clock.setInterval(*this, interval, [this] { refresh(); });
}

void NetworkState::setConnected(bool connected) {
    if (connected == _connected) return;
    _connected = connected;
    _events.dispatch(NetworkEvent::CHANGED, DeviceNetworkChange{connected});
}

bool NetworkState::interfaceUp() {
    ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0) return false;
    bool up = false;
    for (const ifaddrs* entry = interfaces; entry != nullptr && !up; entry = entry->ifa_next) {
        // An entry may carry no address, and reading its family would then dereference null, so it
        // is skipped before the checks.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        up = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 &&
             (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(interfaces);
    return up;
}

}  // namespace rez
