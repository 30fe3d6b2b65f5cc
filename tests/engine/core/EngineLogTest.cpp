#include "engine/core/EngineLog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace rez {
namespace {

/// A sink that notes each line with the thread it heard it on.
struct HeardLines {
    struct Heard {
        std::string message;
        std::thread::id thread;
    };
    std::vector<Heard> heard;

    HeardLines() {
        EngineLog::setSink([this](LogLevel, std::string_view, std::string_view message) {
            heard.push_back({std::string(message), std::this_thread::get_id()});
        });
    }
    ~HeardLines() { EngineLog::setSink({}); }
    HeardLines(const HeardLines&) = delete;
    HeardLines& operator=(const HeardLines&) = delete;
};

// The game's log is not safe across threads: what another thread writes waits for the sink's own thread, in order,
// and comes ahead of that thread's next line.
TEST(EngineLogTest, LinesOfOtherThreadsReachTheSinkOnItsOwnThread) {
    HeardLines sink;
    std::thread other([] {
        for (int i = 0; i < 200; ++i) EngineLog::info("server", "line {}", i);
    });
    other.join();
    EXPECT_TRUE(sink.heard.empty()) << "nothing was heard on the writing thread";

    EngineLog::info("game", "own line");
    ASSERT_EQ(sink.heard.size(), 201U);
    EXPECT_EQ(sink.heard.front().message, "line 0");
    EXPECT_EQ(sink.heard[199].message, "line 199");
    EXPECT_EQ(sink.heard.back().message, "own line");
    for (const auto& heard : sink.heard) EXPECT_EQ(heard.thread, std::this_thread::get_id());
}

TEST(EngineLogTest, WaitingLinesAreDeliveredOnlyOnTheSinksThread) {
    HeardLines sink;
    std::thread([] {
        EngineLog::warn("server", "from afar");
        EngineLog::deliverPending();
    }).join();
    EXPECT_TRUE(sink.heard.empty());
    EngineLog::deliverPending();
    ASSERT_EQ(sink.heard.size(), 1U);
    EXPECT_EQ(sink.heard.front().message, "from afar");
}

// Many writers at once while the sink's thread keeps delivering: every line arrives once (run under the sanitizers,
// a race here is a report).
TEST(EngineLogTest, ManyWritersLoseNoLine) {
    HeardLines sink;
    constexpr int WRITERS = 4;
    constexpr int LINES = 500;
    std::vector<std::thread> writers;
    for (int w = 0; w < WRITERS; ++w) {
        writers.emplace_back([] {
            for (int i = 0; i < LINES; ++i) EngineLog::error("server", "line {}", i);
        });
    }
    for (int i = 0; i < LINES; ++i) EngineLog::deliverPending();
    for (auto& writer : writers) writer.join();
    EngineLog::deliverPending();
    EXPECT_EQ(sink.heard.size(), static_cast<std::size_t>(WRITERS * LINES));
}

TEST(EngineLogTest, ASinkThatGoesHearsWhatWaitedForIt) {
    std::vector<std::string> heard;
    EngineLog::setSink([&heard](LogLevel, std::string_view, std::string_view message) { heard.emplace_back(message); });
    std::thread([] { EngineLog::info("server", "late"); }).join();
    EngineLog::setSink({});
    EXPECT_EQ(heard, std::vector<std::string>{"late"});
}

}  // namespace
}  // namespace rez
