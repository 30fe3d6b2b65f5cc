/*
 * Runs the game frame by frame on a clock moved by hand and splits each frame's time between the
 * engine and the GL driver. The constructor builds the window, stage and services, and start()
 * puts the root view on the stage, so ready() must be checked before start(). Each frame() first
 * takes in what the network and the decoder still owe, then moves the clock, hands over a pending
 * touch, advances the steps and draws if the scene changed. Taps store a point that the next
 * frame() consumes.
 */
#include "BenchGame.hpp"

#include <GLES2/gl2.h>

#include <chrono>
#include <cstdio>

#include "AppSettings.hpp"
#include "BenchTiming.hpp"
#include "GlDriverTime.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroNativeSplash.hpp"
#include "app/views/AppView.hpp"
#include "engine/assets/AssetStore.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Touch.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/ui/ShownObjects.hpp"
#include "platform/ui/UpdatableTextField.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace rez::bench {

namespace {

namespace fs = std::filesystem;

/// The game's density on a desktop screen, as the entry starts it.
constexpr int DPI = 96;
/// The longest wait for one reply or file before the frame goes on without it.
constexpr int MOST_WAITS = 400;
// Each round of takeReplies() waits at most this long for network activity, so 400 rounds come to
// about 2 s of real time, besides any wait for decoding.
constexpr int WAIT_MS = 5;

}  // namespace

// Each early return leaves _ready false and the members after it empty. start() dereferences them
// without a check.
BenchGame::BenchGame(std::string address, const fs::path& storage, bool connected) : _address(std::move(address)) {
    if (const auto problem = AppSettings::load(fs::absolute("config/development.json"))) {
        std::fprintf(stderr, "bench: %s\n", problem->c_str());
        return;
    }
    // A static local, so the fonts are registered once per process; a second BenchGame reuses the
    // result, including a failure.
    static const std::string fontProblem = [] {
        std::string problem;
        AppSettings::registerFonts(AppFolders::programFolder() / "faces", problem);
        return problem;
    }();
    if (!fontProblem.empty()) {
        std::fprintf(stderr, "bench: %s\n", fontProblem.c_str());
        return;
    }
    WindowOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.visible = false;
    _window = Window::open(options);
    if (!_window) {
        std::fprintf(stderr, "bench: no GL context\n");
        return;
    }
    _renderer = std::make_unique<Renderer>();
    _stage = std::make_shared<Stage>(WIDTH, HEIGHT, 0x2E1054);
    fs::create_directories(storage);
    _deviceFacts.emplace(ScreenFacts{WIDTH, HEIGHT, DPI}, storage);
    _folders.emplace(AppFolders::programFolder(), storage);
    _secureStore.emplace(storage / "secure.store");
    _deviceFacts->read();
    _network.setConnected(connected);
    _secureStore->open();
    _audio.open();
    _social.emplace(_clock, _random, _stage->overlay(), static_cast<float>(WIDTH), static_cast<float>(HEIGHT),
                    storage / "social.store", AppSettings::SOCIAL_TOKEN_SECRET);
    _attribution.emplace(_clock, AppSettings::ATTRIBUTION_KEY);
    _videoAds.emplace(_clock, _stage->overlay(), static_cast<float>(WIDTH), static_cast<float>(HEIGHT));
    _console = std::make_unique<DebugConsole>(*_stage);
    _console->start();
    _steps.addPump(*_transport);
    _steps.addPump(_gameServers);
    _steps.addPump(_audio);
    IntroAssetsModel::getInstance().init(WIDTH, HEIGHT, 2048, 1536, *_folders);
    _startSplash = std::make_unique<IntroNativeSplash>(_stage->overlay());
    _startSplash->make(SplashLook{WIDTH, HEIGHT, "", true, 1});
    _startSplash->show();
    _splash = std::make_unique<IntroNativeSplash>(_stage->overlay());
    // Set last, so that ready() holds only once everything start() relies on has been built.
    _ready = true;
}

// The view tree is taken down by hand, while the services handed to it still exist. Members are
// destroyed in reverse order of declaration, so the stage would otherwise outlive most services
// together with any children it still held. _root is empty when start() was not called.
BenchGame::~BenchGame() {
    if (_root) {
        _stage->removeChildren(true);
        _root.reset();
    }
    _transport.reset();
    FrameSteps::release();
}

void BenchGame::start() {
    // As the entry does: the server's addresses are the launch parameters, and the version is the package's.
    const AppDescriptorUtil descriptor(_folders->appFolder() / AppDescriptorUtil::FILE_NAME);
    const AppSettings::LaunchParameters launch{.apiUrl = _address + "/api", .assetsPath = _address};
    RootSettings settings = AppSettings::rootSettings();
    settings.apiUrl = AppSettings::applyLaunchParameters(launch, AppDescriptorUtil::appVersion);
    settings.driverInfo = Renderer::gpuInfo().description;
    // Made here and not in the constructor, because the desk's address is built from the apiUrl
    // worked out just above.
    _billing.emplace(_clock, *_transport, _stage->overlay(), static_cast<float>(WIDTH), static_cast<float>(HEIGHT),
                     _folders->storageFolder() / "billing.store", settings.apiUrl + std::string(LocalBillingService::DESK_PATH));
    RootServices services{*_stage,       _clock,        _frames,    _app,          *_transport, _fetcher,  _audio,
                          *_deviceFacts, _network,      *_folders,  *_secureStore, _random,     *_console, *_splash,
                          *_social,      *_attribution, *_videoAds, _gameServers,  *_billing,   _links};
    _root = std::make_shared<AppView>(services, std::move(settings));
    _stage->addChildAt(_root, 0);
    _root->start();
    // The root's pumps join those added in the constructor. The asset store is picked out by its
    // type, so that takeReplies() can wait for decoding; the pointer stays null when no pump is
    // one.
    for (FramePump* pump : _root->pumps()) {
        _steps.addPump(*pump);
        if (auto* store = dynamic_cast<AssetStore*>(pump)) _assetStore = store;
    }
    _steps.setAfterClock([this] { _root->deliverBoundValues(); });
    _startSplash->remove();
}

namespace {

/// The wall and processor time of a span of the game's thread, the GL driver's share left out.
class EngineSpan {
public:
    EngineSpan() : _driver(glDriverTime()), _cpu(threadCpuMs()), _wall(Clock::now()) {}

    /// Adds the span so far to the cost, with `swap`: driver time spent outside GL calls, in the buffer swap.
    void addTo(FrameCost& cost, DriverTime swap = {}) const {
        const DriverTime driver = glDriverTime();
        const double wall = msBetween(_wall, Clock::now());
        const double cpu = threadCpuMs() - _cpu;
        // With 10 ms on the wall, 3 ms of growth in the driver's counter and a swap of 2 ms, the
        // engine gets 10 - 3 - 2 = 5 and the driver 3 + 2 = 5. The whole span is added on each
        // call, so a span is added once.
        cost.engineWallMs += wall - (driver.wallMs - _driver.wallMs) - swap.wallMs;
        cost.engineMs += cpu - (driver.cpuMs - _driver.cpuMs) - swap.cpuMs;
        cost.driverMs += driver.wallMs - _driver.wallMs + swap.wallMs;
    }

private:
    DriverTime _driver;
    double _cpu;
    Clock::time_point _wall;
};

}  // namespace

void BenchGame::takeReplies(FrameCost& cost) {
    // Asked again before every round, since handling one reply may start another request or load.
    const auto waiting = [this] {
        return _transport->busy() || _gameServers.busy() || (_assetStore != nullptr && _assetStore->busy());
    };
    for (int i = 0; i < MOST_WAITS && waiting(); ++i) {
        // One round waits on one source: the game servers when they alone of the two are busy,
        // otherwise the transport, even if only the asset store has work left.
        if (!_transport->busy() && _gameServers.busy()) {
            _gameServers.waitForActivity(WAIT_MS);
        } else {
            _transport->waitForActivity(WAIT_MS);
        }
        if (_assetStore != nullptr) _assetStore->awaitDecoded();
        // Starts after the waits, so that just the handling of the results is added to the cost.
        const EngineSpan span;
        _transport->poll();
        _gameServers.poll();
        if (_assetStore != nullptr) _assetStore->poll();
        span.addTo(cost);
    }
}

FrameCost BenchGame::frame() {
    FrameCost cost;
    takeReplies(cost);
    const auto millis = static_cast<WallClock::Milliseconds>(FRAME_SECONDS * 1000);
    // Runs before the span starts, so that the work of a server sharing this thread is not charged
    // to the engine.
    if (_serverTurn) _serverTurn(millis);
    _clock.advance(millis);

    const EngineSpan span;
    // The frame as the game loop runs it: input, the steps before drawing, drawing when something changed, release.
    if (_pendingTouch) {
        const double now = static_cast<double>(_clock.msSinceStart()) / 1000;
        // Both phases carry the same instant, so the finger is down and up within one frame.
        _stage->processTouch(1, TouchPhase::Began, *_pendingTouch, now);
        _stage->processTouch(1, TouchPhase::Ended, *_pendingTouch, now);
        _pendingTouch.reset();
    }
    _steps.advance(FRAME_SECONDS);
    DriverTime swap;
    // When nothing changed, drawing and swap are skipped: drawn stays false, drawCalls stays 0 and
    // swap stays zero.
    if (DisplayObject::takeSceneChanged()) {
        _renderer->setWindow(_window->drawableWidth(), _window->drawableHeight(), _window->stageArea());
        _stage->renderStage(*_renderer);
        // The swap is not one of the GL functions timed in GlDriverTime.cpp, so it is measured by
        // hand here and moved to the driver's side by addTo().
        const double swapCpu = threadCpuMs();
        const auto swapStart = Clock::now();
        _window->present();
        swap = {msBetween(swapStart, Clock::now()), threadCpuMs() - swapCpu};
        cost.drawn = true;
        cost.drawCalls = _renderer->frameStats().drawCalls;
    }
    // Released before the span is added, so that destroying dropped objects counts as engine work.
    FrameSteps::release();
    span.addTo(cost, swap);
    // The driver finishes the frame's work before the next one, so that none of it falls into the next frame.
    if (cost.drawn) {
        // glFinish lands in the timed definition, so its duration shows as growth of the counter.
        // The engine's span has already been added and is not affected.
        const DriverTime before = glDriverTime();
        glFinish();
        cost.driverMs += glDriverTime().wallMs - before.wallMs;
    }
    return cost;
}

DisplayObject* BenchGame::find(std::string_view nameOrText) const { return findShown(*_stage, nameOrText); }

// One touch is kept: a second one before the next frame replaces the first.
void BenchGame::touch(Point point) { _pendingTouch = point; }

bool BenchGame::tap(const DisplayObject& object) {
    if (!object.onStage()) return false;
    // A hidden or fully transparent ancestor hides the object too, so the whole parent chain is
    // checked.
    for (const DisplayObject* each = &object; each != nullptr; each = each->parent()) {
        if (!each->visible() || each->alpha() <= 0) return false;
    }
    // Bounds are taken relative to the stage, the space touches use: x 100 and width 40 give a
    // touch at x 120. True means that the touch is queued, not that this object will receive it.
    const Rect area = object.bounds(_stage.get());
    touch({area.x + area.width / 2, area.y + area.height / 2});
    return true;
}

bool BenchGame::tap(std::string_view nameOrText) {
    DisplayObject* target = find(nameOrText);
    if (target == nullptr || !target->onStage()) return false;
    const Rect area = target->bounds(_stage.get());
    touch({area.x + area.width / 2, area.y + area.height / 2});
    return true;
}

}  // namespace rez::bench
