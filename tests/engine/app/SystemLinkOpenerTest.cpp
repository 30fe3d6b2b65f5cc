#include "engine/app/SystemLinkOpener.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/LogCapture.hpp"
#include "support/RecordingLinkOpener.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

// Only web, mail and store links leave the game; anything a system opener could take for a file, a program or an
// option is refused before it is handed on.
TEST(LinkOpener, OnlyWebMailAndStoreLinksAreHandedOn) {
    struct Case {
        std::string link;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://example.test/rate?id=1", true},
        {"HTTP://example.test/", true},
        {"mailto:help@example.test?subject=Hi%20there", true},
        {"market://details?id=game", true},
        {"http:example.test", false},
        {"https://", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://example.test/a b", false},
        {"https://example.test/\n--new-window", false},
        {"", false},
    };
    test::LogCapture quiet;
    test::RecordingLinkOpener opener;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        opener.opened.clear();
        EXPECT_EQ(opener.open(c.link), c.allowed);
        EXPECT_EQ(opener.opened, c.allowed ? std::vector<std::string>{c.link} : std::vector<std::string>{});
    }
}

// The system's opener is started without a shell: the link reaches it whole as its one argument, whatever shell
// syntax it holds.
TEST(SystemLinkOpener, TheLinkIsTheOpenersOneArgument) {
    test::TempFolder folder;
    const auto heard = folder / "heard.txt";
    const auto opener = folder / "xdg-open";
    {
        std::ofstream script(opener);
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << heard.string() << "'\n";
    }
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const char* path = std::getenv("PATH");
    const std::string savedPath = path != nullptr ? path : "";
    ::setenv("PATH", (folder.path().string() + ":/bin:/usr/bin").c_str(), 1);

    const std::string link = "https://example.test/x;$(touch${IFS}pwned)&y=`id`|z";
    {
        SystemLinkOpener system;
        ASSERT_TRUE(system.open(link));
        int status = 0;
        ASSERT_GT(::wait(&status), 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    ::setenv("PATH", savedPath.c_str(), 1);

    std::ifstream file(heard);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), "1\n" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

}  // namespace
}  // namespace rez
