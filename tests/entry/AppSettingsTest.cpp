/*
 * Checks loading the application settings from JSON and overriding some of them from launch
 * parameters. The settings are static members, so whatever a test loads or sets stays in place for
 * code that runs later in the same process. load returns nothing on success and a one-line message
 * on failure. applyLaunchParameters changes the settings in place and returns the API address to
 * use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "AppSettings.hpp"
#include "engine/storage/FileIo.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

TEST(AppSettings, LoadsTheDevelopmentSettings) {
    // The folder comes from the environment, so the test does not depend on the directory it is
    // run from. Without the variable it stops here.
    const char* root = std::getenv("REZ_SOURCE_DIR");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(AppSettings::load(std::filesystem::path(root) / "config/development.json"), std::nullopt);
    // The two addresses follow different rules: the API one ends with its path, and the assets one
    // must have no slash at its end.
    EXPECT_TRUE(AppSettings::API_URL.ends_with("/api")) << AppSettings::API_URL;
    EXPECT_FALSE(AppSettings::ASSETS_URL.ends_with("/")) << AppSettings::ASSETS_URL;
    for (const std::string* id : {&AppSettings::VUNGLE_ANDROID_ID, &AppSettings::VUNGLE_IOS_ID}) {
        EXPECT_EQ(id->size(), 24u);
        // Finding no character outside the set means the whole id is lowercase hex.
        EXPECT_EQ(id->find_first_not_of("0123456789abcdef"), std::string::npos) << *id;
    }
    EXPECT_EQ(AppSettings::ANDROID_BILLING_KEY.size(), 392u);
    const std::string& constant = AppSettings::SIGNING_CONSTANT;
    // The length must be asserted before the next checks, since they step one character in from
    // both ends and would leave the range of an empty text.
    ASSERT_EQ(constant.size(), 22u) << constant;
    EXPECT_TRUE(constant.starts_with(':') && constant.ends_with(':')) << constant;
    // The characters are taken as unsigned char because isalnum is undefined for negative values,
    // which a plain char can hold.
    EXPECT_TRUE(std::all_of(constant.begin() + 1, constant.end() - 1, [](unsigned char c) { return std::isalnum(c) != 0; }))
        << constant;
    EXPECT_EQ(AppSettings::TRACKING_KEY.size(), 17u);
    const std::string& attribution = AppSettings::ATTRIBUTION_KEY;
    EXPECT_EQ(attribution.size(), 22u);
    EXPECT_TRUE(std::all_of(attribution.begin(), attribution.end(), [](unsigned char c) { return std::isalnum(c) != 0; }))
        << attribution;
    EXPECT_EQ(AppSettings::SHARE_OBJECT_ID, "qrl_rezavovov");
    // The complete text in the next test names neither this nor the share object id and still
    // loads, so a settings file may leave both out.
    EXPECT_EQ(AppSettings::assetsVersion, "1.37.335");
}

// Covers a missing file, text that is not a JSON object, and keys that are absent, not a text, or
// empty. Keys are checked in a fixed order and the first bad one is reported: the case with a
// number for apiUrl also lacks signingConstant, yet the message names apiUrl.
TEST(AppSettings, AMissingOrMalformedFileFailsWithOneLineAndChangesNothing) {
    test::TempFolder folder;
    const std::string complete =
        R"({"apiUrl": "https://api.example.test/api", "assetsUrl": "https://cdn.example.test", "vungleAndroidId": "a",)"
        R"( "vungleIosId": "b", "androidBillingKey": "k", "signingConstant": ":c:", "trackingKey": "t",)"
        R"( "attributionKey": "a", "socialTokenSecret": "s", "socialAppPage": "https://social.example.test/apps/"})";
    EXPECT_EQ(AppSettings::load(folder / "missing.json"), "cannot read the settings file " + (folder / "missing.json").string());
    const std::pair<std::string, std::string> cases[] = {
        {"{\"apiUrl\": ", "is not a JSON object"},
        {"[1, 2]", "is not a JSON object"},
        {R"({"apiUrl": "https://api.example.test/api"})", "needs \"assetsUrl\" as a text"},
        {R"({"apiUrl": 5, "assetsUrl": "x", "vungleAndroidId": "a", "vungleIosId": "b", "androidBillingKey": "k"})",
         "needs \"apiUrl\" as a text"},
        {R"({"apiUrl": "x", "assetsUrl": "", "vungleAndroidId": "a", "vungleIosId": "b", "androidBillingKey": "k"})",
         "needs \"assetsUrl\" as a text"},
        {R"({"apiUrl": "x", "assetsUrl": "y", "vungleAndroidId": "a", "vungleIosId": "b", "androidBillingKey": "k",)"
         R"( "signingConstant": ":c:"})",
         "needs \"trackingKey\" as a text"},
        {R"({"apiUrl": "x", "assetsUrl": "y", "vungleAndroidId": "a", "vungleIosId": "b", "androidBillingKey": "k",)"
         R"( "signingConstant": ":c:", "trackingKey": "t"})",
         "needs \"attributionKey\" as a text"},
        {R"({"apiUrl": "x", "assetsUrl": "y", "vungleAndroidId": "a", "vungleIosId": "b", "androidBillingKey": "k",)"
         R"( "signingConstant": ":c:", "trackingKey": "t", "attributionKey": "a"})",
         "needs \"socialTokenSecret\" as a text"},
    };
    const auto file = folder / "settings.json";
    FileIo::writeAtomic(file, complete);
    // A good load comes first so that there are known values for the failing loads to leave alone.
    ASSERT_EQ(AppSettings::load(file), std::nullopt);
    for (const auto& [text, reason] : cases) {
        // The same path is written again for each case, so the message can be checked for that
        // file name.
        FileIo::writeAtomic(file, text);
        const std::optional<std::string> problem = AppSettings::load(file);
        ASSERT_TRUE(problem) << text;
        EXPECT_NE(problem->find(reason), std::string::npos) << *problem;
        EXPECT_NE(problem->find(file.string()), std::string::npos) << *problem;
        EXPECT_EQ(problem->find('\n'), std::string::npos) << *problem;
        // Several cases carry a valid apiUrl of "x". Had load stored keys as it read them, "x"
        // would show up here before the later key failed.
        EXPECT_EQ(AppSettings::API_URL, "https://api.example.test/api") << "all or nothing";
    }
}

}  // namespace
}  // namespace rez

namespace rez {
namespace {

// A parameter that is not given leaves its setting alone, while an empty assetsPath is a real
// value and clears it. One trailing slash is cut from assetsPath and no more, so two slashes leave
// one.
TEST(AppSettings, LaunchParametersSetTheHostAndAssetsVersionButNeverTheVersionText) {
    // What is passed in, then the three values expected afterwards. Fields not named in a case
    // keep their defaults.
    struct Case {
        AppSettings::LaunchParameters given;
        std::string apiUrl, assetsUrl, assetsVersion;
    };
    const Case cases[] = {
        {{}, "https://api.example.test/api", "https://cdn.example.test", "1.37.335"},
        {{.apiUrl = "http://127.0.0.1:9/api"}, "http://127.0.0.1:9/api", "https://cdn.example.test", "1.37.335"},
        {{.assetsPath = "http://h.test/"}, "https://api.example.test/api", "http://h.test", "1.37.335"},
        {{.assetsPath = "http://h.test//"}, "https://api.example.test/api", "http://h.test/", "1.37.335"},
        {{.assetsPath = ""}, "https://api.example.test/api", "", "1.37.335"},
        {{.appVersion = "9.9.9", .assetsVersion = "2.0.1"}, "https://api.example.test/api", "https://cdn.example.test", "2.0.1"},
    };
    for (const Case& c : cases) {
        // The settings are shared and applyLaunchParameters overwrites them, so they are reset
        // before each case; otherwise one case's values would leak into the next.
        AppSettings::API_URL = "https://api.example.test/api";
        AppSettings::ASSETS_URL = "https://cdn.example.test";
        AppSettings::assetsVersion = "1.37.335";
        EXPECT_EQ(AppSettings::applyLaunchParameters(c.given, "1.4.0"), c.apiUrl);
        EXPECT_EQ(AppSettings::ASSETS_URL, c.assetsUrl);
        EXPECT_EQ(AppSettings::assetsVersion, c.assetsVersion);
        // The version text comes from the second argument. The last case passes 9.9.9 as
        // appVersion and still ends with 1.4.0, though its assetsVersion is taken.
        EXPECT_EQ(AppSettings::appVersion, "1.4.0");
    }
}

}  // namespace
}  // namespace rez
