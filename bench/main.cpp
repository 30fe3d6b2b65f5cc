// Runs the benchmarks named on the command line, or all of them, each printing `name value` lines.
//
//     rezavovov-bench [sprites | texts [--sheet=DIR] | splash | startup | spreads | table | idle | soak]
//
// `--sheet=DIR` also writes the caption atlases and a contact sheet of every caption into DIR. The soak plays for
// minutes, so it runs only when named.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "IdleBench.hpp"
#include "SoakBench.hpp"
#include "SplashBench.hpp"
#include "SpreadsBench.hpp"
#include "SpritesBench.hpp"
#include "StartupBench.hpp"
#include "TableBench.hpp"
#include "TextsBench.hpp"
#include "engine/app/ProcessMemory.hpp"

int main(int argc, char** argv) {
    // As the game does: what the benches measure is the game's own process.
    rez::keepLargeBlocksReturnable();
    std::string_view wanted;
    std::optional<std::string> sheetFolder;
    constexpr std::string_view SHEET = "--sheet=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(SHEET)) {
            sheetFolder = std::string(arg.substr(SHEET.size()));
        } else if (wanted.empty()) {
            wanted = arg;
        } else {
            std::fprintf(stderr, "unexpected argument: %s\n", argv[i]);
            return 2;
        }
    }
    bool ran = false;
    if (wanted.empty() || wanted == "sprites") {
        ran = true;
        if (!rez::bench::runSpritesBench()) return 1;
    }
    if (wanted.empty() || wanted == "texts") {
        ran = true;
        if (!rez::bench::runTextsBench(sheetFolder)) return 1;
    }
    if (wanted.empty() || wanted == "splash") {
        ran = true;
        if (!rez::bench::runSplashBench()) return 1;
    }
    if (wanted.empty() || wanted == "startup") {
        ran = true;
        if (!rez::bench::runStartupBench()) return 1;
    }
    if (wanted.empty() || wanted == "spreads") {
        ran = true;
        if (!rez::bench::runSpreadsBench()) return 1;
    }
    if (wanted.empty() || wanted == "table") {
        ran = true;
        if (!rez::bench::runTableBench()) return 1;
    }
    if (wanted.empty() || wanted == "idle") {
        ran = true;
        if (!rez::bench::runIdleBench()) return 1;
    }
    if (wanted == "soak") {
        ran = true;
        if (!rez::bench::runSoakBench()) return 1;
    }
    if (!ran) {
        std::fprintf(stderr, "unknown benchmark: %.*s (known: sprites, texts, splash, startup, spreads, table, idle, soak)\n",
                     static_cast<int>(wanted.size()), wanted.data());
        return 2;
    }
    return 0;
}
