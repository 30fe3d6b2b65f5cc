/*
 * Exercises storage from the bottom up: whole-file writes, the folders they go to, and the plain
 * and encrypted stores built on files. Each test works in its own temporary folder, apart from the
 * one for folders, which changes an environment variable and puts it back. Stores are closed and
 * opened again to show what really reached the disk. Failures are provoked with FullDisk or by
 * damaging files, and the rule is the same throughout: old contents survive, and the stores never
 * overwrite an unreadable file.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "engine/storage/FileIo.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "support/FullDisk.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

using test::FullDisk;

TEST(FileIo, ReplacesWholeFilesAndLeavesNoTemporary) {
    test::TempFolder folder;
    const auto path = folder / "assets/cnfs/AppConfig.json";
    // The folders assets/cnfs do not exist yet, so the write has to create them. The second,
    // shorter text must leave nothing of the first behind.
    ASSERT_TRUE(FileIo::writeAtomic(path, std::string_view("{\"a\":1}")));
    ASSERT_TRUE(FileIo::writeAtomic(path, std::string_view("{}")));
    EXPECT_EQ(FileIo::read(path), "{}");
    EXPECT_FALSE(std::filesystem::exists(folder / "assets/cnfs/AppConfig.json.tmp"));
    EXPECT_FALSE(FileIo::read(folder / "missing.json"));
    EXPECT_TRUE(FileIo::remove(path));
    EXPECT_TRUE(FileIo::remove(path)) << "removing a missing file is fine";
}

TEST(FileIo, AFailedWriteKeepsTheOldFile) {
    test::TempFolder folder;
    test::LogCapture log;
    const auto path = folder / "state.json";
    ASSERT_TRUE(FileIo::writeAtomic(path, std::string_view("old and good")));
    {
        // The limit holds only inside this block. 4096 bytes do not fit, so the write fails part
        // way and the old file has to remain as it was.
        FullDisk full(16);
        EXPECT_FALSE(FileIo::writeAtomic(path, std::string(4096, 'n')));
    }
    EXPECT_EQ(FileIo::read(path), "old and good");
    EXPECT_FALSE(std::filesystem::exists(folder / "state.json.tmp"));
    EXPECT_TRUE(log.contains("cannot write"));
}

TEST(AppFolders, StorageDefaultsToTheDataHomeAndPathsStayInside) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied, because the pointer from getenv() may no longer be valid once setenv() has changed
    // the variable.
    const std::string savedValue = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(AppFolders::defaultStorageFolder(), std::filesystem::path("/data/home/rezavovov"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative XDG_DATA_HOME is ignored and the folder below HOME is used. HOME must be set for
    // this line, since a path cannot be built from a null pointer.
    EXPECT_EQ(AppFolders::defaultStorageFolder(), std::filesystem::path(std::getenv("HOME")) / ".local/share/rezavovov");
    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was unset is unset again, not left empty.
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }

    test::LogCapture log;
    const AppFolders folders("/opt/game", "/home/p/.local/share/rezavovov");
    EXPECT_EQ(folders.inStorage("assets/cnfs/AppConfig.json"),
              std::filesystem::path("/home/p/.local/share/rezavovov/assets/cnfs/AppConfig.json"));
    EXPECT_EQ(folders.inApp("assets/spreads/1.json"), std::filesystem::path("/opt/game/assets/spreads/1.json"));
    // Refused are an absolute path, paths that climb out and an empty one. "assets/../../x" starts
    // inside but goes down one folder and up two, which ends outside.
    for (std::string_view bad : {"/etc/passwd", "../secret", "assets/../../x", ""}) EXPECT_FALSE(folders.inStorage(bad)) << bad;
}

TEST(SettingsStore, KeepsTypedValuesAcrossRestarts) {
    test::TempFolder folder;
    {
        SettingsStore store(folder / "qrl_rezavovov.json");
        ASSERT_TRUE(store.open());
        EXPECT_FALSE(store.read("soundOn")) << "a key never written has no value";
        EXPECT_TRUE(store.write("soundOn", false));
        EXPECT_TRUE(store.write("LoadingTips", json::array({"tip one", "tip two"})));
        EXPECT_TRUE(store.write("LAST_SHOW_IN_LOBBY_KEY", 1'700'000'000));
        EXPECT_TRUE(store.write("LAST_SHOW_IN_LOBBY_KEY", 1'700'000'100));
        EXPECT_TRUE(store.write("gone", "soon"));
        EXPECT_TRUE(store.remove("gone"));
    }
    SettingsStore again(folder / "qrl_rezavovov.json");
    ASSERT_TRUE(again.open());
    // read() gives an optional, so a stored false is a value and differs from a key that was never
    // written.
    EXPECT_EQ(again.read("soundOn"), json(false));
    EXPECT_TRUE(again.read("soundOn")->is_boolean());
    EXPECT_EQ(again.read("LoadingTips"), json::array({"tip one", "tip two"}));
    EXPECT_EQ(again.read("LAST_SHOW_IN_LOBBY_KEY"), json(1'700'000'100));
    EXPECT_FALSE(again.has("gone"));
}

TEST(SettingsStore, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    test::TempFolder folder;
    test::LogCapture log;
    const auto path = folder / "settings.json";
    // The first name for setting a file aside is already taken, so the two damaged files below
    // must move on to .damaged.1 and .damaged.2.
    FileIo::writeAtomic(folder / "settings.json.damaged", std::string_view("an earlier casualty"));
    // The first text is cut off and does not parse. The second is valid JSON but an array, which
    // cannot hold named settings.
    for (std::string_view damaged : {"{\"soundOn\": tru", "[1, 2]"}) {
        FileIo::writeAtomic(path, damaged);
        SettingsStore store(path);
        ASSERT_TRUE(store.open());
        EXPECT_FALSE(store.has("soundOn"));
        // The store stays usable after setting a file aside. The next round then replaces this
        // file with its own damaged text.
        EXPECT_TRUE(store.write("musicOn", true));
    }
    EXPECT_EQ(FileIo::read(folder / "settings.json.damaged"), "an earlier casualty") << "nothing set aside is overwritten";
    EXPECT_EQ(FileIo::read(folder / "settings.json.damaged.1"), "{\"soundOn\": tru");
    EXPECT_EQ(FileIo::read(folder / "settings.json.damaged.2"), "[1, 2]");
    EXPECT_TRUE(log.contains("unreadable"));
}

TEST(SettingsStore, AWriteThatCannotBeStoredFailsAndLosesNothing) {
    test::TempFolder folder;
    test::LogCapture log;
    const auto path = folder / "settings.json";
    SettingsStore store(path);
    ASSERT_TRUE(store.open());
    ASSERT_TRUE(store.write("soundOn", true));
    ASSERT_TRUE(store.write("musicOn", true));
    {
        FullDisk full(8);
        EXPECT_FALSE(store.write("soundOn", false));
        EXPECT_FALSE(store.write("LoadingTips", json::array({std::string(500, 't')})));
        // A removal rewrites the file as well, so it can fail in the same way and must then keep
        // the key.
        EXPECT_FALSE(store.remove("musicOn"));
    }
    EXPECT_EQ(store.read("soundOn"), json(true)) << "the store holds what its file holds";
    EXPECT_EQ(store.read("musicOn"), json(true));
    EXPECT_FALSE(store.has("LoadingTips"));
    // A second store reads the file itself, which shows that disk and memory agree after the
    // failed writes.
    SettingsStore reread(path);
    ASSERT_TRUE(reread.open());
    EXPECT_EQ(reread.read("soundOn"), json(true));
}

TEST(EncryptedStore, SealsValuesUnderAnOwnerOnlyKey) {
    test::TempFolder folder;
    const auto path = folder / "secure.store";
    {
        EncryptedStore store(path);
        ASSERT_TRUE(store.open());
        ASSERT_TRUE(store.write("userState", json{{"coins", 1250}, {"pending", json::array()}}));
        ASSERT_TRUE(store.write("guestToken", "token-1234"));
    }
    struct stat info {};
    ASSERT_EQ(::stat((folder / "secure.store.key").c_str(), &info), 0);
    // The key file is readable and writable by its owner and nobody else. For the store itself,
    // the mask 077 below only demands that group and others have no rights.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0U);
    const auto sealed = FileIo::read(path);
    ASSERT_TRUE(sealed);
    // Neither a value nor the name of a field may appear in the sealed bytes.
    EXPECT_EQ(sealed->find("token-1234"), std::string::npos);
    EXPECT_EQ(sealed->find("coins"), std::string::npos);

    EncryptedStore again(path);
    ASSERT_TRUE(again.open());
    EXPECT_EQ(again.read("guestToken"), json("token-1234"));
    EXPECT_EQ((*again.read("userState"))["coins"], 1250);
    // A fresh nonce on every write: the same contents never seal to the same bytes.
    ASSERT_TRUE(again.write("guestToken", "token-1234"));
    EXPECT_NE(FileIo::read(path), sealed);
}

TEST(EncryptedStore, RefusesATamperedFileOrAnotherKey) {
    test::TempFolder folder;
    test::LogCapture log;
    const auto path = folder / "secure.store";
    {
        EncryptedStore store(path);
        ASSERT_TRUE(store.open());
        ASSERT_TRUE(store.write("userState", json{{"coins", 10}}));
    }
    const std::string good = *FileIo::read(path);

    std::string tampered = good;
    // Flips a single bit in the middle of the file, which is enough to make the whole file fail
    // its check.
    tampered[tampered.size() / 2] ^= 0x01;
    FileIo::writeAtomic(path, tampered);
    {
        EncryptedStore store(path);
        // Opening still succeeds: the file is set aside and the store starts empty.
        ASSERT_TRUE(store.open());
        EXPECT_FALSE(store.has("userState"));
    }
    EXPECT_TRUE(log.contains("was changed or sealed under another key"));
    EXPECT_EQ(FileIo::read(folder / "secure.store.damaged"), tampered) << "set aside, not overwritten";

    // The intact file returns, but under a different key of 32 bytes. It must be refused like the
    // changed one, and it goes to .damaged.1 because .damaged is taken.
    FileIo::writeAtomic(path, good);
    FileIo::writeAtomic(folder / "secure.store.key", std::string(32, 'k'), FileIo::OWNER_ONLY_MODE);
    EncryptedStore otherKey(path);
    ASSERT_TRUE(otherKey.open());
    EXPECT_FALSE(otherKey.has("userState"));
    EXPECT_EQ(FileIo::read(folder / "secure.store.damaged.1"), good);
}

}  // namespace
}  // namespace rez
