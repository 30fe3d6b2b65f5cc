/*
 * Gives tests of URL loading a common stage: a server with prepared replies, a container to wire
 * the objects under test, and records of the events heard. SetUp registers the replies, starts the
 * server and puts the clock and transport into the container. A derived test then adds its own
 * objects and calls start(), which attaches the listeners and starts the container. After that,
 * loads make progress only while runUntil polls, and the outcomes gather in the record fields.
 */
#pragma once

#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez::test {

inline constexpr Event<UrlLoaded> LOADED{"test file loaded"};
inline constexpr Event<> LOAD_FAILED{"test file failed"};

/// A loopback server with the replies URL loads meet, a wired container with the transport and a
/// virtual wall clock, and a record of the load events and network reports heard.
class UrlLoadFixture : public QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        auto& routes = server.routes();
        // Makes a handler that answers with a fixed text. The text is captured by value, because
        // the handler is called long after the string passed in here is gone.
        const auto json = [](const std::string& text) {
            return
                [text](const httplib::Request&, httplib::Response& response) { response.set_content(text, "application/json"); };
        };
        // Sends back the method and body of the request, so a test can see what was posted.
        routes.Post("/api", [](const httplib::Request& request, httplib::Response& response) {
            const nlohmann::json reply = {{"method", request.method}, {"body", request.body}};
            response.set_content(reply.dump(), "application/json");
        });
        // Registered for GET only, so a load that posts to this address does not get the layout.
        routes.Get("/layout.json", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("{\"layout\":\"" + request.method + "\"}", "application/json");
        });
        routes.Get("/user/picture", [](const httplib::Request&, httplib::Response& response) {
            // The length is given so that exactly these four bytes are sent.
            response.set_content(std::string("\x89PNG", 4), "image/png");
        });
        routes.Post("/empty", json(""));
        // Labelled as JSON but not JSON, for loads that must fail while parsing in spite of a good
        // status.
        routes.Post("/garbage", json("<html>busy</html>"));
        routes.Post(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            response.set_content("{\"error\":\"page of " + std::string(request.matches[1]) + "\"}", "application/json");
        });
        // Counts the arrival before it waits, so a test can tell that a request has reached the
        // server while its reply is still held back until release().
        routes.Post("/held", [this](const httplib::Request&, httplib::Response& response) {
            ++arrivedAtHeld;
            server.holdUntilReleased();
            response.set_content("{\"late\":true}", "application/json");
        });
        // The same hold, but ending in a 503, for an error that arrives after newer requests have
        // finished.
        routes.Post("/held/503", [this](const httplib::Request&, httplib::Response& response) {
            ++arrivedAtHeld;
            server.holdUntilReleased();
            response.status = 503;
            response.set_content("{\"error\":\"busy\"}", "application/json");
        });
        server.start();

        container.add<WallClock>(clock);
        container.add<HttpClient>(transport);
    }

    // Kept apart from SetUp so that a derived fixture can add its objects to the container first.
    // The listeners are attached before the container starts, so an event sent during its start is
    // heard as well.
    void start() {
        // The parameter hides the field of the same name, hence the explicit this.
        events.listen(listener, LOADED, [this](const UrlLoaded& loaded) { this->loaded.push_back(loaded); });
        events.listen(listener, LOAD_FAILED, [this] { ++failures; });
        events.listen(listener, PlatformEvent::NETWORK_CHANGE,
                      [this](const NetworkChange& change) { connected.push_back(change.connected); });
        container.start();
    }

    /// Polls like frames do until `done` holds, or a generous bound passes.
    void runUntil(const std::function<bool()>& done) {
        // The condition is checked before each round, so nothing is polled once it holds. The
        // limit is 400 rounds of up to 50 ms, about 20 seconds; a wait that runs out fails the
        // test.
        for (int i = 0; i < 400 && !done(); ++i) {
            transport.waitForActivity(50);
            transport.poll();
        }
        ASSERT_TRUE(done());
    }
    /// Outcomes heard so far, successes and failures together.
    std::size_t outcomes() const { return loaded.size() + static_cast<std::size_t>(failures); }

    LoopbackHttpServer server;
    // Atomic because the server's handlers raise it on their own threads while the test thread
    // reads it.
    std::atomic<int> arrivedAtHeld{0};
    EventDispatcher events;
    FrameClock frames;
    // Built from the dispatcher and frame clock above, so these must stay declared before it.
    WiringContainer container{events, frames};
    ManualWallClock clock;
    HttpClient transport;
    Owner listener;

    std::vector<UrlLoaded> loaded;
    int failures = 0;
    // One entry for each network report heard, in order; it stays empty until the first one.
    std::vector<bool> connected;
};

/// The JSON a text load delivered.
inline const nlohmann::json& jsonOf(const UrlLoaded& loaded) { return *std::get<SharedJson>(loaded.body); }

}  // namespace rez::test
