/*
 * Runs one TCP connection on a thread of its own and hands what happens there to the game thread
 * through a report queue. `connect` and `send` post work to the Worker's io_context, whose
 * handlers resolve, connect, read and write; `poll` turns their reports into state, traffic counts
 * and events. `_state`, `_traffic` and `_generation` belong to the game thread, so they follow the
 * socket only as far as `poll` has read. `stopWorker` joins the thread before it frees the Worker,
 * which is what lets the handlers hold bare pointers to it.
 */
#include "engine/net/TcpConnection.hpp"

#include <asio.hpp>

#include <array>
#include <deque>
#include <thread>
#include <variant>

#include "engine/net/ThreadReports.hpp"

namespace rez {

namespace {
// The most one read can return: 40,000 bytes arrive in at least three reports, and where a report
// ends says nothing about where a message ends.
constexpr std::size_t READ_CHUNK = 16 * 1024;
struct Connected {
    std::uint16_t localPort = 0;
    std::uint16_t remotePort = 0;
};
using Report = std::variant<Connected, TcpReceived, TcpEnded>;
}  // namespace

// Everything here but the report queue is touched only by the socket's thread once it runs.
struct TcpConnection::Worker {
    // Declared first so that it is destroyed last: the resolver, socket and timer below refer to
    // it.
    asio::io_context io;
    // Keeps `io.run()` from returning when no operation is pending, as after `end`.
    asio::executor_work_guard<asio::io_context::executor_type> work = asio::make_work_guard(io);
    asio::ip::tcp::resolver resolver{io};
    asio::ip::tcp::socket socket{io};
    asio::steady_timer connectTimer{io};
    std::array<std::uint8_t, READ_CHUNK> readBuffer{};
    // The front buffer is the one being sent and must stay in place until its write completes;
    // appending to a deque does not move it.
    std::deque<std::vector<std::uint8_t>> writes;
    bool ended = false;
    // Set before the timer cancels the attempt, so that the failing handler reports "timed out"
    // and not a cancellation.
    bool timedOut = false;
    std::thread thread;
    ThreadReports<Report> reports;

    void report(Report value) { reports.add(std::move(value)); }

    // The first cause wins: when a read and a write both fail, one TcpEnded is reported. Closing
    // the socket aborts what is still pending, and the read and write handlers pass over that
    // error.
    void end(TcpEndCause cause, const std::string& message) {
        if (ended) return;
        ended = true;
        connectTimer.cancel();
        asio::error_code ignored;
        socket.close(ignored);
        report(TcpEnded{cause, message});
    }

    void start(const std::string& host, std::uint16_t port, long timeoutMs) {
        // One deadline covers lookup and connecting together: of 15,000 ms, a lookup of 6,000
        // leaves 9,000 for trying the addresses.
        connectTimer.expires_after(std::chrono::milliseconds(timeoutMs));
        connectTimer.async_wait([this](const asio::error_code& error) {
            if (error) return;
            timedOut = true;
            resolver.cancel();
            asio::error_code ignored;
            socket.close(ignored);
        });
        resolver.async_resolve(host, std::to_string(port), [this](const asio::error_code& error, auto results) {
            if (error) {
                end(TcpEndCause::ConnectFailed, timedOut ? "timed out" : error.message());
                return;
            }
            asio::async_connect(socket, results, [this](const asio::error_code& connectError, const auto&) {
                if (connectError) {
                    end(TcpEndCause::ConnectFailed, timedOut ? "timed out" : connectError.message());
                    return;
                }
                connectTimer.cancel();
                asio::error_code ignored;
                socket.set_option(asio::ip::tcp::no_delay(true), ignored);
                const asio::ip::tcp::endpoint local = socket.local_endpoint(ignored);
                const asio::ip::tcp::endpoint remote = socket.remote_endpoint(ignored);
                // Reported before the first read starts, so CONNECTED is raised ahead of any
                // RECEIVED.
                report(Connected{local.port(), remote.port()});
                read();
                if (!writes.empty()) write();
            });
        });
    }

    void read() {
        socket.async_read_some(asio::buffer(readBuffer), [this](const asio::error_code& error, std::size_t size) {
            if (error) {
                if (error == asio::error::eof) {
                    end(TcpEndCause::ClosedByPeer, "closed by the peer");
                } else if (error != asio::error::operation_aborted) {
                    end(TcpEndCause::Error, error.message());
                }
                return;
            }
            // The bytes are copied out because the next read overwrites the buffer.
            report(TcpReceived{
                std::vector<std::uint8_t>(readBuffer.begin(), readBuffer.begin() + static_cast<std::ptrdiff_t>(size))});
            read();
        });
    }

    void queueWrite(std::vector<std::uint8_t> bytes) {
        writes.push_back(std::move(bytes));
        // A size of 1 means no write was running. With one already under way the new buffer waits
        // for `write` to reach it, since overlapping async_writes could mix their bytes.
        if (writes.size() == 1 && socket.is_open()) write();
    }

    void write() {
        asio::async_write(socket, asio::buffer(writes.front()), [this](const asio::error_code& error, std::size_t) {
            if (error) {
                if (error != asio::error::operation_aborted) end(TcpEndCause::Error, error.message());
                return;
            }
            writes.pop_front();
            if (!writes.empty()) write();
        });
    }
};

TcpConnection::TcpConnection(TcpSettings settings) : _settings(std::move(settings)) {}

TcpConnection::~TcpConnection() { stopWorker(); }

void TcpConnection::stopWorker() {
    if (!_worker) return;
    // Handlers not yet run are dropped with the context; the socket closes as it is destroyed.
    _worker->io.stop();
    // A handler may still be running after the stop, so the Worker can be freed only after the
    // join.
    if (_worker->thread.joinable()) _worker->thread.join();
    _worker.reset();
}

void TcpConnection::connect(const std::string& host, std::uint16_t port) {
    close();
    _worker = std::make_unique<Worker>();
    _worker->reports.setWake(_settings.wake);
    _state = State::Connecting;
    Worker& worker = *_worker;
    // Posted before the thread exists; the context keeps it until `run`. The host is copied, as
    // the handler may outlive the caller's string.
    asio::post(worker.io, [&worker, host, port, timeout = _settings.connectTimeoutMs] { worker.start(host, port, timeout); });
    worker.thread = std::thread([&worker] { worker.io.run(); });
}

bool TcpConnection::send(std::span<const std::uint8_t> bytes) {
    if (_state != State::Connected || !_worker) return false;
    Worker& worker = *_worker;
    // `ended` is checked on the socket's thread because the game thread may not have polled the
    // end yet: true means queued, not delivered.
    asio::post(worker.io, [&worker, data = std::vector<std::uint8_t>(bytes.begin(), bytes.end())]() mutable {
        if (!worker.ended) worker.queueWrite(std::move(data));
    });
    _traffic.sent += bytes.size();
    return true;
}

void TcpConnection::close() {
    // Tells a `poll` further up the call stack that its remaining reports are stale.
    ++_generation;
    _traffic = {};
    stopWorker();
    _state = State::Idle;
}

bool TcpConnection::busy() const {
    if (!_worker) return false;
    // Without a wake-up the loop must keep looking for replies while the connection is up.
    return !_worker->reports.empty() || !_settings.wake;
}

std::optional<TcpTraffic> TcpConnection::traffic() const {
    if (_state != State::Connected) return std::nullopt;
    return _traffic;
}

void TcpConnection::waitForEvents(int timeoutMs) {
    if (!_worker) return;
    _worker->reports.waitForAny(timeoutMs);
}

void TcpConnection::poll() {
    if (!_worker) return;
    std::deque<Report> reports = _worker->reports.takeAll();
    // A number rather than a check of `_worker`: a listener that reconnects leaves a new worker in
    // place, and only the generation shows the change.
    const std::uint64_t generation = _generation;
    for (Report& report : reports) {
        // A listener closed or reconnected: what is left belongs to a connection that is gone.
        if (_generation != generation) return;
        if (const auto* connected = std::get_if<Connected>(&report)) {
            _state = State::Connected;
            _traffic = TcpTraffic{connected->localPort, connected->remotePort, 0, 0};
            _events.dispatch(TcpEvent::CONNECTED);
        } else if (auto* received = std::get_if<TcpReceived>(&report)) {
            _traffic.received += received->bytes.size();
            _events.dispatch(TcpEvent::RECEIVED, *received);
        } else {
            const TcpEnded ended = std::get<TcpEnded>(report);
            // Closed before the event, so that a listener finds the object idle and may connect
            // again; the copy above is what it receives.
            close();
            _events.dispatch(TcpEvent::ENDED, ended);
            return;
        }
    }
}

}  // namespace rez
