#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "devserver/BackendFixture.hpp"
#include "support/TempFolder.hpp"

extern char** environ;

namespace rez::test {
namespace {

// The real program on a real loopback socket: it starts on a free port, answers a login and the REST paths, and
// stops on SIGTERM.
TEST(DevServerProgramTest, ServesALoginOverLoopback) {
    TempFolder folder;
    const auto settings = folder / "settings.json";
    std::ofstream(settings) << R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": "tracking-key-0017"})";

    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string program = REZ_DEVSERVER_PROGRAM;
    std::string arguments[] = {program, "--port=0", "--data=" + (folder / "books").string(), "--settings=" + settings.string(),
                               "--design=" + designFolder().string()};
    char* argv[] = {arguments[0].data(), arguments[1].data(), arguments[2].data(),
                    arguments[3].data(), arguments[4].data(), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);

    // The first line names the port; a program that fails to start closes the pipe and the read ends.
    std::string text;
    for (char letter = 0; ::read(output[0], &letter, 1) == 1 && letter != '\n';) text += letter;
    std::smatch port;
    const bool found = std::regex_search(text, port, std::regex(R"(127\.0\.0\.1:(\d+)/api)"));
    if (found) {
        httplib::Client client("127.0.0.1", std::stoi(port[1]));
        const auto reply = client.Post("/api", R"({"m": "gstl", "v": "0.1.0", "d": {"cid": "client"}})", "application/json");
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, 200);
        const nlohmann::json body = nlohmann::json::parse(reply->body);
        EXPECT_TRUE(body["d"]["uid"].is_string());
        EXPECT_TRUE(body["d"]["is_new"].get<bool>());

        // The owned items answer a REST path, with the hash in the query and the session in a header.
        const httplib::Headers headers = {{"Authorization", "SID " + body["d"]["s"].get<std::string>()}};
        const auto items = client.Post("/api/user/items", headers, "{}", "application/json");
        ASSERT_TRUE(items);
        ASSERT_EQ(items->status, 200);
        const std::string hash = nlohmann::json::parse(items->body)["h"];
        const auto unchanged = client.Post("/api/user/items/?h=" + hash, headers, "{}", "application/json");
        ASSERT_TRUE(unchanged);
        EXPECT_EQ(nlohmann::json::parse(unchanged->body), (nlohmann::json{{"c", 1}}));
        EXPECT_EQ(client.Post("/api/user/items", "{}", "application/json")->status, 401);
        for (const char* path : {"/api/facebook/benefits", "/api/videoads/benefits/?h=0f563c20"}) {
            const auto benefits = client.Post(path, headers, "{}", "application/json");
            ASSERT_TRUE(benefits) << path;
            EXPECT_EQ(benefits->status, 200) << path;
            EXPECT_TRUE(nlohmann::json::parse(benefits->body)["d"]["bonus"].is_number_integer()) << path;
        }
    }
    ::kill(child, SIGTERM);
    int status = -1;
    ::waitpid(child, &status, 0);
    ::close(output[0]);
    ASSERT_TRUE(found) << "the program announced no port: " << text;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace rez::test
