/*
 * Compares the options of the watch reward popup with the offer they are made from. Each row of a
 * table pairs an optional offer record with the options that rewardOptions must return, and one
 * loop checks them field by field. A missing record and a record of empty values are separate
 * rows, because only the first may bring in the built-in texts.
 */
#include "app/controllers/MobileFreeCoinsController.hpp"

#include <gtest/gtest.h>

#include "app/views/common/popups/freecoins/CollectWatchRewardOptions.hpp"

namespace rez::test {
namespace {

// The game's own texts, bonus and picture stand in only for a reply without its data record; a record's values are
// shown as the back end sent them, empty ones included.
TEST(MobileFreeCoinsController, TheRewardPopupShowsTheOffersRecordAndItsOwnWordsOnlyWithoutOne) {
    struct Case {
        const char* name;
        std::optional<VideoadsBenefitsRespDataVO> offer;
        CollectWatchRewardOptions expected;
    };
    const auto shown = [](std::string title, std::string desc, std::string button, int bonus, std::string image) {
        CollectWatchRewardOptions options;
        options.title = std::move(title);
        options.desc = std::move(desc);
        options.buttonText = std::move(button);
        options.bonus = bonus;
        options.image = std::move(image);
        return options;
    };
    // The two helpers order their arguments differently: create takes the picture before the
    // button text, while shown takes the button text before the bonus and the picture last. In the
    // full record, "pack-7", "Take" must therefore come out as image "pack-7" and button "Take".
    const Case cases[] = {
        {"no data record", std::nullopt,
         shown("You Won!", "We will reward you with {} coins!", "Colelct!", 200, "coins-pack-3-big")},
        {"a full record", VideoadsBenefitsRespDataVO::create(true, 0, 35, "Well watched", "{} coins for you", "pack-7", "Take"),
         shown("Well watched", "{} coins for you", "Take", 35, "pack-7")},
        {"a record of empty texts", VideoadsBenefitsRespDataVO::create(true, 0, 0, "", "", "", ""), shown("", "", "", 0, "")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto options = MobileFreeCoinsController::rewardOptions(c.offer);
        // The assertion leaves the test on a null result, since the checks below dereference it.
        ASSERT_NE(options, nullptr);
        EXPECT_EQ(options->title, c.expected.title);
        EXPECT_EQ(options->desc, c.expected.desc);
        EXPECT_EQ(options->buttonText, c.expected.buttonText);
        EXPECT_EQ(options->bonus, c.expected.bonus);
        EXPECT_EQ(options->image, c.expected.image);
    }
}

}  // namespace
}  // namespace rez::test
