// What the game server says about a match comes over the network: whatever commands, parameters, rooms and room
// variables it sends, in whatever order, the game-server service and the live models (one-against-one and
// tournament) must take them as a match, as a wrong message they log, or as a lost connection, without harm.
//
// The input is text, one action a line. The first line chooses the mode and the moment: "multi N" or
// "tournament N" runs the first N steps of that mode's road to a running match (matching, the host, the login,
// the room, "match.ready", the layout, the countdown, the start). Every further line is what the server, the back
// end, the device or the player does next:
//   ext ROOM CMD JSON      an extension response from room ROOM ("-" for none) with that parameter object
//   obj JSON               an object message
//   join|enter|leave|vars ROOM   the player is seated, a user enters or leaves, the room changes silently; ROOM is
//                          {"id": n, "users": [uid or {"id", "vars"}, ...], "vars": {...}, "spectators": n}, and the
//                          user who enters or leaves is the room's last
//   connect 0|1, login, loginerror, logout, socketerror, joinerror, retry, resume, lost REASON
//   found JSON, host JSON, jt JSON, gls JSON, file [JSON], profiles     the back end's replies and downloads
//   net 0|1, bg, fg, wait MS     connectivity, the background, time passing
//   bet, initiate [again], move N, tap N, draw, undo, resign      the countdown popup and the player
// A line of no known action is skipped. The game screen deals on "start_countdown", as the table does.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/controllers/TournamentController.hpp"
#include "app/models/liveModel/LiveModelRig.hpp"
#include "app/models/tournament/TournamentRoomModel.hpp"
#include "app/views/common/popups/EmptyPopup.hpp"
#include "engine/net/gameserver/GameServerFrames.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/MobileKeyboardManager.hpp"
#include "platform/managers/mobile/MobileActivityManager.hpp"
#include "platform/services/gameserverapi/SmartfoxServiceManager.hpp"
#include "platform/support/ClientShell.hpp"
#include "platform/support/FakeGameServerClient.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace {

using nlohmann::json;
using namespace rez;
using namespace rez::test;

constexpr std::size_t MOST_LINES = 400;
// One line never lets more time pass than this; a frame of the clock is 50 ms.
constexpr std::int64_t MOST_WAIT_MS = 60000;
constexpr std::int64_t FRAME_MS = 50;

/// The back-end client of the game, with the calls the live side makes answered here: the layout and matching
/// calls are only written down, the tournament join is answered by the input, and the profiles of a tournament
/// wait until the input answers them. The host lookup stays the client's own and, with no session, goes nowhere.
class ScriptedBackEnd final : public ServerApiService {
public:
    using ServerApiService::ServerApiService;
    void startMatching(int) override {}
    void finishMatching(const std::string&) override {}
    void getLayout(const std::string&) override {}
    void joinTournament(int, ApiCallbacks) override {}
    void getUsersAvatarsForTournament(const std::vector<std::string>& userIds, ApiCallbacks callbacks) override {
        _open.emplace_back(userIds, std::move(callbacks));
    }
    void answerProfiles() {
        std::vector<std::pair<std::vector<std::string>, ApiCallbacks>> open = std::move(_open);
        _open.clear();
        for (auto& [ids, callbacks] : open) {
            json users = json::array();
            for (const std::string& uid : ids) users.push_back(FakeTournamentApi::record(uid));
            answered.insert(answered.end(), ids.begin(), ids.end());
            if (callbacks.onSuccess && callbacks.owner.alive())
                callbacks.onSuccess(ServerReply{std::make_shared<const json>(json{{"d", {{"u", users}}}})});
        }
    }

    /// Every player whose profile was answered, and so kept in the process's cache.
    std::vector<std::string> answered;

private:
    std::vector<std::pair<std::vector<std::string>, ApiCallbacks>> _open;
};

const std::vector<std::string> MULTI_ROAD = {
    R"(found {"opp":"u-2","mid":"mid-5","host":{"host_id":"12","zone":"Rezavovov","token":"tok"}})",
    R"(host {"d":{"h":"10.0.0.5","p":{"tcp":9933,"http":8080,"https":8443,"udp":9934}}})",
    "connect 1",
    "login",
    R"(join {"id":11,"users":["u-1","u-2"]})",
    R"(ext 11 match.ready {"lid":77,"id":"match-1"})",
    R"(gls {"d":{"urls":[{"url":"https://assets.example/spreads/spread_chain.json"}]}})",
    "file",
    "bet",
    "ext 11 match.countdown {}",
    "ext 11 match.start {}",
};

const std::vector<std::string> TOURNAMENT_ROAD = {
    R"(jt {"d":{"tid":"t-1","host":1}})",
    R"(host {"d":{"h":"10.0.0.5","p":{"tcp":9933,"http":8080,"https":8443,"udp":9934}}})",
    "connect 1",
    "login",
    R"(join {"id":100,"users":["u-1","u-2"],"vars":{"pos":0,"uid0":"u-1","uid1":"u-2","sid":"sid-0"}})",
    R"(join {"id":101,"users":["u-3","u-4"],"vars":{"pos":1,"uid0":"u-3","uid1":"u-4","sid":"sid-1"}})",
    R"(join {"id":102,"users":["u-5","u-6"],"vars":{"pos":2,"uid0":"u-5","uid1":"u-6","sid":"sid-2"}})",
    R"(join {"id":103,"users":["u-7","u-8"],"vars":{"pos":3,"uid0":"u-7","uid1":"u-8","sid":"sid-3"}})",
    R"(join {"id":104,"users":[],"vars":{"pos":4}})",
    R"(join {"id":105,"users":[],"vars":{"pos":5}})",
    R"(join {"id":106,"users":[],"vars":{"pos":6}})",
    "profiles",
    R"(ext 100 match.ready {"id":"tm-1"})",
    "wait 3000",
    R"(gls {"d":{"urls":[{"url":"https://assets.example/spreads/spread_chain.json"}]}})",
    "file",
    "ext 100 match.countdown {}",
    "bet",
    "ext 100 match.start {}",
};

/// A record as the frame reader hands it on: none for text that is no JSON or is nested deeper than a frame may be.
json parsed(const std::string& text) {
    bool tooDeep = false;
    const auto depthBound = [&tooDeep](int depth, json::parse_event_t, json&) {
        tooDeep = tooDeep || depth > GameServerFrames::MAX_FRAME_DEPTH;
        return !tooDeep;
    };
    json record = json::parse(text, depthBound, false, true);
    return tooDeep ? json() : record;
}

/// The whole number a word starts with, held within an int; 0 for none.
int number(const std::string& word) {
    return static_cast<int>(std::clamp<long long>(std::strtoll(word.c_str(), nullptr, 10), INT32_MIN, INT32_MAX));
}

gameserver::Room roomOf(const json& record) {
    gameserver::Room room;
    if (!record.is_object()) return room;
    room.id = record.value("id", json()).is_number_integer() ? record["id"].get<int>() : -1;
    room.name = "room-" + std::to_string(room.id);
    if (record.contains("spectators") && record["spectators"].is_number_integer())
        room.spectatorCount = record["spectators"].get<int>();
    if (record.contains("vars")) room.variables = gameserver::Params::fromRecord(record["vars"]);
    if (record.contains("users") && record["users"].is_array()) {
        int id = 0;
        for (const json& user : record["users"]) {
            // A user is {"id", "vars"} as the server describes one, or only the value of its variable "uid".
            ++id;
            const bool described = user.is_object();
            const int userId = described && user.value("id", json()).is_number_integer() ? user["id"].get<int>() : id;
            const json variables = described ? user.value("vars", json::object()) : json{{"uid", user}};
            room.users.push_back(
                gameserver::User{userId, "user-" + std::to_string(userId), gameserver::Params::fromRecord(variables)});
        }
    }
    return room;
}

/// The game-server service and the live models wired as the game wires them, over a scripted library client,
/// with the fakes of the live model's tests for the rest; made anew for every input.
class MatchWorld {
public:
    explicit MatchWorld(const std::string& mode) : environment(facts(), console) {
        session.mode = mode;
        session.bindings = &container.bindings();
        session.place = std::make_shared<LocationData>(&_place);
        session.user->init(std::make_shared<const json>(FakeTournamentApi::record("u-1")), random);
        if (mode == "tournament") {
            session.matching.reset();
            session.opponentUid.reset();
        }
        settings.setEndGameTimer(20);
        container.add(container);
        container.add<WallClock>(wall);
        container.add(random);
        container.add(app);
        container.add(transport);
        container.add(device);
        container.add<INativeSplash>(splash);
        container.add("Environment", environment);
        container.add("I18n", i18n);
        container.add("ActivityManager", activity);
        container.add("KeyboardManager", keyboard);
        container.add("ApiService", backEnd);
        container.add<gameserver::ClientFactory>(clients);
        container.add("GameApiService", gameServer);
        container.add<IAssetsManager>("AssetsManager", assets);
        container.add<IBrowser>(browser);
        container.add<IViewLayers>(layers);
        container.add("PopupManager", popups);
        container.add("PopupProvider", provider);
        container.add("NetworkManager", network);
        container.add("ViewsProvider", views);
        container.add("ProgressManager", journal);
        container.add("MatchManager", session);
        container.add("ConfigManager", settings);
        container.add("CollectionController", collections);
        container.add("UserTrackingController", tracking);
        container.add("StatsModel", wallet);
        container.add("StoresModel", shop);
        container.add("TutorialController", tutorial);
        container.add("StuckController", stuck);
        container.add("UrlManager", downloads);
        container.add("TournamentController", tournament);
        container.add("LiveModel", facade);
        container.start();
        app.foregroundChanged(true);
        nextFrame();
        events.dispatch(PlatformEvent::ON_CURRENT_VIEW_CHANGED, CurrentViewChange{gameScreen});
        // The game screen deals the layout the model holds on the countdown, as the table does.
        events.listen(table, AppEvent::START_COUNTDOWN, [this] {
            if (model().layout()) model().startMatch(session.place);
        });
    }

    /// The process keeps what a run leaves in its caches and its log: the next input starts without it.
    ~MatchWorld() {
        for (const std::string& uid : backEnd.answered) CacheUtil::remove(std::string(TournamentRoomModel::USER_PREFIX) + uid);
    }
    MatchWorld(const MatchWorld&) = delete;
    MatchWorld& operator=(const MatchWorld&) = delete;

    LiveModelMulti& model() { return *facade.model(); }
    /// The library client the service holds now, if it still lives.
    FakeGameServerClient* client() {
        return clients.count() > 0 && clients.lives(clients.count() - 1) ? &clients.last() : nullptr;
    }
    void nextFrame() { container.bindings().deliverPending(); }

    void run(const std::string& line) {
        std::istringstream in(line);
        std::string action;
        in >> action;
        std::string rest;
        std::getline(in >> std::ws, rest);
        FakeGameServerClient* library = client();
        if (action == "ext" && library != nullptr) {
            std::istringstream words(rest);
            std::string room, cmd;
            words >> room >> cmd;
            std::string params;
            std::getline(words >> std::ws, params);
            std::optional<int> source;
            if (room != "-") source = number(room);
            library->extension(cmd, parsed(params), source);
        } else if (action == "obj" && library != nullptr) {
            library->objectMessage(parsed(rest));
        } else if ((action == "join" || action == "enter" || action == "leave" || action == "vars") && library != nullptr) {
            gameserver::Room room = roomOf(parsed(rest));
            const gameserver::User user = room.users.empty() ? gameserver::User{} : room.users.back();
            if (action == "leave" && !room.users.empty()) room.users.pop_back();
            std::erase_if(library->rooms, [&room](const gameserver::Room& known) { return known.id == room.id; });
            library->rooms.push_back(room);
            if (action == "join") library->events().dispatch(gameserver::ClientEvent::ROOM_JOIN, gameserver::RoomJoined{room});
            if (action == "enter")
                library->events().dispatch(gameserver::ClientEvent::USER_ENTER_ROOM, gameserver::RoomUser{room, user});
            if (action == "leave")
                library->events().dispatch(gameserver::ClientEvent::USER_EXIT_ROOM, gameserver::RoomUser{room, user});
        } else if (action == "connect" && library != nullptr) {
            library->connectionResult(rest != "0");
        } else if (action == "login" && library != nullptr) {
            library->loggedIn();
        } else if (action == "loginerror" && library != nullptr) {
            library->loginError();
        } else if (action == "logout" && library != nullptr) {
            library->loggedOut();
        } else if (action == "socketerror" && library != nullptr) {
            library->socketError();
        } else if (action == "joinerror" && library != nullptr) {
            library->roomJoinError();
        } else if (action == "retry" && library != nullptr) {
            library->retry();
        } else if (action == "resume" && library != nullptr) {
            library->connected = true;
            library->resumed();
        } else if (action == "lost" && library != nullptr) {
            library->lost(rest);
        } else if (action == "found") {
            events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{reply(rest)});
        } else if (action == "host") {
            events.dispatch(PlatformEvent::GAMESERVER_HOST_RECEIVED, ServerReply{reply(rest)});
        } else if (action == "jt") {
            tournament.joinTournament(3);
            events.dispatch(PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS, ServerReply{reply(rest)});
        } else if (action == "gls") {
            events.dispatch(AppEvent::LAYOUT_URL_LOADED, ServerReply{reply(rest)});
        } else if (action == "file") {
            const std::string text = rest.empty() ? rules::spreadDocumentText(chainSpread().build()) : rest;
            events.dispatch(AppEvent::LOCATION_LAYOUT_LOADED, UrlLoaded{downloads.urls.empty() ? "" : downloads.urls.back(),
                                                                        std::vector<std::uint8_t>(text.begin(), text.end())});
        } else if (action == "profiles") {
            backEnd.answerProfiles();
        } else if (action == "net") {
            network.setConnected(rest != "0");
        } else if (action == "bg" || action == "fg") {
            app.foregroundChanged(action == "fg");
        } else if (action == "wait") {
            pass(std::clamp<std::int64_t>(number(rest), 0, MOST_WAIT_MS));
        } else if (action == "bet") {
            events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
        } else if (action == "initiate") {
            events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{"lobby", {}, rest == "again", std::nullopt});
        } else {
            play(action, number(rest));
        }
        nextFrame();
        check(line);
    }

private:
    static RuntimeFacts facts() {
        RuntimeFacts made;
        made.width = 1920;
        made.height = 1080;
        made.dpi = 96;
        return made;
    }
    static SharedJson reply(const std::string& text) { return std::make_shared<const json>(parsed(text)); }

    /// The player touches only while the match is played, as the table lets them.
    void play(const std::string& action, int n) {
        if (!model().isPlaying()) return;
        const std::vector<int> moves = model().getPossibleCardsIds();
        const auto& cards = model().layoutCards();
        if (action == "move" && !moves.empty())
            model().moveCard(moves[static_cast<std::size_t>(std::abs(n % 1000)) % moves.size()]);
        if (action == "tap" && !cards.empty())
            model().moveCard(cards[static_cast<std::size_t>(std::abs(n % 1000)) % cards.size()]->id);
        if (action == "draw") model().doPile();
        if (action == "undo") model().undo();
        if (action == "resign") model().resign();
    }
    /// Time passes, frame by frame: the wall clock's timers and the frame clock's tweens.
    void pass(std::int64_t ms) {
        for (std::int64_t done = 0; done < ms; done += FRAME_MS) {
            const std::int64_t step = std::min(FRAME_MS, ms - done);
            wall.advance(step);
            wall.runDue();
            frames.advanceTime(static_cast<double>(step) / 1000);
            nextFrame();
        }
    }
    /// What a live match can never come to, whatever the server said: more gold cards on either side than a
    /// match holds.
    void check(const std::string& line) {
        const LiveModelMulti& live = model();
        if (live.goldenCardsNum() <= live.goldenCardsTotal() && live.oppGoldenCardsNum() <= live.goldenCardsTotal()) return;
        std::fprintf(stderr, "gold cards %d and %d of %d, after: %s\n", live.goldenCardsNum(), live.oppGoldenCardsNum(),
                     live.goldenCardsTotal(), line.c_str());
        std::abort();
    }

    json _place = json{{"id", 3}, {"type", "multi"}, {"attributes", {{"entrance_fee", 200}, {"prize", 400}, {"tip", 10}}}};

public:
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    ManualWallClock wall;
    Random random{5};
    NativeApp app;
    rez::HttpClient transport;
    DeviceFacts device{ScreenFacts{1920, 1080, 96}, "."};
    NoSplash splash;
    ConsoleRecorder console;
    MobileEnvironmentUtil environment;
    I18nManager i18n;
    MobileActivityManager activity;
    MobileKeyboardManager keyboard;
    ScriptedBackEnd backEnd{ServerApiSettings{"1.0.0", "1.37.335", ":abcdefghij0123456789:", "trk0123456789abcd"}};
    FakeGameServerClients clients;
    SmartfoxServiceManager gameServer;
    FakeAssets assets;
    RecordingBrowser browser;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(1920, 1080);
    StageLayers layers{*stage};
    MobilePopupManager popups;
    MobilePopupProvider provider;
    FakeNetwork network;
    SupervisedViews views;
    FakeRewardJournal journal;
    LiveSession session;
    FakeMatchSettings settings;
    FakeStreakUnlocks collections;
    FakeMatchTracking tracking;
    FakeWallet wallet;
    FakeShop shop;
    FakeMatchTutorial tutorial;
    StuckController stuck;
    LayoutDownloads downloads;
    TournamentController tournament{&EmptyPopup::CLASS};
    LiveModel facade{&COUNTDOWN_POPUP};
    std::shared_ptr<DisplayObject> gameScreen = GAME_SCREEN.make();
    Owner table;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    std::string first;
    std::getline(input, first);
    std::istringstream choice(first);
    std::string mode;
    std::size_t moment = 0;
    choice >> mode >> moment;
    if (mode != "multi" && mode != "tournament") return 0;
    const std::vector<std::string>& road = mode == "multi" ? MULTI_ROAD : TOURNAMENT_ROAD;
    {
        MatchWorld world(mode);
        Logging::start(&world.wall);
        for (std::size_t step = 0; step < std::min(moment, road.size()); ++step) world.run(road[step]);
        std::string line;
        for (std::size_t count = 0; count < MOST_LINES && std::getline(input, line); ++count) world.run(line);
    }
    // The kept lines go with the run that wrote them.
    Logging::start();
    return 0;
}
