/*
 * Tests a client that posts JSON and hands each reply to a completion function, against a server
 * on the loopback address. A post only starts the request; the completion runs later, while the
 * test polls the shared transport. The completions collect the replies, which the tests match to
 * their requests by the id read right after each post. Elapsed times come from a clock that the
 * tests move by hand, and the log is recorded to check what is written there and what is kept out.
 */
#include "platform/utils/common/http/HttpClient.hpp"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "support/LoopbackSocket.hpp"

namespace rez::platform {
namespace {

class PlatformHttpClientTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        auto& routes = server.routes();
        // Sends back what arrived as JSON, so a test can check the request as the server saw it.
        // Only headers starting with "X-" are listed, which leaves out those the transport adds by
        // itself.
        routes.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            nlohmann::json headers = nlohmann::json::array();
            for (const auto& [name, value] : request.headers) {
                if (name.starts_with("X-")) headers.push_back(name + "=" + value);
            }
            const nlohmann::json reply = {
                {"body", request.body}, {"type", request.get_header_value("Content-Type")}, {"headers", headers}};
            response.set_content(reply.dump(), "application/json");
        });
        // The status to answer with is taken from the path, so "/status/404" replies with 404.
        routes.Post(R"(/status/(\d+))", [](const httplib::Request& request, httplib::Response& response) {
            response.status = std::stoi(request.matches[1]);
            // These two statuses carry no body by definition.
            if (response.status != 204 && response.status != 304) {
                response.set_content("body of " + std::string(request.matches[1]), "text/plain");
            }
        });
        routes.Post("/cut", [](const httplib::Request&, httplib::Response& response) {
            // The status and the first bytes go out, then the connection breaks.
            response.set_content_provider(1000, "application/json", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                // The reply promises 1000 bytes, but the first call writes 5 and the next one
                // returns false, which makes the server drop the connection.
                if (offset > 0) return false;
                sink.write(R"({"d":)", 5);
                return true;
            });
        });
        server.start();
    }

    /// Polls like frames do until `wanted` replies have come, or a generous bound passes.
    void runUntil(std::size_t wanted) {
        // At most 400 rounds of up to 50 ms each, so a reply that never comes ends the wait after
        // about 20 seconds instead of hanging the run.
        for (int i = 0; i < 400 && replies.size() < wanted; ++i) {
            transport.waitForActivity(50);
            transport.poll();
        }
        // The number must match exactly, so an extra reply fails too. A failed ASSERT leaves only
        // this function, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(replies.size(), wanted);
    }

    // The completion stores a copy of the response in the fixture, so it can be examined after
    // polling.
    HttpClient::Complete keep() {
        return [this](const HttpClientResponse& response) { replies.push_back(response); };
    }

    test::LoopbackHttpServer server;
    rez::HttpClient transport;
    // Built on the transport above, so it has to be declared after it.
    HttpClient client{transport, _clock};
    Owner owner;
    std::vector<HttpClientResponse> replies;
};

TEST_F(PlatformHttpClientTest, PostsJsonWithItsHeadersAndReportsTheIdTakenAtTheStart) {
    test::LogRecorder log;
    client.httpPost(owner, server.url("/echo"), nullptr, {{"X-First", "1"}, {"X-Second", "2"}}, keep());
    // The id is static and tells of the newest request, so it must be read before the next post
    // changes it.
    const std::int32_t first = HttpClient::requestId();
    client.httpPost(owner, server.url("/echo"), {{"secret", "s3cr3t-body"}}, {}, keep());
    const std::int32_t second = HttpClient::requestId();
    EXPECT_EQ(second, first + 1);
    // Moved after both posts and before any polling, so both requests take exactly 1250 ms by this
    // clock, however long the real transfer lasts.
    _clock.advance(1250);
    ASSERT_NO_FATAL_FAILURE(runUntil(2));

    // The two replies may come in either order, so they are filed by id before being compared.
    std::map<std::int32_t, nlohmann::json> byId;
    for (const HttpClientResponse& reply : replies) {
        EXPECT_TRUE(reply.success());
        EXPECT_EQ(reply.status(), 200);
        ASSERT_TRUE(reply.data());
        byId[reply.requestId()] = nlohmann::json::parse(*reply.data());
    }
    ASSERT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId[first]["body"], "{}") << "no data is sent as an empty object";
    EXPECT_EQ(byId[first]["type"], "application/json");
    EXPECT_EQ(byId[first]["headers"], nlohmann::json({"X-First=1", "X-Second=2"}));
    // The posted data travels as text within the echoed reply and is parsed a second time, so
    // spacing in it does not matter.
    EXPECT_EQ(nlohmann::json::parse(byId[second]["body"].get<std::string>()), nlohmann::json({{"secret", "s3cr3t-body"}}));

    EXPECT_TRUE(log.contains(fmt::format("request id {} starts", first))) << log.all();
    EXPECT_TRUE(log.contains(fmt::format("onComplete: requestId={} elapsed=1.25sec.", second))) << log.all();
    EXPECT_TRUE(log.contains("in 1250 ms")) << log.all();
    EXPECT_FALSE(log.contains("s3cr3t-body")) << "bodies stay out of the log\n" << log.all();
    EXPECT_EQ(log.count("ERROR"), 0u) << log.all();
}

TEST_F(PlatformHttpClientTest, OnlyTwoHundredThreeHundredOneAndThreeHundredFourSucceed) {
    // Success is a fixed list, not a range: 201 and 204 count as failures, while 301 and 304 count
    // as successes.
    const std::pair<int, bool> cases[] = {{200, true},  {301, true},  {304, true},  {201, false}, {204, false},
                                          {302, false}, {401, false}, {404, false}, {500, false}, {503, false}};
    for (const auto& [status, success] : cases) {
        // The wait below asks for exactly one reply, so the one from the previous case has to go
        // first.
        replies.clear();
        client.httpPost(owner, server.url("/status/" + std::to_string(status)), nullptr, {}, keep());
        ASSERT_NO_FATAL_FAILURE(runUntil(1));
        EXPECT_EQ(replies[0].success(), success) << status;
        EXPECT_EQ(replies[0].status(), status);
        ASSERT_TRUE(replies[0].data()) << "a completed load carries its body, whatever the status: " << status;
        // The text is compared for one success and two failures, to show that an error status does
        // not cost the reply its body.
        if (status == 200 || status == 401 || status == 503) {
            EXPECT_EQ(*replies[0].data(), "body of " + std::to_string(status));
        }
    }
}

TEST_F(PlatformHttpClientTest, ANetworkFailureIsStatusZeroWithoutDataAndIsLogged) {
    test::LogRecorder log;
    // A port that was just free and that nobody listens on.
    const std::uint16_t port = test::closedLoopbackPort();
    client.httpPost(owner, "http://127.0.0.1:" + std::to_string(port) + "/", nullptr, {}, keep());
    // Remembered to tell the failed request from the good one, as either may finish first.
    const std::int32_t failed = HttpClient::requestId();
    client.httpPost(owner, server.url("/echo"), nullptr, {}, keep());
    ASSERT_NO_FATAL_FAILURE(runUntil(2));
    for (const HttpClientResponse& reply : replies) {
        if (reply.requestId() != failed) {
            EXPECT_TRUE(reply.success()) << "a failure elsewhere leaves this request alone";
            continue;
        }
        EXPECT_FALSE(reply.success());
        EXPECT_EQ(reply.status(), 0);
        EXPECT_FALSE(reply.data());
    }
    EXPECT_TRUE(log.contains(fmt::format("onError: requestId={}", failed))) << log.all();
    // One failed request writes exactly one error line, and the successful one adds none.
    EXPECT_EQ(log.count("ERROR"), 1u) << log.all();
}

TEST_F(PlatformHttpClientTest, AReplyCutOffAfterItsStatusIsAFailureWithStatusZero) {
    // The status had already been sent when the connection broke, but a reply without its full
    // body counts as a network failure, so neither that status nor the first 5 bytes are passed
    // on.
    client.httpPost(owner, server.url("/cut"), nullptr, {}, keep());
    ASSERT_NO_FATAL_FAILURE(runUntil(1));
    EXPECT_FALSE(replies[0].success());
    EXPECT_EQ(replies[0].status(), 0);
    EXPECT_FALSE(replies[0].data());
}

TEST_F(PlatformHttpClientTest, AFailingCompletionIsLoggedAndLeavesOtherRequestsAlone) {
    test::LogRecorder log;
    // The reply is stored before the throw, so it still counts towards the two awaited below. If
    // the exception escaped from polling, it would end the test before the second reply was
    // checked.
    client.httpPost(owner, server.url("/echo"), nullptr, {}, [this](const HttpClientResponse& response) {
        replies.push_back(response);
        throw std::runtime_error("handler broke");
    });
    client.httpPost(owner, server.url("/echo"), nullptr, {}, keep());
    ASSERT_NO_FATAL_FAILURE(runUntil(2));
    EXPECT_TRUE(replies[0].success() && replies[1].success());
    EXPECT_TRUE(log.contains("doComplete error: handler broke\n")) << log.all();
}

TEST_F(PlatformHttpClientTest, ARequestWhoseOwnerEndedIsNeverAnswered) {
    {
        // This owner ends with the block, before the first poll, so its request has been started
        // but not answered yet.
        Owner shortLived;
        client.httpPost(shortLived, server.url("/echo"), nullptr, {}, keep());
    }
    client.httpPost(owner, server.url("/echo"), nullptr, {}, keep());
    ASSERT_NO_FATAL_FAILURE(runUntil(1));
    // The newest id is that of the second post, so the one reply heard is not the one whose owner
    // is gone.
    EXPECT_EQ(replies[0].requestId(), HttpClient::requestId());
}

}  // namespace
}  // namespace rez::platform
