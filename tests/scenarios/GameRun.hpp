#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/RootServices.hpp"
#include "devserver/ApiBackend.hpp"
#include "devserver/Books.hpp"
#include "devserver/BotStyle.hpp"
#include "devserver/GameServer.hpp"
#include "devserver/HttpFrontDoor.hpp"
#include "engine/app/FrameSteps.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/app/Window.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/display/Stage.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/net/HttpByteFetcher.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/gameserver/TcpClients.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/DebugConsole.hpp"
#include "standins/LocalAttributionService.hpp"
#include "standins/LocalBillingService.hpp"
#include "standins/LocalPushService.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "standins/LocalVideoAds.hpp"
#include "support/RecordingLinkOpener.hpp"
#include "support/TempFolder.hpp"

namespace rez {
class AppView;
class AssetStore;
class DisplayObject;
}  // namespace rez

namespace rez::test {

/// The development server inside the test process: its books in memory, its clock virtual, answering over
/// loopback on a thread of its own, with the asset set that the build made. It outlives the runs of a scenario,
/// so that a second start of the game meets the same accounts. Its new players skip the tutorial games and own no
/// welcome bonus unless a scenario turns them on.
class DevServer {
public:
    DevServer();
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    std::string address() const { return "http://127.0.0.1:" + std::to_string(_port); }
    devserver::ApiBackend& backend() { return _backend; }
    devserver::Books& books() { return _books; }
    ManualWallClock& clock() { return _clock; }
    /// The game server beside the back end, on loopback and on the same clock; "ggs" names its port.
    devserver::GameServer& gameServer() { return _gameServer; }
    int gameServerPort() const { return _gameServerPort; }
    /// How the bots that sit down from now on play; they start from the design's style and a fixed seed.
    void setBotStyle(devserver::BotStyle style);
    /// From the next login on, new players are led through the tutorial games, as the real server does.
    void enableTutorial();
    /// From now on players own the welcome bonus until they take it, as on the real server, and the lobby offers it.
    void enableWelcomeBonus();
    const devserver::BotStyle& botStyle() const { return _botStyle; }

private:
    ManualWallClock _clock;
    devserver::Books _books{":memory:"};
    devserver::ApiBackend _backend;
    devserver::HttpFrontDoor _frontDoor{_backend};
    devserver::BotStyle _botStyle;
    devserver::GameServer _gameServer{_backend};
    std::thread _serving;
    std::thread _gameServing;
    int _port = 0;
    int _gameServerPort = 0;
};

/// A device: its storage folder, kept across runs of the game, as a phone keeps it between launches.
struct Device {
    TempFolder storage;
    int width = 1920;
    int height = 1080;
    int dpi = 160;
    /// The date the next run starts at, in milliseconds since 1970: each run leaves it where it stopped.
    WallClock::Milliseconds date = 1'798'416'000'000;
    /// A device whose storage folder cannot be written: a file stands where the folder should be.
    bool storageBlocked = false;
    /// A device without a sound output.
    bool audio = true;
    /// A device whose sound output the test hears: it plays only as far as `GameRun::hear` takes it.
    bool heardAudio = false;
    /// A spread file that the device ships under the name of every stored spread, in place of the game's own.
    std::optional<std::filesystem::path> storedSpread;
    /// How long the device's transport waits, in real seconds, on a reply that moves no byte before it gives up.
    long stallSeconds = HttpSettings{}.stallTimeoutSeconds;

    std::filesystem::path storageFolder() const { return storageBlocked ? storage / "blocked" : storage.path(); }
};

/// One run of the real game, fully wired, on a device and against a server, on virtual time. The test drives
/// frames; replies and game-server frames come over loopback, and while the transport waits for a reply, a
/// game-server client for a connection or a login's answer, or a game-server frame is on its way in either
/// direction, no virtual time passes. Nothing is
/// drawn but the pictures the test asks for. ERROR lines fail the run unless the test expects them.
class GameRun {
public:
    GameRun(DevServer& server, Device& device);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    /// Builds the root view on the stage, as the entry does once the GPU is there.
    void start();
    /// Gives the run its GPU before the start, as a device has one, so that what is drawn at run time (the
    /// captions' atlases) is there from the start; otherwise the first picture brings it.
    void openGpu() { openWindow(); }

    /// One frame of `seconds` of virtual time, on the game's and the server's clocks alike.
    void frame(double seconds = 1.0 / 60);
    /// Runs frames until `done` holds; false when `maxSeconds` of virtual time pass first.
    bool runUntil(const std::function<bool()>& done, double maxSeconds = 30);
    /// Runs `seconds` of virtual time.
    void run(double seconds);

    /// The first visible object on the stage named `name`, or holding that text; none when nothing shows it.
    DisplayObject* find(std::string_view nameOrText) const;
    bool shows(std::string_view nameOrText) const { return find(nameOrText) != nullptr; }
    /// Touches the middle of what `find` finds and lets go: false when nothing shows it.
    bool tap(std::string_view nameOrText);
    /// Touches the middle of an object on the stage and lets go: false when it is not on the stage or not seen.
    bool tap(const DisplayObject& object);
    /// Touches a point of the stage and lets go, within one frame.
    void tapAt(Point point);
    /// Puts a finger down at `from`, moves it to `to` over `seconds`, a step a frame, and lifts it there.
    void drag(Point from, Point to, double seconds = 0.5);
    /// A quick flick: the finger leaves while it still moves fast, and what it moved carries on.
    void fling(Point from, Point to) { drag(from, to, 0.1); }
    /// The device's Back key.
    void pressBack();
    /// Takes the GPU away and gives a new one, as a phone does in the background: pictures are made again.
    void loseContext();
    /// Writes the stage into build/test/showcase/<name>.png, or into the tour's folder when one runs.
    void picture(const std::string& name);
    /// The next `seconds` of what the device's speaker gives, as interleaved 16-bit stereo; silence unless the
    /// device's audio is heard.
    std::vector<std::int16_t> hear(double seconds);
    /// Whether an ERROR, WARN or INFO line holds `text`.
    bool logged(std::string_view text) const { return _log.contains(text); }

    /// An ERROR line containing `text` is part of what the test expects.
    void expectError(std::string text) { _expectedErrors.push_back(std::move(text)); }
    /// The ERROR lines nobody expected.
    std::vector<std::string> unexpectedErrors() const;

    AppView& root() { return *_root; }
    Stage& stage() { return *_stage; }
    NativeApp& app() { return _app; }
    NetworkState& network() { return _network; }
    ManualWallClock& clock() { return _clock; }
    LocalSocialNetwork& social() { return *_social; }
    /// The billing stand-in; none before `start`.
    LocalBillingService& billing() { return *_billing; }
    LocalVideoAds& videoAds() { return *_videoAds; }
    /// The push stand-in, which fetches the pushes the server's desk holds for this device.
    LocalPushService& push() { return *_push; }
    /// The links the game handed to the system's opener, in order; nothing leaves the test.
    RecordingLinkOpener& links() { return _links; }
    const LogRecorder& log() const { return _log; }

private:
    void openWindow();
    /// Whether every byte between the game's game-server connections and the server in the process has arrived
    /// and been taken in on the other side.
    bool gameServerTrafficSettled();
    /// The folder the game ships in: the build's, or a copy of it made of links whose stored spreads are the
    /// device's own.
    static std::filesystem::path appFolderOf(const Device& device);

    DevServer& _server;
    Device& _device;
    ManualWallClock _clock{_device.date};
    FrameClock _frames;
    std::shared_ptr<Stage> _stage;
    NativeApp _app;
    std::optional<HttpClient> _transport{std::in_place, HttpSettings{.stallTimeoutSeconds = _device.stallSeconds}};
    HttpByteFetcher _fetcher{*_transport};
    gameserver::TcpClients _gameServers;
    AudioDevice _audio;
    DeviceFacts _deviceFacts;
    NetworkState _network;
    AppFolders _folders;
    EncryptedStore _secureStore;
    Random _random{7};
    std::unique_ptr<DebugConsole> _console;
    std::unique_ptr<INativeSplash> _startSplash;
    std::unique_ptr<INativeSplash> _splash;
    std::optional<LocalSocialNetwork> _social;
    std::optional<LocalAttributionService> _attribution;
    std::optional<LocalBillingService> _billing;
    RecordingLinkOpener _links;
    std::optional<LocalVideoAds> _videoAds;
    std::optional<LocalPushService> _push;
    FrameSteps _steps{_frames, _clock};
    std::shared_ptr<AppView> _root;
    AssetStore* _assetStore = nullptr;
    std::unique_ptr<Window> _window;
    LogRecorder _log;
    std::vector<std::string> _expectedErrors;
};

}  // namespace rez::test
