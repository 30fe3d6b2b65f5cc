// Runs the benchmarks named on the command line, or all of them, each printing `name value` lines.
#include <cstdio>
#include <string_view>

#include "SpritesBench.hpp"

int main(int argc, char** argv) {
    const std::string_view wanted = argc > 1 ? argv[1] : "";
    bool ran = false;
    if (wanted.empty() || wanted == "sprites") {
        ran = true;
        if (!rez::bench::runSpritesBench()) return 1;
    }
    if (!ran) {
        std::fprintf(stderr, "unknown benchmark: %.*s (known: sprites)\n", static_cast<int>(wanted.size()), wanted.data());
        return 2;
    }
    return 0;
}
