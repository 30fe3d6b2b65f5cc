#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
#include "platform/support/MatchContextStub.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/support/RecordingGameApi.hpp"
#include "platform/support/ScriptedBackEnd.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez::test {

/// A splash that shows nothing.
class NoSplash final : public INativeSplash {
public:
    void make(const SplashLook&) override {}
    void show() override {}
    void remove() override {}
};

/// The back-end client wired as the game wires it, talking to a scripted back end over loopback, on the log's
/// manual clock. Derived fixtures add their own components in `addComponents` before the container starts.
class ApiServiceFixture : public QuietLogTest {
protected:
    static constexpr const char* SIGNING_CONSTANT = ":abcdefghij0123456789:";
    static constexpr const char* TRACKING_KEY = "trk0123456789abcd";

    void SetUp() override {
        QuietLogTest::SetUp();
        ServerApiService::setApiUrl(apiUrl());
        RuntimeFacts facts;
        facts.width = 1280;
        facts.height = 720;
        facts.dpi = 160;
        _environment.emplace(facts, _console);
        _device.read();
        _container.add<WallClock>(_clock);
        _container.add(_app);
        _container.add(*transport);
        _container.add(_device);
        _container.add<INativeSplash>(_splash);
        _container.add("Environment", *_environment);
        _container.add("I18n", _i18n);
        _container.add("ActivityManager", _activity);
        _container.add("KeyboardManager", _keyboard);
        _container.add("ApiService", api);
        _container.add<IGameApiService>("GameApiService", gameApi);
        addComponents(_container);
        // A fixture that plays matches brings the real match context.
        if (!_container.has("MatchManager")) _container.add("MatchManager", _matchStub);
        _container.start();
    }

    virtual void addComponents(WiringContainer&) {}
    /// Where the client posts: the scripted back end unless a fixture has a real one.
    virtual std::string apiUrl() const { return backEnd.url(); }

    /// Lets replies in, as frames do, until `done` holds or a generous bound passes.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            transport->waitForActivity(20);
            transport->poll();
        }
        return done();
    }
    /// Lets every request out and in.
    void settle() {
        pumpUntil([this] { return !transport->busy(); });
    }
    /// The bound users' turn, as at the start of the next frame.
    void nextFrame() { _container.bindings().deliverPending(); }
    void goBackground(bool background) {
        _app.foregroundChanged(!background);
        nextFrame();
    }

    void loginAsGuest() {
        api.guestLogin("");
        settle();
        ASSERT_EQ(api.sessionID(), std::optional<std::string>("s1"));
    }

    ScriptedBackEnd backEnd;
    EventDispatcher events;
    FrameClock _frames;
    WiringContainer _container{events, _frames};
    /// Optional only so that a fixture can close its connections before its server stops.
    std::optional<rez::HttpClient> transport{std::in_place};
    NativeApp _app;
    DeviceFacts _device{ScreenFacts{1280, 720, 160}, "."};
    NoSplash _splash;
    ConsoleRecorder _console;
    std::optional<MobileEnvironmentUtil> _environment;
    I18nManager _i18n;
    MobileActivityManager _activity;
    MobileKeyboardManager _keyboard;
    RecordingGameApi gameApi;
    MatchContextStub _matchStub;
    MobileServerApiService api{ServerApiSettings{"1.0.0", "1.37.335", SIGNING_CONSTANT, TRACKING_KEY}};
};

}  // namespace rez::test
