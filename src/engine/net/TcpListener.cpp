/*
 * Accepts TCP connections and serves them on one background thread, while the game thread knows
 * them by number. `listen` binds before that thread starts; from then on `send` and `close` post
 * to the Worker's io_context, and its handlers queue reports that `poll` turns into events.
 * Connections are tracked twice, in `peers` on the sockets' thread and in `_open` on the game
 * thread. The two differ for a while, because `_open` gains an entry when `poll` reads the
 * acceptance and loses it as soon as `close` is called, so both sides look a number up before
 * using it.
 */
#include "engine/net/TcpListener.hpp"

#include <asio.hpp>

#include <array>
#include <deque>
#include <map>
#include <thread>
#include <variant>

#include "engine/net/ThreadReports.hpp"

namespace rez {

namespace {
// Each peer holds a buffer of this size, so 100 open peers take about 1.6 MB.
constexpr std::size_t READ_CHUNK = 16 * 1024;
using Report = std::variant<TcpPeerAccepted, TcpPeerReceived, TcpPeerEnded>;
}  // namespace

// Everything here but the report queue is touched only by the sockets' thread once it runs.
struct TcpListener::Worker {
    // Shared between `peers` and the pending handlers, so its socket and buffers outlive removal
    // from the map until the last handler is gone.
    struct Peer {
        explicit Peer(asio::io_context& io) : socket(io) {}
        asio::ip::tcp::socket socket;
        std::array<std::uint8_t, READ_CHUNK> readBuffer{};
        std::deque<std::vector<std::uint8_t>> writes;
        // Set once the game thread has closed the peer: new writes are refused, arriving bytes are
        // dropped and its end is not reported, while writes already queued still go out.
        bool closing = false;
    };

    asio::io_context io;
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::acceptor acceptor{io};
    std::map<TcpPeerId, std::shared_ptr<Peer>> peers;
    TcpPeerId nextId = 1;
    std::thread thread;
    ThreadReports<Report> reports;

    void report(Report value) { reports.add(std::move(value)); }

    void accept() {
        // The peer is made ahead of its connection because async_accept needs a socket to fill; it
        // gets a number only once accepted.
        auto peer = std::make_shared<Peer>(io);
        acceptor.async_accept(peer->socket, [this, peer](const asio::error_code& error) {
            if (error == asio::error::operation_aborted) return;
            if (!error) {
                const TcpPeerId id = nextId++;
                asio::error_code ignored;
                peer->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                const asio::ip::tcp::endpoint remote = peer->socket.remote_endpoint(ignored);
                peers.emplace(id, peer);
                // Reported before the first read, so `poll` has the peer in `_open` by the time
                // its bytes come up.
                report(TcpPeerAccepted{id, remote.port()});
                read(id, peer);
            }
            // Each async_accept takes one connection; without this call the listener would stop
            // after the first.
            accept();
        });
    }

    void end(TcpPeerId id, const std::string& message) {
        const auto found = peers.find(id);
        // A read and a write can both fail for one peer; the second finds no entry and reports
        // nothing.
        if (found == peers.end()) return;
        asio::error_code ignored;
        found->second->socket.close(ignored);
        // Read before the erase, which invalidates `found`.
        const bool reported = !found->second->closing;
        peers.erase(found);
        if (reported) report(TcpPeerEnded{id, message});
    }

    void read(TcpPeerId id, const std::shared_ptr<Peer>& peer) {
        peer->socket.async_read_some(asio::buffer(peer->readBuffer), [this, id, peer](const asio::error_code& error,
                                                                                      std::size_t size) {
            if (error) {
                if (error == asio::error::operation_aborted) return;
                end(id, error == asio::error::eof ? "closed by the peer" : error.message());
                return;
            }
            if (peer->closing) return;
            report(TcpPeerReceived{id, std::vector<std::uint8_t>(peer->readBuffer.begin(),
                                                                 peer->readBuffer.begin() + static_cast<std::ptrdiff_t>(size))});
            read(id, peer);
        });
    }

    void queueWrite(TcpPeerId id, std::vector<std::uint8_t> bytes) {
        const auto found = peers.find(id);
        if (found == peers.end() || found->second->closing) return;
        found->second->writes.push_back(std::move(bytes));
        // Starts a write only when none is running; otherwise the write handler gets to this
        // buffer in its turn.
        if (found->second->writes.size() == 1) write(id, found->second);
    }

    void write(TcpPeerId id, const std::shared_ptr<Peer>& peer) {
        asio::async_write(peer->socket, asio::buffer(peer->writes.front()),
                          [this, id, peer](const asio::error_code& error, std::size_t) {
                              if (error) {
                                  if (error != asio::error::operation_aborted) end(id, error.message());
                                  return;
                              }
                              peer->writes.pop_front();
                              if (!peer->writes.empty()) {
                                  // With three buffers queued at the close, the handler runs three
                                  // times and only the last, finding the queue empty, goes on to
                                  // `shut`.
                                  write(id, peer);
                              } else if (peer->closing) {
                                  shut(id, peer);
                              }
                          });
    }

    // `send` and `close` post in call order to a context run by one thread, so bytes sent before
    // the close are already in `writes` here.
    void closeWhenSent(TcpPeerId id) {
        const auto found = peers.find(id);
        if (found == peers.end()) return;
        found->second->closing = true;
        if (found->second->writes.empty()) shut(id, found->second);
    }

    // The peer reads what went out before the end: a shutdown, then the close.
    void shut(TcpPeerId id, const std::shared_ptr<Peer>& peer) {
        asio::error_code ignored;
        peer->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        peer->socket.close(ignored);
        // Last on purpose: `closeWhenSent` passes the map's own pointer by reference, and the
        // erase destroys it.
        peers.erase(id);
    }
};

TcpListener::TcpListener(TcpListenerSettings settings) : _settings(std::move(settings)) {}

TcpListener::~TcpListener() { stop(); }

// Opening and binding happen on the caller's thread, so the result is known on return. The worker
// is kept only on success; after a failure the object is simply not listening.
int TcpListener::listen(std::uint16_t port, const std::string& host) {
    stop();
    auto worker = std::make_unique<Worker>();
    worker->reports.setWake(_settings.wake);
    asio::error_code error;
    const asio::ip::address address = asio::ip::make_address(host, error);
    if (error) return -1;
    const asio::ip::tcp::endpoint endpoint(address, port);
    worker->acceptor.open(endpoint.protocol(), error);
    // Must come before the bind to have an effect on it.
    if (!error) worker->acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), error);
    if (!error) worker->acceptor.bind(endpoint, error);
    if (!error) worker->acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) return -1;
    // Asked of the socket because for port 0 the system has chosen the number.
    const int bound = worker->acceptor.local_endpoint().port();
    _port = static_cast<std::uint16_t>(bound);
    _worker = std::move(worker);
    Worker& running = *_worker;
    asio::post(running.io, [&running] { running.accept(); });
    running.thread = std::thread([&running] { running.io.run(); });
    return bound;
}

bool TcpListener::send(TcpPeerId peer, std::span<const std::uint8_t> bytes) {
    const auto found = _open.find(peer);
    if (!_worker || found == _open.end()) return false;
    Worker& worker = *_worker;
    asio::post(worker.io, [&worker, peer, data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())]() mutable {
        worker.queueWrite(peer, std::move(data));
    });
    // Counts bytes as handed over, whether or not the socket has sent them yet.
    found->second.sent += bytes.size();
    return true;
}

void TcpListener::close(TcpPeerId peer) {
    // Erased at once, so `poll` skips reports of this peer that are still queued, and a second
    // close does nothing.
    if (!_worker || _open.erase(peer) == 0) return;
    Worker& worker = *_worker;
    asio::post(worker.io, [&worker, peer] { worker.closeWhenSent(peer); });
}

void TcpListener::stop() {
    _open.clear();
    if (!_worker) return;
    // Handlers not yet run are dropped with the context; the sockets close as they are destroyed.
    _worker->io.stop();
    if (_worker->thread.joinable()) _worker->thread.join();
    _worker.reset();
}

bool TcpListener::busy() const {
    if (!_worker) return false;
    // Without a wake-up this stays true for as long as the object listens, so that the loop keeps
    // polling.
    return !_worker->reports.empty() || !_settings.wake;
}

std::vector<TcpTraffic> TcpListener::traffic() const {
    std::vector<TcpTraffic> all;
    all.reserve(_open.size());
    for (const auto& [peer, carried] : _open) all.push_back(carried);
    return all;
}

void TcpListener::waitForEvents(int timeoutMs) {
    if (!_worker) return;
    _worker->reports.waitForAny(timeoutMs);
}

void TcpListener::poll() {
    if (!_worker) return;
    std::deque<Report> reports = _worker->reports.takeAll();
    for (Report& report : reports) {
        // A listener stopped everything: what is left belongs to connections that are gone.
        if (!_worker) return;
        if (auto* accepted = std::get_if<TcpPeerAccepted>(&report)) {
            // The peer is the connecting side, so its port is the client's and the listening port
            // the server's.
            _open[accepted->peer] = TcpTraffic{accepted->port, _port, 0, 0};
            _events.dispatch(TcpListenerEvent::ACCEPTED, *accepted);
        } else if (auto* received = std::get_if<TcpPeerReceived>(&report)) {
            const auto found = _open.find(received->peer);
            // If a listener closes peer 3 on its first bytes, later reports of peer 3 in the same
            // batch end here.
            if (found == _open.end()) continue;
            found->second.received += received->bytes.size();
            _events.dispatch(TcpListenerEvent::RECEIVED, *received);
        } else {
            const TcpPeerEnded ended = std::get<TcpPeerEnded>(report);
            // Erased before the event, so `openCount` and `traffic` already leave the peer out
            // when listeners run.
            if (_open.erase(ended.peer) == 0) continue;
            _events.dispatch(TcpListenerEvent::ENDED, ended);
        }
    }
}

}  // namespace rez
