/*
 * Fetches one existing and one absent path through a loopback server and checks that both
 * callbacks run only while the client is polled, with the bytes and status intact.
 */
#include <gtest/gtest.h>

#include "engine/net/HttpByteFetcher.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"

namespace rez {
namespace {

TEST(HttpByteFetcher, BringsBytesAndStatusesBetweenFrames) {
    test::LoopbackHttpServer server;
    server.routes().Get("/atlas.png", [](const httplib::Request&, httplib::Response& response) {
        // The explicit length keeps the zero byte inside the body; built from the bare literal,
        // the string would end before it.
        response.set_content(std::string("\x89PNG\0\1", 6), "image/png");
    });
    server.start();
    HttpClient client;
    HttpByteFetcher fetcher(client);
    Owner owner;
    std::vector<FetchedBytes> results;
    fetcher.fetch(owner, server.url("/atlas.png"), [&](FetchedBytes bytes) { results.push_back(std::move(bytes)); });
    fetcher.fetch(owner, server.url("/missing.png"), [&](FetchedBytes bytes) { results.push_back(std::move(bytes)); });
    EXPECT_TRUE(results.empty()) << "never inside the call";
    // The bounded number of rounds turns a lost reply into a failed size check instead of an
    // endless loop.
    for (int round = 0; round < 500 && results.size() < 2; ++round) {
        client.waitForActivity(20);
        client.poll();
    }
    ASSERT_EQ(results.size(), 2u);
    // The two replies may come in either order, so they are told apart by status.
    const auto& png = results[0].status == 200 ? results[0] : results[1];
    const auto& missing = results[0].status == 200 ? results[1] : results[0];
    EXPECT_EQ(png.body, (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', 0, 1}));
    EXPECT_TRUE(png.ok());
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
}

}  // namespace
}  // namespace rez
