/*
 * Starts the asset manager against a hosted reply and a hosted set of files, and checks which
 * files it downloads, what it stores and which steps it announces. Each test sets the local files
 * and the server's reply first, calls start, and then reads the trail of events, the addresses
 * asked for and the storage folder. Shipped files lie in the app folder and downloaded ones in the
 * storage folder, which is consulted first. takeTrail hands over the steps since it was last
 * called, so repeated starts within a test are judged one by one.
 */
#include <gtest/gtest.h>

#include "platform/support/AssetsFixture.hpp"
#include "support/FullDisk.hpp"

namespace rez::test {
namespace {

using Trail = std::vector<std::string>;

class AssetsDownloadTest : public AssetsFixture {
protected:
    const FixtureFile cards{"cards.png", tinyPng(10)};
    const FixtureFile cardsXml{"cards.xml", atlasXml("cards")};
    const FixtureFile bubbles{"bubbles.pex", "<particleEmitterConfig/>"};
    // The only remote entry. It counts in the list of assets but is not downloaded at a start,
    // which is why four files lead to three requests.
    const FixtureFile background{"lobby-bg.jpg", "remote picture", "remote"};
    // Copies the files above, so it has to be declared after them: members are initialised in the
    // order of declaration.
    const std::vector<FixtureFile> shipped{cards, cardsXml, bubbles, background};

    void start(bool force = false) {
        // With force set the manager fetches again. The bad-download test uses it because each of
        // its cases follows a failed one on the same manager.
        manager.fetchAssetConfig(force);
        // Lets the fetch and its downloads run before the test looks at the results.
        settle();
    }
};

TEST_F(AssetsDownloadTest, AFirstStartFindsTheShippedFilesAndALaterChangeDownloadsOnlyTheChangedFile) {
    ship("0f563c20", shipped);
    // A reply without a list or hash, meaning that the server has nothing newer than the hash
    // sent.
    replyToGas(R"({"c":1})");
    start();
    EXPECT_EQ(gasHashes(), std::vector<std::string>{"0f563c20"}) << "the shipped hash goes along";
    EXPECT_EQ(takeTrail(), (Trail{"assets_loading_resume", "assets_loaded"}));
    EXPECT_TRUE(host.asked().empty());
    EXPECT_TRUE(storageFiles().empty()) << "the shipped files serve in place and nothing is stored";
    EXPECT_EQ(manager.assetsToRead().size(), 4U);

    // The server's configuration changes one file: only that one comes down, and the new list is stored.
    const FixtureFile newCards{"cards.png", tinyPng(11)};
    const std::vector<FixtureFile> changed{newCards, cardsXml, bubbles, background};
    hostAll(changed);
    replyToGas(configOf("1a2b3c4d", changed));
    start();
    EXPECT_EQ(host.asked(), std::vector<std::string>{"/fl/assets/1.37.335/en/tablet/" + density + "/cards.png"});
    EXPECT_EQ(takeTrail(), (Trail{"assets_loading_resume", "loading assets 1.00", "assets_loaded"}));
    EXPECT_EQ(stored(pathOf("cards.png")), newCards.content);
    const auto storedConfig = stored(configPath());
    ASSERT_TRUE(storedConfig);
    EXPECT_EQ(nlohmann::json::parse(*storedConfig)["h"], "1a2b3c4d");
    EXPECT_EQ(manager.localFileOf(manager.assetsToRead().front()), storageFolder / pathOf("cards.png"))
        << "the downloaded copy is used before the shipped one";

    // The next start sends the stored hash; the server has nothing new and nothing is fetched.
    host.forget();
    replyToGas(R"({"c":1})");
    start();
    EXPECT_EQ(gasHashes().back(), "1a2b3c4d");
    EXPECT_TRUE(host.asked().empty());
    EXPECT_EQ(takeTrail(), (Trail{"assets_loading_resume", "assets_loaded"}));
}

TEST_F(AssetsDownloadTest, WithoutAShippedConfigurationEveryLocalEntryIsDownloadedAndTheReplyStored) {
    hostAll(shipped);
    replyToGas(configOf("77777777", shipped));
    start();
    // With no stored and no shipped configuration there is no hash to send, and "none" goes in its
    // place.
    EXPECT_EQ(gasHashes(), std::vector<std::string>{"none"});
    EXPECT_EQ(host.asked().size(), 3U) << "the remote background is fetched only when a view asks for it";
    // Three local files give steps of one third: 0.33, 0.67 and 1.00. The remote entry has no part
    // in the progress.
    EXPECT_EQ(takeTrail(), (Trail{"assets_loading_resume", "loading assets 0.33", "loading assets 0.67", "loading assets 1.00",
                                  "assets_loaded"}));
    EXPECT_EQ(storageFiles(),
              (std::vector<std::string>{"bubbles.pex", "cards.png", "cards.xml", density + "_AssetsConfig.json"}));
}

TEST_F(AssetsDownloadTest, AFullReplyThatNeedsNoDownloadIsServedAndStoredWhenItsEntriesChanged) {
    // Nothing local and nothing to fetch: the reply itself becomes the list.
    replyToGas(configOf("aaaaaaaa", {background}));
    start();
    EXPECT_EQ(takeTrail(), (Trail{"assets_loading_resume", "assets_loaded"}));
    EXPECT_EQ(manager.assetsToRead().size(), 1U);
    ASSERT_TRUE(stored(configPath()));

    // A new hash over the same entries leaves the stored copy alone.
    ship("0f563c20", shipped);
    // Removes the copy stored by the first start. If it is missing after the next one, the manager
    // compared the entries and did not go by the new hash.
    FileIo::remove(storageFolder / configPath());
    replyToGas(configOf("bbbbbbbb", shipped));
    start();
    EXPECT_FALSE(stored(configPath())) << "same entries: nothing to store";
    EXPECT_TRUE(host.asked().empty());

    // Dropping an entry deletes its cached copy and takes effect: the next offline start does not miss it.
    ASSERT_TRUE(FileIo::writeAtomic(storageFolder / pathOf("bubbles.pex"), bubbles.content));
    replyToGas(configOf("cccccccc", {cards, cardsXml, background}));
    start();
    EXPECT_FALSE(stored(pathOf("bubbles.pex")));
    EXPECT_EQ(manager.assetsToRead().size(), 3U);
    ASSERT_TRUE(stored(configPath()));
    EXPECT_EQ(nlohmann::json::parse(*stored(configPath()))["h"], "cccccccc");
    EXPECT_TRUE(FileIo::exists(appFolder / pathOf("bubbles.pex"))) << "the app folder is never touched";
}

// Both entries are in the shipped list, so being known is not enough to skip a download. One has
// turned from remote to local without a file here, and the other has a higher version in its
// address.
TEST_F(AssetsDownloadTest, WhatDecidesADownloadOfAnEntryThatIsKnown) {
    // A formerly remote entry that is now local and absent; a known entry with a higher version and the same hash.
    const FixtureFile once{"once-remote.png", tinyPng(20), "remote"};
    const FixtureFile now{"once-remote.png", tinyPng(20)};
    ship("0f563c20", {cards, once});
    hostAll({cards, now});
    std::string reply = configOf("dddddddd", {cards, now});
    // Raises the version in the address of cards alone. Both version texts have eight characters,
    // and the entry's hash is left as it was.
    reply.replace(reply.find("1.37.335/en/tablet/" + density + "/cards"), 8, "1.38.000");
    replyToGas(reply);
    start();
    const std::vector<std::string> asked = host.asked();
    EXPECT_EQ(asked.size(), 2U);
    EXPECT_TRUE(stored(pathOf("once-remote.png"))) << "fetched as it turned local";
    EXPECT_TRUE(stored(pathOf("cards.png"))) << "a higher version of the same hash is fetched";
    EXPECT_EQ(takeTrail().back(), "assets_loaded");
}

// The same 503 has two outcomes. With every file present the game starts from them and nothing is
// reported as failed; with one missing the start fails and a retry is set.
TEST_F(AssetsDownloadTest, OfflineTheLocalCopiesServeWhenCompleteAndOtherwiseTheStartIsRetried) {
    ship("0f563c20", shipped);
    replyToGas("", 503);
    start();
    EXPECT_EQ(takeTrail(), Trail{"assets_loaded"}) << "no failure is reported when every file is here";

    FileIo::remove(appFolder / pathOf("bubbles.pex"));
    replyToGas("", 503);
    start();
    EXPECT_EQ(takeTrail(), Trail{"assets_loading_failed"});
    EXPECT_TRUE(manager.retryWaiting());
    replyToGas("", 503);
    // Runs the frames up to the retry. It fails as well, which leaves another retry waiting for
    // the connectivity step below.
    advanceFrames(MultipleAssetsLoader::SERVER_POLLING_TIMEOUT);
    settle();
    EXPECT_EQ(gasHashes().back(), "none") << "a retry asks for the full configuration";
    EXPECT_EQ(takeTrail(), Trail{"assets_loading_failed"});

    // Coming back online cuts the wait short; the reply fetches the missing file.
    hostAll(shipped);
    // The hash equals the shipped one, yet the file is fetched, since what counts is that it is
    // missing here.
    replyToGas(configOf("0f563c20", shipped));
    connectivity.set(true);
    // The change of connectivity takes effect on the next frame and uses up the waiting retry, so
    // there is no second one later.
    nextFrame();
    EXPECT_FALSE(manager.retryWaiting());
    settle();
    // Two starts, the timed retry and the one set off by coming back online make four requests.
    EXPECT_EQ(gasHashes().size(), 4U);
    EXPECT_EQ(takeTrail(), (Trail{"assets_loading_resume", "loading assets 1.00", "assets_loaded"}));
    EXPECT_EQ(stored(pathOf("bubbles.pex")), bubbles.content);
}

// The stored configuration is tried first, found broken and deleted, and the shipped one then
// serves all four entries, even though the server cannot be reached.
TEST_F(AssetsDownloadTest, AnUnreadableStoredConfigurationGivesWayToTheShippedCopy) {
    ship("0f563c20", shipped);
    ASSERT_TRUE(FileIo::writeAtomic(storageFolder / configPath(), std::string_view("{not json")));
    replyToGas("", 503);
    start();
    EXPECT_EQ(takeTrail(), Trail{"assets_loaded"});
    EXPECT_EQ(manager.assetsToRead().size(), 4U);
    EXPECT_FALSE(stored(configPath())) << "the broken copy is gone, so the next complete download stores a good one";
}

TEST_F(AssetsDownloadTest, ABadDownloadLeavesNoFileAndFailsTheBatch) {
    struct Case {
        const char* name;
        HostedFile answer;
        bool fullDisk;
    };
    // Each case breaks big.png in another way, while cards.png is hosted correctly. One bad file
    // must fail the batch: no configuration is stored and a retry is set.
    const std::vector<Case> cases = {
        {"not found", {404, "<html>no such file</html>"}, false},
        {"server error", {500, "<html>oops</html>"}, false},
        {"unfollowed redirect", {304, ""}, false},
        {"cut download", {200, std::string(4096, 'x'), true}, false},
        {"full disk", {200, std::string(64 * 1024, 'y')}, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const FixtureFile big{"big.png", "new content"};
        hostAll({cards});
        host.host("big.png", each.answer);
        replyToGas(configOf("eeeeeeee", {cards, big}));
        {
            // Limited to this block, so the disk has room again before the next case. It must
            // cover the whole start, because the files are written during it.
            std::optional<FullDisk> full;
            if (each.fullDisk) full.emplace(1024);
            start(true);
        }
        const Trail trail = takeTrail();
        ASSERT_FALSE(trail.empty());
        // Only the last step is compared, since progress for cards.png may come before the
        // failure.
        EXPECT_EQ(trail.back(), "assets_loading_failed");
        EXPECT_EQ(std::count(trail.begin(), trail.end(), "assets_loaded"), 0);
        const std::vector<std::string> files = storageFiles();
        EXPECT_EQ(std::count(files.begin(), files.end(), "big.png"), 0);
        EXPECT_EQ(std::count(files.begin(), files.end(), density + "_AssetsConfig.json"), 0);
        // cards.png may stay, as it came down whole. Any other name, such as that of a partly
        // written file, is an error.
        for (const std::string& name : files) EXPECT_TRUE(name == "cards.png") << "left behind: " << name;
        EXPECT_TRUE(manager.retryWaiting());
    }
}

// Covers the two ways to a write of the configuration: after a download, and after a reply that
// needs none. In both, failing to store it ends in assets_loading_failed in place of
// assets_loaded.
TEST_F(AssetsDownloadTest, AConfigurationThatCannotBeStoredFailsTheStartAndVouchesForNothing) {
    ship("0f563c20", shipped);
    // Makes the first case download: the server reports nothing new, but bubbles.pex is missing
    // here and has to be fetched.
    FileIo::remove(appFolder / pathOf("bubbles.pex"));
    hostAll(shipped);
    struct Case {
        const char* name;
        std::string reply;
        Trail trail;
    };
    const std::vector<Case> cases = {
        {"after the batch that brought a missing file",
         R"({"c":1})",
         {"assets_loading_resume", "loading assets 1.00", "assets_loading_failed"}},
        {"a full reply that only dropped an entry",
         configOf("cccccccc", {cards, cardsXml, background}),
         {"assets_loading_resume", "assets_loading_failed"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        replyToGas(each.reply);
        {
            // Room for the small file, none for the configuration.
            const FullDisk full(200);
            start();
        }
        EXPECT_EQ(takeTrail(), each.trail);
        EXPECT_FALSE(stored(configPath()));
        const std::vector<std::string> files = storageFiles();
        // No temporary file may be left from the failed write, which would otherwise take up space
        // on a disk that is already full.
        EXPECT_EQ(std::count_if(files.begin(), files.end(), [](const std::string& name) { return name.ends_with(".tmp"); }), 0);
        EXPECT_TRUE(manager.retryWaiting());
    }
}

TEST_F(AssetsDownloadTest, AnAddressWithoutAWebSchemeIsFetchedFromTheAssetHostNeverAsALocalFile) {
    ASSERT_TRUE(FileIo::writeAtomic(appFolder / "hidden-file.png", tinyPng(30)));
    // Points to a file that really exists, so reading it locally would succeed and be noticed. The
    // query contains a web scheme, so a search for one anywhere in the address, and not just at
    // its start, would be misled.
    const std::string local = "file://" + (appFolder / "hidden-file.png").string() + "?h=abc&u=http://x";
    replyToGas(nlohmann::json{{"h", "ffffffff"}, {"d", {{"urls", {{{"lt", "embedded"}, {"url", local}}}}}}}.dump());
    start();
    EXPECT_EQ(takeTrail().back(), "assets_loading_failed");
    EXPECT_FALSE(stored(pathOf("hidden-file.png")));
    const AssetVO entry(nlohmann::json{{"lt", "remote"}, {"url", local}}, density);
    // The whole text is appended to the host's address, scheme and query included, and is not
    // opened as a path.
    EXPECT_EQ(manager.addressOf(entry), host.url() + local) << "only a web address stands on its own";
}

TEST_F(AssetsDownloadTest, AnUpdateRecordStopsTheStartWithNothingDownloadedOrWritten) {
    hostAll(shipped);
    std::string reply = configOf("12121212", shipped);
    // Inserted right behind the opening brace, so the reply stays valid JSON and still carries its
    // full list of files, none of which may be fetched.
    reply.insert(1, R"("update":{"min_version":"1.35.200","update_url":"https://store.example/app"},)");
    replyToGas(reply);
    start();
    EXPECT_EQ(takeTrail(), Trail{"assets_loading_resume"});
    EXPECT_TRUE(host.asked().empty());
    EXPECT_TRUE(storageFiles().empty());
    // Neither loaded nor failed is announced and no retry waits, so the start stays where it is.
    EXPECT_FALSE(manager.retryWaiting());
}

}  // namespace
}  // namespace rez::test
