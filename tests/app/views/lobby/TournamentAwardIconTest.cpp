/*
 * Checks the badge with a location's prize and entry fee: its texts before, during and after an
 * upgrade, its number format, and that leaving the stage stops its tweens. The badge is put on the
 * stage by itself, so animateText() is called directly here and not through the icon's upgrade
 * animation. The advances after that call add up to the moments at which the texts swap, the
 * difference floats and the label goes away.
 */
#include "app/views/lobby/TournamentAwardIcon.hpp"

#include "app/views/lobby/LobbyIconRig.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/text/BitmapFontTextField.hpp"

namespace rez::test {
namespace {

class TournamentAwardIconTest : public LobbyIconRig {
protected:
    std::shared_ptr<TournamentAwardIcon> badge(const std::shared_ptr<LocationIconDataVO>& shown) {
        auto made = std::make_shared<TournamentAwardIcon>("lobby", shown);
        stage->addChild(made);
        return made;
    }
};

TEST_F(TournamentAwardIconTest, APendingUpgradeShowsTheOldValuesUntilItPlays) {
    struct Case {
        const char* name;
        int fromFee, fromPrize, toFee, toPrize;
        std::string before, feeBefore, after, feeAfter, difference;
    };
    // The difference is the new prize less the old one, with a plus sign for a gain and a bare 0
    // when nothing changed. The fee has no part in it: in the unchanged row it doubles from 100 to
    // 200 and the difference stays 0. In the last row 2,500,000 - 500,000 = 2,000,000, which is
    // shortened to +2M.
    const Case cases[] = {
        {"raised", 100, 500, 150, 800, "500", "Entry fee: 100", "800", "Entry fee: 150", "+300"},
        {"lowered", 100, 800, 100, 500, "800", "Entry fee: 100", "500", "Entry fee: 100", "-300"},
        {"unchanged", 100, 500, 200, 500, "500", "Entry fee: 100", "500", "Entry fee: 200", "0"},
        {"millions", 25000, 500000, 1500000, 2500000, "500,000", "Entry fee: 25,000", "2.5M", "Entry fee: 1.5M", "+2M"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto shown = location({.fee = c.fromFee, .prize = c.fromPrize});
        upgrade(*shown, c.toFee, c.toPrize);
        auto pending = entry(shown, true);
        auto view = badge(pending);
        EXPECT_EQ(view->id(), 1);
        EXPECT_EQ(view->prizeValue()->text(), c.before);
        EXPECT_EQ(view->entryFee()->text(), c.feeBefore);
        EXPECT_EQ(view->prizeBonusValue()->parent(), nullptr) << "the difference shows only while it floats";

        view->animateText(0.2667);
        // Read before any time passes, because the label starts to rise afterwards and this is the
        // height it is compared with.
        const float bonusStart = view->prizeBonusValue()->y();
        EXPECT_EQ(view->prizeBonusValue()->text(), c.difference);
        EXPECT_EQ(view->prizeBonusValue()->parent(), view->textHolder().get());
        // The old texts still stand 0.7 s after the call, while the prize has already swollen past
        // 1.1, and both have changed by 0.8 s. The swap thus happens while the text is enlarged.
        advance(0.7);
        EXPECT_EQ(view->prizeValue()->text(), c.before);
        EXPECT_GT(view->prizeValue()->scaleX(), 1.1f);
        advance(0.1);
        EXPECT_EQ(view->prizeValue()->text(), c.after);
        EXPECT_EQ(view->entryFee()->text(), c.feeAfter);
        EXPECT_LT(view->prizeBonusValue()->y(), bonusStart) << "it rises";
        advance(0.4);
        EXPECT_FLOAT_EQ(view->prizeBonusValue()->alpha(), 1);
        advance(0.9);
        EXPECT_FLOAT_EQ(view->prizeValue()->scaleX(), 1);
        EXPECT_LT(view->prizeBonusValue()->alpha(), 0.5f) << "fading out";
        advance(1.05);  // 3.15 s
        // Once faded, the label is taken out of the text holder as well, which brings back the
        // state the badge began in.
        EXPECT_EQ(view->prizeBonusValue()->parent(), nullptr);
        EXPECT_FLOAT_EQ(view->prizeBonusValue()->alpha(), 0);
        view->removeFromParent(true);

        // A badge made after the upgrade has played shows the new values straight away.
        pending->setUpgradeComplete();
        auto later = badge(pending);
        EXPECT_EQ(later->prizeValue()->text(), c.after);
        EXPECT_EQ(later->entryFee()->text(), c.feeAfter);
        later->removeFromParent(true);
    }
}

// Up to 999,999 the number is written out with commas; from 1,000,000 on it is divided by a
// million and shows at most two decimals, without trailing zeros. So 1,234,567 becomes 1.23M and
// 1,000,000 becomes 1M.
TEST_F(TournamentAwardIconTest, BadgesAbbreviateOnlyBeyondSixFigures) {
    EXPECT_EQ(TournamentAwardIcon::getForamtedString(999999), "999,999");
    EXPECT_EQ(TournamentAwardIcon::getForamtedString(25000), "25,000");
    EXPECT_EQ(TournamentAwardIcon::getForamtedString(1000000), "1M");
    EXPECT_EQ(TournamentAwardIcon::getForamtedString(1234567), "1.23M");
    EXPECT_EQ(TournamentAwardIcon::getForamtedString(0), "0");
}

TEST_F(TournamentAwardIconTest, LeavingMidwayStopsItsTweens) {
    auto shown = location({.fee = 100, .prize = 500});
    upgrade(*shown, 150, 800);
    auto view = badge(entry(shown, true));
    view->animateText(0);
    advance(0.2);
    // At 0.2 s the tweens are still under way. The test's own pointer keeps the badge and its text
    // fields alive after the removal, so the frame loop can be asked about each of them.
    view->removeFromParent();
    EXPECT_FALSE(frames.hasAnimationsOf(view->prizeValue().get()));
    EXPECT_FALSE(frames.hasAnimationsOf(view->prizeBonusValue().get()));
    EXPECT_FALSE(frames.hasAnimationsOf(view->entryFee().get()));
}

}  // namespace
}  // namespace rez::test
