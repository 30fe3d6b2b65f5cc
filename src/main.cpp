// The game's entry: reads the options, opens the window and runs the loop until asked to stop.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <memory>
#include <optional>
#include <regex>
#include <string>

#include "AppSettings.hpp"
#include "RezavovovMobile.hpp"
#include "engine/app/ProcessMemory.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/utils/mobile/AppDescriptorUtil.hpp"

namespace {

// `volatile std::sig_atomic_t` is the type a signal handler may portably write; the game gets its
// address through `options.stopRequested`.
volatile std::sig_atomic_t g_stopRequested = 0;

// Only sets a flag: nothing else is safe inside a signal handler. The loop looks at it every round.
void onStopSignal(int) { g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
    rez::keepLargeBlocksReturnable();
    CLI::App cli{"Rezavovov Tindel, a live one-against-one card game"};
    cli.set_version_flag("--version", std::string(REZ_VERSION));
    rez::LaunchOptions options;
    std::string apiUrl, assetsPath, assetsVersion, appVersion, settings;
    std::string size = "1280x720";
    std::string position;
    cli.add_option("--apiUrl", apiUrl, "back-end address");
    cli.add_option("--assetsPath", assetsPath, "asset host address");
    cli.add_option("--assetsVersion", assetsVersion, "asset version");
    cli.add_option("--appVersion", appVersion, "ignored: the version is the package's");
    cli.add_option("--storage", options.storage, "folder for the game's files");
    cli.add_option("--settings", settings, "settings file: addresses, ids and keys of the outside services")->required();
    // CLI11 takes an empty string as valid and other text as the error message. Each side has
    // three to five digits without a leading zero, so 100 to 99999, and the `std::stoi` calls
    // further down cannot fail.
    cli.add_option("--size", size, "screen size in pixels, WIDTHxHEIGHT")->check([](const std::string& value) {
        return std::regex_match(value, std::regex("[1-9][0-9]{2,4}x[1-9][0-9]{2,4}")) ? std::string() : "expected WIDTHxHEIGHT";
    });
    cli.add_option("--dpi", options.dpi, "screen density in dots per inch")->check(CLI::Range(50, 800));
    cli.add_flag("--fullscreen", options.fullscreen, "fill the screen");
    cli.add_option("--position", position, "the window's top-left corner on the desktop, X,Y")
        ->check([](const std::string& value) {
            return std::regex_match(value, std::regex("-?[0-9]{1,5},-?[0-9]{1,5}")) ? std::string() : "expected X,Y";
        });
    // Unmatched arguments land in `remaining()` instead of failing the parse; the loop below
    // decides which of them are allowed.
    cli.allow_extras();
    cli.footer("An argument containing console=enabled switches the debug tools on.");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        // In CLI11 the help and version requests are `ParseError`s too, so they are caught first;
        // the general handler would report them as errors with status 2.
        return cli.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return cli.exit(version);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "rezavovov: %s\n", error.what());
        return 2;
    }
    for (const std::string& extra : cli.remaining()) {
        // A substring match, so `console=enabled` passes with other text around it, while a
        // leftover without it ends the program.
        if (extra.find("console=enabled") == std::string::npos) {
            std::fprintf(stderr, "rezavovov: unknown option %s\n", extra.c_str());
            return 2;
        }
        options.arguments.push_back(extra);
    }
    // Only the parameters given count as given.
    auto given = [&cli](const char* name, const std::string& value) {
        // `count` tells an option left out from one given with an empty value, which the strings
        // alone cannot.
        return cli.count(name) > 0 ? std::optional<std::string>(value) : std::nullopt;
    };
    options.parameters = {given("--apiUrl", apiUrl), given("--assetsPath", assetsPath), given("--appVersion", appVersion),
                          given("--assetsVersion", assetsVersion)};

    // A returned text is the failure. Status 2 stands for bad launch input, as with the option
    // errors above, while the checks below end with 1.
    if (auto problem = rez::AppSettings::load(settings)) {
        std::fprintf(stderr, "rezavovov: %s\n", problem->c_str());
        return 2;
    }
    try {
        // Constructed just for its check: the object is dropped at once, and an
        // `AppDescriptorError` stops the launch before the game exists.
        const rez::AppDescriptorUtil descriptor(rez::AppFolders::programFolder() / rez::AppDescriptorUtil::FILE_NAME);
    } catch (const rez::AppDescriptorError& error) {
        std::fprintf(stderr, "rezavovov: %s\n", error.what());
        return 1;
    }

    if (std::string problem; !rez::AppSettings::registerFonts(rez::AppFolders::programFolder() / "faces", problem)) {
        std::fprintf(stderr, "rezavovov: %s\n", problem.c_str());
        return 1;
    }

    // With `1280x720`, `cross` is 4, which gives width 1280 and height 720.
    const auto cross = size.find('x');
    options.width = std::stoi(size.substr(0, cross));
    options.height = std::stoi(size.substr(cross + 1));
    if (!position.empty()) {
        // `-20,40` has its comma at index 3 and gives -20 and 40; without the option,
        // `options.position` keeps its default.
        const auto comma = position.find(',');
        options.position = {std::stoi(position.substr(0, comma)), std::stoi(position.substr(comma + 1))};
    }
    if (options.storage.empty()) options.storage = rez::AppFolders::defaultStorageFolder().string();
    options.stopRequested = &g_stopRequested;

    // Installed before the game is built, so a signal that arrives during construction is already
    // recorded in the flag.
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
    // `options` is moved from here, so its fields must be set above this line.
    rez::RezavovovMobile game(std::move(options));
    return game.run();
}
