#include "scenarios/GameRun.hpp"

#include "platform/utils/common/UncaughtErrorUtil.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <mutex>

#include "AppSettings.hpp"
#include "app/animations/StreamAnimation.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroNativeSplash.hpp"
#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "app/views/AppView.hpp"
#include "devserver/BotOpponent.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/display/Container.hpp"
#include "engine/image/ImageCodec.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/ui/ShownObjects.hpp"
#include "platform/ui/UpdatableTextField.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {

namespace {

/// Bots of the scenarios play the same way on every run.
constexpr std::uint64_t BOT_SEED = 20'261'229;
constexpr int HEARD_AUDIO_RATE = 44100;
/// How often, and for how many real milliseconds each time, a frame waits for what is on its way before its
/// virtual time passes all the same: two seconds in all, far beyond any loopback answer.
constexpr int SETTLE_TRIES = 400;
constexpr int SETTLE_WAIT_MS = 5;
constexpr int TRAFFIC_WAIT_MS = 1;

std::filesystem::path sourceFolder() {
    const char* source = std::getenv("REZ_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

/// The deployment settings the real programs run with, read once.
void loadSettings() {
    static const bool loaded = [] {
        const auto problem = AppSettings::load(sourceFolder() / "config/development.json");
        EXPECT_FALSE(problem) << *problem;
        return true;
    }();
    (void)loaded;
}

devserver::ServerSettings serverSettings() {
    loadSettings();
    return devserver::ServerSettings{AppSettings::SIGNING_CONSTANT, AppSettings::TRACKING_KEY, AppSettings::SOCIAL_TOKEN_SECRET};
}

}  // namespace

DevServer::DevServer()
    : _backend(_clock, devserver::GameDesign::load(sourceFolder() / "data/devserver"), serverSettings(), _books),
      _botStyle(devserver::BotStyle::load(sourceFolder() / "data/devserver/bot_style.json")) {
    _backend.setTutorialEnabled(false);
    _backend.setWelcomeBonusOffered(false);
    _backend.assets().serveFrom(REZ_BUILT_ASSETS);
    _gameServer.setBotFactory(devserver::botOpponents(_backend.assets(), _botStyle, BOT_SEED));
    _port = _frontDoor.bind(0);
    EXPECT_GT(_port, 0);
    _backend.serveAt(address());
    _serving = std::thread([this] { _frontDoor.serve(); });
    _gameServerPort = _gameServer.listen(0);
    EXPECT_GT(_gameServerPort, 0);
    _gameServing = std::thread([this] { _gameServer.serve(); });
}

void DevServer::setBotStyle(devserver::BotStyle style) {
    // The game server seats bots on a thread of its own, under the back end's lock.
    std::lock_guard lock(_backend.mutex());
    _botStyle = std::move(style);
}

void DevServer::enableTutorial() {
    std::lock_guard lock(_backend.mutex());
    _backend.setTutorialEnabled(true);
}

void DevServer::enableWelcomeBonus() {
    std::lock_guard lock(_backend.mutex());
    _backend.setWelcomeBonusOffered(true);
}

DevServer::~DevServer() {
    _gameServer.stop();
    if (_gameServing.joinable()) _gameServing.join();
    _frontDoor.stop();
    if (_serving.joinable()) _serving.join();
}

GameRun::GameRun(DevServer& server, Device& device)
    : _server(server),
      _device(device),
      _stage(std::make_shared<Stage>(device.width, device.height, 0x2E1054)),
      _deviceFacts(ScreenFacts{device.width, device.height, device.dpi}, device.storageFolder()),
      _folders(appFolderOf(device), device.storageFolder()),
      _secureStore(device.storageFolder() / "secure.store") {
    if (device.storageBlocked) std::ofstream(device.storageFolder()) << "not a folder";
    // As the program does: the engine's own lines, a missing picture's among them, go into the game's log.
    UncaughtErrorUtil::add();
    loadSettings();
    registerFaces();
    _deviceFacts.read();
    _network.setConnected(true);
    _secureStore.open();
    if (device.audio && device.heardAudio) {
        _audio.openOffline(HEARD_AUDIO_RATE);
    } else if (device.audio) {
        _audio.open();
    }
    _social.emplace(_clock, _random, _stage->overlay(), static_cast<float>(device.width), static_cast<float>(device.height),
                    device.storageFolder() / "social.store", AppSettings::SOCIAL_TOKEN_SECRET);
    _social->servePicturesFrom(server.address() + "/fl/pictures/");
    _attribution.emplace(_clock, AppSettings::ATTRIBUTION_KEY);
    _videoAds.emplace(_clock, _stage->overlay(), static_cast<float>(device.width), static_cast<float>(device.height));
    _push.emplace(_clock, *_transport, device.storageFolder() / "push.store",
                  server.address() + "/api" + std::string(LocalPushService::DESK_PATH));
    _console = std::make_unique<DebugConsole>(*_stage);
    _console->start();
    _steps.addPump(*_transport);
    _steps.addPump(_gameServers);
    _steps.addPump(_audio);
    // The splash covers the screen until the root view is there, as on a real start.
    IntroAssetsModel::getInstance().init(device.width, device.height, 2048, 1536, _folders);
    _startSplash = std::make_unique<IntroNativeSplash>(_stage->overlay());
    _startSplash->make(SplashLook{device.width, device.height, "", true, 1});
    _startSplash->show();
    _splash = std::make_unique<IntroNativeSplash>(_stage->overlay());
}

GameRun::~GameRun() {
    _device.date = _clock.epochMs();
    if (_root) {
        _stage->removeChildren(true);
        _root.reset();
    }
    _transport.reset();
    // Streams in flight belong to the process, not to a game: none may outlive this one's clock.
    StreamAnimation::remove();
    FrameSteps::release();
    UncaughtErrorUtil::remove();
}

void GameRun::start() {
    // As the entry does, the GPU comes before the game, which draws its fixed captions on it at start.
    openWindow();
    // As the entry does: the server's addresses are the launch parameters, and the version is the package's.
    const AppDescriptorUtil descriptor(_folders.appFolder() / AppDescriptorUtil::FILE_NAME);
    const AppSettings::LaunchParameters launch{.apiUrl = _server.address() + "/api", .assetsPath = _server.address()};
    const std::string apiUrl = AppSettings::applyLaunchParameters(launch, AppDescriptorUtil::appVersion);
    RootSettings settings = AppSettings::rootSettings();
    settings.apiUrl = apiUrl;
    settings.driverInfo = "scenario";
    // The deployment names its default sender's picture on its own host: here that host is the server in the process.
    if (const std::size_t path = settings.defaultSenderPicture.find("/fl/"); path != std::string::npos) {
        settings.defaultSenderPicture = _server.address() + settings.defaultSenderPicture.substr(path);
    }
    _billing.emplace(_clock, *_transport, _stage->overlay(), static_cast<float>(_device.width),
                     static_cast<float>(_device.height), _device.storageFolder() / "billing.store",
                     apiUrl + std::string(LocalBillingService::DESK_PATH));
    RootServices services{*_stage,      _clock,        _frames,    _app,         *_transport, _fetcher,  _audio,
                          _deviceFacts, _network,      _folders,   _secureStore, _random,     *_console, *_splash,
                          *_social,     *_attribution, *_videoAds, _gameServers, *_billing,   _links,    &*_push};
    _root = std::make_shared<AppView>(services, std::move(settings));
    _stage->addChildAt(_root, 0);
    _root->start();
    for (FramePump* pump : _root->pumps()) {
        _steps.addPump(*pump);
        if (auto* store = dynamic_cast<AssetStore*>(pump)) _assetStore = store;
    }
    _steps.setAfterClock([this] { _root->deliverBoundValues(); });
    _startSplash->remove();
}

void GameRun::frame(double seconds) {
    // Replies come in real time over loopback: wait for them without letting virtual time pass.
    // Files decode on a worker, and game-server connections and logins are answered on sockets: wait for those too.
    // So are the game server's frames, both ways: left to the sockets' threads, which a loaded machine runs late,
    // frames sent at moments apart would arrive at one moment of virtual time, or after the deadlines they answer.
    const auto waiting = [this] {
        return _transport->busy() || _gameServers.busy() || (_assetStore != nullptr && _assetStore->busy()) ||
               !gameServerTrafficSettled();
    };
    for (int i = 0; i < SETTLE_TRIES && waiting(); ++i) {
        if (_transport->busy()) {
            _transport->waitForActivity(SETTLE_WAIT_MS);
        } else if (_gameServers.busy()) {
            _gameServers.waitForActivity(SETTLE_WAIT_MS);
        } else if (_assetStore != nullptr && _assetStore->busy()) {
            _transport->waitForActivity(SETTLE_WAIT_MS);
        } else {
            // Only bytes on loopback: they are a moment away, whichever way they go.
            _gameServers.waitForActivity(TRAFFIC_WAIT_MS);
        }
        _transport->poll();
        _gameServers.poll();
        _server.gameServer().poll();
        if (_assetStore != nullptr) {
            _assetStore->awaitDecoded();
            _assetStore->poll();
        }
    }
    // The game server takes its turn at every instant of virtual time, as the game does: left to its thread, which
    // wakes in real time, it would fall behind frames that take no real time, and miss the deadlines of a match.
    _server.gameServer().poll();
    const auto millis = static_cast<WallClock::Milliseconds>(seconds * 1000);
    _clock.advance(millis);
    _server.clock().advance(millis);
    _steps.advance(seconds);
    FrameSteps::release();
}

bool GameRun::gameServerTrafficSettled() {
    const std::vector<TcpTraffic> clients = _gameServers.traffic();
    if (clients.empty()) return true;
    const std::vector<TcpTraffic> server = _server.gameServer().traffic();
    for (const TcpTraffic& client : clients) {
        // A server of the test's own speaks on its own terms: only the development server's traffic is followed.
        if (client.serverPort != _server.gameServerPort()) continue;
        const auto peer = std::find_if(server.begin(), server.end(),
                                       [&client](const TcpTraffic& each) { return each.clientPort == client.clientPort; });
        // Not yet accepted, or closed by the server and the end not yet heard here: either is a moment away.
        if (peer == server.end()) return false;
        if (peer->received != client.sent || peer->sent != client.received) return false;
    }
    return true;
}

bool GameRun::runUntil(const std::function<bool()>& done, double maxSeconds) {
    for (double passed = 0; passed < maxSeconds; passed += 1.0 / 60) {
        if (done()) return true;
        frame();
    }
    return done();
}

void GameRun::run(double seconds) {
    for (double passed = 0; passed < seconds; passed += 1.0 / 60) frame();
}

DisplayObject* GameRun::find(std::string_view nameOrText) const { return findShown(*_stage, nameOrText); }

bool GameRun::tap(std::string_view nameOrText) {
    DisplayObject* target = find(nameOrText);
    return target != nullptr && tap(*target);
}

bool GameRun::tap(const DisplayObject& object) {
    if (!object.onStage()) return false;
    for (const DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    const Rect area = object.bounds(_stage.get());
    tapAt({area.x + area.width / 2, area.y + area.height / 2});
    return true;
}

void GameRun::tapAt(Point point) {
    const double now = static_cast<double>(_clock.msSinceStart()) / 1000;
    _stage->processTouch(1, TouchPhase::Began, point, now);
    _stage->processTouch(1, TouchPhase::Ended, point, now + 0.05);
    frame();
}

void GameRun::drag(Point from, Point to, double seconds) {
    constexpr double step = 1.0 / 60;
    const int steps = std::max(2, static_cast<int>(seconds / step + 0.5));
    _stage->processTouch(1, TouchPhase::Began, from, static_cast<double>(_clock.msSinceStart()) / 1000);
    frame(step);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Point at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        _stage->processTouch(1, TouchPhase::Moved, at, static_cast<double>(_clock.msSinceStart()) / 1000);
        frame(step);
    }
    _stage->processTouch(1, TouchPhase::Ended, to, static_cast<double>(_clock.msSinceStart()) / 1000);
    frame(step);
}

void GameRun::pressBack() {
    _app.backPressed();
    frame();
}

std::filesystem::path GameRun::appFolderOf(const Device& device) {
    const std::filesystem::path built = std::filesystem::path(REZ_BUILT_ASSETS).parent_path();
    if (!device.storedSpread) return built;
    namespace fs = std::filesystem;
    const fs::path app = device.storage / "app";
    fs::remove_all(app);
    fs::create_directories(app / "assets" / "spreads");
    for (const fs::directory_entry& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != "assets") fs::create_symlink(entry.path(), app / entry.path().filename());
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(built / "assets")) {
        if (entry.path().filename() != "spreads") fs::create_symlink(entry.path(), app / "assets" / entry.path().filename());
    }
    for (const std::string_view key : MobilePracticeConfigManager::EMBEDDED_SPREAD_KEYS) {
        fs::create_symlink(*device.storedSpread, app / "assets" / "spreads" / (std::string(key) + ".json"));
    }
    return app;
}

void GameRun::openWindow() {
    pinGlDriver();
    if (_window) return;
    WindowOptions options;
    options.width = _device.width;
    options.height = _device.height;
    options.visible = false;
    _window = Window::open(options);
    ASSERT_TRUE(_window) << "no GL context";
}

void GameRun::loseContext() {
    openWindow();
    _window->recreateContext();
    _app.contextRecreated();
    frame();
}

void GameRun::picture(const std::string& name) {
    openWindow();
    Renderer renderer;
    const Bitmap frame = _stage->drawToBitmap(renderer);
    const auto png = ImageCodec::encodePng(frame);
    // A tour keeps its pictures where it was asked to; other runs keep them beside the tests' own.
    const char* tour = std::getenv("REZ_TOUR_DIR");
    const auto out = tour != nullptr && *tour != '\0'
                         ? std::filesystem::path(tour)
                         : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "showcase";
    std::filesystem::create_directories(out);
    std::ofstream(out / (name + ".png"), std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

std::vector<std::int16_t> GameRun::hear(double seconds) { return _audio.render(static_cast<int>(seconds * HEARD_AUDIO_RATE)); }

std::vector<std::string> GameRun::unexpectedErrors() const {
    std::vector<std::string> unexpected;
    for (const LogRecorder::Line& line : _log.lines()) {
        if (line.level != "ERROR") continue;
        bool expected = false;
        for (const std::string& text : _expectedErrors) expected = expected || line.message.find(text) != std::string::npos;
        if (!expected) unexpected.push_back(line.logger + ": " + line.message);
    }
    return unexpected;
}

}  // namespace rez::test
