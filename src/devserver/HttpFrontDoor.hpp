#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "devserver/AssetHost.hpp"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace rez::devserver {

class ApiBackend;

/// Serves the back end over HTTP on loopback: the API under "/api" (with the billing and push stand-ins' desks), the asset files
/// under "/fl/assets", the pictures under "/fl/pictures", fault switches under "/admin".
///
/// Requests arrive on the server's threads; the back end sees them one at a time.
class HttpFrontDoor {
public:
    explicit HttpFrontDoor(ApiBackend& backend);
    ~HttpFrontDoor();
    HttpFrontDoor(const HttpFrontDoor&) = delete;
    HttpFrontDoor& operator=(const HttpFrontDoor&) = delete;

    /// Binds 127.0.0.1 on `port`, or on a free port for 0; returns the port, or -1 if it cannot bind.
    int bind(int port);
    /// Serves until stop(); blocks the calling thread. After stop() it returns at once.
    void serve();
    /// Ends serve() and lets stalled replies go. Safe from any thread, any number of times.
    void stop();

private:
    void routes();
    /// Sends the file that `find` picks from the asset host, with its switched-on delay, cut or redirect.
    void hostFile(httplib::Response& response, const std::function<AssetHost::FileReply(AssetHost&)>& find);

    ApiBackend& _backend;
    std::unique_ptr<httplib::Server> _server;
    std::mutex _stallMutex;
    std::condition_variable _stallEnded;
    bool _stopping = false;
    /// serve() has been entered and not turned back by an earlier stop().
    bool _serving = false;
};

}  // namespace rez::devserver
