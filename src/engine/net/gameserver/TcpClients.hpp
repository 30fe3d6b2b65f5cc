#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/net/TcpConnection.hpp"
#include "engine/net/TcpTraffic.hpp"
#include "engine/net/gameserver/GameServerClient.hpp"

namespace rez::gameserver {

struct TcpClientRegistry;

/// The program's game-server clients: makes clients that speak the game-server protocol over TCP, and hands
/// over what each of them has received, between frames. A client leaves the list when it is destroyed; clients
/// that outlive the factory stay sound but are no longer polled.
class TcpClients final : public ClientFactory, public FramePump {
public:
    /// `settings.wake` is called from a socket's thread whenever something arrives, so that a sleeping loop
    /// wakes up; the connection time-out holds for every client.
    explicit TcpClients(TcpSettings settings = {});
    ~TcpClients() override;
    TcpClients(const TcpClients&) = delete;
    TcpClients& operator=(const TcpClients&) = delete;

    std::unique_ptr<Client> create(bool debug) override;

    /// Polls every client that lives; a listener may drop any client, its own included.
    void poll() override;
    /// Whether an answer is on its way: a connection being made or taken up, a login waiting for its answer, a
    /// frame half read, or reports not yet handed over.
    bool busy() const override;
    /// Blocks up to `timeoutMs` until something arrives on any client: for loops without a window.
    void waitForActivity(int timeoutMs);
    /// The clients alive now.
    std::size_t clientCount() const;
    /// What each connected client's connection has carried.
    std::vector<TcpTraffic> traffic() const;

private:
    TcpSettings _settings;
    std::shared_ptr<TcpClientRegistry> _registry;
};

}  // namespace rez::gameserver
