/*
 * Drives an HTTP client against a real server on a loopback port and checks what its completions
 * report. The fixture registers the routes and starts the server, and each test then sends
 * requests and polls until a counter shows the completions it wants. Server handlers run on other
 * threads, while callbacks are expected only from polling or finishing on the test's own thread.
 * Two routes hold their replies back on purpose, so that timeouts, cancelling and parallel
 * requests can be observed.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>

#include "engine/core/ErrorBoundary.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "engine/storage/FileIo.hpp"
#include "support/LoopbackSocket.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& routes = server.routes();
        routes.Get("/hello", [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Reply", "yes");
            response.set_content("hello " + request.get_header_value("X-Player"), "text/plain");
        });
        routes.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
            response.status = 404;
            response.set_content("no such page", "text/plain");
        });
        routes.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content(request.body, request.get_header_value("Content-Type"));
        });
        // The handler sits here until the test releases it or ten seconds pass, so a client limit
        // has to be well under ten seconds to be what ends the request.
        routes.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
            server.holdUntilReleased();
            response.set_content("too late", "text/plain");
        });
        routes.Get("/gate", [this](const httplib::Request&, httplib::Response& response) {
            // Answers only once three requests are inside at the same moment.
            std::unique_lock lock(gateMutex);
            // The count only grows and the mutex guards it, because the handlers of one test run
            // at the same time on different server threads.
            ++insideGate;
            gateOpen.notify_all();
            // Waiting returns the value of the condition, so requests sent one after another end
            // as status 500 when the time runs out, rather than blocking the test for good.
            const bool together = gateOpen.wait_for(lock, std::chrono::seconds(10), [this] { return insideGate >= 3; });
            response.status = together ? 200 : 500;
        });
        // The target is a file that really exists, so a client that followed the redirect would
        // come back with its text and be noticed.
        routes.Get("/to-file", [this](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file://" + (folder / "secret.txt").string());
        });
        routes.Get("/to-hello", [](const httplib::Request&, httplib::Response& response) { response.set_redirect("/hello"); });
        routes.Get("/big", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(5000, 'b'), "application/octet-stream");
        });
        routes.Get("/big-unannounced", [](const httplib::Request&, httplib::Response& response) {
            // Chunked, so no length is known before the bytes arrive.
            response.set_chunked_content_provider("application/octet-stream", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= 5000) {
                    sink.done();
                    return true;
                }
                const std::string chunk(500, 'c');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // All routes are registered before the server thread starts, so the route table is not
        // changed while requests read it. The file is written afterwards, but still before a test
        // body can ask for it.
        server.start();
        FileIo::writeAtomic(folder / "secret.txt", std::string_view("local secret"));
    }

    // Limits small enough to be reached quickly: the stall limit of one second is far below the
    // ten seconds a held handler may wait, and 1000 bytes is below the 5000 that both big routes
    // send.
    HttpSettings shortLimits() {
        HttpSettings settings;
        settings.stallTimeoutSeconds = 1;
        settings.connectTimeoutMs = 2000;
        settings.maxReplyBytes = 1000;
        return settings;
    }

    /// Polls like frames do until `count` completions have come, or a generous bound passes.
    void runUntil(HttpClient& client, const std::size_t& count, std::size_t wanted) {
        for (int i = 0; i < 400 && count < wanted; ++i) {
            client.waitForActivity(50);
            client.poll();
        }
    }

    // Sends one request through a client of its own and waits for the answer. The callback may run
    // only while the locals it captures are alive, which is why the polling happens here, before
    // returning. With no answer the expectation fails and an empty response is returned, so that
    // callers need no check of their own.
    HttpResponse fetch(HttpRequest request, HttpSettings settings = {}) {
        HttpClient client(settings);
        Owner owner;
        std::vector<HttpResponse> responses;
        std::size_t count = 0;
        client.send(owner, std::move(request), [&](const HttpResponse& response) {
            responses.push_back(response);
            ++count;
        });
        runUntil(client, count, 1);
        EXPECT_EQ(responses.size(), 1U);
        return responses.empty() ? HttpResponse{} : responses.front();
    }

    test::TempFolder folder;
    test::LoopbackHttpServer server;
    // Guards insideGate, and is the mutex that gateOpen waits with.
    std::mutex gateMutex;
    std::condition_variable gateOpen;
    int insideGate = 0;
};

TEST_F(HttpClientTest, GetCarriesHeadersBothWaysAndStatusesAsTheyCame) {
    const HttpResponse ok = fetch(HttpRequest::get(server.url("/hello")).header("X-Player", "Ana"));
    EXPECT_TRUE(ok.loaded());
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, "hello Ana");
    EXPECT_EQ(ok.header("x-reply"), "yes") << "header names match without regard to case";
    EXPECT_EQ(ok.header("Content-Type"), "text/plain");
    EXPECT_FALSE(ok.header("X-Absent"));

    const HttpResponse missing = fetch(HttpRequest::get(server.url("/missing")));
    EXPECT_TRUE(missing.loaded()) << "an HTTP error status is still a completed load";
    EXPECT_EQ(missing.status, 404);
    EXPECT_EQ(missing.body, "no such page");

    const HttpResponse redirected = fetch(HttpRequest::get(server.url("/to-hello")));
    EXPECT_EQ(redirected.status, 200);
    // No X-Player header was sent, so the greeting ends after its space.
    EXPECT_EQ(redirected.body, "hello ");
    EXPECT_FALSE(redirected.header("Location")) << "only the last reply's headers are kept";
}

TEST_F(HttpClientTest, PostSendsTextAndBytesAsTheyAre) {
    const HttpResponse json = fetch(HttpRequest::post(server.url("/echo"), "{}").header("Content-Type", "application/json"));
    EXPECT_EQ(json.status, 200);
    EXPECT_EQ(json.body, "{}");
    EXPECT_EQ(json.header("Content-Type"), "application/json");

    HttpRequest binary = HttpRequest::post(server.url("/echo"), "");
    // Zero bytes at both ends show up any handling as a C string, and the CR LF pair in the middle
    // any rewriting of line ends.
    const std::vector<std::uint8_t> bytes = {0x00, 0xFF, 0x0D, 0x0A, 0x00};
    binary.setBody(bytes);
    binary.header("Content-Type", "application/octet-stream");
    const HttpResponse echoed = fetch(binary);
    EXPECT_EQ(std::vector<std::uint8_t>(echoed.bytes().begin(), echoed.bytes().end()), bytes);
}

TEST_F(HttpClientTest, RequestsRunInParallelAndTakeIdsFromOneCounter) {
    HttpClient client;
    HttpClient otherClient;
    Owner owner;
    // Keyed by request id, since parallel requests may complete in any order.
    std::map<std::int32_t, int> statuses;
    std::size_t count = 0;
    const auto record = [&](const HttpResponse& response) {
        statuses[response.requestId] = response.status;
        ++count;
    };
    std::vector<std::int32_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(client.send(owner, HttpRequest::get(server.url("/gate")), record).requestId);
        EXPECT_EQ(HttpClient::lastRequestId(), ids.back()) << "the id is known as soon as send returns";
    }
    const HttpHandle other = otherClient.send(owner, HttpRequest::get(server.url("/hello")), record);
    // The ids have to be consecutive, so this holds only while nothing else in the process sends a
    // request between these calls.
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[1] + 1);
    EXPECT_EQ(other.requestId, ids[2] + 1) << "every client draws from the same counter";
    EXPECT_TRUE(client.busy());
    // Only this client is polled, so the three completions awaited are its own gate requests; the
    // other client's request is there for its id.
    runUntil(client, count, 3);
    for (std::int32_t id : ids) EXPECT_EQ(statuses[id], 200) << "all three were inside the server together";
}

TEST_F(HttpClientTest, ACompletionThatThrowsDisturbsNoOtherRequest) {
    std::vector<std::string> reported;
    // The handler keeps a reference to the local list, so it has to be replaced before the test
    // returns; that is done right after the polling below.
    ErrorBoundary::setHandler([&](std::string_view, std::string_view what) { reported.emplace_back(what); });
    HttpClient client;
    Owner owner;
    std::size_t count = 0;
    client.send(owner, HttpRequest::get(server.url("/hello")), [&](const HttpResponse&) {
        // Counted before the throw, otherwise runUntil would go on waiting for a completion that
        // had already been delivered.
        ++count;
        throw std::runtime_error("listener broke");
    });
    client.send(owner, HttpRequest::get(server.url("/missing")), [&](const HttpResponse& response) {
        EXPECT_EQ(response.status, 404);
        ++count;
    });
    runUntil(client, count, 2);
    ErrorBoundary::setHandler({});
    EXPECT_EQ(count, 2U);
    // Comparing the whole list also proves that the failure was reported once and that the other
    // request reported nothing.
    EXPECT_EQ(reported, std::vector<std::string>{"listener broke"});
}

TEST_F(HttpClientTest, FinishingDeliversWhatIsInFlightAndGivesUpOnAStall) {
    HttpClient client;
    Owner owner;
    std::vector<int> statuses;
    client.finish(1000);  // nothing in flight: returns at once
    client.send(owner, HttpRequest::post(server.url("/echo"), "last words"),
                [&](const HttpResponse& response) { statuses.push_back(response.status); });
    client.send(owner, HttpRequest::get(server.url("/stall")),
                [&](const HttpResponse& response) { statuses.push_back(response.status); });
    // The echo is answered at once, whereas the stalled handler waits up to ten seconds, so this
    // limit runs out with exactly one request still open.
    client.finish(300);
    EXPECT_EQ(statuses, (std::vector<int>{200})) << "the stalled one is left behind, unanswered";
    EXPECT_TRUE(client.busy());
    // Wakes the stalled handler, which would otherwise keep its server thread until the server
    // stops or its own ten seconds are over.
    server.release();
}

TEST_F(HttpClientTest, NothingCompletesInsideTheCallThatStartedIt) {
    HttpClient client;
    Owner owner;
    std::size_t count = 0;
    // A request refused before any transfer still answers later, between frames.
    client.send(owner, HttpRequest::get(server.url("/hello")).header("X-Bad", "a\r\nX-Injected: 1"),
                [&](const HttpResponse& response) {
                    EXPECT_FALSE(response.loaded());
                    EXPECT_EQ(response.status, 0);
                    ++count;
                });
    EXPECT_EQ(count, 0U);
    // A single poll is enough, because the refusal is already known and waits for no network
    // activity.
    client.poll();
    EXPECT_EQ(count, 1U);
}

TEST_F(HttpClientTest, AStalledTransferTimesOut) {
    // The client gives up after about one second while the handler is still held; the handler is
    // let go when the fixture destroys the server.
    const HttpResponse stalled = fetch(HttpRequest::get(server.url("/stall")), shortLimits());
    EXPECT_FALSE(stalled.loaded());
    EXPECT_NE(stalled.error.find("too slow"), std::string::npos) << stalled.error;
    EXPECT_EQ(stalled.status, 0);
    EXPECT_TRUE(stalled.body.empty());
}

TEST_F(HttpClientTest, ARedirectToAnotherProtocolIsRefused) {
    const HttpResponse response = fetch(HttpRequest::get(server.url("/to-file")));
    EXPECT_FALSE(response.loaded());
    EXPECT_NE(response.error.find("file"), std::string::npos) << response.error;
    EXPECT_EQ(response.body.find("local secret"), std::string::npos);
    EXPECT_TRUE(response.body.empty());
    // The same file is asked for directly, so the rule has to cover the first address as well as
    // redirect targets.
    const HttpResponse direct = fetch(HttpRequest::get("file://" + (folder / "secret.txt").string()));
    EXPECT_FALSE(direct.loaded());
    EXPECT_TRUE(direct.body.empty());
    // An address without a scheme is not guessed into one: a name is never fetched.
    for (const std::string& address : {std::string("Ada"), server.url("/hello").substr(7)}) {
        const HttpResponse bare = fetch(HttpRequest::get(address));
        EXPECT_FALSE(bare.loaded()) << address;
        EXPECT_NE(bare.error.find("only http and https"), std::string::npos) << bare.error;
    }
    EXPECT_TRUE(fetch(HttpRequest::get("HTTP://" + server.url("/hello").substr(7))).loaded()) << "schemes ignore case";
}

TEST_F(HttpClientTest, RepliesOverTheBoundFailWhetherAnnouncedOrNot) {
    // The first route announces its 5000 bytes, so it can be refused from the headers. The second
    // gives no length and has to be counted as it arrives: with 500 bytes a chunk, the third
    // brings the total to 1500 and passes the limit of 1000.
    for (const char* path : {"/big", "/big-unannounced"}) {
        const HttpResponse response = fetch(HttpRequest::get(server.url(path)), shortLimits());
        EXPECT_FALSE(response.loaded()) << path;
        EXPECT_NE(response.error.find("larger than 1000 bytes"), std::string::npos) << path << ": " << response.error;
        EXPECT_TRUE(response.body.empty()) << path;
    }
}

// The smaller of the two limits applies. A request limit of 100 wins over the client's default,
// while a request limit of 1,000,000 leaves a client limit of 1000 in force.
TEST_F(HttpClientTest, ARequestCanBeBoundTighterThanItsClientButNeverLooser) {
    HttpRequest tight = HttpRequest::get(server.url("/big"));
    tight.maxReplyBytes = 100;
    const HttpResponse refused = fetch(tight);
    EXPECT_NE(refused.error.find("larger than 100 bytes"), std::string::npos) << refused.error;
    HttpRequest loose = HttpRequest::get(server.url("/big-unannounced"));
    loose.maxReplyBytes = 1'000'000;
    EXPECT_NE(fetch(loose, shortLimits()).error.find("larger than 1000 bytes"), std::string::npos);
}

TEST_F(HttpClientTest, ARefusedConnectionGivesStatusZero) {
    // A port that was just free and has nobody listening on it.
    const std::uint16_t port = test::closedLoopbackPort();
    const HttpResponse response = fetch(HttpRequest::get("http://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_FALSE(response.loaded());
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, CancelledRequestsAndThoseOfAGoneOwnerNeverComplete) {
    HttpClient client;
    Owner stays;
    std::size_t count = 0;
    std::vector<std::int32_t> completed;
    const auto record = [&](const HttpResponse& response) {
        completed.push_back(response.requestId);
        ++count;
    };
    const HttpHandle cancelled = client.send(stays, HttpRequest::get(server.url("/stall")), record);
    // Declared outside the block so that the handle can still be asked about once its owner is
    // gone.
    HttpHandle orphaned;
    {
        Owner leaves;
        orphaned = client.send(leaves, HttpRequest::get(server.url("/stall")), record);
        EXPECT_TRUE(client.pending(orphaned));
    }
    // Checked before any poll: the end of the owner alone has to drop the request.
    EXPECT_FALSE(client.pending(orphaned));
    client.poll();
    client.cancel(cancelled);
    EXPECT_FALSE(client.pending(cancelled));
    // Later requests still complete: the client carries on without the dropped ones.
    const HttpHandle last = client.send(stays, HttpRequest::get(server.url("/hello")), record);
    // One completion is awaited, and it has to be the last request, as both earlier ones were
    // dropped while their handlers were still held.
    runUntil(client, count, 1);
    server.release();
    // The ids are compared as a whole list, so a completion from a dropped request would show up
    // as an extra entry.
    EXPECT_EQ(completed, std::vector<std::int32_t>{last.requestId});
    EXPECT_FALSE(client.busy());
}

}  // namespace
}  // namespace rez
