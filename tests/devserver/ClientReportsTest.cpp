/*
 * Plays client reports against the backend fixture and then looks into the books to see what was
 * stored. The two reports keep opposite rules: the install source holds its first value, while a
 * device's push setting takes its last. Malformed reports get 400 and reports without a session
 * 401, and the malformed ones leave nothing behind.
 */
#include <map>

#include "devserver/BackendFixture.hpp"

namespace rez::test {
namespace {

using ClientReportsTest = BackendFixture;

TEST_F(ClientReportsTest, InstallSourceIsKeptAsFirstReported) {
    const Login player = login();
    // The login gives the uid as text, while the books are asked by number.
    const std::int64_t id = std::stoll(player.uid);
    EXPECT_FALSE(books.installSource(id));
    EXPECT_EQ(call("ssrc", player.session, {{"is_new", true}, {"source", "campaign-7"}, {"aff_id", "aff-1"}}).status, 200);
    // Differs from the first report in all three fields, so an overwrite of even one of them would
    // show below.
    EXPECT_EQ(call("ssrc", player.session, {{"is_new", false}, {"source", "Organic"}, {"aff_id", ""}}).status, 200);
    const auto stored = books.installSource(id);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->source, "campaign-7");
    EXPECT_EQ(stored->affId, "aff-1");
    EXPECT_TRUE(stored->isNew);
}

TEST_F(ClientReportsTest, PushSettingFollowsTheLatestReportOfEachDevice) {
    const Login player = login();
    ASSERT_EQ(call("sds", player.session, {{"dt", "device-a"}, {"enabled", true}}).status, 200);
    ASSERT_EQ(call("sds", player.session, {{"dt", "device-b"}, {"enabled", true}}).status, 200);
    // Only device-a reports again; comparing the whole map also shows that device-b kept its own
    // value.
    ASSERT_EQ(call("sds", player.session, {{"dt", "device-a"}, {"enabled", false}}).status, 200);
    EXPECT_EQ(books.deviceSettings(std::stoll(player.uid)),
              (std::map<std::string, bool>{{"device-a", false}, {"device-b", true}}));
}

TEST_F(ClientReportsTest, ReportsOfTheWrongShapeOrWithoutASessionAreRefused) {
    const Login player = login();
    struct Case {
        const char* method;
        nlohmann::json data;
    };
    const Case cases[] = {
        {"ssrc", {{"source", "Organic"}, {"aff_id", ""}}},
        {"ssrc", {{"is_new", "true"}, {"source", "Organic"}, {"aff_id", ""}}},
        {"ssrc", {{"is_new", true}, {"source", nullptr}, {"aff_id", ""}}},
        {"ssrc", {{"is_new", true}, {"source", "Organic"}, {"aff_id", 3}}},
        {"sds", {{"enabled", true}}},
        {"sds", {{"dt", "device"}, {"enabled", 1}}},
        {"sds", nlohmann::json::array()},
    };
    for (const Case& scenario : cases) {
        EXPECT_EQ(call(scenario.method, player.session, scenario.data).status, 400) << scenario.data.dump();
    }
    // The player is new, so any entry here could only have come from one of the refused reports.
    EXPECT_FALSE(books.installSource(std::stoll(player.uid)));
    EXPECT_TRUE(books.deviceSettings(std::stoll(player.uid)).empty());
    // The data is well formed this time, which leaves the absent session as the reason for the
    // refusal.
    EXPECT_EQ(call("ssrc", {}, {{"is_new", true}, {"source", "Organic"}, {"aff_id", ""}}).status, 401);
    EXPECT_EQ(call("sds", {}, {{"dt", "device"}, {"enabled", true}}).status, 401);
}

}  // namespace
}  // namespace rez::test
