/*
 * Writes log lines through an ordinary logger and checks which of them LogErrorReport posts to the
 * tracking endpoint. The fixture wires the report into a client with a scripted back end, settle()
 * lets the posts finish, and reports() reads them back from the "tue" messages received.
 */
#include "platform/utils/common/logging/LogErrorReport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {
namespace {

class LogErrorReportTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override { container.add(_report); }

    /// The reports received, without the client's start-up record.
    std::vector<nlohmann::json> reports() {
        std::vector<nlohmann::json> found;
        for (const nlohmann::json& envelope : backEnd.received("tue")) {
            // Error reports carry ignore_error set to true; a record without the field counts as
            // false and is left out.
            if (envelope.value("ignore_error", false)) found.push_back(envelope);
        }
        return found;
    }

    LogErrorReport _report;
    std::shared_ptr<ILogger> _logger = Logging::getLogger("Reporter");
};

TEST_F(LogErrorReportTest, EachErrorLineIsOneTrackingPostWithoutASession) {
    ASSERT_NO_FATAL_FAILURE(loginAsGuest());
    _clock.advance(1234);
    _logger->warn("only a warning");
    _logger->error("the deck ran out");
    // An empty message still makes a report, and a warning makes none, hence two posts from three
    // lines.
    _logger->fatal("");
    settle();
    std::vector<nlohmann::json> sent = reports();
    ASSERT_EQ(sent.size(), 2U);
    // The two posts travel side by side; put them back in the order of their lines.
    std::sort(sent.begin(), sent.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
        return a["d"]["e"][0]["p"].get<std::string>() > b["d"]["e"][0]["p"].get<std::string>();
    });
    EXPECT_EQ(sent[0]["m"], "tue");
    EXPECT_EQ(sent[0]["v"], "1.0.0");
    // A guest is logged in by now, yet the envelope must carry no session.
    EXPECT_FALSE(sent[0].contains("s"));
    EXPECT_FALSE(sent[0].contains("h"));
    EXPECT_EQ(sent[0]["d"]["k"], TRACKING_KEY);
    EXPECT_EQ(sent[0]["d"]["cid"], ServerApiService::cid());
    const nlohmann::json& record = sent[0]["d"]["e"][0];
    EXPECT_EQ(record["t"], "log");
    EXPECT_EQ(record["st"], "ERROR");
    EXPECT_EQ(record["ts"], 1234);
    EXPECT_EQ(record["p"], "the deck ran out");
    EXPECT_EQ(sent[1]["d"]["e"][0]["p"], "");
    EXPECT_EQ(sent[1]["d"]["e"][0]["st"], "ERROR") << "fatal lines are written at the error level";
}

TEST_F(LogErrorReportTest, TrackingFailuresAreNeverReportedInTurn) {
    settle();
    // A line whose text mentions the tracking message is not reported, which keeps a failed report
    // from causing another.
    _logger->error(R"(a line about {"m":"tue"} itself)");
    settle();
    EXPECT_TRUE(reports().empty());

    test::LogRecorder recorder;
    // The scripted 500 makes the report of "first" fail. That failure is logged as a line, but the
    // number of reports stays at one.
    backEnd.script("tue", {500, "{}"});
    _logger->error("first");
    settle();
    EXPECT_EQ(reports().size(), 1U) << "the failed report makes one failure line and no further report";
    EXPECT_TRUE(recorder.contains("failed")) << recorder.all();
}

}  // namespace
}  // namespace rez
