/*
 * Turns activation, deactivation and graphics-context calls into a bound flag, application events
 * and splash changes. Showing and removing the splash share one timer, so the latest call decides
 * what happens to it. Leaving has two stages: an event asks the native application to exit, and
 * the "exitApp" callback then closes the connections.
 */
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/JavascriptUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

// The game service is injected only if registered, which is why onExitApp tests it before use; the
// other needs are used untested.
ActivityManager::ActivityManager(bool debuggingRuntime)
    : _nativeApp(this),
      _debuggingRuntime(debuggingRuntime),
      _log(Logging::getLogger<ActivityManager>()),
      _events(this),
      _bindings(this),
      _clock(this),
      _splash(this),
      _environment(this, "Environment"),
      _gameApi(this, "GameApiService", InjectNeed::IfRegistered),
      _api(this, "ApiService"),
      _transport(this) {}

ActivityManager::~ActivityManager() = default;

void ActivityManager::postConstruct() {
    _splash->make(SplashLook{_environment->width(), _environment->height(), SPLASH_CAPTION, false, EnvironmentUtil::SF});
    _events->listen(this, PlatformEvent::ON_TEXTURES_BEGIN_RESTORING, &ActivityManager::onTexturesBeginRestoring);
    _events->listen(this, PlatformEvent::PROCESS_APPLICATION_EXIT, &ActivityManager::onProcessApplicationExit);
    JavascriptUtil::addCallback("exitApp", *this, [this] { onExitApp(); });
}

void ActivityManager::onProcessApplicationExit() { _nativeApp->requestExit(); }

// The order matters: both connections are closed first, then finish gives the requests this
// produced up to 500 ms to go out.
void ActivityManager::onExitApp() {
    if (_exited) return;
    if (_gameApi) _gameApi->disconnect("ActivityManager.onExitApp");
    _api->closeSession();
    _exited = true;
    _transport->finish(EXIT_FLUSH_MS);
}

void ActivityManager::activate() {
    // Outside the check below, so a repeated activate restarts the one-second wait although the
    // flag does not change.
    scheduleSplash(REMOVE_AFTER_ACTIVATION_MS, &ActivityManager::removeSplash);
    if (!_isActive) {
        _isActive = true;
        // Announced under both the class and the interface getter, since users may be bound
        // through either; the flag is set first so that they read the new value.
        _bindings->announce(this, &ActivityManager::isActive);
        _bindings->announce(this, &IForeground::isActive);
    }
    _log->debug("activate {}", _isActive);
    AppActivation activation;
    // Without an earlier deactivation the field keeps its default. Leaving at 10000 and returning
    // at 14000 gives 4000 ms.
    if (_lastDeactivationMs) activation.inactiveTime = _clock->epochMs() - *_lastDeactivationMs;
    _events->dispatch(PlatformEvent::APP_ACTIVATE, activation);
}

void ActivityManager::deactivate() {
    // A short trip to the background is over before the splash would appear, so it never flickers.
    scheduleSplash(SHOW_AFTER_DEACTIVATION_MS, &ActivityManager::showSplash);
    if (_isActive) {
        _isActive = false;
        _bindings->announce(this, &ActivityManager::isActive);
        _bindings->announce(this, &IForeground::isActive);
    }
    _log->debug("deactivate {}", _isActive);
    _lastDeactivationMs = _clock->epochMs();
    _events->dispatch(PlatformEvent::APP_DEACTIVATE);
}

void ActivityManager::contextCreated() {
    // Drops a pending show or removal, so that an older step cannot interfere with the splash
    // shown here.
    _clock->cancel(_splashTimer);
    _log->info("onContextCreated Add_nativeSplashIntro");
    _splash->show();
    _log->info("onContextCreated");
    // Restoring the textures normally ends this sooner; the long wait only covers a restore that never reports.
    scheduleSplash(REMOVE_AFTER_CONTEXT_MS, &ActivityManager::removeSplash);
}

void ActivityManager::onTexturesBeginRestoring() {
    _log->info("onTexturesBeginRestoring");
    // Replaces the long wait: if restoring begins 2 s after the context was created, the splash
    // goes at 5 s instead of 10 s.
    scheduleSplash(REMOVE_AFTER_RESTORING_MS, &ActivityManager::removeSplash);
}

void ActivityManager::showSplash() {
    // Only the background splash is skipped; contextCreated shows it directly, even in a debugging
    // runtime.
    if (_debuggingRuntime) return;
    _log->info("deactivateEventHandler Add_nativeSplashIntro");
    _splash->show();
}

void ActivityManager::removeSplash() {
    _log->info("removeNativeSplashIntro");
    _splash->remove();
}

// Cancelling first keeps a single step pending. After deactivate at 0 ms and activate at 300 ms,
// the show due at 500 ms is dropped and only the removal at 1300 ms runs.
void ActivityManager::scheduleSplash(WallClock::Milliseconds delay, void (ActivityManager::*step)()) {
    _clock->cancel(_splashTimer);
    _splashTimer = _clock->setTimeout(*this, delay, [this, step] { (this->*step)(); });
}

}  // namespace rez
