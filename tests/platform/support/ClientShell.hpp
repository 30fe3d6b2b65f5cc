#pragma once

#include <optional>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/MobileKeyboardManager.hpp"
#include "platform/managers/mobile/MobileActivityManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/RecordingGameApi.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez::test {

/// A splash that shows nothing.
class NoSplash final : public INativeSplash {
public:
    void make(const SplashLook&) override {}
    void show() override {}
    void remove() override {}
};

/// The device and the back-end client as the game wires them: the component container, the native application,
/// the transport, the device facts and environment of a 1280 x 720 tablet, the language, the lifecycle and keys,
/// the back-end client and a game server that is never connected. Fixtures derive from it and register their own
/// components before the container starts; being members of the derived class, those end before the container.
class ClientShell {
public:
    explicit ClientShell(const ServerApiSettings& settings) : api(settings) {
        RuntimeFacts facts;
        facts.width = 1280;
        facts.height = 720;
        facts.dpi = 160;
        environment.emplace(facts, console);
        device.read();
    }
    ClientShell(const ClientShell&) = delete;
    ClientShell& operator=(const ClientShell&) = delete;

    /// Registers the shell's components, and `clock` as the wall clock.
    void wireShell(WallClock& clock) {
        container.add<WallClock>(clock);
        container.add(app);
        container.add(*transport);
        container.add(device);
        container.add<INativeSplash>(splash);
        container.add("Environment", *environment);
        container.add("I18n", i18n);
        container.add("ActivityManager", activity);
        container.add("KeyboardManager", keyboard);
        container.add("ApiService", api);
        container.add<IGameApiService>("GameApiService", gameApi);
    }

    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    /// Optional only so that a fixture can close its connections before its server stops.
    std::optional<rez::HttpClient> transport{std::in_place};
    NativeApp app;
    DeviceFacts device{ScreenFacts{1280, 720, 160}, "."};
    NoSplash splash;
    ConsoleRecorder console;
    std::optional<MobileEnvironmentUtil> environment;
    I18nManager i18n;
    MobileActivityManager activity;
    MobileKeyboardManager keyboard;
    RecordingGameApi gameApi;
    MobileServerApiService api;
};

}  // namespace rez::test
