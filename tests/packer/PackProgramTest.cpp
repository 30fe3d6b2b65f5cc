/*
 * Runs the packer as a separate process through the shell and judges it by exit status, error text
 * and the files it leaves. The steps of the test depend on their order: the contact sheet is drawn
 * from the atlas that an earlier step wrote. Each run overwrites errors.txt, so its text belongs
 * to the latest run.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>

#include "engine/image/ImageCodec.hpp"
#include "packer/PackerFixture.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

// Runs the real program; its standard error lands in `errors`.
int pack(const std::string& arguments, const std::filesystem::path& errors) {
    // The arguments reach the shell unquoted, so the paths must hold no blanks. Leak detection is
    // switched off because a leak report would change the exit status that the test reads.
    const std::string command =
        std::string("ASAN_OPTIONS=detect_leaks=0 ") + REZ_PACK_PROGRAM + " " + arguments + " 2> " + errors.string();
    // std::system returns a wait status, not the exit code. A program ended by a signal gives -1,
    // which matches neither the expected 0 nor 1.
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What the build sees: a fault is a failed step with its reason, a good atlas a picture a person can look at.
TEST(PackProgramTest, FailsTheBuildStepOnAFaultAndDrawsContactSheets) {
    TempFolder folder;
    const std::string shared = (packerFixtures() / "shared").string();
    writeText(folder / "broken/a.svg", "<svg width='4.5' height='4'/>");
    EXPECT_EQ(pack("atlas " + (folder / "broken").string() + " " + shared + " " + (folder / "out").string() + " 1",
                   folder / "errors.txt"),
              1);
    EXPECT_NE(readText(folder / "errors.txt").find("a.svg: width \"4.5\" is not a whole number"), std::string::npos)
        << readText(folder / "errors.txt");
    // The fault is found before any output, so not even the folder is made.
    EXPECT_FALSE(std::filesystem::exists(folder / "out"));

    EXPECT_EQ(pack("atlas " + (packerFixtures() / "sample").string() + " " + shared + " " + (folder / "out").string() + " 3",
                   folder / "errors.txt"),
              1)
        << "a scale of no density";

    ASSERT_EQ(pack("atlas " + (packerFixtures() / "sample").string() + " " + shared + " " + (folder / "out").string() + " 2",
                   folder / "errors.txt"),
              0)
        << readText(folder / "errors.txt");
    ASSERT_EQ(pack("sheet " + (folder / "out/xhdpi/sample.xml").string() + " " + (folder / "sheet.png").string(),
                   folder / "errors.txt"),
              0)
        << readText(folder / "errors.txt");
    const std::string sheet = readText(folder / "sheet.png");
    const std::optional<Bitmap> picture = ImageCodec::decode({reinterpret_cast<const std::uint8_t*>(sheet.data()), sheet.size()});
    ASSERT_TRUE(picture);
    EXPECT_GT(picture->height(), 50);
    // The shell empties errors.txt for the redirection before the program starts, so the sheet
    // command is given an empty file as its atlas description.
    EXPECT_EQ(pack("sheet " + (folder / "errors.txt").string() + " " + (folder / "other.png").string(), folder / "errors.txt"),
              1);
}

}  // namespace
}  // namespace rez::test
