/*
 * Checks how share messages and links are put together: `fill` puts values into a text's
 * placeholders, `landingLink` builds a tagged address from the sharing feature's settings, and
 * `setting` reads one of those settings.
 */
#include "app/controllers/ShareTexts.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/enums/ShareStringsEnum.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"

namespace rez::test {
namespace {

using Share = ShareStringsEnum;

// In the fourth row the name is itself "{LocationName}". It must stay as typed while the
// placeholder of the text becomes "Egypt"; filling one value after another over the whole text
// would hit the name instead.
TEST(ShareTexts, EachPlaceholderIsFilledWhereItFirstStandsAndNamesStayAsTyped) {
    struct Case {
        std::string_view text;
        std::string_view name;
        std::string_view expected;
    };
    const Case cases[] = {
        {"{FirstName} reached level {NewLevelNum}!", "Ann", "Ann reached level 12!"},
        {"{FirstName} and {FirstName} in {LocationName}", "Ann", "Ann and {FirstName} in Egypt"},
        {"{LocationName}, then {FirstName}", "Ann", "Egypt, then Ann"},
        {"{FirstName} unlocked {LocationName}", "{LocationName}", "{LocationName} unlocked Egypt"},
        {"no placeholder", "Ann", "no placeholder"},
        {"", "Ann", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShareTexts::fill(c.text, {{Share::TEMPLATE_FIRST_NAME, c.name},
                                            {Share::TEMPLATE_LOCATION_NAME, "Egypt"},
                                            {Share::TEMPLATE_LEVEL_NUM, "12"}}),
                  c.expected)
            << c.text;
    }
    EXPECT_EQ(ShareTexts::fill("{FirstName} in {LocationName}", {{Share::TEMPLATE_FIRST_NAME, "Ann"}}), "Ann in {LocationName}")
        << "a placeholder the share does not fill stays";
}

TEST(ShareTexts, TheLinkTagsTheLandingPageWithTheChannelAndTheCampaign) {
    const ConfigFeature sharing(
        nlohmann::json{{"id", "sharing"}, {"enabled", true}, {"settings", {{"landingPage", "https://play.example/land"}}}});
    // The configured page has no query of its own, so the tags begin with a question mark.
    EXPECT_EQ(ShareTexts::landingLink(sharing, Share::SHARE_TYPE_LEVEL_UP),
              "https://play.example/land?pid=Facebook_Sharing&c=share_level_up");
    // A setting that is absent reads as an empty string.
    EXPECT_EQ(ShareTexts::setting(sharing, "missing"), "");
}

}  // namespace
}  // namespace rez::test
