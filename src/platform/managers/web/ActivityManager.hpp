#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/WallClock.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/web/IForeground.hpp"

namespace rez {

class BindingRegistry;
class EnvironmentUtil;
class EventDispatcher;
class ILogger;
class INativeSplash;
class HttpClient;
class IGameApiService;
class NativeApp;
class ServerApiService;

/// Follows whether the game is in the foreground, registered as "ActivityManager": the bound flag
/// `isActive`, the events "app activate" and "app deactivate", and the native splash that covers the
/// display while the game is away or its graphics are being rebuilt.
class ActivityManager : public Wireable, public IForeground {
public:
    static constexpr WallClock::Milliseconds SHOW_AFTER_DEACTIVATION_MS = 500;
    static constexpr WallClock::Milliseconds REMOVE_AFTER_ACTIVATION_MS = 1000;
    static constexpr WallClock::Milliseconds REMOVE_AFTER_RESTORING_MS = 3000;
    static constexpr WallClock::Milliseconds REMOVE_AFTER_CONTEXT_MS = 10000;
    static constexpr const char* SPLASH_CAPTION = "Loading...";
    /// How long the exit lets the last back-end requests (closing the session) go out: no frame follows it.
    static constexpr int EXIT_FLUSH_MS = 500;

    /// A debugging runtime never shows the splash in the background, so that a paused game stays visible.
    explicit ActivityManager(bool debuggingRuntime = false);
    ~ActivityManager() override;

    bool isActive() const override { return _isActive; }
    /// The exit handling has run.
    bool exited() const { return _exited; }

    /// Makes the splash and starts hearing that textures are being restored.
    void postConstruct() override;

protected:
    void activate();
    void deactivate();
    void contextCreated();
    /// Ends the run's connections when the game is leaving: the game server, then the back-end session.
    /// Runs once however often the exit is announced; it waits for nothing.
    virtual void onExitApp();

    Inject<NativeApp> _nativeApp;

private:
    void onTexturesBeginRestoring();
    void onProcessApplicationExit();
    void showSplash();
    void removeSplash();
    /// The component's one splash timer: a new step always replaces the pending one.
    void scheduleSplash(WallClock::Milliseconds delay, void (ActivityManager::*step)());

    bool _debuggingRuntime;
    bool _isActive = true;
    bool _exited = false;
    std::optional<std::int64_t> _lastDeactivationMs;
    TimerHandle _splashTimer;
    std::shared_ptr<ILogger> _log;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<BindingRegistry> _bindings;
    Inject<WallClock> _clock;
    Inject<INativeSplash> _splash;
    Inject<EnvironmentUtil> _environment;
    Inject<IGameApiService> _gameApi;
    Inject<ServerApiService> _api;
    Inject<HttpClient> _transport;
};

}  // namespace rez
