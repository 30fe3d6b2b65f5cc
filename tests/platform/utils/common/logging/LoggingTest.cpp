/*
 * Checks the static Logging facility through the places a line can reach: the kept log text,
 * standard error and the two logging events. Each test starts the log afresh on a manual clock in
 * a fixed time zone, so whole lines with their times can be compared exactly. Loggers write,
 * lines() splits the kept text, and Listener collects what the events carry. Because Logging is
 * static, the fixture has to detach its clock again at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "support/ScopedTimeZone.hpp"

namespace rez {
namespace {

// 5 March 2026, 07:04:09.012 in the test zone.
constexpr WallClock::Milliseconds MORNING = 1'772'688'849'012;

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::start(&_clock);
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        // Ends the capture for tests that never looked at standard error themselves.
        takeStderr();
        // Logging is static and _clock dies with the fixture, so the log must be restarted without
        // it.
        Logging::start();
    }

    std::string takeStderr() {
        // A capture can be fetched once only; the flag makes a second call return an empty string,
        // as in TearDown after a test has already taken the text.
        if (!_capturing) return {};
        _capturing = false;
        return ::testing::internal::GetCapturedStderr();
    }

    static std::vector<std::string> lines() {
        std::vector<std::string> result;
        const std::string text = Logging::getLogString();
        // An empty log means no lines; without this check the loop would return one empty line.
        if (text.empty()) return result;
        for (std::size_t from = 0;;) {
            const std::size_t end = text.find('\n', from);
            // For the last line end is npos, and end - from is then a huge count that substr cuts
            // back to the end of the text.
            result.push_back(text.substr(from, end - from));
            if (end == std::string::npos) return result;
            from = end + 1;
        }
    }
    // Needs at least one line in the log, since back() on an empty vector is undefined.
    static std::string lastLine() { return lines().back(); }
    /// What follows the last tab: the message of a one-line message.
    static std::string lastMessage() {
        const std::string line = lastLine();
        // Without a tab rfind gives npos, and npos + 1 wraps to 0, so the whole line is returned.
        return line.substr(line.rfind('\t') + 1);
    }

    // The times of day in the expected lines depend on this zone, which stays in force for the
    // whole test.
    test::ScopedTimeZone _zone{test::EAST_ZONE};
    ManualWallClock _clock{MORNING};
    bool _capturing = true;
};

/// Hears the log as the debug console and the error report will.
class Listener : public Owner {
public:
    void onLine(const LogLine& line) { lines.push_back(line); }
    void onError(const LogErrorLine& line) { errors.push_back(line); }
    std::vector<LogLine> lines;
    std::vector<LogErrorLine> errors;
};

TEST_F(LoggingTest, LinesShowTheTimeOfDayTheStampAndTheStepSinceTheLineBefore) {
    // The stamps count from the start of the log, not from the clock's own start.
    _clock.advance(1000);
    Logging::start(&_clock);
    const auto lobby = Logging::getLogger("Lobby");
    _clock.advance(250);
    lobby->info("hello");
    _clock.advance(40);
    lobby->warn("careful", 2);

    // The clock stood at 07:04:09.012. Adding 1000 and 250 gives 07:04:10 262, with a stamp of 250
    // since the restart and a step of 250. Another 40 gives 302, stamp 290, step 40.
    const std::vector<std::string> expected = {
        "07:04:10 262 250<250>\t[INFO]\tLobby\thello",
        "07:04:10 302 290<40>\t[WARN]\tLobby\tcareful 2",
    };
    EXPECT_EQ(lines(), expected);
    EXPECT_EQ(takeStderr(), expected[0] + "\n" + expected[1] + "\n");
}

// Numbers outside the named range, such as -1, show NONE. fatal() writes ERROR, while log() with
// level 5 keeps the name FATAL.
TEST_F(LoggingTest, EachLevelNumberShowsItsNameAndFatalWritesError) {
    const auto logger = Logging::getLogger("Levels");
    const std::pair<int, const char*> levels[] = {{0, "ALL"},   {1, "DEBUG"}, {2, "INFO"}, {3, "WARN"},
                                                  {4, "ERROR"}, {5, "FATAL"}, {6, "NONE"}, {-1, "NONE"}};
    for (const auto& [number, name] : levels) {
        logger->log(number, "x");
        EXPECT_NE(lastLine().find(std::string("\t[") + name + "]\t"), std::string::npos) << number;
    }
    logger->debug("d");
    EXPECT_NE(lastLine().find("[DEBUG]"), std::string::npos);
    logger->error("e");
    EXPECT_NE(lastLine().find("[ERROR]"), std::string::npos);
    logger->fatal("f");
    EXPECT_NE(lastLine().find("[ERROR]\tLevels\tf"), std::string::npos);
}

TEST_F(LoggingTest, PatternsAreFilledByTheirOwnRules) {
    // The first argument acts as the pattern; there is no separate field for it.
    struct Case {
        std::vector<LogArg> args;
        std::string message;
    };
    // With too few values the text stops after the last one filled in: one value turns a{}b{}c
    // into a1. With too many the pattern starts over after a comma: three values give a1b2c, a3.
    // Without placeholders the values are joined by spaces. nullptr reads null inside a pattern
    // but leaves an empty piece when joined, hence the two spaces in "joined  end".
    const Case cases[] = {
        {{"a{}b{}c", 1}, "a1"},
        {{"a{}b{}c", 1, 2}, "a1b2c"},
        {{"a{}b{}c", 1, 2, 3}, "a1b2c, a3"},
        {{"{}", "x", "y", "z"}, "x, y, z"},
        {{"x{}", 1.5, 2}, "x1.5, x2"},
        {{"alone {} here"}, "alone {} here"},
        {{"no pattern", 5, true}, "no pattern 5 true"},
        {{"v={} w={}", nullptr, std::optional<int>{}}, "v=null w=null"},
        {{"joined", nullptr, "end"}, "joined  end"},
        {{"n", std::optional<int>{7}, -0.25}, "n 7 -0.25"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        Logging::print("Pattern", LEVEL_INFO, c.args);
        EXPECT_EQ(lastMessage(), c.message) << c.message;
    }
    Logging::getLogger("Pattern")->info("{} of {}", 3, std::string("4"));
    EXPECT_EQ(lastMessage(), "3 of 4");
}

TEST_F(LoggingTest, SecretsAreMaskedEverywhereALineGoes) {
    Listener listener;
    Logging::events().listen(&listener, LoggingEvent::LINE_WRITTEN, &Listener::onLine);
    Logging::events().listen(&listener, LoggingEvent::ERROR_WRITTEN, &Listener::onError);
    // The token arrives as a value for the placeholder, so masking has to cover the filled message
    // and not just the pattern.
    Logging::getLogger("Login")->error("sent {}", R"({"token":"abc123"})");

    EXPECT_EQ(lastMessage(), R"(sent {"token":"***"})");
    EXPECT_EQ(listener.lines.at(0).text, "(0)\t" + lastMessage());
    EXPECT_EQ(listener.errors.at(0).message, lastMessage());
    EXPECT_EQ(takeStderr().find("abc123"), std::string::npos);
}

TEST_F(LoggingTest, ListenersHearLinesAndOnlyErrorLevelsReachTheErrorReport) {
    // Written before anyone listens; the count of four lines below shows that it is not replayed.
    Logging::getLogger("Early")->info("before");
    const auto logger = Logging::getLogger("Match");
    {
        // The inner block ends the listener's life before the last write, which must then reach
        // nobody and still be kept.
        Listener listener;
        Logging::events().listen(&listener, LoggingEvent::LINE_WRITTEN, &Listener::onLine);
        Logging::events().listen(&listener, LoggingEvent::ERROR_WRITTEN, &Listener::onError);
        // The clock moves once, so "dealt" shows a step of 7 in its event text.
        _clock.advance(7);
        logger->info("dealt");
        logger->warn("slow");
        logger->fatal("lost");
        logger->log(LEVEL_FATAL, "gone");

        ASSERT_EQ(listener.lines.size(), 4u);
        EXPECT_EQ(listener.lines[0].loggerName, "Match");
        EXPECT_EQ(listener.lines[0].levelName, "INFO");
        EXPECT_EQ(listener.lines[0].text, "(7)\tdealt");
        ASSERT_EQ(listener.errors.size(), 2u);
        EXPECT_EQ(listener.errors[0].message, "lost");
        EXPECT_EQ(listener.errors[0].levelName, "ERROR");
        EXPECT_EQ(listener.errors[1].levelName, "FATAL");
    }
    // The listener has gone: writing goes on without it.
    logger->error("after");
    EXPECT_EQ(lastMessage(), "after");
}

TEST_F(LoggingTest, ALineWrittenByAListenerIsKeptButNotToldAgain) {
    const auto report = Logging::getLogger("ErrorReport");
    int heard = 0;
    Owner owner;
    Logging::events().listen(owner, LoggingEvent::ERROR_WRITTEN, [&](const LogErrorLine&) {
        ++heard;
        // Writing an error from inside the error handler would call the handler again without end
        // if it were announced. Both lines are kept, but heard stays at 1.
        report->error("could not send the report");
    });
    Logging::getLogger("Store")->error("purchase failed");

    EXPECT_EQ(heard, 1);
    EXPECT_EQ(lines().size(), 2u);
    EXPECT_NE(Logging::getLogString().find("could not send the report"), std::string::npos);
}

TEST_F(LoggingTest, TheCutKeepsTheFirstLinesAndTheNewest) {
    const auto logger = Logging::getLogger("Flood");
    const auto write = [&](int from, int to) {
        for (int i = from; i <= to; ++i) logger->info(i);
    };
    const auto expectKept = [&](int newest) {
        const std::vector<std::string> kept = lines();
        ASSERT_EQ(kept.size(), Logging::LOG_LIMIT);
        EXPECT_TRUE(kept.front().ends_with("\t1"));
        EXPECT_TRUE(kept[Logging::LOG_LIMIT - 2].ends_with("\t9999"));
        EXPECT_TRUE(kept.back().ends_with("\t" + std::to_string(newest)));
    };
    write(1, 10000);
    const std::size_t halfBytes = Logging::keptBytes();
    write(10001, 20000);
    EXPECT_EQ(lines().size(), 20000u);
    const std::size_t fullBytes = Logging::keptBytes();
    // The second 10000 lines must add more than 30 bytes each, which a count that left out the
    // text would miss.
    EXPECT_GT(fullBytes, halfBytes + 10000 * 30) << "every line's text is counted";
    write(20001, 20001);
    expectKept(20001);
    write(20002, 30001);
    EXPECT_EQ(lines().size(), 20000u);
    // Full again after a cut: the memory the log holds is what it was, not what it held before plus what came since.
    EXPECT_GT(Logging::keptBytes(), fullBytes * 9 / 10);
    EXPECT_LT(Logging::keptBytes(), fullBytes * 11 / 10);
    write(30002, 30002);
    expectKept(30002);
}

// Lends its bare name to a logger: the log shows LobbyMediator without the enclosing namespaces.
struct LobbyMediator {};

TEST_F(LoggingTest, LoggersAreNamedAfterTheirClassAndWriteWhateverTheirFlag) {
    const auto logger = Logging::getLogger<LobbyMediator>();
    EXPECT_TRUE(logger->enabled());
    logger->setEnabled(false);
    logger->info("still written");
    EXPECT_NE(lastLine().find("\t[INFO]\tLobbyMediator\tstill written"), std::string::npos);
    // Another call for the same class returns a different logger object, so the flag set above
    // belongs to one object.
    EXPECT_NE(Logging::getLogger<LobbyMediator>(), logger);

    logger->getStackTrace();
    EXPECT_NE(Logging::getLogString().find("\t[DEBUG]\tLobbyMediator\t"), std::string::npos);
}

}  // namespace
}  // namespace rez
