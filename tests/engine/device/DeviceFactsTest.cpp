/*
 * Checks what the engine learns from the machine it runs on, and how it reads locale names and
 * property files. The machine test asserts loose facts, such as text that is not empty or sizes
 * above zero, since exact values differ from host to host. The parser tests feed fixed text and
 * expect exact results. File access stays inside a temporary folder.
 */
#include <gtest/gtest.h>

#include "engine/device/BuildProperties.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/storage/FileIo.hpp"
#include "support/TempFolder.hpp"

namespace rez {
namespace {

TEST(DeviceFacts, ReadsTheMachineAndTakesTheScreenAsGiven) {
    test::TempFolder folder;
    // The storage path deliberately names folders that were not created, so a reading above zero
    // proves the lookup climbs to an existing parent.
    DeviceFacts facts(ScreenFacts{1280, 720, 96}, folder / "not/made/yet");
    facts.read();
    EXPECT_EQ(facts.screen().width, 1280);
    EXPECT_EQ(facts.screen().dpi, 96);
    EXPECT_EQ(facts.osText().rfind("Linux ", 0), 0U) << facts.osText();
    EXPECT_FALSE(facts.architecture().empty());
    EXPECT_FALSE(facts.manufacturer().empty());
    EXPECT_FALSE(facts.model().empty());
    EXPECT_EQ(facts.language().size(), 2U);
    EXPECT_GT(facts.freeMemoryBytes(), 0U);
    EXPECT_GT(facts.freeStorageBytes(), 0U) << "measured on the nearest folder that exists";
}

TEST(DeviceFacts, LanguageComesFromTheLocaleName) {
    // The language is the part before the country or encoding, in lower case: "pt_BR.UTF-8" gives
    // "pt" and "RU" gives "ru". Names that do not begin with a two-letter code, such as "C",
    // "POSIX", "1_x" or the empty string, fall back to "en".
    const std::pair<std::string_view, std::string_view> cases[] = {{"pt_BR.UTF-8", "pt"}, {"de_DE@euro", "de"}, {"RU", "ru"},
                                                                   {"ar", "ar"},          {"C", "en"},          {"POSIX", "en"},
                                                                   {"C.UTF-8", "en"},     {"", "en"},           {"1_x", "en"}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(DeviceFacts::languageFromLocale(locale), language) << locale;
}

TEST(BuildProperties, FollowsTheFileRules) {
    const auto properties = BuildProperties::parse(
        "ro.product.brand=samsung\r\n"
        "# a comment\n"
        "ro.product.model=SM=G900\n"
        "net.bt.name=Android # trailing comment\n"
        "\n"
        "no equals sign\n"
        " ro.build.version.release = 6.0\n"
        "ro.product.brand=google");
    EXPECT_EQ(properties.at("ro.product.brand"), "google") << "the last line wins";
    EXPECT_EQ(properties.at("ro.product.model"), "SM") << "the value ends at a second \"=\"";
    EXPECT_FALSE(properties.contains("net.bt.name")) << "a line holding \"#\" is skipped whole";
    EXPECT_EQ(properties.at(" ro.build.version.release "), " 6.0") << "nothing is trimmed";
    // Brand appears twice but is one key, so the entries are brand, model and the release key with
    // its spaces.
    EXPECT_EQ(properties.size(), 3U);

    test::TempFolder folder;
    EXPECT_FALSE(BuildProperties::read(folder / "build.prop"));
    FileIo::writeAtomic(folder / "build.prop", std::string_view("a=b\n"));
    EXPECT_EQ(BuildProperties::read(folder / "build.prop")->at("a"), "b");
}

}  // namespace
}  // namespace rez
