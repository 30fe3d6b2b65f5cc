/*
 * Serves small generated pictures from an HTTP server on loopback, so that view tests load avatars
 * through the real client and avatar manager. The routes are registered and the host started
 * before the base rig is set up; tests then let replies in with runUntil(), and the host is
 * stopped last.
 */
#pragma once

#include <string>

#include "app/views/ViewRig.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/utils/common/CacheUtil.hpp"

namespace rez::test {

/// Views with the real avatar loader, fetching players' pictures from a host on loopback: "/face.png" is a
/// red square, "/gone.png" answers 404, "/late.png" waits until the test lets it go.
class AvatarRig : public ViewRig {
protected:
    AvatarRig() = default;
    AvatarRig(int width, int height) : ViewRig(width, height) {}

    void SetUp() override {
        host.routes().Get("/face.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(png(0xC81E28), "image/png");
        });
        host.routes().Get("/other.png", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(png(0x3B73D1), "image/png");
        });
        host.routes().Get("/gone.png", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        host.routes().Get("/late.png", [this](const httplib::Request&, httplib::Response& response) {
            host.holdUntilReleased();
            response.set_content(png(0x5DB82A), "image/png");
        });
        host.start();
        ViewRig::SetUp();
    }
    void TearDown() override {
        // Has to come first: a "/late.png" handler still held would otherwise keep waiting while
        // the host is being stopped.
        host.release();
        ViewRig::TearDown();
        // Drops the cached pictures so that a later test fetches its own. The addresses come from
        // the host, so this is done before it stops.
        for (const char* path : {"/face.png", "/other.png", "/gone.png", "/late.png"}) CacheUtil::remove(url(path));
        host.stop();
    }
    void wire() override {
        container.add<WallClock>(_clock);
        container.add(transport);
        container.add("RemoteAvatarManager", avatars);
    }

    std::string url(const std::string& path) const { return host.url(path); }
    /// Lets replies in until `done` holds or a generous bound passes.
    bool runUntil(const std::function<bool()>& done) {
        // Gives up after 400 rounds. The condition is asked once more on return, so a reply let in
        // by the last round still counts.
        for (int i = 0; i < 400 && !done(); ++i) {
            transport.waitForActivity(50);
            transport.poll();
        }
        return done();
    }

    static std::string png(Rgb colour) {
        Bitmap bitmap(64, 64);
        // The colour is packed as 0xRRGGBB and each cast keeps the low eight bits: 0xC81E28 gives
        // 200, 30 and 40.
        bitmap.fill(Bitmap::Pixel{static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
                                  static_cast<std::uint8_t>(colour), 255});
        const auto bytes = ImageCodec::encodePng(bitmap);
        return {bytes.begin(), bytes.end()};
    }

    LoopbackHttpServer host;
    HttpClient transport;
    RemoteAvatarManager avatars;
};

}  // namespace rez::test
