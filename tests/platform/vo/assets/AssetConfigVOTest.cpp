/*
 * Checks how a configuration document is turned into a list of assets with local paths. Each
 * entry's URL supplies the file name, version and hash, while the caller's screen density decides
 * the texture folder. A document is either read completely or rejected with one AssetConfigError,
 * so a single bad entry fails it all. A document marked as unchanged is the exception: it needs
 * neither a hash nor entries. Assets can then be found by local path or by a full address that
 * contains their URL.
 */
#include "platform/vo/assets/AssetConfigVO.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

using AssetConfigVOTest = test::QuietLogTest;

constexpr const char* CARDS_URL = "/fl/assets/1.37.335/en/phone/hdpi/cards-and-commons.atf?h=1f35af7dfe46";

// Returns the message of the error, or "(read)" when nothing was thrown, which no expected message
// equals. Only AssetConfigError is caught; another exception type escapes and fails the test.
std::string failureOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const AssetConfigError& error) {
        return error.what();
    }
    return "(read)";
}

TEST_F(AssetConfigVOTest, AnEntryTakesItsPathTokenVersionAndHashFromItsUrl) {
    struct Case {
        std::string url;
        std::string density;
        std::string path;
        std::string token;
        std::string version;
        std::string hash;
    };
    // The given density replaces the one in the URL, as the second case shows. Sounds and spreads
    // have folders without language or density. A missing version or hash gives empty text. In the
    // last case the version's first number matches at most three digits, so 1234.5.67 reads as
    // 234.5.67, and the hash stops at the first character that is not a lower-case hex digit.
    const std::vector<Case> cases = {
        {CARDS_URL, "hdpi", "assets/textures/en/hdpi/cards-and-commons.atf", "cards-and-commons", "1.37.335", "1f35af7dfe46"},
        {CARDS_URL, "xhdpi", "assets/textures/en/xhdpi/cards-and-commons.atf", "cards-and-commons", "1.37.335", "1f35af7dfe46"},
        {"/fl/assets/1.37.335/en/tablet/xhdpi/win_game.mp3?h=00aa", "hdpi", "assets/sounds/win_game.mp3", "win_game", "1.37.335",
         "00aa"},
        {"/fl/assets/2.0.0/en/phone/mdpi/tutorial-1.json?h=abc", "mdpi", "assets/spreads/tutorial-1.json", "tutorial-1", "2.0.0",
         "abc"},
        {"https://cdn.example/x/en/lobby_bg.jpg?v=1", "hdpi", "assets/textures/en/hdpi/lobby_bg.jpg", "lobby_bg", "", ""},
        {"/fl/assets/1234.5.67/en/a/b-c.xml?x=1&h=9f0Z", "hdpi", "assets/textures/en/hdpi/b-c.xml", "b-c", "234.5.67", "9f0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.url);
        const AssetVO asset(nlohmann::json{{"lt", "embedded"}, {"url", each.url}}, each.density);
        EXPECT_EQ(asset.path(), each.path);
        EXPECT_EQ(asset.token(), each.token);
        EXPECT_EQ(asset.versionString(), each.version);
        EXPECT_EQ(asset.hash(), each.hash);
        EXPECT_EQ(asset.upd(), "");
        EXPECT_FALSE(asset.isRemote());
    }
    // The dots are dropped and the digits joined, so 1.37.335 becomes 137335 and 2.0.0 becomes
    // 200.
    EXPECT_EQ(AssetVO(nlohmann::json{{"lt", "remote"}, {"url", CARDS_URL}}, "hdpi").versionNumber(), 137335U);
    EXPECT_LT(AssetVO(nlohmann::json{{"lt", "remote"}, {"url", "/2.0.0/en/a.png?h=1"}}, "hdpi").versionNumber(), 137335U)
        << "versions compare as their joined digits";
}

TEST_F(AssetConfigVOTest, AnEntryWhoseFileNameIsNotAPlainNameIsRejected) {
    const std::vector<std::string> unreadable = {
        "/fl/assets/1.37.335/en/phone/hdpi/cards.png",                // no query right after the name
        "/fl/assets/1.37.335/en/phone/hdpi/cards.old.png?h=1",        // two dots
        "/fl/assets/1.37.335/en/phone/hdpi/../../../etc/x?h=1",       // no extension
        "/fl/assets/1.37.335/en/phone/hdpi/%2e%2e%2fpasswd.png?h=1",  // escapes are not name letters
        "file:///x?http://",
        "/fl/assets/1.37.335/fr/phone/hdpi/cards.png?h=1",  // art without the language folder
        "/en/" + std::string(300000, 'a') + ".png00?h=1",   // a huge name costs no more than a long one
    };
    for (const std::string& url : unreadable) {
        // Both required members are present, so the URL alone can be the reason for the failure.
        const nlohmann::json entry{{"lt", "embedded"}, {"url", url}};
        // The error quotes the whole entry, so it can be found in a long document. The trace is
        // cut to 80 characters because one URL is hundreds of thousands long.
        EXPECT_EQ(failureOf([&] { AssetVO(entry, "hdpi"); }), "can't pars Url for " + entry.dump()) << url.substr(0, 80);
    }
    // The required members are checked before the URL is parsed, and each has its own message.
    const nlohmann::json noType{{"url", CARDS_URL}};
    EXPECT_EQ(failureOf([&] { AssetVO(noType, "hdpi"); }), "AssetVO no loadingType for " + noType.dump());
    const nlohmann::json noUrl{{"lt", "remote"}};
    EXPECT_EQ(failureOf([&] { AssetVO(noUrl, "hdpi"); }), "AssetVO no url for " + noUrl.dump());
    EXPECT_EQ(failureOf([&] { AssetVO(nullptr, "hdpi"); }), "AssetVO rawObject is null");
}

TEST_F(AssetConfigVOTest, DocumentsReadOrFailAsAWhole) {
    // With "c" set, the hash is not taken over even though the document has one, and the entries
    // are left empty. The check further down passes the flag as text and has neither "h" nor "d".
    const AssetConfigVO unchanged(R"({"c":1,"h":"0f563c20","d":{"urls":[]}})", "hdpi");
    EXPECT_FALSE(unchanged.isChanged());
    EXPECT_FALSE(unchanged.hash());
    EXPECT_TRUE(unchanged.assets().empty());
    EXPECT_FALSE(AssetConfigVO(R"({"c":"1"})", "hdpi").isChanged());

    // An empty list is valid as long as the hash is there, and a missing version reads as "0".
    const AssetConfigVO empty(R"({"h":"0f563c20","d":{"urls":[]}})", "hdpi");
    EXPECT_TRUE(empty.isChanged());
    EXPECT_EQ(empty.hash(), "0f563c20");
    EXPECT_EQ(empty.version(), "0");
    EXPECT_TRUE(empty.assets().empty());

    // The rows follow the path to the entries: the text, the parsed value, then "h", "d" and
    // "urls". A missing member and a null one give different messages. In the last row the first
    // entry is fine, yet the document fails because of the second.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {"", "AssetConfigVO input rawData is null"},
        {"null", "AssetConfigVO cant parse json from input data"},
        {R"({"d":{"urls":[]}})", R"(AssetConfigVO no 'h' in assetConfigObject  {"d":{"urls":[]}})"},
        {R"({"h":"1"})", R"(AssetConfigVO no 'd' property in assetConfigObject {"h":"1"})"},
        {R"({"h":"1","d":null})", R"(AssetConfigVO property 'd' is NULL assetConfigObject {"h":"1","d":null})"},
        {R"({"h":"1","d":{}})", R"(AssetConfigVO no 'urls' in assetConfigObject {"h":"1","d":{}})"},
        {R"({"h":"1","d":{"urls":null}})", R"(AssetConfigVO 'urls' is NULL in assetConfigObject {"h":"1","d":{"urls":null}})"},
        {R"({"h":"1","d":{"urls":[{"lt":"embedded","url":"/en/a.png?h=1"},{"lt":"embedded","url":"/en/b"}]}})",
         R"(can't pars Url for {"lt":"embedded","url":"/en/b"})"},
    };
    for (const auto& failure : failures) {
        EXPECT_EQ(failureOf([&] { AssetConfigVO(failure.first, "hdpi"); }), failure.second) << failure.first;
    }
    // The wording for broken JSON is left open; it only has to arrive as an AssetConfigError.
    EXPECT_NE(failureOf([&] { AssetConfigVO("{not json", "hdpi"); }), "(read)");
}

TEST_F(AssetConfigVOTest, EntriesAreFoundByAnAddressThatHoldsTheirUrlAndByPathTheLaterWinning) {
    // The two URLs differ in device folder and hash, but neither is part of the local path, so
    // both entries map to the same file.
    const std::string phone = "/fl/assets/1.37.335/en/phone/hdpi/cards.png?h=111111111111";
    const std::string tablet = "/fl/assets/1.37.335/en/tablet/hdpi/cards.png?h=222222222222";
    const nlohmann::json document{
        {"h", "0f563c20"},
        {"d",
         {{"version", "1.37.335"}, {"urls", {{{"lt", "embedded"}, {"url", phone}}, {{"lt", "embedded"}, {"url", tablet}}}}}}};
    const AssetConfigVO config(document.dump(), "hdpi");
    // The list of paths keeps one item per entry, duplicates included, while the lookup by path
    // below returns the later entry.
    EXPECT_EQ(config.getAssetsPaths(), (std::vector<std::string>(2, "assets/textures/en/hdpi/cards.png")));
    EXPECT_EQ(config.getAssetByPath("assets/textures/en/hdpi/cards.png")->url(), tablet);
    // The search looks for an entry whose URL, query included, occurs within the address. This way
    // the phone entry can still be reached although the tablet one has taken over its path.
    const AssetVO* byAddress = config.getAssetByUrl("https://assets.example" + phone);
    ASSERT_NE(byAddress, nullptr);
    EXPECT_EQ(byAddress->hash(), "111111111111");
    EXPECT_EQ(config.getAssetByUrl("https://assets.example/other.png?h=1"), nullptr);
    EXPECT_EQ(config.getAssetByPath("assets/other.png"), nullptr);
    EXPECT_EQ(config.clone()->rawData(), config.rawData());
}

}  // namespace
}  // namespace rez
