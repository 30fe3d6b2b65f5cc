// The game's entry: reads the options, opens the window and runs the loop until asked to stop.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>

#include "AppSettings.hpp"
#include "engine/app/FramePump.hpp"
#include "engine/app/GameLoop.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/app/Window.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/utils/common/UncaughtErrorUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace {

volatile std::sig_atomic_t g_stopRequested = 0;

// Only sets a flag: nothing else is safe inside a signal handler. The loop looks at it every round.
void onStopSignal(int) { g_stopRequested = 1; }

struct Options {
    std::string apiUrl;
    std::string assetsPath;
    std::string assetsVersion;
    std::string storage;
    std::string settings;
    std::string size = "1280x720";
    int dpi = 96;
    bool fullscreen = false;
    bool console = false;
};

/// Turns a stop signal into an orderly exit, between frames.
class StopSignalPump final : public rez::FramePump {
public:
    explicit StopSignalPump(rez::NativeApp& app) : _app(app) {}
    void poll() override {
        if (g_stopRequested != 0 && !_app.exiting()) _app.requestExit();
    }
    bool busy() const override { return false; }

private:
    rez::NativeApp& _app;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Rezavovov Tindel, a live one-against-one card game"};
    cli.set_version_flag("--version", std::string(REZ_VERSION));
    Options options;
    cli.add_option("--apiUrl", options.apiUrl, "back-end address");
    cli.add_option("--assetsPath", options.assetsPath, "asset host address");
    cli.add_option("--assetsVersion", options.assetsVersion, "asset version");
    cli.add_option("--storage", options.storage, "folder for the game's files");
    cli.add_option("--settings", options.settings, "settings file: addresses, ids and keys of the outside services")->required();
    cli.add_option("--size", options.size, "screen size in pixels, WIDTHxHEIGHT")->check([](const std::string& value) {
        return std::regex_match(value, std::regex("[1-9][0-9]{2,4}x[1-9][0-9]{2,4}")) ? std::string() : "expected WIDTHxHEIGHT";
    });
    cli.add_option("--dpi", options.dpi, "screen density in dots per inch")->check(CLI::Range(50, 800));
    cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    cli.allow_extras();
    cli.footer("An argument containing console=enabled switches the debug tools on.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "rezavovov: %s\n", error.what());
        return 2;
    }
    for (const std::string& extra : cli.remaining()) {
        if (extra.find("console=enabled") != std::string::npos) {
            options.console = true;
        } else {
            std::fprintf(stderr, "rezavovov: unknown option %s\n", extra.c_str());
            return 2;
        }
    }

    if (auto problem = rez::AppSettings::load(options.settings)) {
        std::fprintf(stderr, "rezavovov: %s\n", problem->c_str());
        return 2;
    }
    try {
        const rez::AppDescriptorUtil descriptor(rez::AppFolders::programFolder() / rez::AppDescriptorUtil::FILE_NAME);
        rez::AppSettings::appVersion = rez::AppDescriptorUtil::appVersion;
    } catch (const rez::AppDescriptorError& error) {
        std::fprintf(stderr, "rezavovov: %s\n", error.what());
        return 1;
    }

    const auto cross = options.size.find('x');
    rez::WindowOptions windowOptions;
    windowOptions.width = std::stoi(options.size.substr(0, cross));
    windowOptions.height = std::stoi(options.size.substr(cross + 1));
    windowOptions.fullscreen = options.fullscreen;

    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);

    rez::SystemWallClock wallClock;
    rez::Logging::start(&wallClock);
    rez::UncaughtErrorUtil::add();
    if (options.storage.empty()) options.storage = rez::AppFolders::defaultStorageFolder().string();

    auto window = rez::Window::open(windowOptions);
    if (!window) {
        std::fprintf(stderr, "rezavovov: cannot open a window with OpenGL ES 2.0\n");
        return 1;
    }
    auto stage = std::make_shared<rez::Stage>(windowOptions.width, windowOptions.height, 0x2E1054);
    rez::Renderer renderer;
    rez::FrameClock frameClock;
    rez::GameLoop loop(*window, *stage, renderer, frameClock, wallClock);
    rez::NativeApp nativeApp(window.get(), &loop);
    loop.setListener(&nativeApp);

    StopSignalPump stopSignals(nativeApp);
    loop.addPump(stopSignals);
    loop.run();
    return 0;
}
