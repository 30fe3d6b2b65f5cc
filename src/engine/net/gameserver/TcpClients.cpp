#include "engine/net/gameserver/TcpClients.hpp"

#include <chrono>

#include "engine/net/gameserver/TcpClient.hpp"

namespace rez::gameserver {

TcpClients::TcpClients(TcpSettings settings) : _settings(std::move(settings)), _registry(std::make_shared<TcpClientRegistry>()) {
    _registry->wake = std::move(_settings.wake);
    _settings.wake = nullptr;
}

TcpClients::~TcpClients() {
    // Clients that are still about keep the registry; they must not wake a loop that may be gone.
    std::lock_guard lock(_registry->mutex);
    _registry->wake = nullptr;
}

std::unique_ptr<Client> TcpClients::create(bool debug) { return std::make_unique<TcpClient>(_registry, _settings, debug); }

void TcpClients::poll() {
    // A listener may drop any client, or make a new one: each is looked up again before its turn.
    std::vector<std::uint64_t> ids;
    ids.reserve(_registry->clients.size());
    for (const auto& [id, client] : _registry->clients) ids.push_back(id);
    for (const std::uint64_t id : ids) {
        if (TcpClient* client = _registry->find(id)) client->poll();
    }
}

bool TcpClients::busy() const {
    for (const auto& [id, client] : _registry->clients) {
        if (client->busy()) return true;
    }
    return false;
}

void TcpClients::waitForActivity(int timeoutMs) {
    std::unique_lock lock(_registry->mutex);
    _registry->arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return _registry->signalled; });
    _registry->signalled = false;
}

std::size_t TcpClients::clientCount() const { return _registry->clients.size(); }

std::vector<TcpTraffic> TcpClients::traffic() const {
    std::vector<TcpTraffic> all;
    for (const auto& [id, client] : _registry->clients) {
        if (const std::optional<TcpTraffic> carried = client->traffic()) all.push_back(*carried);
    }
    return all;
}

}  // namespace rez::gameserver
