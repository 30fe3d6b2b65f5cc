#pragma once

#include <cstdint>

namespace rez {

/// What one TCP connection has carried as far as the game thread knows: the bytes handed over to be sent and the
/// bytes raised as received, under the ports of its two ends. The two ends of a loopback connection agree on both
/// counts once nothing is on its way between them.
struct TcpTraffic {
    /// The port of the connecting side's end, and the port it connected to.
    std::uint16_t clientPort = 0;
    std::uint16_t serverPort = 0;
    std::uint64_t sent = 0;
    std::uint64_t received = 0;
};

}  // namespace rez
