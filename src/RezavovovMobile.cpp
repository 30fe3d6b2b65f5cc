/*
 * Brings the game up in two stages and then runs it to its end. The first stage, in run(), makes
 * the clocks, window, stage, loop and start splash, and passes the GPU's limits to
 * onProfileContextAttempt, which sets a timer on the wall clock and returns. The timer's callback,
 * startDisplayTree, is the second stage: it makes the services, hands them to the root view by
 * reference and registers the pumps with the loop. The members own those services, so the view has
 * to go before them, and the destructor sees to that.
 */
#include "RezavovovMobile.hpp"

#include "app/RootServices.hpp"
#include "app/controllers/DebugTools.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroNativeSplash.hpp"
#include "app/views/AppView.hpp"
#include "engine/app/FramePump.hpp"
#include "engine/app/GameLoop.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/app/SystemLinkOpener.hpp"
#include "engine/app/Window.hpp"
#include "engine/audio/AudioDevice.hpp"
#include "engine/core/DebugTrace.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/display/Stage.hpp"
#include "engine/net/HttpByteFetcher.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/gameserver/TcpClients.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/utils/common/DebugConsole.hpp"
#include "platform/utils/common/IBrowser.hpp"
#include "platform/utils/common/IDebugConsole.hpp"
#include "platform/utils/common/UncaughtErrorUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"
#include "standins/LocalAttributionService.hpp"
#include "standins/LocalBillingService.hpp"
#include "standins/LocalPushService.hpp"
#include "standins/LocalSocialNetwork.hpp"
#include "standins/LocalVideoAds.hpp"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>

namespace rez {

namespace {

constexpr Rgb STAGE_COLOR = 0x2E1054;
/// The smallest texture side of the extended profile, which draws the large art.
constexpr int EXTENDED_PROFILE_TEXTURE_SIZE = 4096;
// The two profile names that RootSettings::profile documents; a change here has to be made there
// too.
constexpr const char* EXTENDED = "baselineExtended";
constexpr const char* CONSTRAINED = "baselineConstrained";

/// Turns a stop request into an orderly exit, between frames.
class StopSignalPump final : public FramePump {
public:
    // The flag may be null, in which case the pump does nothing. It is read through a volatile
    // sig_atomic_t because that is a type a signal handler may write; the exit itself is requested
    // from poll(), outside the handler.
    StopSignalPump(NativeApp& app, const volatile std::sig_atomic_t* flag) : _app(app), _flag(flag) {}
    void poll() override {
        // The flag is not cleared here, so it stays set on later polls. The exiting() test keeps
        // the request from being made again on each of them.
        if (_flag != nullptr && *_flag != 0 && !_app.exiting()) _app.requestExit();
    }
    bool busy() const override { return false; }

private:
    NativeApp& _app;
    const volatile std::sig_atomic_t* _flag;
};

}  // namespace

// The options are moved in, but stopRequested remains a plain pointer: the flag it points to must
// outlive this object.
RezavovovMobile::RezavovovMobile(LaunchOptions options)
    : _options(std::move(options)), _log(Logging::getLogger<RezavovovMobile>()) {}

RezavovovMobile::~RezavovovMobile() {
    // The game's views leave before the components and the device they were wired with.
    if (_root && _stage) _stage->removeChildren(true);
    _root.reset();
    FrameSteps::release();
}

int RezavovovMobile::run() {
    _wallClock = std::make_unique<SystemWallClock>();
    _frameClock = std::make_unique<FrameClock>();
    // The clocks come first because logging is started on the wall clock, and the steps after this
    // one write to the log.
    Logging::start(_wallClock.get());

    // The arguments of the launch reach the debug switch once the game is running.
    onInvoke(_options.arguments);
    ServerApiService::setApiUrl(AppSettings::API_URL);
    AppSettings::appVersion = AppDescriptorUtil::appVersion;
    UncaughtErrorUtil::add();

    _stageWidth = _options.width;
    _stageHeight = _options.height;
    if (_stageWidth < _stageHeight) {
        _log->info("stageWidth < stageHeight");
        // The stage is landscape: a device given as 720 by 1280 becomes 1280 by 720. The window,
        // splash and services below take these swapped values, not those in the options.
        std::swap(_stageWidth, _stageHeight);
    }
    _log->info("stageWidth {}  stageHeight {}  ", _stageWidth, _stageHeight);

    WindowOptions windowOptions;
    windowOptions.width = _stageWidth;
    windowOptions.height = _stageHeight;
    windowOptions.fullscreen = _options.fullscreen;
    windowOptions.position = _options.position;
    // The splash pictures need no GPU: they are read and scaled while the window and its context are made.
    _folders = std::make_unique<AppFolders>(AppFolders::programFolder(), _options.storage);
    IntroAssetsModel::getInstance().readAhead(_stageWidth, _stageHeight, ORIGIN_WIDTH, ORIGIN_HEIGHT, *_folders);
    _window = Window::open(windowOptions);
    // The splash pictures, scaled once for the screen, make the native splash now and the loading screen later.
    IntroAssetsModel::getInstance().init(_stageWidth, _stageHeight, ORIGIN_WIDTH, ORIGIN_HEIGHT, *_folders);
    if (!_window) {
        // Without a GPU nothing can be drawn: say so and leave, rather than stay on a splash for ever.
        _log->error("no GPU: the display tree cannot start without OpenGL ES 2.0");
        std::fprintf(stderr, "rezavovov: cannot open a window with OpenGL ES 2.0\n");
        // Returning here leaves the stage, loop, app and root view unmade, which is why
        // requestExit() and the destructor test their pointers.
        return 1;
    }
    _stage = std::make_shared<Stage>(_stageWidth, _stageHeight, STAGE_COLOR);
    _renderer = std::make_unique<Renderer>();
    _loop = std::make_unique<GameLoop>(*_window, *_stage, *_renderer, *_frameClock, *_wallClock);
    _app = std::make_unique<NativeApp>(_window.get(), _loop.get());
    // The app is built with the loop and so can be set as its listener only now. The stop pump
    // needs the app in turn, which fixes the order of these lines.
    _loop->setListener(_app.get());
    _stopSignals = std::make_unique<StopSignalPump>(*_app, _options.stopRequested);
    _loop->addPump(*_stopSignals);

    // The start's splash is its own: the activity manager draws its splash with a caption once it starts.
    _startSplash = std::make_unique<IntroNativeSplash>(_stage->overlay());
    _startSplash->make(SplashLook{_stageWidth, _stageHeight, "", true, 1});
    _startSplash->show();
    // This second splash is neither made nor shown here; it goes to the root view through the
    // services.
    _splash = std::make_unique<IntroNativeSplash>(_stage->overlay());

    // This only sets the timer. The display tree starts from inside the loop entered below, with
    // the start splash already up.
    onProfileContextAttempt(Renderer::gpuInfo());

    _loop->run();
    return 0;
}

// May be called at any stage of the start: before the app exists, or once an exit is under way, it
// does nothing.
void RezavovovMobile::requestExit() {
    if (_app && !_app->exiting()) _app->requestExit();
}

void RezavovovMobile::onInvoke(const std::vector<std::string>& arguments) {
    const nlohmann::json list = arguments;
    _log->info("got Invoke event:  arguments {}  event: {}", list.dump(), nlohmann::json{{"arguments", list}}.dump());
    DebugTools::updateDebugMode(arguments);
}

void RezavovovMobile::onProfileContextAttempt(const Renderer::GpuInfo& gpu) {
    _log->info("onProfileContextAttempt");
    // The limit itself is enough: a maximum of 4096 selects the extended profile, 2048 the
    // constrained one.
    const bool succeeded = gpu.maxTextureSize >= EXTENDED_PROFILE_TEXTURE_SIZE;
    _log->info("onProfileContextAttempt isSuccess {}", succeeded);
    const std::string profile = succeeded ? EXTENDED : CONSTRAINED;
    // The profile and the driver's description are captured as copies, because gpu is a reference
    // that need not last until the timer fires.
    _wallClock->setTimeout(*this, DISPLAY_TREE_DELAY_MS,
                           [this, profile, driverInfo = gpu.description] { startDisplayTree(profile, driverInfo); });
}

void RezavovovMobile::startDisplayTree(const std::string& profile, const std::string& driverInfo) {
    _log->info("starting the display tree on the profile {}", profile);

    _transport = std::make_unique<HttpClient>();
    _fetcher = std::make_unique<HttpByteFetcher>(*_transport);
    // Frames from a game server wake the loop as input does.
    _gameServers = std::make_unique<gameserver::TcpClients>(TcpSettings{.wake = [] { Window::wake(); }});
    _audio = std::make_unique<AudioDevice>();
    // A failed open is not an error. The device object is kept and still handed to the game, whose
    // services need a valid reference.
    if (!_audio->open()) _log->info("no audio output: the game runs without sound");
    _device = std::make_unique<DeviceFacts>(ScreenFacts{_stageWidth, _stageHeight, _options.dpi}, _options.storage);
    _device->read();
    _network = std::make_unique<NetworkState>();
    _network->watch(*_wallClock);
    _secureStore = std::make_unique<EncryptedStore>(std::filesystem::path(_options.storage) / "secure.store");
    _secureStore->open();
    _random = std::make_unique<Random>();
    // Held by its concrete type until start() has been called, then moved into the member, which
    // knows just the interface.
    auto console = std::make_unique<DebugConsole>(*_stage);
    console->start();
    _console = std::move(console);
    _social = std::make_unique<LocalSocialNetwork>(
        *_wallClock, *_random, _stage->overlay(), static_cast<float>(_stageWidth), static_cast<float>(_stageHeight),
        std::filesystem::path(_options.storage) / "social.store", AppSettings::SOCIAL_TOKEN_SECRET);
    _attribution = std::make_unique<LocalAttributionService>(*_wallClock, AppSettings::ATTRIBUTION_KEY);
    _videoAds = std::make_unique<LocalVideoAds>(*_wallClock, _stage->overlay(), static_cast<float>(_stageWidth),
                                                static_cast<float>(_stageHeight));

    // Must come before ASSETS_URL and rootSettings() are read below, since the launch parameters
    // may change what they give. The returned address also serves as the base for the billing and
    // push desks.
    const std::string apiUrl = AppSettings::applyLaunchParameters(_options.parameters, AppDescriptorUtil::appVersion);
    // The development network's friends wear the faces that the asset host serves.
    _social->servePicturesFrom(AppSettings::ASSETS_URL + "/fl/pictures/");
    _billing = std::make_unique<LocalBillingService>(
        *_wallClock, *_transport, _stage->overlay(), static_cast<float>(_stageWidth), static_cast<float>(_stageHeight),
        std::filesystem::path(_options.storage) / "billing.store", apiUrl + std::string(LocalBillingService::DESK_PATH));
    _push = std::make_unique<LocalPushService>(*_wallClock, *_transport, std::filesystem::path(_options.storage) / "push.store",
                                               apiUrl + std::string(LocalPushService::DESK_PATH));
    _links = std::make_unique<SystemLinkOpener>();
    RootSettings settings = AppSettings::rootSettings();
    // These three are known only at run time, so they are written over what the settings came
    // with.
    settings.apiUrl = apiUrl;
    settings.profile = profile;
    settings.driverInfo = driverInfo;

    // The values are matched to the fields of RootServices by position, so a new field needs its
    // value at the same place here. Each service but push is dereferenced and must exist by now;
    // push goes as a pointer because it may be absent.
    RootServices services{*_stage,  *_wallClock,   *_frameClock, *_app,         *_transport, *_fetcher, *_audio,
                          *_device, *_network,     *_folders,    *_secureStore, *_random,    *_console, *_splash,
                          *_social, *_attribution, *_videoAds,   *_gameServers, *_billing,   *_links,   _push.get()};
    _root = std::make_shared<AppView>(services, std::move(settings));
    // The view joins the stage before start(), so whatever it builds there is already on the
    // display tree.
    _stage->addChildAt(_root, 0);
    _root->start();
    _loop->addPump(*_transport);
    _loop->addPump(*_gameServers);
    _loop->addPump(*_audio);
    // The view supplies pumps of its own, so they can be added only once it exists. The loop gets
    // references to them, not ownership.
    for (FramePump* pump : _root->pumps()) _loop->addPump(*pump);
    if (_driver != nullptr) _loop->addPump(*_driver);
    // The loop holds a plain pointer to the view. That works because _root is reset only in the
    // destructor; a shared pointer here would keep the view alive for as long as the loop.
    _loop->setAfterClock([root = _root.get()] { root->deliverBoundValues(); });
    onRootCreated();
}

void RezavovovMobile::onRootCreated() {
    _log->info("onRootCreated");
    // The start splash stays up until the root view has started, so there is no bare stage in
    // between. The other splash is left alone, as the view holds a reference to it.
    _startSplash->remove();
    _startSplash.reset();
}

}  // namespace rez
