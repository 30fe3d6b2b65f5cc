/*
 * Checks how typed reads of a JSON document convert values, fall back and report. A reader carries
 * the path it was reached by, and a failed read gives an empty result or the fallback, plus a log
 * line naming that path. The log capture is set up before the first read so that it hears every
 * line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonReader.hpp"
#include "support/LogCapture.hpp"

namespace rez::test {
namespace {

TEST(JsonReaderTest, ReadsFieldsOfTheRightKindAndFallsBackOnMissingOnes) {
    LogCapture log;
    const auto document = JsonReader::parse(
        R"({"name": "lobby", "level": 3.9, "negative": -7.5, "big": 1e12, "on": true, "ratio": 2, "tips": ["a", 4]})", "config");
    ASSERT_TRUE(document);
    const JsonReader config(*document, "config");

    EXPECT_EQ(config.get<std::string>("name"), "lobby");
    EXPECT_EQ(config.get<int>("level"), 3) << "a real where a whole number is held is cut";
    EXPECT_EQ(config.get<int>("negative"), -7);
    // 1e12 is beyond an int and is clamped to the largest one; read as 64 bits, the same field
    // comes back whole.
    EXPECT_EQ(config.get<int>("big"), std::numeric_limits<int>::max());
    EXPECT_EQ(config.get<std::int64_t>("big"), 1'000'000'000'000);
    EXPECT_EQ(config.get<bool>("on"), true);
    EXPECT_EQ(config.get<double>("ratio"), 2.0);
    // A missing field with a fallback is no error: the log is still empty at the end.
    EXPECT_EQ(config.get<std::string>("missing", "none"), "none");
    EXPECT_TRUE(config.has("tips"));

    const auto tips = config.array("tips");
    ASSERT_TRUE(tips);
    ASSERT_EQ(tips->size(), 2u);
    EXPECT_EQ(tips->at(0).as<std::string>(), "a");
    EXPECT_EQ(log.errors(), 0u);
}

TEST(JsonReaderTest, AWrongShapeIsOneLogLineAndAnEmptyResult) {
    LogCapture log;
    // A braced list of pairs that start with a text becomes a JSON object, so "list" is an object
    // here and not an array.
    const nlohmann::json document = {{"name", 12}, {"on", "yes"}, {"list", {{"a", 1}}}, {"nested", {{"deep", nullptr}}}};
    const JsonReader reply(document, "reply");

    // The reads run while this table is being filled, and a braced list is evaluated from first to
    // last, so log line i belongs to case i.
    const struct {
        const char* what;
        // For the flag this is the fallback itself coming back: a wrong kind yields the fallback
        // too, but is logged.
        bool empty;
        std::string expectedInLog;
    } cases[] = {
        {"text field holds a number", !reply.get<std::string>("name"), "reply.name: a text was expected, found number"},
        {"flag holds a text", reply.get<bool>("on", true), "reply.on: a boolean was expected, found string"},
        {"required field missing", !reply.get<int>("count"), "reply.count: missing"},
        {"array is an object", !reply.array("list"), "reply.list: an array was expected, found object"},
        {"nested null", !reply.object("nested")->get<double>("deep"), "reply.nested.deep: a number was expected, found null"},
        {"past the end", !reply.object("nested")->at(3).as<int>(), "reply.nested[3]: a whole number was expected, found null"},
        {"not an object", !JsonReader(document["name"], "reply.name").get<int>("x"), "reply.name: an object was expected"},
    };
    // Fatal on a mismatch, because the loop below indexes the log by case.
    ASSERT_EQ(log.lines().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_TRUE(cases[i].empty) << cases[i].what;
        EXPECT_EQ(log.lines()[i].level, LogLevel::Error);
        EXPECT_NE(log.lines()[i].message.find(cases[i].expectedInLog), std::string::npos) << log.lines()[i].message;
    }

    EXPECT_FALSE(JsonReader::parse("{\"unclosed\": ", "frame"));
    EXPECT_EQ(log.lines().size(), std::size(cases) + 1);
}

}  // namespace
}  // namespace rez::test
