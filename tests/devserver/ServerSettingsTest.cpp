/*
 * Checks which settings files the server accepts at loading. Each row of a table is written to a
 * file in a temporary folder and loaded: the good one must give back its three texts unchanged,
 * and the others must throw.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "devserver/ServerSettings.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

TEST(ServerSettingsTest, ReadsTheSharedSecretsAndRefusesBadOnes) {
    TempFolder folder;
    struct Case {
        const char* name;
        const char* text;
        bool good;
    };
    // The good row marks the accepted shape: 20 letters and digits between two colons, a tracking
    // key of 17 characters and a social secret of 32. It also carries an extra field, which must
    // not disturb loading. The rows up to the last one each spoil or drop a single field, so a
    // refusal points to one rule; the key that is too long, for instance, has 18 characters.
    const Case cases[] = {
        {"good",
         R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": "tracking-key-0017", "other": 1,)"
         R"( "socialTokenSecret": "social-secret-of-32-characters!!"})",
         true},
        {"no constant", R"({"trackingKey": "tracking-key-0017", "socialTokenSecret": "social-secret-of-32-characters!!"})",
         false},
        {"constant without colons",
         R"({"signingConstant": "xa1b2c3d4e5f6g7h8i9j0x", "trackingKey": "tracking-key-0017",)"
         R"( "socialTokenSecret": "social-secret-of-32-characters!!"})",
         false},
        {"constant too short",
         R"({"signingConstant": ":a1b2c3:", "trackingKey": "tracking-key-0017",)"
         R"( "socialTokenSecret": "social-secret-of-32-characters!!"})",
         false},
        {"constant with a sign",
         R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j-:", "trackingKey": "tracking-key-0017",)"
         R"( "socialTokenSecret": "social-secret-of-32-characters!!"})",
         false},
        {"key too long",
         R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": "tracking-key-00178",)"
         R"( "socialTokenSecret": "social-secret-of-32-characters!!"})",
         false},
        {"key not a text",
         R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": 17,)"
         R"( "socialTokenSecret": "social-secret-of-32-characters!!"})",
         false},
        {"no social secret", R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": "tracking-key-0017"})", false},
        {"social secret too short",
         R"({"signingConstant": ":a1b2c3d4e5f6g7h8i9j0:", "trackingKey": "tracking-key-0017",)"
         R"( "socialTokenSecret": "short"})",
         false},
        {"not JSON", "signingConstant=:a1b2c3d4e5f6g7h8i9j0:", false},
    };
    for (const Case& scenario : cases) {
        const auto file = folder / "settings.json";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load() opens it. Opening it for output also empties it, so nothing of
        // the previous row remains.
        std::ofstream(file) << scenario.text;
        if (scenario.good) {
            const devserver::ServerSettings settings = devserver::ServerSettings::load(file);
            EXPECT_EQ(settings.signingConstant, ":a1b2c3d4e5f6g7h8i9j0:");
            EXPECT_EQ(settings.trackingKey, "tracking-key-0017");
            EXPECT_EQ(settings.socialTokenSecret, "social-secret-of-32-characters!!");
        } else {
            // The exception type matters: the JSON library's own exceptions do not derive from
            // std::runtime_error, so one that escaped from load() on bad text or a wrong type
            // would fail here.
            EXPECT_THROW(devserver::ServerSettings::load(file), std::runtime_error) << scenario.name;
        }
    }
    // A file that does not exist must be reported the same way, not read as empty settings.
    EXPECT_THROW(devserver::ServerSettings::load(folder / "missing.json"), std::runtime_error);
}

}  // namespace
}  // namespace rez::test
