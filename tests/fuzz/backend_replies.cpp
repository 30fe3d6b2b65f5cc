// Every reply of the back end comes over the network: whatever it answers to any call, the game's back-end
// clients and the player state they feed (login and session, configuration, statistics, wallet and items, the
// journal, matching, server events, the REST records) must take it as a reply or as the call's ordinary failure.
//
// The input's first byte chooses the call, the second the reply's status, and the rest is the reply's body. The
// clients are wired as the game wires them and logged in once; the back end is a loopback server that answers the
// chosen call with the input once and every other request as a sound back end would.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/LoopbackHttpServer.hpp"
#include "platform/services/serverapi/responsesvo/facebook/RespBenefitsFacebookVO.hpp"
#include "platform/services/serverapi/responsesvo/freeCoins/VideoadsBenefitsRespVO.hpp"
#include "platform/support/PlayerRun.hpp"

namespace {

using rez::test::PlayerRun;

/// Answers the chosen call once with the input; logins with a fresh session, anything else with an empty success.
class FuzzedBackEnd {
public:
    FuzzedBackEnd() {
        _server.routes().Post(R"(/api(/.*)?)", [this](const httplib::Request& request, httplib::Response& response) {
            std::string key = request.path == "/api" ? methodOf(request.body) : request.path.substr(4);
            std::lock_guard lock(_mutex);
            if (_chosen && *_chosen == key) {
                _chosen.reset();
                response.status = _status;
                response.set_content(_body, "application/json");
                return;
            }
            response.status = 200;
            if (key == "gstl" || key == "fbl") {
                ++_logins;
                const std::string n = std::to_string(_logins);
                response.set_content(
                    nlohmann::json{{"d", {{"uid", "42"}, {"s", "s" + n}, {"secret", "secret" + n}, {"token", "guest-token"}}}}
                        .dump(),
                    "application/json");
            } else {
                response.set_content(R"({"d":{}})", "application/json");
            }
        });
        _server.start();
    }
    std::string url() const { return _server.url("/api"); }
    void choose(std::string key, int status, std::string body) {
        std::lock_guard lock(_mutex);
        _chosen = std::move(key);
        _status = status;
        _body = std::move(body);
    }
    void forget() {
        std::lock_guard lock(_mutex);
        _chosen.reset();
    }

private:
    static std::string methodOf(const std::string& body) {
        const nlohmann::json envelope = nlohmann::json::parse(body, nullptr, false);
        if (!envelope.is_object()) return {};
        const auto method = envelope.find("m");
        return method != envelope.end() && method->is_string() ? method->get<std::string>() : std::string();
    }

    rez::test::LoopbackHttpServer _server;
    std::mutex _mutex;
    std::optional<std::string> _chosen;
    int _status = 200;
    std::string _body;
    int _logins = 0;
};

/// One call of the game and the key its request goes under.
struct Road {
    const char* key;
    std::function<void(PlayerRun<>&, rez::ManualWallClock&, const rez::Owner&)> call;
};

const std::vector<Road>& roads() {
    static const std::vector<Road> list = {
        {"gstl", [](auto& run, auto&, auto&) { run.api.guestLogin("guest-token"); }},
        {"fbl", [](auto& run, auto&, auto&) { run.api.facebookLogin("social-token", std::string("guest-token")); }},
        {"gus", [](auto& run, auto&, auto&) { run.api.getUserStats(); }},
        {"guw", [](auto& run, auto&, auto&) { run.api.getUserWallet(); }},
        {"gic", [](auto& run, auto&, auto&) { run.api.getItemClasses(std::string("h1")); }},
        {"gua",
         [](auto& run, auto&, auto&) {
             run.api.getUsersAvatars({"42", "7"});
         }},
        {"gas", [](auto& run, auto&, auto&) { run.api.getAssetsConfig(); }},
        {"gls", [](auto& run, auto&, auto&) { run.api.getLayouts(); }},
        {"stm", [](auto& run, auto&, auto&) { run.api.startMatching(3); }},
        {"fnm", [](auto& run, auto&, auto&) { run.api.finishMatching("mid-1"); }},
        {"ggs", [](auto& run, auto&, auto&) { run.api.getGameServer(1); }},
        {"jt", [](auto& run, auto&, auto&) { run.api.joinTournament(2); }},
        {"grb", [](auto& run, auto&, auto&) { run.api.getRandomBot(); }},
        {"sud",
         [](auto& run, auto&, auto&) {
             run.api.saveProgress(nlohmann::json::array({{{"type", "use"}, {"value", -50}}}), std::string("b1"), {});
         }},
        {"gia", [](auto& run, auto&, auto&) { run.api.getImageAssets(); }},
        {"gust", [](auto& run, auto&, auto&) { run.api.getUserStores(); }},
        {"gm", [](auto& run, auto&, auto&) { run.api.getMessages(); }},
        {"gf", [](auto& run, auto&, auto&) { run.api.getAppFriends(); }},
        // The idle poll for server events, once its period has passed.
        {"gse", [](auto&, auto& clock, auto&) { clock.advance(rez::ServerApiService::USUAL_POLLING_FREQUENCY + 1000); }},
        {"/user/items", [](auto& run, auto&, auto&) { run.apiExt.getUserItems(); }},
        {"/facebook/benefits",
         [](auto& run, auto&, auto& owner) { run.apiExt.getFacebookBenefits(owner, [](const rez::RespBenefitsFacebookVO&) {}); }},
        {"/videoads/benefits",
         [](auto& run, auto&, auto& owner) {
             run.apiExt.getVideoadsBenefits(
                 owner, [](const rez::VideoadsBenefitsRespVO&) {}, [] {});
         }},
    };
    return list;
}

constexpr int MOST_ROUNDS = 5000;
constexpr std::array<int, 8> STATUSES = {200, 200, 200, 200, 401, 500, 503, 304};

/// The clients and their back end, made at the first input and kept for the run; the device's files go to a
/// folder of their own.
struct Game {
    Game() {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("rez-fuzz-backend-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::current_path(folder);
        rez::ServerApiService::setApiUrl(backEnd.url());
        run.emplace(clock, rez::ServerApiSettings{"1.0.0", "1.37.335", ":abcdefghij0123456789:", "trk0123456789abcd"},
                    folder / "state.bin");
        run->start();
        settle();
    }
    void ensureSession() {
        if (run->api.sessionID()) return;
        run->api.guestLogin("guest-token");
        settle();
    }
    /// Lets every request out and in, and the calls they lead to. The transport is polled before it is waited on,
    /// so that a request just made is started at once; the bound is far beyond any sound chain of calls.
    void settle() {
        for (int round = 0; round < MOST_ROUNDS; ++round) {
            run->transport->poll();
            run->nextFrame();
            if (!run->transport->busy() && !run->container.bindings().hasPending()) return;
            run->transport->waitForActivity(1);
        }
    }

    rez::ManualWallClock clock;
    FuzzedBackEnd backEnd;
    std::optional<PlayerRun<>> run;
    rez::Owner caller;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Game game;
    if (size < 2) return 0;
    const Road& road = roads()[data[0] % roads().size()];
    const int status = STATUSES[data[1] % STATUSES.size()];
    game.ensureSession();
    game.backEnd.choose(road.key, status, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    road.call(*game.run, game.clock, game.caller);
    game.settle();
    game.backEnd.forget();
    return 0;
}
