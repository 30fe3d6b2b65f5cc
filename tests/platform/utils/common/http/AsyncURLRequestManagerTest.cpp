/*
 * Runs URL loads against a loopback server and checks which events come back. Loads are started
 * through the manager, the fixture polls the transport until the expected number of outcomes has
 * been heard, and the tests then look at the recorded successes, failures and network reports.
 * Replies held back by the server make the order of endings controllable, which shows that loads
 * run side by side, that cancelled ones stay silent and that a late reply does not disturb newer
 * news.
 */
#include "platform/utils/common/http/AsyncURLRequestManager.hpp"

#include <gtest/gtest.h>

#include "platform/utils/common/http/UrlLoadFixture.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez {
namespace {

using test::LOAD_FAILED;
using test::LOADED;

class AsyncURLRequestManagerTest : public test::UrlLoadFixture {
protected:
    void SetUp() override {
        UrlLoadFixture::SetUp();
        // The manager has to be in the container before start() wires it. The API address comes
        // last, as the server is already running by then and its URL can be asked for.
        container.add("AsyncUrlManager", manager);
        start();
        AsyncURLRequestManager::setApiUrl(server.url("/api"));
    }
    void TearDown() override {
        // The address is set through a static call and would outlast this test, so it is emptied
        // again.
        AsyncURLRequestManager::setApiUrl("");
        UrlLoadFixture::TearDown();
    }

    AsyncURLRequestManager manager;
};

TEST_F(AsyncURLRequestManagerTest, StartsEveryLoadAtOnceAndReportsEachWithItsUrl) {
    IURLRequestManager& urls = manager;
    for (int i = 0; i < 3; ++i) urls.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/held"));
    // None of the held replies is released yet. If the manager sent one load after the other, the
    // count would stop at 1 and this wait would run out.
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return arrivedAtHeld == 3; })) << "all three are out together";
    urls.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/layout.json"));
    urls.load(nullptr, LOADED, LOAD_FAILED, false, server.url("/layout.json"));
    urls.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/empty"));
    // The two layout loads and the empty one make three outcomes, while the three held loads are
    // still waiting.
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return outcomes() == 3; })) << "the held ones hold up nothing";
    server.release();
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return outcomes() == 6; }));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(manager.pending(), 0U);

    // Replies may end in any order, so each is sorted by its URL. The load that asked for no
    // payload comes back without a URL and is recognised by that.
    int held = 0, files = 0, bare = 0, empty = 0;
    for (const UrlLoaded& each : loaded) {
        if (each.requestUrl == server.url("/held")) {
            held += test::jsonOf(each)["late"] == true ? 1 : 0;
        } else if (each.requestUrl == server.url("/layout.json")) {
            // The layout arrives as raw bytes, not as parsed JSON like the held replies.
            files += std::get<std::vector<std::uint8_t>>(each.body).empty() ? 0 : 1;
        } else if (each.requestUrl.empty()) {
            bare += std::holds_alternative<std::monostate>(each.body) ? 1 : 0;
        } else if (each.requestUrl == server.url("/empty")) {
            empty += std::holds_alternative<std::monostate>(each.body) ? 1 : 0;
        }
    }
    EXPECT_EQ(held, 3);
    EXPECT_EQ(files, 1);
    EXPECT_EQ(bare, 1) << "no payload asked, no data given";
    EXPECT_EQ(empty, 1) << "an empty text body is a success with nothing";
}

TEST_F(AsyncURLRequestManagerTest, ErrorStatusesBadJsonAndOtherSchemesFail) {
    // Five loads, five failures: two error statuses, a reply labelled as JSON that is an HTML
    // page, and two schemes other than HTTP. The failure event carries no data, so only the number
    // can be checked.
    for (const std::string& url : {server.url("/status/404"), server.url("/status/500"), server.url("/garbage"),
                                   std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x")}) {
        manager.load(nullptr, LOADED, LOAD_FAILED, true, url);
    }
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures == 5; }));
    EXPECT_TRUE(loaded.empty());
    EXPECT_EQ(manager.pending(), 0U);
}

TEST_F(AsyncURLRequestManagerTest, AfterCleanAllNothingPendingIsHeardEvenWhenItsTransferEnds) {
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/held"));
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/held"));
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return arrivedAtHeld == 2; }));
    // Both transfers are already at the server when they are cancelled, so their replies still
    // come in after the release and must be dropped.
    manager.cleanAll();
    EXPECT_EQ(manager.pending(), 0U);
    server.release();
    // Without a URL the load goes to the API address set up by the fixture.
    manager.load(nullptr, LOADED, LOAD_FAILED);
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return outcomes() == 1; }));
    // Polls a few more rounds after the expected outcome, to give a reply that should stay unheard
    // the chance to show up.
    for (int i = 0; i < 5; ++i) {
        transport.waitForActivity(20);
        transport.poll();
    }
    ASSERT_EQ(loaded.size(), 1U);
    EXPECT_EQ(loaded[0].requestUrl, server.url("/api"));
    EXPECT_EQ(failures, 0);
}

TEST_F(AsyncURLRequestManagerTest, ConnectivityFollowsTheNewestRequestAndCounts503AsOffline) {
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/held/503"));
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return arrivedAtHeld == 1; }));
    // The clock stands still unless it is moved, so each request needs a step to get a later start
    // time than the one before.
    clock.advance(100);
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/api"));
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return loaded.size() == 1; }));
    EXPECT_EQ(connected, (std::vector<bool>{true}));
    // The 503 now arrives for the request started first, after a newer one has succeeded. It still
    // counts as a failed load but must not add a network report.
    server.release();
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures == 1; }));
    EXPECT_EQ(connected, (std::vector<bool>{true})) << "an older request's 503 tells nothing about the network now";

    clock.advance(100);
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/status/503"));
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures == 2; }));
    clock.advance(100);
    // Nobody listens on this port, so the connection itself fails, with no HTTP status at all.
    manager.load(nullptr, LOADED, LOAD_FAILED, true, "http://127.0.0.1:" + std::to_string(test::closedLoopbackPort()) + "/");
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return failures == 3; }));
    clock.advance(100);
    manager.load(nullptr, LOADED, LOAD_FAILED, true, server.url("/api"));
    ASSERT_NO_FATAL_FAILURE(runUntil([&] { return loaded.size() == 2; }));
    // After the first success come the 503, the failed connection and another success. The two in
    // the middle are both offline but are reported separately, since the status behind them
    // differs.
    EXPECT_EQ(connected, (std::vector<bool>{true, false, false, true})) << "each change of status is told, 503 as offline";
}

}  // namespace
}  // namespace rez
