#pragma once

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppSettings.hpp"
#include "engine/core/Owner.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

class AppView;
class AudioDevice;
class DeviceFacts;
class EncryptedStore;
class FrameClock;
class FramePump;
class GameLoop;
class HttpByteFetcher;
class HttpClient;
class ILogger;
class INativeSplash;
class IDebugConsole;
class LocalAttributionService;
class LocalBillingService;
class LocalPushService;
class LocalVideoAds;
class LocalSocialNetwork;
class NativeApp;
class NetworkState;
class Random;
class Stage;
class SystemLinkOpener;
class SystemWallClock;
class Window;
class AppFolders;
namespace gameserver {
class TcpClients;
}

/// How the program was started: the launch parameters, the device it plays and the launch arguments.
struct LaunchOptions {
    AppSettings::LaunchParameters parameters;
    std::string storage;
    int width = 1280;
    int height = 720;
    int dpi = 96;
    bool fullscreen = false;
    /// Where the window's top-left corner goes on the desktop; centred when none.
    std::optional<std::pair<int, int>> position;
    /// The arguments that are not options, such as "console=enabled".
    std::vector<std::string> arguments;
    /// Set from outside (a stop signal) to ask for an orderly exit; looked at between frames.
    const volatile std::sig_atomic_t* stopRequested = nullptr;
};

/// The program's entry: opens the window, covers it with the splash, finds out what the GPU can do, and
/// 200 ms later builds the root view, which starts the game. Then it runs frames until the game leaves.
class RezavovovMobile final : public Owner {
public:
    /// The design size of the splash art.
    static constexpr double ORIGIN_WIDTH = 2048;
    static constexpr double ORIGIN_HEIGHT = 1536;
    /// The wait between the GPU's answer and the start of the display tree.
    static constexpr int DISPLAY_TREE_DELAY_MS = 200;

    explicit RezavovovMobile(LaunchOptions options);
    ~RezavovovMobile() override;
    RezavovovMobile(const RezavovovMobile&) = delete;
    RezavovovMobile& operator=(const RezavovovMobile&) = delete;

    /// Starts and runs until the game leaves: 0 for an orderly exit, 1 when there is no GPU to draw with.
    int run();
    /// Asks for an orderly exit between frames, as closing the window does.
    void requestExit();
    /// Lets `driver` play the game from outside, as a test does: given before `run`, it is polled between frames
    /// once the root view is there.
    void drive(FramePump& driver) { _driver = &driver; }
    /// The game's root view once the display tree has started; none before.
    AppView* root() const { return _root.get(); }
    /// The device's keys and lifetime as the game hears them; none before the window opens.
    NativeApp* app() const { return _app.get(); }

private:
    void onInvoke(const std::vector<std::string>& arguments);
    /// The GPU's answer: the extended profile when it takes the large art's textures.
    void onProfileContextAttempt(const Renderer::GpuInfo& gpu);
    void startDisplayTree(const std::string& profile, const std::string& driverInfo);
    void onRootCreated();

    LaunchOptions _options;
    std::shared_ptr<ILogger> _log;
    std::unique_ptr<SystemWallClock> _wallClock;
    std::unique_ptr<FrameClock> _frameClock;
    std::unique_ptr<Window> _window;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<GameLoop> _loop;
    std::unique_ptr<NativeApp> _app;
    std::unique_ptr<FramePump> _stopSignals;
    std::unique_ptr<HttpClient> _transport;
    std::unique_ptr<HttpByteFetcher> _fetcher;
    std::unique_ptr<gameserver::TcpClients> _gameServers;
    std::unique_ptr<AudioDevice> _audio;
    std::unique_ptr<DeviceFacts> _device;
    std::unique_ptr<NetworkState> _network;
    std::unique_ptr<AppFolders> _folders;
    std::unique_ptr<EncryptedStore> _secureStore;
    std::unique_ptr<Random> _random;
    std::unique_ptr<IDebugConsole> _console;
    std::unique_ptr<INativeSplash> _startSplash;
    std::unique_ptr<INativeSplash> _splash;
    std::unique_ptr<LocalSocialNetwork> _social;
    std::unique_ptr<LocalAttributionService> _attribution;
    std::unique_ptr<LocalBillingService> _billing;
    std::unique_ptr<SystemLinkOpener> _links;
    std::unique_ptr<LocalVideoAds> _videoAds;
    std::unique_ptr<LocalPushService> _push;
    std::shared_ptr<AppView> _root;
    FramePump* _driver = nullptr;
    int _stageWidth = 0;
    int _stageHeight = 0;
    std::string _apiUrl;
};

}  // namespace rez
