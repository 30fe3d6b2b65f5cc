#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/RootServices.hpp"
#include "engine/app/FrameSteps.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/app/SystemLinkOpener.hpp"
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
#include "engine/render/Renderer.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/utils/common/DebugConsole.hpp"
#include "standins/LocalAttributionService.hpp"
#include "standins/LocalBillingService.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "standins/LocalVideoAds.hpp"

namespace rez {
class AppView;
class AssetStore;
class DisplayObject;
}  // namespace rez

namespace rez::bench {

/// What one frame cost, in milliseconds.
struct FrameCost {
    /// The engine's own work, in processor time of the game's thread: input, replies, timers, clocks, bound values,
    /// building and submitting the draw lists, releasing what was dropped. The driver's time inside GL calls and the
    /// buffer swap is left out.
    double engineMs = 0;
    /// The same span on the wall clock, the driver's calls and the swap left out as they ran on the wall clock: it
    /// also holds the time other programs of the machine had the processor.
    double engineWallMs = 0;
    /// Wall time inside the GL driver: every GL call of the frame, the swap and a glFinish that lets it end its work.
    double driverMs = 0;
    bool drawn = false;
    int drawCalls = 0;
};

/// The real game, fully wired, with its shipped assets, on virtual time, in a hidden window of a 1920 x 1080 device
/// whose storage folder outlives it, against a server at `address` (the development server in a process of its own,
/// so that the figures of this process are the game's alone). Each frame runs as the game loop runs it, drawing
/// when something changed, and reports its cost.
class BenchGame {
public:
    static constexpr int WIDTH = 1920;
    static constexpr int HEIGHT = 1080;

    /// False from `ready` when there is no GL context or the settings cannot be read.
    BenchGame(std::string address, const std::filesystem::path& storage, bool connected);
    ~BenchGame();
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    bool ready() const { return _ready; }
    /// Builds the root view on the stage, as the entry does once the GPU is there.
    void start();

    /// One frame of 1/60 s of virtual time. Replies over loopback, game-server connections and logins, and files
    /// decoding on the worker are waited for first, without virtual time passing; only the work done on them counts.
    FrameCost frame();
    /// Runs frames until `done` holds; false when `maxSeconds` of virtual time pass first.
    template <class Done>
    bool runUntil(Done done, double maxSeconds = 30) {
        for (double passed = 0; passed < maxSeconds; passed += FRAME_SECONDS) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    /// The first visible object on the stage named `name` or showing that text; none when nothing shows it.
    DisplayObject* find(std::string_view nameOrText) const;
    /// A finger touches `point` and lifts at the start of the next frame, as the window hands input over.
    void touch(Point point);
    /// Touches the middle of what `find` finds: false when nothing shows it.
    bool tap(std::string_view nameOrText);
    /// Touches the middle of an object: false when it is not on the stage or not seen.
    bool tap(const DisplayObject& object);
    /// The device's Back key, handed over as the window hands keys over.
    void pressBack() { _app.backPressed(); }
    /// A server whose clock moves with the game's: each frame it is given its turn at the present instant and then
    /// told how far time moves on, before the game's own clock moves.
    void setServerTurn(std::function<void(WallClock::Milliseconds)> turn) { _serverTurn = std::move(turn); }

    AppView& root() { return *_root; }
    NativeApp& app() { return _app; }
    Stage& stage() { return *_stage; }
    FrameClock& frames() { return _frames; }

    static constexpr double FRAME_SECONDS = 1.0 / 60;

private:
    /// Waits for what the loopback server and the decoding worker are doing, and adds the engine's work on their
    /// results to `cost`.
    void takeReplies(FrameCost& cost);

    std::string _address;

    // The device and the game.
    std::unique_ptr<Window> _window;
    /// Starts at today's date, as the server's clock does.
    ManualWallClock _clock{
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count()};
    FrameClock _frames;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<Renderer> _renderer;
    NativeApp _app;
    std::optional<HttpClient> _transport{std::in_place};
    HttpByteFetcher _fetcher{*_transport};
    gameserver::TcpClients _gameServers;
    AudioDevice _audio;
    std::optional<DeviceFacts> _deviceFacts;
    NetworkState _network;
    std::optional<AppFolders> _folders;
    std::optional<EncryptedStore> _secureStore;
    Random _random{7};
    std::unique_ptr<DebugConsole> _console;
    std::unique_ptr<INativeSplash> _startSplash;
    std::unique_ptr<INativeSplash> _splash;
    std::optional<LocalSocialNetwork> _social;
    std::optional<LocalAttributionService> _attribution;
    std::optional<LocalBillingService> _billing;
    SystemLinkOpener _links;
    std::optional<LocalVideoAds> _videoAds;
    FrameSteps _steps{_frames, _clock};
    std::shared_ptr<AppView> _root;
    AssetStore* _assetStore = nullptr;
    std::optional<Point> _pendingTouch;
    std::function<void(WallClock::Milliseconds)> _serverTurn;
    bool _ready = false;
};

}  // namespace rez::bench
