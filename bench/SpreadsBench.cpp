/*
 * Reads each JSON file of the spreads folder, solves it several times and keeps one middle time
 * per spread. The printed maximum and median are then taken over those per-spread times. The first
 * spread that cannot be read or won ends the run before any figure is printed.
 */
#include "SpreadsBench.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BenchTiming.hpp"
#include "engine/storage/AppFolders.hpp"
#include "rules/Solver.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::bench {

namespace {

constexpr int RUNS = 5;

}  // namespace

bool runSpreadsBench() {
    const auto folder = AppFolders::programFolder() / "assets" / "spreads";
    std::vector<double> solves;
    std::size_t mostPositions = 0;
    std::error_code error;
    // A folder that cannot be opened sets the error code and gives an empty loop instead of
    // throwing, so that case ends at the empty check below.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::ostringstream text;
        text << in.rdbuf();
        const rules::SpreadReading reading = rules::readSpread(text.str());
        if (!reading) {
            std::fprintf(stderr, "%s: %s\n", entry.path().c_str(), reading.fault.c_str());
            return false;
        }
        std::vector<double> runs;
        for (int run = 0; run < RUNS; ++run) {
            const auto start = Clock::now();
            const rules::Solution solution = rules::solve(*reading.spread);
            // The clock stops before the verdict is checked, so the figure holds the search alone.
            runs.push_back(msBetween(start, Clock::now()));
            if (solution.verdict != rules::Solution::Verdict::Won) {
                std::fprintf(stderr, "%s cannot be won\n", entry.path().c_str());
                return false;
            }
            mostPositions = std::max(mostPositions, solution.positionsSeen);
        }
        solves.push_back(median(runs));
    }
    // This must come before the figures: max_element on an empty vector returns end, which may not
    // be dereferenced.
    if (solves.empty()) {
        std::fprintf(stderr, "no spreads in %s\n", folder.c_str());
        return false;
    }
    std::printf("spreads.count %zu\n", solves.size());
    std::printf("spreads.solve_ms_max %.3f\n", *std::max_element(solves.begin(), solves.end()));
    std::printf("spreads.solve_ms_median %.3f\n", median(solves));
    std::printf("spreads.positions_max %zu\n", mostPositions);
    return true;
}

}  // namespace rez::bench
