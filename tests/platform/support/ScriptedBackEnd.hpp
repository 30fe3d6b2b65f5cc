#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/net/LoopbackHttpServer.hpp"

namespace rez::test {

/// One answer of the scripted back end.
struct ScriptedReply {
    int status = 200;
    std::string body = R"({"d":{}})";
    /// The answer waits until the test calls `release`.
    bool held = false;
};

/// A back end on a loopback port that keeps every envelope posted to "/api" (and every REST call under it)
/// and answers each method from a script, in order; unscripted calls get an empty success, and logins a
/// fresh session and secret each time ("s1"/"secret1", "s2"/"secret2" ...) for user "42" with token
/// "guest-token".
class ScriptedBackEnd {
public:
    ScriptedBackEnd() {
        _server.routes().Post(R"(/api(/.*)?)", [this](const httplib::Request& request, httplib::Response& response) {
            ScriptedReply reply = answer(request);
            if (reply.held) _server.holdUntilReleased();
            response.status = reply.status;
            response.set_content(reply.body, "application/json");
        });
        _server.start();
    }
    // The server's handlers read the script: they must be done before it goes.
    ~ScriptedBackEnd() { _server.stop(); }
    ScriptedBackEnd(const ScriptedBackEnd&) = delete;
    ScriptedBackEnd& operator=(const ScriptedBackEnd&) = delete;

    std::string url(const std::string& path = "/api") const { return _server.url(path); }

    /// The next answer to `method` (or to a REST path such as "/user/items").
    void script(const std::string& method, ScriptedReply reply) {
        std::lock_guard lock(_mutex);
        _scripts[method].push_back(std::move(reply));
    }

    /// Every envelope received so far, in arrival order; REST calls appear as {"path", "target", "authorization",
    /// "version", "body"}.
    std::vector<nlohmann::json> received() const {
        std::lock_guard lock(_mutex);
        return _received;
    }
    std::vector<nlohmann::json> received(const std::string& method) const {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& envelope : received()) {
            if (envelope.value("m", "") == method || envelope.value("path", "") == method) found.push_back(envelope);
        }
        return found;
    }
    /// The tracking records of every "tue" received so far, without their stamps; records without a stamp
    /// (the client's own start-up record) are left out.
    nlohmann::json trackedRecords() const {
        nlohmann::json records = nlohmann::json::array();
        for (const nlohmann::json& envelope : received("tue")) {
            for (nlohmann::json record : envelope["d"]["e"]) {
                if (!record.contains("ts")) continue;
                record.erase("ts");
                records.push_back(std::move(record));
            }
        }
        return records;
    }
    /// Lets the held answers go.
    void release() { _server.release(); }

    std::size_t count() const {
        std::lock_guard lock(_mutex);
        return _received.size();
    }

private:
    ScriptedReply answer(const httplib::Request& request) {
        std::lock_guard lock(_mutex);
        std::string key;
        if (request.path == "/api") {
            nlohmann::json envelope = nlohmann::json::parse(request.body, nullptr, false);
            key = envelope.is_object() ? envelope.value("m", "") : "";
            _received.push_back(std::move(envelope));
        } else {
            key = request.path.substr(4);
            _received.push_back({{"path", key},
                                 {"target", request.target},
                                 {"authorization", request.get_header_value("Authorization")},
                                 {"version", request.get_header_value("Client-Version")},
                                 {"body", request.body}});
        }
        auto scripted = _scripts.find(key);
        if (scripted != _scripts.end() && !scripted->second.empty()) {
            ScriptedReply reply = std::move(scripted->second.front());
            scripted->second.pop_front();
            return reply;
        }
        if (key == "gstl" || key == "fbl") {
            ++_logins;
            const std::string n = std::to_string(_logins);
            return {200, nlohmann::json{{"d",
                                         {{"uid", "42"},
                                          {"s", "s" + n},
                                          {"secret", "secret" + n},
                                          {"is_new", _logins == 1},
                                          {"token", "guest-token"}}}}
                             .dump()};
        }
        return {};
    }

    LoopbackHttpServer _server;
    mutable std::mutex _mutex;
    std::map<std::string, std::deque<ScriptedReply>> _scripts;
    std::vector<nlohmann::json> _received;
    int _logins = 0;
};

}  // namespace rez::test
