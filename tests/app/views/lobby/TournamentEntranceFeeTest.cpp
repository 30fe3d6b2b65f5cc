/*
 * Checks the line that shows the entry fee of the chosen tournament and cross-fades when the
 * choice changes. setLocations() makes one label for each location, found by its id, and
 * setLocation() then picks the label to show, so the labels have to come first. The first choice
 * appears at once; a later one fades, and a further change has to leave the labels in a clean
 * state.
 */
#include "app/views/lobby/TournamentEntranceFee.hpp"

#include "app/views/lobby/LobbyIconRig.hpp"

namespace rez::test {
namespace {

class TournamentEntranceFeeTest : public LobbyIconRig {
protected:
    void SetUp() override {
        LobbyIconRig::SetUp();
        line = std::make_shared<TournamentEntranceFee>("lobby");
        stage->addChild(line);
        sphinx = location({.id = 6, .token = "sphinx-cup", .type = "tournament", .fee = 200, .prize = 1200});
        olympus = location({.id = 7, .token = "olympus-cup", .type = "tournament", .fee = 1500000, .prize = 6000});
    }

    std::shared_ptr<TournamentEntranceFee> line;
    std::shared_ptr<LocationData> sphinx, olympus;
};

TEST_F(TournamentEntranceFeeTest, TheFirstLabelShowsAtOnceAndLaterOnesCrossFade) {
    line->setLocation(sphinx);
    EXPECT_EQ(line->currentLabel(), nullptr) << "no labels before the locations come";

    line->setLocations({sphinx, olympus});
    ASSERT_NE(line->labelOf(6), nullptr);
    ASSERT_NE(line->labelOf(7), nullptr);
    EXPECT_FALSE(line->labelOf(6)->visible());
    // The line allows 350 units, which is 700 pixels at a scale factor of 2; the small addition
    // only absorbs rounding.
    EXPECT_LE(line->labelOf(7)->width(), 350 * 2 + 1e-3) << "a long fee is fitted to the line";

    // This location was already given once, before there were labels. That call must not count as
    // shown, or this one would pass for a repeat and the line would stay empty.
    line->setLocation(sphinx);
    EXPECT_EQ(line->currentLabel(), line->labelOf(6));
    EXPECT_FLOAT_EQ(line->labelOf(6)->alpha(), 1);
    EXPECT_FALSE(line->fading());

    line->setLocation(sphinx);
    EXPECT_FALSE(line->fading()) << "the shown location again changes nothing";

    line->setLocation(olympus);
    EXPECT_TRUE(line->fading());
    // The new label is the current one from the start of the fade, though it is still fully
    // transparent.
    EXPECT_EQ(line->currentLabel(), line->labelOf(7));
    EXPECT_FLOAT_EQ(line->labelOf(7)->alpha(), 0);
    advance(0.55);
    EXPECT_FALSE(line->fading());
    EXPECT_FALSE(line->labelOf(6)->visible());
    EXPECT_FLOAT_EQ(line->labelOf(7)->alpha(), 1);
    EXPECT_FLOAT_EQ(line->labelOf(7)->y(), 30);
}

TEST_F(TournamentEntranceFeeTest, AQuickSecondChangeFinishesTheFirstFade) {
    line->setLocations({sphinx, olympus});
    line->setLocation(sphinx);
    line->setLocation(olympus);
    advance(0.2);
    // Only 0.2 s of the first fade have passed. It is brought to its end before the way back
    // starts, since otherwise the same two labels would take part in two fades at once.
    line->setLocation(sphinx);
    EXPECT_FLOAT_EQ(line->labelOf(7)->scaleX(), 1) << "the first fade's in-going label has fully arrived, then leaves";
    EXPECT_FLOAT_EQ(line->labelOf(7)->alpha(), 1);
    EXPECT_FALSE(line->labelOf(6)->visible() && line->labelOf(6)->alpha() > 0) << "and its out-going one has gone";
    EXPECT_EQ(line->currentLabel(), line->labelOf(6));
    advance(0.55);
    EXPECT_FALSE(line->labelOf(7)->visible());
    EXPECT_FLOAT_EQ(line->labelOf(6)->alpha(), 1);
}

TEST_F(TournamentEntranceFeeTest, NewLocationsStartOverWithoutAFade) {
    line->setLocations({sphinx, olympus});
    line->setLocation(sphinx);
    line->setLocation(olympus);
    // The list is replaced in the middle of a fade. The fade is dropped and no label is current,
    // so the next choice counts as a first one and appears at once.
    line->setLocations({olympus});
    EXPECT_FALSE(line->fading());
    EXPECT_EQ(line->currentLabel(), nullptr);
    EXPECT_EQ(line->labelOf(6), nullptr);
    line->setLocation(olympus);
    EXPECT_FLOAT_EQ(line->currentLabel()->alpha(), 1);
    // The count shows that the old labels have left the line and were not merely hidden.
    EXPECT_EQ(line->numChildren(), 2u) << "the box and the one label";
}

}  // namespace
}  // namespace rez::test
