/*
 * Checks the assertion helpers and the way caught errors and engine messages reach the common log.
 * The tests act through Assert, ErrorBoundary or EngineLog and then read the log back as one
 * string. They count on that log being empty when a test begins, since a passing assertion is
 * proved by its staying empty. UncaughtErrorUtil joins the engine to the log between add() and
 * remove().
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/EngineLog.hpp"
#include "engine/core/ErrorBoundary.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/UncaughtErrorUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {
namespace {

class AssertTest : public test::QuietLogTest {
protected:
    static std::string log() { return Logging::getLogString(); }
};

TEST_F(AssertTest, AFailedAssertionWritesATaggedLineAndGivesTheCondition) {
    EXPECT_TRUE(Assert::assertTrue(true, "Something is wrong  20150304101010"));
    EXPECT_TRUE(Assert::assertSilent(true, "Out of range"));
    EXPECT_EQ(log(), "");

    EXPECT_FALSE(Assert::assertTrue(false, "Something is wrong  20150304101010"));
    // The end of the log is compared, so whatever stands before the level does not matter. The two
    // helpers differ in level, ERROR against WARN, and in the SILENT tag.
    EXPECT_TRUE(log().ends_with("\t[ERROR]\tAssert\t (duzavuzed) (bug) (duzavuzed)  Something is wrong  20150304101010"))
        << log();
    EXPECT_FALSE(Assert::assertSilent(false, "Out of range"));
    EXPECT_TRUE(log().ends_with("\t[WARN]\tAssert\t (SILENT) (duzavuzed) (bug) (duzavuzed)  Out of range")) << log();
}

TEST_F(AssertTest, CheckNotNullPassesEveryPresentValueAndRaisesOnAMissingOne) {
    const int zero = 0;
    // Zero, false and empty text count as present: the check asks whether there is a value, not
    // whether it is true. A pointer or optional holding zero passes for the same reason.
    EXPECT_TRUE(Assert::checkNotNull(0));
    EXPECT_TRUE(Assert::checkNotNull(false));
    EXPECT_TRUE(Assert::checkNotNull(std::string()));
    EXPECT_TRUE(Assert::checkNotNull(&zero));
    EXPECT_TRUE(Assert::checkNotNull(std::make_shared<int>(0)));
    EXPECT_TRUE(Assert::checkNotNull(std::optional<int>(0)));
    EXPECT_TRUE(Assert::checkNotNull(nlohmann::json(0)));
    EXPECT_EQ(log(), "");

    // Turns the raised error into its text. The closing return gives a missing error a text of its
    // own, so the comparison fails readably; an error of another type is not caught here.
    const auto messageOf = [](const auto& value, std::optional<std::string_view> text) -> std::string {
        try {
            Assert::checkNotNull(value, text);
        } catch (const NullValueError& error) {
            return error.what();
        }
        return "nothing raised";
    };
    const std::string withText = messageOf(std::shared_ptr<int>(), "avatar");
    // Two openings are accepted, with or without the extra NULL line.
    EXPECT_TRUE(withText.starts_with("ERROR:\nUnexpected null !!! \navatar") ||
                withText.starts_with("ERROR:\nNULL\nUnexpected null !!! \navatar"))
        << withText;
    // With no text given, the word null takes its place at the end of the message.
    EXPECT_NE(messageOf(static_cast<const int*>(nullptr), std::nullopt).find("Unexpected null !!! \nnull"), std::string::npos);
    EXPECT_NE(messageOf(std::optional<int>(), std::nullopt).find("Unexpected null"), std::string::npos);
    EXPECT_NE(messageOf(nlohmann::json(), std::nullopt).find("Unexpected null"), std::string::npos);
}

TEST_F(AssertTest, TypeMismatchMessagesNameTheValueAndBothTypes) {
    // The value is written without JSON quotes, so the type in brackets is what tells the text
    // "12" from the number 12.
    EXPECT_EQ(Assert::massageErrorIs(nlohmann::json("12"), "Number"), "Type verification error!: 12(string) is not Number\n");
    EXPECT_EQ(Assert::massageErrorIs(nlohmann::json(false), "String"),
              "Type verification error!: false(boolean) is not String\n");
}

TEST_F(AssertTest, UncaughtErrorsAndEngineLinesJoinTheLogAndTheGameCarriesOn) {
    // From here until remove() the errors caught by ErrorBoundary and the lines of EngineLog are
    // written to the log as well.
    UncaughtErrorUtil::add();
    struct Report : Owner {
        void onError(const LogErrorLine& line) { messages.push_back(line.message); }
        std::vector<std::string> messages;
    } report;
    Logging::events().listen(&report, LoggingEvent::ERROR_WRITTEN, &Report::onError);

    bool after = false;
    // The guard stops the exception, so the second guard still runs. The name given to the guard
    // ends up in the message as "in input".
    ErrorBoundary::guard("input", [] { throw std::runtime_error("card index 9 out of range"); });
    ErrorBoundary::guard("timers", [&] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_NE(log().find("\t[ERROR]\tUncaughtError\tcard index 9 out of range\nin input"), std::string::npos) << log();
    EXPECT_EQ(report.messages, std::vector<std::string>{"card index 9 out of range\nin input"});

    EngineLog::warn("AudioDevice", "no output {}", 2);
    EXPECT_TRUE(log().ends_with("\t[WARN]\tAudioDevice\tno output 2")) << log();
    // write() takes its text as it is and keeps the braces, while warn() above fills them with its
    // argument.
    EngineLog::write(LogLevel::Info, "HttpClient", "a {} that stays");
    EXPECT_TRUE(log().ends_with("\t[INFO]\tHttpClient\ta {} that stays")) << log();

    UncaughtErrorUtil::remove();
    // Taken after remove(), so an unchanged log shows that engine lines no longer arrive.
    const std::string before = log();
    EngineLog::info("HttpClient", "not ours");
    EXPECT_EQ(log(), before);
}

}  // namespace
}  // namespace rez
