/*
 * Measures two steps of the splash in turn: reading and scaling its pictures, then fetching and
 * drawing the native intro. Scaling runs first in each pass because the intro is composed from its
 * result. One failed scaling ends the run with nothing printed.
 */
#include "SplashBench.hpp"

#include <cstdio>
#include <vector>

#include "BenchTiming.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroNativeFactory.hpp"
#include "engine/display/NativeSprite.hpp"
#include "engine/storage/AppFolders.hpp"

namespace rez::bench {

namespace {

constexpr int SCREEN_WIDTH = 1920;
constexpr int SCREEN_HEIGHT = 1080;
constexpr int WARM_UP_RUNS = 1;
constexpr int RUNS = 7;

}  // namespace

bool runSplashBench() {
    const AppFolders folders(AppFolders::programFolder(), AppFolders::defaultStorageFolder());
    std::vector<double> scaling;
    std::vector<double> composing;
    for (int run = 0; run < WARM_UP_RUNS + RUNS; ++run) {
        auto start = Clock::now();
        if (!IntroAssetsModel::getInstance().init(SCREEN_WIDTH, SCREEN_HEIGHT, 2048, 1536, folders)) return false;
        const double scaled = msBetween(start, Clock::now());
        start = Clock::now();
        IntroNativeFactory::getIntro(SCREEN_WIDTH, SCREEN_HEIGHT)->draw(SCREEN_WIDTH, SCREEN_HEIGHT);
        const double composed = msBetween(start, Clock::now());
        // Run 0 does the full work but its figures are dropped, which keeps first-time costs out;
        // runs 1 to 7 leave seven samples for each median.
        if (run < WARM_UP_RUNS) continue;
        scaling.push_back(scaled);
        composing.push_back(composed);
    }
    std::printf("splash.scale_ms %.3f\n", median(scaling));
    std::printf("splash.native_ms %.3f\n", median(composing));
    return true;
}

}  // namespace rez::bench
