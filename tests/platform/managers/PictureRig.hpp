#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Image.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/IRemoteImageManager.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/http/UrlRequestsManager.hpp"

namespace rez::test {

/// A picture host on loopback that counts the requests of each path, and the services a picture loader is
/// wired with: the transport, the native application, "UrlManager" and a wall clock that moves only when told.
/// The social network's host is "/graph/" for as long as it lives.
class PictureRig {
public:
    static constexpr Bitmap::Pixel RED{200, 30, 40, 255};
    static constexpr const char* GRAPH_HOST = "/graph/";

    PictureRig() {
        container.add<WallClock>(clock);
        container.add(transport);
        container.add(app);
        container.add("UrlManager", urls);
        IRemoteImageManager::setFbString(GRAPH_HOST);
    }
    ~PictureRig() {
        IRemoteImageManager::setFbString("");
        // The memory cache outlives the test, and the next server may get the same port.
        for (const std::string& key : cached) CacheUtil::remove(key);
    }
    PictureRig(const PictureRig&) = delete;
    PictureRig& operator=(const PictureRig&) = delete;

    static std::string png(int width, int height, Bitmap::Pixel pixel = RED) {
        Bitmap bitmap(width, height);
        bitmap.fill(pixel);
        const auto bytes = ImageCodec::encodePng(bitmap);
        return std::string(bytes.begin(), bytes.end());
    }

    /// What every loader's test asks for besides its own pictures: a body that is no picture, a 404, a picture
    /// held until released, the social network's picture and a broken one of it, and "/pic/moved.png", which
    /// redirects to `movedTo`.
    void serveTheTroubles(const std::string& movedTo) {
        serve("/pic/garbage.png", "certainly not a picture");
        serve("/pic/missing.png", "no such picture", 404);
        redirect("/pic/moved.png", movedTo);
        serveHeld("/pic/held.png", png(4, 4));
        serve("/graph/7/picture", png(6, 6));
        serve("/graph/8/picture", "not a picture either");
    }

    /// Answers GET `path` with the body and status, counting each request; the first `failuresFirst` get a 500.
    void serve(const std::string& path, std::string body, int status = 200, int failuresFirst = 0) {
        server.routes().Get(path, [this, body = std::move(body), status, failuresFirst](const httplib::Request& request,
                                                                                        httplib::Response& response) {
            response.status = count(request.path) <= failuresFirst ? 500 : status;
            response.set_content(body, "image/png");
        });
    }
    /// Answers GET `path` with a redirect to `target`.
    void redirect(const std::string& path, const std::string& target) {
        server.routes().Get(path, [this, target](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            response.set_redirect(target);
        });
    }
    /// Answers GET `path` with a picture once the test releases the server.
    void serveHeld(const std::string& path, std::string body) {
        server.routes().Get(path, [this, body = std::move(body)](const httplib::Request& request, httplib::Response& response) {
            count(request.path);
            server.holdUntilReleased();
            response.set_content(body, "image/png");
        });
    }
    void start() {
        server.start();
        container.start();
    }

    /// The address of a path on this host, noted for the cache to be cleaned after the test; a whole address is kept.
    std::string url(const std::string& path) {
        std::string address = path.find("://") == std::string::npos ? server.url(path) : path;
        cached.push_back(address);
        return address;
    }
    int hitsOf(const std::string& path) {
        std::lock_guard lock(_hitsMutex);
        return _hits[path];
    }

    /// Lets replies in, as frames do, until `done` holds or a generous bound passes.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 400 && !done(); ++i) {
            transport.waitForActivity(50);
            transport.poll();
        }
        return done();
    }
    /// Lets every request out and in.
    void settle() {
        runUntil([this] { return !transport.busy(); });
    }

    /// The size at which a container's first child is drawn; 0 x 0 when it has none.
    static std::pair<float, float> shownSize(const Container& holder) {
        if (holder.numChildren() == 0) return {0, 0};
        const DisplayObject& image = *holder.childAt(0);
        return {image.width(), image.height()};
    }

    test::LoopbackHttpServer server;
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    ManualWallClock clock;
    HttpClient transport;
    NativeApp app;
    UrlRequestsManager urls;
    std::vector<std::string> cached;

private:
    int count(const std::string& path) {
        std::lock_guard lock(_hitsMutex);
        return ++_hits[path];
    }

    std::mutex _hitsMutex;
    std::map<std::string, int> _hits;
};

}  // namespace rez::test
