/*
 * Checks where the table's elements stand, who their parent is and whether they show, against
 * formulas made of the screen's size, the pictures' own sizes and px() offsets. The fixture hands
 * each Screen to GameTableRig and builds the table before a test body starts, so the bodies find
 * finished widgets. The first test reads the table as built and only then changes it, so its
 * checks of the starting state must stay ahead of those calls. The second swaps widgets in and out
 * of the game layer and looks at parents instead of positions.
 */
#include <cmath>

#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/game/GameTableRig.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/ToggleZoneButton.hpp"

namespace rez::test {
namespace {

struct Screen {
    int width;
    int height;
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits or underscores.
    const char* kind;
};

/// Where everything of the table stands, worked out from the screen and the pictures' own sizes.
class TableLayoutTest : public GameTableRig, public ::testing::WithParamInterface<Screen> {
protected:
    TableLayoutTest() : GameTableRig(GetParam().width, GetParam().height) {}
    void SetUp() override {
        GameTableRig::SetUp();
        // Needs the rig's own SetUp done first, hence the order.
        buildTable();
    }
    float w() const { return static_cast<float>(screenWidth); }
    float h() const { return static_cast<float>(screenHeight); }
};

TEST_P(TableLayoutTest, EveryElementStandsWhereTheScreenAndItsPictureSay) {
    const Image& deck = *table->drawDeck();
    EXPECT_FLOAT_EQ(deck.x(), (w() - deck.width()) / 2);
    EXPECT_FLOAT_EQ(deck.y(), h() - deck.height());

    const auto& undo = *table->undoBtn();
    EXPECT_FLOAT_EQ(undo.x(), deck.x() + deck.width() + px(50));
    // The 98 % line is 1058.4 on a 1080 high screen and 752.64 on a 768 high one; half the
    // button's height comes off and px(6) goes on, with no rounding.
    EXPECT_FLOAT_EQ(undo.y(), 0.98f * h() - undo.height() / 2 + px(6));
    EXPECT_FLOAT_EQ(table->buyUndoBtn()->x(), undo.x());
    EXPECT_FLOAT_EQ(table->buyUndoBtn()->y(), undo.y());
    EXPECT_TRUE(undo.greyedOut());

    const auto& joker = *table->buyJokerBtn();
    EXPECT_FLOAT_EQ(joker.x(), 0.02f * w() + px(220));
    // Placed before it is built, by its frame alone.
    const float frame = assets.atlases.at("cards-and-commons")->texture("joker-frame")->height();
    // The joker is cut to a whole pixel while undo is not: with a frame 100 high on a 1080 screen,
    // 1058.4 - 50 = 1008.4 gives 1008.
    EXPECT_FLOAT_EQ(joker.y(), std::trunc(0.98f * h() - frame / 2));
    // Taking px(6) off undo.y() leaves 98 % of the height less half of undo's height, unrounded,
    // so the glow may differ a little from joker.y().
    EXPECT_FLOAT_EQ(table->widgets().buyJokerGlow()->y(), undo.y() - px(6)) << "the glow keeps the joker's first height";
    EXPECT_FALSE(table->widgets().buyJokerGlow()->visible());

    const auto& meter = *table->streakMeter();
    EXPECT_FLOAT_EQ(meter.x(), undo.x() + undo.width() + px(55));
    EXPECT_FLOAT_EQ(meter.y(), joker.y());
    EXPECT_FLOAT_EQ(table->drawNumWidget()->x(), deck.x() - px(30));

    const auto& cards = *table->buyCardsBtn();
    EXPECT_EQ(cards.parent(), nullptr) << "off the table while the pile has cards";
    // The button has its place before it has a parent, so showing it later needs no new layout.
    EXPECT_FLOAT_EQ(cards.x(), 0.5f * (w() - deck.width() - cards.width()) - 0.015f * w() + px(128));

    const auto& settings = *table->settingsBtn();
    EXPECT_EQ(settings.parent(), &views.layer(ViewManager::MAIN_LAYER)) << "above the screen until the match starts";
    // Only the 2 % is cut, before the shift: 38.4 becomes 38 on a 1920 wide screen, 20.48 becomes
    // 20 on a 1024 wide one.
    EXPECT_FLOAT_EQ(settings.x(), std::trunc(0.02f * w()) - px(10));
    // The resign button is set off from the width of this one texture, not from settings.width().
    const float face = assets.atlases.at("cards-and-commons")->texture("settings-button-out")->width();
    EXPECT_FLOAT_EQ(table->resignBtn()->x(), settings.x() + face + px(15));
    EXPECT_FALSE(table->resignBtn()->visible());

    // Profiles at 2 % of the background's shown height; the opponent's 90 design pixels in from the right.
    const auto& own = *table->userProfileDisplay();
    const auto& opponent = *table->opponentProfileDisplay();
    EXPECT_FLOAT_EQ(own.y(), std::trunc(0.02f * table->background()->height()));
    EXPECT_FLOAT_EQ(own.x(), px(110) + own.width() / 2);
    EXPECT_FLOAT_EQ(opponent.x(), w() - opponent.width() / 2 - px(90));
    EXPECT_EQ(table->childIndex(&opponent).value() + 1, table->childIndex(table->scene().gameHolder.get()).value())
        << "directly below the game layer";
    table->addOpponentProfileWidget();
    // The opponent's profile was a child already, as its index above shows, so the call must not
    // add a second one.
    EXPECT_EQ(table->numChildren(), 4u) << "background, two profiles, game layer";
    EXPECT_FALSE(own.visible());
    table->setPlayersWidgetsVisible(true);
    EXPECT_TRUE(own.visible() && opponent.visible());
}

TEST_P(TableLayoutTest, TheCounterAndTheExtraCardsButtonTakeEachOthersPlace) {
    const Container& game = *table->scene().gameHolder;
    table->showBuyCardsBtn();
    EXPECT_EQ(table->buyCardsBtn()->parent(), &game);
    EXPECT_EQ(table->drawNumWidget()->parent(), nullptr);
    EXPECT_TRUE(table->buyCardsBtn()->touchable());
    table->showDrawNum();
    // The repeated call must change nothing: one counter in the layer, and the button still off
    // and untouchable.
    table->showDrawNum();
    EXPECT_EQ(table->drawNumWidget()->parent(), &game);
    EXPECT_EQ(table->buyCardsBtn()->parent(), nullptr);
    EXPECT_FALSE(table->buyCardsBtn()->touchable());

    table->addTip();
    table->addTip();
    // The last child is the topmost, so the tip lies over everything else in the game layer.
    EXPECT_EQ(game.childAt(game.numChildren() - 1), table->tipWidget().get());
    // Compares pointers to count this very widget, so a tip added twice would give 2.
    EXPECT_EQ(std::count_if(game.children().begin(), game.children().end(),
                            [this](const auto& child) { return child == table->tipWidget(); }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Screens, TableLayoutTest,
                         ::testing::Values(Screen{1920, 1080, "Tablet"}, Screen{1024, 768, "SquareTablet"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace rez::test
