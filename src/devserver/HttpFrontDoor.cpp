#include "devserver/HttpFrontDoor.hpp"

#include <httplib.h>

#include <fmt/format.h>

#include <chrono>

#include "devserver/ApiBackend.hpp"

namespace rez::devserver {

namespace {

constexpr auto STALL_LIMIT = std::chrono::seconds(60);  // longer than any time-out of the game's
constexpr const char* JSON_TYPE = "application/json";
constexpr const char* LOOPBACK = "127.0.0.1";
constexpr const char* ASSET_FILES = R"(/fl/assets/[^/]+/en/(?:phone|tablet)/([^/]+)/([^/]+))";

void send(const ApiReply& reply, httplib::Response& response) {
    response.status = reply.status;
    response.set_content(reply.rawBody ? *reply.rawBody : reply.body.dump(), JSON_TYPE);
}

}  // namespace

HttpFrontDoor::HttpFrontDoor(ApiBackend& backend) : _backend(backend), _server(std::make_unique<httplib::Server>()) {}

HttpFrontDoor::~HttpFrontDoor() { stop(); }

int HttpFrontDoor::bind(int port) {
    routes();
    const int bound = port == 0 ? _server->bind_to_any_port(LOOPBACK) : (_server->bind_to_port(LOOPBACK, port) ? port : -1);
    // The pictures that replies name are hosted here, so their addresses follow the port.
    if (bound > 0) _backend.serveAt(fmt::format("http://{}:{}", LOOPBACK, bound));
    return bound;
}

void HttpFrontDoor::serve() {
    {
        std::lock_guard lock(_stallMutex);
        if (_stopping) return;
        _serving = true;
    }
    _server->listen_after_bind();
    std::lock_guard lock(_stallMutex);
    _serving = false;
}

void HttpFrontDoor::stop() {
    {
        std::lock_guard lock(_stallMutex);
        _stopping = true;
    }
    _stallEnded.notify_all();
    // The server ignores a stop that comes before its loop has begun, and would then listen for ever: a
    // serve() already entered is given the moment it needs to begin (or to give up).
    while (!_server->is_running()) {
        std::lock_guard lock(_stallMutex);
        if (!_serving) break;
    }
    _server->stop();
}

void HttpFrontDoor::routes() {
    const auto call = [this](const httplib::Request& request, httplib::Response& response, bool rest) {
        ApiRequest apiRequest;
        apiRequest.rest = rest;
        for (const char* header : {"Authorization", "Client-Version"}) {
            if (request.has_header(header)) apiRequest.headers[header] = request.get_header_value(header);
        }
        apiRequest.envelope = nlohmann::json::parse(request.body, nullptr, false);
        if (!apiRequest.envelope.is_object()) {
            send(ApiReply::error(400, "the body is not a JSON object"), response);
            return;
        }
        const nlohmann::json method = apiRequest.envelope.value("m", nlohmann::json());
        if (rest) {
            // "/user/items/?h=..." names the same call as "/user/items"; the hash of a REST call rides in the query.
            std::string path = "/" + request.matches[1].str();
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            apiRequest.method = path;
            if (request.has_param("h")) apiRequest.envelope["h"] = request.get_param_value("h");
        } else {
            apiRequest.method = method.is_string() ? method.get<std::string>() : std::string();
        }
        ApiReply reply;
        {
            std::lock_guard lock(_backend.mutex());
            reply = _backend.handle(apiRequest);
        }
        if (reply.stall) {
            std::unique_lock lock(_stallMutex);
            _stallEnded.wait_for(lock, STALL_LIMIT, [this] { return _stopping; });
        }
        send(reply, response);
    };
    // The billing stand-in's test shop, before the REST calls that share its prefix; it needs no session, as the
    // platform's own shop knows nothing of the game's.
    _server->Post(R"(/api/test-billing/(details|purchase))",
                  [this](const httplib::Request& request, httplib::Response& response) {
                      const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
                      std::lock_guard lock(_backend.mutex());
                      Purchases& desk = _backend.purchases();
                      send(request.matches[1].str() == "details" ? desk.details(body) : desk.purchase(body), response);
                  });
    // The push stand-in's desk, on the same terms: the device asks with its own token, not with a session.
    _server->Post("/api/test-push/pending", [this](const httplib::Request& request, httplib::Response& response) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        std::lock_guard lock(_backend.mutex());
        send(_backend.pushDesk().pending(body), response);
    });
    _server->Post("/api",
                  [call](const httplib::Request& request, httplib::Response& response) { call(request, response, false); });
    _server->Post(R"(/api/(.+))",
                  [call](const httplib::Request& request, httplib::Response& response) { call(request, response, true); });
    // The asset host: the version and the device class are the client's own; one set of files serves them all.
    _server->Get(ASSET_FILES, [this](const httplib::Request& request, httplib::Response& response) {
        hostFile(response, [&](AssetHost& host) { return host.file(request.matches[1].str(), request.matches[2].str()); });
    });
    // The picture host of "gia" and the user records, on the same address and under the same switches.
    _server->Get(std::string(AssetHost::PICTURES_PATH) + "([^/]+)",
                 [this](const httplib::Request& request, httplib::Response& response) {
                     hostFile(response, [&](AssetHost& host) { return host.picture(request.matches[1].str()); });
                 });
    _server->Post("/admin", [this](const httplib::Request& request, httplib::Response& response) {
        // The server listens on loopback alone; the check keeps the switches local should that ever change.
        if (request.remote_addr != LOOPBACK) {
            send(ApiReply::error(403, "the admin path answers loopback only"), response);
            return;
        }
        std::lock_guard lock(_backend.mutex());
        send(_backend.admin(nlohmann::json::parse(request.body, nullptr, false)), response);
    });
}

void HttpFrontDoor::hostFile(httplib::Response& response, const std::function<AssetHost::FileReply(AssetHost&)>& find) {
    AssetHost::FileReply reply;
    {
        std::lock_guard lock(_backend.mutex());
        reply = find(_backend.assets());
    }
    if (reply.delayMs > 0) {
        std::unique_lock lock(_stallMutex);
        _stallEnded.wait_for(lock, std::chrono::milliseconds(reply.delayMs), [this] { return _stopping; });
    }
    response.status = reply.status;
    if (!reply.location.empty()) response.set_header("Location", reply.location);
    if (!reply.cutAt) {
        // A batch asks for every file at once: a connection given back at once lets the next file's request in.
        response.set_header("Connection", "close");
        response.set_content(reply.body, reply.contentType);
        return;
    }
    // The whole length is promised and the connection ends half way, as when a download is cut off.
    const std::size_t cutAt = *reply.cutAt;
    response.set_header("Content-Length", std::to_string(reply.body.size()));
    response.set_content_provider(
        reply.body.size(), reply.contentType,
        [body = std::move(reply.body), cutAt](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            if (offset < cutAt) sink.write(body.data() + offset, cutAt - offset);
            return offset < cutAt;
        });
}

}  // namespace rez::devserver
