#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace rez::test {

/// A real HTTP server on a free loopback port, serving from its own thread while it lives.
class LoopbackHttpServer {
public:
    // One request a connection: a connection kept open by a client would hold the stop for the whole
    // keep-alive time.
    LoopbackHttpServer() { _server.set_keep_alive_max_count(1); }
    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& routes() { return _server; }

    void start() {
        _port = _server.bind_to_any_port("127.0.0.1");
        // The socket listens from here on, so requests made before the thread runs just wait.
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    void stop() {
        release();
        if (_thread.joinable()) {
            // A stop that comes before the thread has begun listening is not heard; wait for it first.
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!_server.is_running() && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
            _server.stop();
            _thread.join();
        }
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    /// Blocks a handler until the test releases it (or the server stops), bounded so a failing test cannot hang.
    void holdUntilReleased() {
        std::unique_lock lock(_mutex);
        _held.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
    }
    void release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _held.notify_all();
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _held;
    bool _released = false;
};

}  // namespace rez::test
