/*
 * Sends real HTTP requests from a UrlRequestsManager to a loopback server and checks the order of
 * loads, the form of their results and the recovery after failures. Requests made with load() end
 * in the LOADED and LOAD_FAILED events, which the tests read back through loaded and failures,
 * while httpPost() answers the callbacks passed to it. The tests move time by hand through clock,
 * so a request queued behind a failure stays put until the pause has been stepped over. runUntil()
 * waits for the network side to catch up before results are examined.
 */
#include "platform/utils/common/http/UrlRequestsManager.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/http/UrlLoadFixture.hpp"
#include "platform/utils/common/http/UrlLoadFormat.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez {
namespace {

using test::LOAD_FAILED;
using test::LOADED;

TEST(UrlLoadFormat, FilesAreBinaryByTheirLastDotPieceOrAPictureAnywhere) {
    const std::pair<const char*, bool> cases[] = {
        {"http://cdn.example/a/b/card.png", true},
        {"http://cdn.example/a/b/card.png?h=4f&v=2", true},
        {"http://cdn.example/spreads/live-12.json", true},
        {"http://graph.example/123/picture?type=large", true},
        {"http://cdn.example/a/card.PNG", false},
        {"http://cdn.example/a/card.png.txt?x", true},
        {"http://127.0.0.1:8080/api", false},
        {"http://127.0.0.1:8080/api?file=card.png", false},
    };
    for (const auto& [url, binary] : cases) EXPECT_EQ(UrlLoadFormat::isBinary(url), binary) << url;
}

class UrlRequestsManagerTest : public test::UrlLoadFixture {
protected:
    void SetUp() override {
        UrlLoadFixture::SetUp();
        // The manager has to be in the container before start(), which wires what has been added.
        container.add("UrlManager", manager);
        start();
        UrlRequestsManager::setApiUrl(server.url("/api"));
    }
    void TearDown() override {
        // The API address is static and would outlive this test's server, so it is emptied before
        // the base class tears down.
        UrlRequestsManager::setApiUrl("");
        UrlLoadFixture::TearDown();
    }

    UrlRequestsManager manager;
};

TEST_F(UrlRequestsManagerTest, LoadsOneAtATimeInOrderAndCountsTheWaitInTheQueue) {
    test::LogRecorder log;
    // Default arguments come from the static type, so these calls use the ones declared in
    // IURLRequestManager.
    IURLRequestManager& urls = manager;
    urls.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/held"));
    urls.load(nullptr, LOADED, LOAD_FAILED);
    EXPECT_TRUE(manager.loading());
    EXPECT_EQ(manager.queued(), 1U) << "the second waits behind the first";
    // The clock moves only after the request has reached the server and before the reply is
    // released. All 300 ms therefore count as elapsed for the first load and as inQueue for the
    // second.
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return arrivedAtHeld == 1; }));
    clock.advance(300);
    server.release();
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return outcomes() == 2; }));

    ASSERT_EQ(loaded.size(), 2U);
    EXPECT_EQ(loaded[0].requestUrl, server.url("/held"));
    EXPECT_EQ(test::jsonOf(loaded[0])["late"], true);
    EXPECT_EQ(loaded[1].requestUrl, server.url("/api")) << "no URL means the API endpoint";
    EXPECT_EQ(test::jsonOf(loaded[1])["method"], "POST");
    EXPECT_EQ(test::jsonOf(loaded[1])["body"], "") << "no data, no body";
    EXPECT_TRUE(log.contains("Reponse{ inQueue: 0, elapsed: 300, data: {\"late\":true} }")) << log.all();
    EXPECT_TRUE(log.contains("Reponse{ inQueue: 300, elapsed: 0,")) << log.all();
    EXPECT_FALSE(manager.loading());
}

// Loads finish in the order they were queued, so loaded[i] belongs to the load made i-th from
// zero.
TEST_F(UrlRequestsManagerTest, DeliversJsonBytesOrNothingByFormatAndPayloadWish) {
    manager.load(std::make_shared<const nlohmann::json>(nlohmann::json{{"l", 7}}), LOADED);
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/layout.json?h=abc"));
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/user/picture"));
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/empty"));
    manager.load(nullptr, LOADED, LOAD_FAILED, false, server.url("/layout.json"));
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return outcomes() == 5; }));
    ASSERT_EQ(failures, 0);

    // The server's reply carries the posted body as a JSON string, so it takes a second parse to
    // compare it as JSON, free of spacing differences.
    EXPECT_EQ(nlohmann::json::parse(test::jsonOf(loaded[0])["body"].get<std::string>()), nlohmann::json({{"l", 7}}));
    const auto& layout = std::get<std::vector<std::uint8_t>>(loaded[1].body);
    EXPECT_EQ(std::string(layout.begin(), layout.end()), "{\"layout\":\"GET\"}") << "a file comes as bytes, by GET";
    EXPECT_EQ(std::get<std::vector<std::uint8_t>>(loaded[2].body).size(), 4U);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded[3].body)) << "an empty text body is a success with nothing";
    EXPECT_EQ(loaded[3].requestUrl, server.url("/empty"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded[4].body));
    EXPECT_TRUE(loaded[4].requestUrl.empty()) << "a load that asked for no payload raises the bare event";
}

TEST_F(UrlRequestsManagerTest, ErrorStatusesBadJsonAndRefusedAddressesFailAndTheQueueGoesOnAfterAPause) {
    test::LogRecorder log;
    const char* failing[] = {"/status/404", "/status/503", "/garbage"};
    // Each round queues a failing load with a good one behind it. The good one must stay queued
    // through the pause and then succeed, which shows that the failure neither drops nor blocks
    // it.
    for (const char* path : failing) {
        manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url(path));
        manager.load(nullptr, LOADED, LOAD_FAILED);
        ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures > 0; })) << path;
        EXPECT_TRUE(loaded.empty()) << path << ": an error page is no file";
        EXPECT_FALSE(manager.loading()) << path;
        // Stopping one millisecond short pins the exact length: still idle at
        // PAUSE_AFTER_FAILURE_MS - 1, loading at PAUSE_AFTER_FAILURE_MS.
        clock.advance(UrlRequestsManager::PAUSE_AFTER_FAILURE_MS - 1);
        EXPECT_FALSE(manager.loading()) << path << ": the next waits out the pause";
        clock.advance(1);
        EXPECT_TRUE(manager.loading()) << path;
        ASSERT_NO_FATAL_FAILURE(runUntil([&] { return loaded.size() == 1; }));
        // Both counters start again from zero, since the waits above compare totals and would
        // otherwise be met at once in the next round.
        loaded.clear();
        failures = 0;
    }
    EXPECT_TRUE(log.contains("Request failed: test file failed 404 HTTPStatusError HTTP status 404")) << log.all();
    EXPECT_TRUE(log.contains("Request failed: test file failed 200 ParseError")) << log.all();

    // Only http and https reach the network; a local file is a failed load like any other.
    manager.load(nullptr, LOADED, LOAD_FAILED, true, "file:///etc/passwd");
    manager.load(nullptr, LOADED, LOAD_FAILED, true, "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/x");
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures == 1; }));
    EXPECT_TRUE(loaded.empty());
    // A load made during the pause starts the queue's head at once.
    manager.load(nullptr, LOADED, LOAD_FAILED);
    EXPECT_TRUE(manager.loading());
    // The head is the refused address, queued before the new load. It fails as number two, and the
    // new load then waits out a pause of its own.
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures == 2; }));
    clock.advance(UrlRequestsManager::PAUSE_AFTER_FAILURE_MS);
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return loaded.size() == 1; }));
}

TEST_F(UrlRequestsManagerTest, ReportsConnectivityWhenTheStatusChangesAndCountsAnyAnswerAsConnected) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/";
    const auto loadAndWait = [&](const std::string& url) {
        // The count is taken per call, so the helper works after any number of earlier loads,
        // whether they succeeded or failed.
        const std::size_t before = outcomes();
        manager.load(nullptr, LOADED, LOAD_FAILED, true, url);
        runUntil([&] { return outcomes() == before + 1; });
        clock.advance(UrlRequestsManager::PAUSE_AFTER_FAILURE_MS);
    };
    loadAndWait(refused);
    EXPECT_TRUE(connected.empty()) << "a first status of 0 is no change";
    // The status runs 0, success, success, 503, 500. The second /api repeats the status before it
    // and raises nothing, so four loads give three events, all true because even an error page
    // proves a connection.
    for (const char* path : {"/api", "/api", "/status/503", "/status/500"}) loadAndWait(server.url(path));
    EXPECT_EQ(connected, (std::vector<bool>{true, true, true}));
    loadAndWait(refused);
    EXPECT_EQ(connected, (std::vector<bool>{true, true, true, false}));
}

TEST_F(UrlRequestsManagerTest, AnExplicitPostReportsToItsOwnersCallbacksAndAThrowingOneStopsNothing) {
    test::LogRecorder log;
    Owner caller;
    std::vector<std::string> heard;
    manager.httpPost(caller, server.url("/api"), std::make_shared<const nlohmann::json>(nlohmann::json{{"a", 1}}),
                     [&](const UrlLoaded& reply) {
                         heard.push_back(test::jsonOf(reply)["method"].get<std::string>());
                         throw std::runtime_error("caller broke");
                     });
    manager.httpPost(caller, server.url("/status/500"), nullptr, {}, [&] { heard.emplace_back("error"); });
    {
        // This owner is destroyed at the closing brace, while its request is still waiting in the
        // queue. Its callback must then stay silent, so "gone" never appears in heard.
        Owner gone;
        manager.httpPost(gone, server.url("/api"), nullptr, [&](const UrlLoaded&) { heard.emplace_back("gone"); });
    }
    // Queued last, this load can arrive only after the queue has passed the throwing callback, the
    // status 500 and the vanished owner.
    manager.load(nullptr, LOADED);
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return heard.size() == 2; }));
    clock.advance(UrlRequestsManager::PAUSE_AFTER_FAILURE_MS);
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return loaded.size() == 1; }));
    EXPECT_EQ(heard, (std::vector<std::string>{"POST", "error"}));
    EXPECT_TRUE(log.contains("Call success callback failed: caller broke")) << log.all();
    // The status 500 was told to its own error callback and did not count as a shared failure
    // event.
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace rez
