/*
 * Checks the file service by writing below a temporary folder and reading back. JSON values go in
 * through writeToFile and come out of readFromFile as plain text, so a caller parses them itself;
 * bytes have their own pair of calls. A write that fails must raise FileError and leave the
 * earlier content readable.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/storage/FileIo.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "support/FullDisk.hpp"
#include "support/LogCapture.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

using nlohmann::json;

TEST(FileSystemService, WritesValuesAsJsonTextAndReadsThemBack) {
    test::TempFolder folder;
    const auto config = folder / "assets/cnfs/hdpi_AssetsConfig.json";
    // The first value is the longer one on purpose: an overwrite that did not shorten the file
    // would leave its tail behind {"v":2}.
    FileSystemService::writeToFile(config, json{{"version", "1.37.335"}, {"files", json::array({"a.png", "b.xml"})}});
    FileSystemService::writeToFile(config, json{{"v", 2}});
    EXPECT_EQ(FileSystemService::readFromFile(config), "{\"v\":2}") << "parent folders made, the longer file replaced whole";

    const auto token = folder / "guest.json";
    FileSystemService::writeToFile(token, "gst-7f3a");
    EXPECT_EQ(FileSystemService::readFromFile(token), "\"gst-7f3a\"") << "a text is stored as a JSON string";
    EXPECT_EQ(json::parse(FileSystemService::readFromFile(token)), "gst-7f3a");

    // The zero byte and 0xFF would expose a text conversion or a stop at the first NUL.
    const std::vector<std::uint8_t> picture{0x89, 'P', 'N', 'G', 0x00, 0xFF};
    FileSystemService::writeBinaryToFile(folder / "assets/avts/own.png", picture);
    EXPECT_EQ(FileSystemService::readFromFileBinary(folder / "assets/avts/own.png"), picture);

    // Written through FileIo, since writeToFile would store an empty text as two quote characters.
    FileIo::writeAtomic(folder / "empty.txt", std::string_view());
    EXPECT_EQ(FileSystemService::readFromFile(folder / "empty.txt"), "");

    FileSystemService::deleteFile(token);
    EXPECT_FALSE(FileIo::exists(token));
    EXPECT_NO_THROW(FileSystemService::deleteFile(token)) << "deleting a missing file does nothing";
    EXPECT_THROW(FileSystemService::readFromFile(token), FileError);
    EXPECT_THROW(FileSystemService::readFromFileBinary(token), FileError);
}

TEST(FileSystemService, AFailedWriteRaisesAndKeepsTheOldFile) {
    test::TempFolder folder;
    test::LogCapture log;
    const auto profile = folder / "assets/cnfs/profile.json";
    FileSystemService::writeToFile(profile, json{{"name", "Ann"}});
    {
        // The block ends the full disk before the checks below read the folder.
        test::FullDisk full(8);
        EXPECT_THROW(FileSystemService::writeToFile(profile, json{{"name", std::string(200, 'B')}}), FileError);
        EXPECT_THROW(FileSystemService::writeBinaryToFile(profile, std::vector<std::uint8_t>(200, 7)), FileError);
    }
    EXPECT_EQ(json::parse(FileSystemService::readFromFile(profile)), (json{{"name", "Ann"}}));
    // profile.json is the one entry expected; a leftover temporary would raise the count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(profile.parent_path()), {}), 1) << "no temporary left";
}

}  // namespace
}  // namespace rez
