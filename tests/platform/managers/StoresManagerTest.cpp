/*
 * Checks how store lists from the back end's "gust" call are kept by type, announced to a bound
 * reader, saved to disk and read again at the next start. A scripted reply is taken at login or on
 * reload(); the manager merges its stores, saves the reply and remembers its hash. reloadHash()
 * shows the hash the next request carries, and with it which list the manager holds. The
 * saved-list fixtures write the file before the wiring, so the manager finds it on coming up.
 */
#include "platform/managers/web/StoresManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/storage/AppFolders.hpp"
#include "platform/managers/mobile/MobileStoresManager.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/support/ApiServiceFixture.hpp"
#include "platform/support/LogRecorder.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

json storeOf(const std::string& id, const std::string& type) {
    return {{"id", id}, {"attributes", {{"type", type}}}, {"products", json::array()}};
}

// The extra fields are merged at the top level, beside "h" and "d". An extra "d" would replace the
// store list instead of adding to it.
std::string reply(const std::string& hash, json stores, json extra = json::object()) {
    json whole = {{"h", hash}, {"d", {{"stores", std::move(stores)}}}};
    whole.update(extra);
    return whole.dump();
}

/// Takes the stores as a bound holder does.
class StoresReader final : public Wireable {
public:
    // Only the fact of an announcement is counted; the tests read the stores themselves from the
    // manager through idOf().
    void onStores(const StoresManager::StoreRecords&) { ++deliveries; }
    Bound<StoresManager::StoreRecords> stores{this, "StoresManager", &StoresManager::stores, &StoresReader::onStores};
    int deliveries = 0;
};

class StoresManagerTest : public test::ApiServiceFixture {
protected:
    void addComponents(WiringContainer& container) override {
        container.add(_folders);
        container.add("StoresManager", stores);
        container.add("Reader", reader);
    }

    // Usable before SetUp() has run, which SavedStoresTest needs, since it depends only on a
    // member made with the fixture.
    std::filesystem::path savedFile() const { return _storage / std::string(MobileStoresManager::STORES_CONFIG_FILE); }
    // Gives an empty text for a type the manager does not have. A store without an id would make
    // at() throw.
    std::string idOf(const std::string& type) const {
        const auto found = stores.stores().find(type);
        return found == stores.stores().end() ? "" : found->second->at("id").get<std::string>();
    }
    /// The hash the next reload sends; none when it sends none.
    std::optional<std::string> reloadHash() {
        // The back end keeps every call of the test, so the new one is found by comparing with the
        // count from before. Two calls are reported as well as none.
        const std::size_t before = backEnd.received("gust").size();
        stores.reload();
        settle();
        const auto sent = backEnd.received("gust");
        // ADD_FAILURE records the failure and carries on; the ASSERT macros return without a value
        // and cannot be used in a function that returns one.
        if (sent.size() != before + 1) ADD_FAILURE() << "reload sent no gust";
        if (sent.empty() || !sent.back().contains("h")) return std::nullopt;
        return sent.back()["h"].get<std::string>();
    }

    // Must stay above _folders, which takes its path while the members are being made. Both
    // folders are the same one here.
    test::TempFolder _storage;
    AppFolders _folders{_storage.path(), _storage.path()};
    // Exists before the wiring, so it also catches what is logged while a saved list is read at
    // the start.
    test::LogRecorder log;
    MobileStoresManager stores;
    StoresReader reader;
};

TEST_F(StoresManagerTest, AFullListIsKeptByTypeSavedWithoutServerEventsAndAskedAgainWithItsHash) {
    // Server events can ride along in the same reply as the stores, here with a token that must
    // not reach the saved file.
    const json serverEvents = {{"e", {{{"t", "matching_found"}, {"d", {{"mid", "9"}, {"host", {{"token", "game-token"}}}}}}}}};
    backEnd.script(
        "gust", {200, reply("h1", {storeOf("c1", "coins_store"), storeOf("l1", "low_coins_store"), storeOf("c2", "coins_store")},
                            serverEvents)});
    loginAsGuest();
    // Announcements reach the reader with the next frame, so the tests let one pass before they
    // compare deliveries.
    nextFrame();
    EXPECT_EQ(idOf("coins_store"), "c2") << "a later store of a type replaces an earlier one";
    EXPECT_EQ(idOf("low_coins_store"), "l1");
    EXPECT_GE(reader.deliveries, 2) << "announced at wiring and after the answer";

    const json saved = json::parse(FileSystemService::readFromFile(savedFile()));
    EXPECT_EQ(saved["h"], "h1");
    // The file holds the list as it was sent, with both coins_store entries, while the manager
    // keeps only the later one.
    EXPECT_EQ(saved["d"]["stores"].size(), 3U);
    EXPECT_FALSE(saved.contains("e")) << "the game server's token stays off the disk";
    EXPECT_EQ(FileSystemService::readFromFile(savedFile()).find("game-token"), std::string::npos);

    EXPECT_EQ(reloadHash(), std::optional<std::string>("h1"));
}

TEST_F(StoresManagerTest, AnUnchangedAnswerAnnouncesTheSameStoresAndLeavesHashAndFile) {
    backEnd.script("gust", {200, reply("h1", {storeOf("c1", "coins_store")})});
    loginAsGuest();
    nextFrame();
    // With the file gone, a save of the unchanged answer would show as a new file.
    std::filesystem::remove(savedFile());
    const int before = reader.deliveries;

    // Carries neither a hash nor a list, so whatever the manager has afterwards it must have kept.
    backEnd.script("gust", {200, R"({"c":1})"});
    EXPECT_EQ(reloadHash(), std::optional<std::string>("h1"));
    nextFrame();
    EXPECT_EQ(reader.deliveries, before + 1);
    EXPECT_EQ(idOf("coins_store"), "c1");
    EXPECT_FALSE(std::filesystem::exists(savedFile())) << "not written again";
    // The reload above sent its hash before the answer came in. Only this second one proves that
    // the answer left the hash in place.
    EXPECT_EQ(reloadHash(), std::optional<std::string>("h1"));
}

TEST_F(StoresManagerTest, ALaterListReplacesTypesByTypeAndKeepsThoseItLacks) {
    backEnd.script("gust", {200, reply("h1", {storeOf("c1", "coins_store"), storeOf("l1", "low_coins_store")})});
    loginAsGuest();
    backEnd.script("gust", {200, reply("h2", {storeOf("c2", "coins_store"), storeOf("i2", "in_game_store")})});
    // Still h1, because the request goes out before the reply with h2 is taken; h2 is seen on the
    // reload at the end.
    EXPECT_EQ(reloadHash(), std::optional<std::string>("h1"));
    EXPECT_EQ(idOf("coins_store"), "c2");
    EXPECT_EQ(idOf("low_coins_store"), "l1");
    EXPECT_EQ(idOf("in_game_store"), "i2");
    EXPECT_EQ(reloadHash(), std::optional<std::string>("h2"));
}

// Three ways to bring no list: no "stores" at all, "stores" as an object instead of an array, and
// a failed call. The first two carry a new hash. If it were kept, the back end could answer
// "unchanged" for a list the manager does not have.
TEST_F(StoresManagerTest, AnAnswerWithoutAStoreListOrAFailedCallChangesNothing) {
    backEnd.script("gust", {200, reply("h1", {storeOf("c1", "coins_store")})});
    loginAsGuest();
    nextFrame();
    const std::string savedBefore = FileSystemService::readFromFile(savedFile());
    const int before = reader.deliveries;

    backEnd.script("gust", {200, R"({"h":"h2","d":{}})"});
    reloadHash();
    backEnd.script("gust", {200, R"({"h":"h3","d":{"stores":{"coins_store":{}}}})"});
    reloadHash();
    backEnd.script("gust", {500, "down"});
    reloadHash();
    nextFrame();
    EXPECT_EQ(reader.deliveries, before);
    EXPECT_EQ(idOf("coins_store"), "c1");
    EXPECT_EQ(FileSystemService::readFromFile(savedFile()), savedBefore);
    EXPECT_EQ(reloadHash(), std::optional<std::string>("h1")) << "the hash of a list never taken is never sent";
}

TEST_F(StoresManagerTest, AStoreWithoutATypeIsLoggedAndLeftOut) {
    // The second store has attributes but no type to be kept under. It costs only itself: the
    // first one is still taken.
    backEnd.script("gust", {200, reply("h1", {storeOf("c1", "coins_store"), json{{"id", "x"}, {"attributes", json::object()}}})});
    loginAsGuest();
    EXPECT_EQ(stores.stores().size(), 1U);
    EXPECT_TRUE(log.contains("store without a type")) << log.all();
}

/// A run that starts with a list saved by an earlier one.
class SavedStoresTest : public StoresManagerTest {
protected:
    // The file has to be there before the base SetUp() wires the manager, which reads it on coming
    // up. Its folder is created here since nothing has made it yet.
    void SetUp() override {
        std::filesystem::create_directories(savedFile().parent_path());
        if (savedText.empty()) {
            FileSystemService::writeToFile(savedFile(), json::parse(reply("saved-hash", {storeOf("c0", "coins_store")})));
        } else {
            // The stream is a temporary, closed at the end of the statement, so the text is on
            // disk before the wiring starts.
            std::ofstream(savedFile()) << savedText;
        }
        StoresManagerTest::SetUp();
    }
    // Raw file contents, or empty for a valid list with one store. It has to be set in a
    // constructor, because GoogleTest calls SetUp() right after that and the test body comes too
    // late.
    std::string savedText;
};

TEST_F(SavedStoresTest, TheSavedListFillsTheStoresBeforeAnyLoginAndItsHashIsSent) {
    EXPECT_EQ(idOf("coins_store"), "c0");
    const int wired = reader.deliveries;
    nextFrame();
    EXPECT_EQ(reader.deliveries, wired + 1) << "announced after reading";

    // Offline at the login's own ask, the saved hash is the one a reload sends.
    backEnd.script("gust", {503, ""});
    loginAsGuest();
    EXPECT_EQ(reloadHash(), std::optional<std::string>("saved-hash"));
}

class UnreadableSavedStoresTest : public SavedStoresTest {
protected:
    UnreadableSavedStoresTest() { savedText = "{not json"; }
};

// A damaged file costs the saved list and one error line, nothing more: the wiring still completes
// and the stores are simply empty.
TEST_F(UnreadableSavedStoresTest, LeavesTheStoresEmptyWithAnErrorLine) {
    EXPECT_TRUE(stores.stores().empty());
    EXPECT_TRUE(log.contains("Something wrong... Error: ")) << log.all();
    EXPECT_EQ(log.count("ERROR"), 1U) << log.all();
}

}  // namespace
}  // namespace rez
