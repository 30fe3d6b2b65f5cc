/*
 * Exercises a key-value store kept in one JSON file, through static calls that find the file from
 * a static name and folder. The fixture points both at a temporary folder before each test and
 * clears them afterwards, so no test sees another's settings. The tests write and read through the
 * static calls, then look at the file itself, and at the log, for what happens on damage, on a
 * full disk and without a name.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/FileIo.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "support/FullDisk.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

class SharedObjectUtilTest : public ::testing::Test {
protected:
    SharedObjectUtilTest() {
        SharedObjectUtil::name = "qrl_rezavovov";
        SharedObjectUtil::localPath = folder.path();
        Logging::start();
        ::testing::internal::CaptureStderr();
    }
    // Standard error is captured in the constructor and must be taken back here, because
    // GoogleTest allows one capture at a time. The name and path are static and would otherwise
    // carry over into the next test.
    ~SharedObjectUtilTest() override {
        ::testing::internal::GetCapturedStderr();
        SharedObjectUtil::name.clear();
        SharedObjectUtil::localPath.reset();
    }
    static bool logged(std::string_view text) { return Logging::getLogString().find(text) != std::string::npos; }

    test::TempFolder folder;
    test::LogCapture log;
};

TEST_F(SharedObjectUtilTest, KeepsValuesWithTheirTypesByKey) {
    EXPECT_EQ(SharedObjectUtil::file(), folder / "qrl_rezavovov.json");
    EXPECT_FALSE(SharedObjectUtil::read("notificationsOn")) << "never written: the caller's default applies";

    EXPECT_TRUE(SharedObjectUtil::write("soundOn", false));
    EXPECT_TRUE(SharedObjectUtil::write("LoadingTips", json::array({"Gold cards count double", "Jokers fit anywhere"})));
    EXPECT_TRUE(SharedObjectUtil::write("userState", json{{"coins", 1250}, {"level", 3}}));
    EXPECT_TRUE(SharedObjectUtil::write("LAST_SHOW_IN_LOBBY_KEY", 1'700'000'000));
    // The same key is written twice with different numbers, so the read below tells replacing from
    // keeping the first value.
    EXPECT_TRUE(SharedObjectUtil::write("LAST_SHOW_IN_LOBBY_KEY", 1'700'000'500));

    EXPECT_EQ(SharedObjectUtil::read("soundOn"), json(false));
    EXPECT_TRUE(SharedObjectUtil::read("soundOn")->is_boolean());
    EXPECT_EQ(SharedObjectUtil::read("LoadingTips"), json::array({"Gold cards count double", "Jokers fit anywhere"}));
    EXPECT_EQ((*SharedObjectUtil::read("userState"))["coins"], 1250);
    EXPECT_EQ(SharedObjectUtil::read("LAST_SHOW_IN_LOBBY_KEY"), json(1'700'000'500)) << "the second write wins";

    // Every call opens the store anew, so a change made by anyone else is seen at once.
    SettingsStore other(SharedObjectUtil::file());
    ASSERT_TRUE(other.open());
    ASSERT_TRUE(other.write("musicOn", true));
    EXPECT_EQ(SharedObjectUtil::read("musicOn"), json(true));
    EXPECT_EQ(log.errors(), 0u);
    EXPECT_FALSE(logged("ERROR"));
}

TEST_F(SharedObjectUtilTest, ADamagedFileIsLoggedAndSetAsideNeverOverwritten) {
    const auto file = SharedObjectUtil::file();
    // The text stops in the middle of a value, so it does not parse. The read yields nothing, and
    // the broken text must turn up unchanged under the added ending ".damaged".
    FileIo::writeAtomic(file, std::string_view("{\"soundOn\": fal"));
    EXPECT_FALSE(SharedObjectUtil::read("soundOn"));
    EXPECT_TRUE(log.contains("unreadable"));
    EXPECT_EQ(FileIo::read(folder / "qrl_rezavovov.json.damaged"), "{\"soundOn\": fal");

    EXPECT_TRUE(SharedObjectUtil::write("musicOn", false)) << "the store starts again, empty";
    // This text is valid JSON, but a list instead of an object, and counts as damaged as well.
    // Here a write, not a read, is the first call to meet it.
    FileIo::writeAtomic(file, std::string_view("[\"not a map\"]"));
    EXPECT_TRUE(SharedObjectUtil::write("musicOn", true));
    EXPECT_EQ(SharedObjectUtil::read("musicOn"), json(true));
    EXPECT_EQ(FileIo::read(folder / "qrl_rezavovov.json.damaged"), "{\"soundOn\": fal") << "the first one set aside stays";
    // The name ending in ".damaged" is already taken by the first file, so the second gets a
    // number after it.
    EXPECT_EQ(FileIo::read(folder / "qrl_rezavovov.json.damaged.1"), "[\"not a map\"]");
}

TEST_F(SharedObjectUtilTest, AWriteToAFullDiskIsLoggedAndLosesNothingStoredBefore) {
    ASSERT_TRUE(SharedObjectUtil::write("soundOn", true));
    ASSERT_TRUE(SharedObjectUtil::write("victorySharing", false));
    const auto before = FileIo::read(SharedObjectUtil::file());
    {
        // The disk counts as full only inside this block; the checks after it read the store under
        // normal conditions.
        test::FullDisk full(8);
        EXPECT_FALSE(SharedObjectUtil::write("LoadingTips", json::array({std::string(500, 't')})));
        // Replacing a stored value must fail as cleanly as adding a new key: soundOn is still true
        // further down.
        EXPECT_FALSE(SharedObjectUtil::write("soundOn", false));
    }
    EXPECT_TRUE(logged("setting \"LoadingTips\" was not stored"));
    // Comparing the whole file text shows that neither failed write left a partial change behind.
    EXPECT_EQ(FileIo::read(SharedObjectUtil::file()), before);
    EXPECT_EQ(SharedObjectUtil::read("soundOn"), json(true));
    EXPECT_EQ(SharedObjectUtil::read("victorySharing"), json(false));
    EXPECT_FALSE(SharedObjectUtil::read("LoadingTips"));
}

TEST_F(SharedObjectUtilTest, AStoreWithoutANameCannotBeOpened) {
    // The folder stays set and only the name is missing. Both calls must fail, and the folder must
    // stay empty, so no file without a name is created.
    SharedObjectUtil::name.clear();
    EXPECT_FALSE(SharedObjectUtil::read("soundOn"));
    EXPECT_FALSE(SharedObjectUtil::write("soundOn", true));
    EXPECT_TRUE(logged("before it was named"));
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

}  // namespace
}  // namespace rez
