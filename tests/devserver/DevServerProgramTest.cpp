/*
 * Runs the built server as a child process and talks to it over real sockets. RunningServer writes
 * the settings, spawns the program on ports the system picks, and learns the HTTP port from the
 * first line of its output; the game port has to be asked for through the API. Each test checks
 * for a port first, does its requests in an inner block so that its clients are gone, and then
 * expects SIGTERM to end the program with status 0.
 */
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
#include <vector>

#include "devserver/BackendFixture.hpp"
#include "engine/net/TcpConnection.hpp"
#include "engine/net/gameserver/GameServerFrames.hpp"
#include "support/TempFolder.hpp"

// POSIX leaves this declaration to the program; it hands the child the environment of the test.
extern char** environ;

namespace rez::test {
namespace {

/// The real program on a real loopback socket, started on a free port with the given extra options.
class RunningServer {
public:
    RunningServer(const TempFolder& folder, const std::vector<std::string>& options) {
        const auto settings = folder / "settings.json";
        // The temporary stream closes at the end of this statement, so the settings are fully on
        // disk before the child starts.
        std::ofstream(settings) << R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": "tracking-key-0017",)"
                                   R"( "socialTokenSecret": "social-secret-of-32-characters!!"})";
        int output[2];
        // Returning early leaves the port at 0, which the tests check before they send anything.
        if (::pipe(output) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child writes its standard output into the pipe and closes the read end, which
        // belongs to the parent alone.
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        std::vector<std::string> arguments = {REZ_DEVSERVER_PROGRAM,
                                              "--port=0",
                                              "--game-port=0",
                                              "--data=" + (folder / "books").string(),
                                              "--settings=" + settings.string(),
                                              "--design=" + designFolder().string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        std::vector<char*> argv;
        // The pointers lead into the strings of arguments, so they are taken only after the last
        // insert; a later one could move the strings and leave argv dangling.
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        // posix_spawn returns an error number instead of setting errno, so 0 is the only success.
        const bool spawned = posix_spawn(&_child, arguments[0].c_str(), &actions, nullptr, argv.data(), environ) == 0;
        // The parent's write end has to be closed before the read: while it is open, a child that
        // died early would never bring the end of the pipe, and the loop would wait for ever.
        posix_spawn_file_actions_destroy(&actions);
        ::close(output[1]);
        // The first line names the port; a program that fails to start closes the pipe and the read ends.
        for (char letter = 0; spawned && ::read(output[0], &letter, 1) == 1 && letter != '\n';) _firstLine += letter;
        _output = output[0];
        std::smatch port;
        // A first line with ":40123/api" after the loopback address gives 40123; a line without a
        // match leaves the port at 0.
        if (std::regex_search(_firstLine, port, std::regex(R"(127\.0\.0\.1:(\d+)/api)"))) _port = std::stoi(port[1]);
    }
    // A failed ASSERT leaves the test before its own stop(), so the child is ended and reaped
    // here. Once stop() has stored an exit status, the child is not signalled a second time.
    ~RunningServer() {
        if (_output >= 0) ::close(_output);
        if (_child > 0 && _status < 0) stop();
    }
    // A copy would close the same descriptor and signal the same child again.
    RunningServer(const RunningServer&) = delete;
    RunningServer& operator=(const RunningServer&) = delete;

    /// 0 when the program announced no port.
    int port() const { return _port; }
    const std::string& firstLine() const { return _firstLine; }
    /// Sends SIGTERM and gives the exit status, or -1 when the program did not exit by itself.
    int stop() {
        ::kill(_child, SIGTERM);
        int status = -1;
        ::waitpid(_child, &status, 0);
        // WIFEXITED holds only for a program that returned or called exit. One killed by SIGTERM
        // itself gives -1, so a 0 shows that the program handled the signal.
        _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _status;
    }

private:
    // Stays 0 until the spawn succeeds. The destructor checks for that, because kill with pid 0
    // would signal the test's whole process group.
    pid_t _child = 0;
    int _output = -1;
    int _port = 0;
    int _status = -1;
    std::string _firstLine;
};

// It starts on a free port, answers a login and the REST paths, and stops on SIGTERM.
TEST(DevServerProgramTest, ServesALoginOverLoopback) {
    // Declared before the server, so it is destroyed after it: the child keeps its books in this
    // folder while it runs.
    TempFolder folder;
    RunningServer server(folder, {});
    ASSERT_NE(server.port(), 0) << "the program announced no port: " << server.firstLine();
    {
        httplib::Client client("127.0.0.1", server.port());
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
        // Sending back the hash just received gets a body of "c" alone, with neither the items nor
        // a new hash.
        EXPECT_EQ(nlohmann::json::parse(unchanged->body), (nlohmann::json{{"c", 1}}));
        EXPECT_EQ(client.Post("/api/user/items", "{}", "application/json")->status, 401);
        for (const char* path : {"/api/facebook/benefits", "/api/videoads/benefits/?h=0f563c20"}) {
            const auto benefits = client.Post(path, headers, "{}", "application/json");
            ASSERT_TRUE(benefits) << path;
            EXPECT_EQ(benefits->status, 200) << path;
            EXPECT_TRUE(nlohmann::json::parse(benefits->body)["d"]["bonus"].is_number_integer()) << path;
        }

        // "ggs" names the game server the program runs, which answers a login that has no token with a refusal.
        const std::string host = nlohmann::json{{"m", "ggs"}, {"v", "0.1.0"}, {"s", body["d"]["s"]}, {"d", {{"h", 1}}}}.dump();
        const auto found = client.Post("/api", host, "application/json");
        ASSERT_TRUE(found);
        ASSERT_EQ(found->status, 200) << found->body;
        const int gamePort = nlohmann::json::parse(found->body)["d"]["p"]["tcp"];
        TcpConnection connection;
        std::vector<nlohmann::json> frames;
        GameServerFrames::Reader reader;
        Owner owner;
        connection.events().listen(owner, TcpEvent::RECEIVED,
                                   [&](const TcpReceived& received) { reader.feed(received.bytes, frames); });
        connection.connect("127.0.0.1", static_cast<std::uint16_t>(gamePort));
        // Connecting may take several polls. The count of rounds is bounded, so a server that
        // never accepts fails the test instead of hanging it.
        for (int i = 0; i < 200 && !connection.connected(); ++i) {
            connection.waitForEvents(10);
            connection.poll();
        }
        const auto login = GameServerFrames::encode(
            {{"t", "login"}, {"user", "user-1"}, {"password", ""}, {"zone", "Rezavovov"}, {"params", {{"t", "none"}}}});
        connection.send(*login);
        // TCP may deliver the answer in pieces; the loop goes on until the reader has put a
        // complete frame into frames.
        for (int i = 0; i < 200 && frames.empty(); ++i) {
            connection.waitForEvents(10);
            connection.poll();
        }
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].value("t", ""), "login_error");
    }
    EXPECT_EQ(server.stop(), 0);
}

// The asset host over a real socket: the listed file arrives whole, a cut one arrives short, and a path that climbs
// out of the asset folder finds nothing.
TEST(DevServerProgramTest, HostsTheBuiltAssetFolder) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "assets/textures/en/xhdpi");
    std::filesystem::create_directories(folder / "assets/cnfs");
    std::ofstream(folder / "assets/textures/en/xhdpi/cards.png", std::ios::binary) << std::string(4000, 'p');
    std::ofstream(folder / "assets/secret.txt") << "not hosted";
    std::ofstream(folder / "assets/cnfs/xhdpi_AssetsConfig.json")
        << R"({"h": "0b0b0b0b", "d": {"version": "1.37.335", "urls": [{"lt": "embedded", "upd": "0123456789ab",
              "url": "/fl/assets/1.37.335/en/tablet/xhdpi/cards.png?h=0123456789ab"}]}})";
    RunningServer server(folder, {"--assets=" + (folder / "assets").string()});
    ASSERT_NE(server.port(), 0) << "the program announced no port: " << server.firstLine();
    {
        httplib::Client client("127.0.0.1", server.port());
        const auto gas = client.Post(
            "/api",
            R"({"m": "gas", "v": "0.1.0", "d": {"assets_version": "1.37.335", "device_type": "phone", "density_type": "xhdpi"}})",
            "application/json");
        ASSERT_TRUE(gas);
        const std::string url = nlohmann::json::parse(gas->body)["d"]["urls"][0]["url"];
        // The config lists the file for a tablet, but the request came from a phone: only the
        // device part of the path changes, while version, language, density and hash stay.
        EXPECT_EQ(url, "/fl/assets/1.37.335/en/phone/xhdpi/cards.png?h=0123456789ab");

        const auto file = client.Get(url);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->status, 200);
        EXPECT_EQ(file->body, std::string(4000, 'p'));
        // The first path climbs with plain slashes. The others hide theirs as %2F, so the climb
        // appears only once the path is decoded.
        for (const char* outside : {"/fl/assets/1.37.335/en/phone/xhdpi/../../../../secret.txt",
                                    "/fl/assets/1.37.335/en/phone/xhdpi/..%2F..%2F..%2F..%2Fsecret.txt",
                                    "/fl/assets/1.37.335/en/phone/..%2F..%2F..%2F/secret.txt"}) {
            const auto refused = client.Get(outside);
            EXPECT_TRUE(!refused || refused->status == 404) << outside;
        }

        ASSERT_EQ(client.Post("/admin", R"({"asset": "cards.png", "cut": true})", "application/json")->status, 200);
        const auto cut = client.Get(url);
        // The client may report a body that ends too early as a failed request, so no reply counts
        // as well as a short one.
        EXPECT_TRUE(!cut || cut->body.size() < 4000) << "a cut body never arrives whole";
    }
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace rez::test
