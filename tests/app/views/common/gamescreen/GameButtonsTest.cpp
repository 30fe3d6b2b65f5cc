/*
 * Tests the buttons of the game screen that sell jokers, cards and undos, the free undo button and
 * the draw counter. The fixture places a button on the stage, counts its presses and can send the
 * undo count over the event bus, as the undo buttons listen there and are not told directly.
 * Several tests set a value before the object joins the stage or after it leaves, because the
 * drawn parts exist while it is on the stage but the values outlast them.
 */
#include <memory>

#include "app/views/common/gamescreen/BuyCardsButton.hpp"
#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"
#include "app/views/common/gamescreen/TableRig.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/ButtonStates.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.common.gamescreen::GameScreenView";

class GameButtonsTest : public TableRig {
protected:
    // Returns the concrete button type, so the caller keeps access to its own methods. The press
    // listener is added before the button joins the stage; placing one button twice would register
    // it twice.
    template <class B>
    std::shared_ptr<B> place(std::shared_ptr<B> button, float x = 400, float y = 400) {
        button->setPosition(x, y);
        button->listen(watcher, ButtonEvents::TRIGGERED, [this] { ++presses; });
        stage->addChild(button);
        return button;
    }
    // Takes the frame from the table's atlas; the button is not on the stage until place() puts it
    // there.
    std::shared_ptr<BuyJokerButton> joker() { return std::make_shared<BuyJokerButton>(table().texture("joker-frame")); }
    std::shared_ptr<BuyCardsButton> cards() { return std::make_shared<BuyCardsButton>(table().texture("shirt_5card_enabled")); }
    // Sent as an event, so it reaches just those buttons that listen at that moment.
    void undos(int left) { events.dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{left}); }

    int presses = 0;
};

TEST_F(GameButtonsTest, AGreyedButtonStillReportsPressesAndReadsBackEnabled) {
    auto button = place(joker());
    button->setEnabled(false);
    // Greying twice must not stack: the single setEnabled(true) below has to bring back the normal
    // look.
    button->setEnabled(false);
    EXPECT_TRUE(button->greyedOut());
    EXPECT_TRUE(button->enabled()) << "only the look tells";
    tap(*button);
    EXPECT_EQ(presses, 1) << "a press on what the player cannot afford is still answered";

    button->setEnabled(true);
    EXPECT_FALSE(button->greyedOut());
    tap(*button);
    EXPECT_EQ(presses, 2);
}

TEST_F(GameButtonsTest, TheUndoPairFollowsTheUndosLeft) {
    auto free = place(std::make_shared<UndoButton>(table().texture("undo-paid-button-out")));
    auto paid = place(std::make_shared<BuyUndoButton>(table().texture("undo-paid-button-out")));
    EXPECT_FALSE(paid->visible()) << "hidden before the first count";

    // One undo left: the free button shows, and the paid one is hidden and greyed.
    undos(1);
    EXPECT_TRUE(free->visible());
    EXPECT_FALSE(paid->visible());
    EXPECT_TRUE(paid->greyedOut());

    undos(0);
    EXPECT_FALSE(free->visible());
    EXPECT_TRUE(paid->visible());
    EXPECT_FALSE(paid->greyedOut()) << "shown with the normal look";

    // Off the table they no longer listen.
    paid->removeFromParent();
    // Two undos left would hide the paid button if it still heard the count, so its staying
    // visible proves that it does not.
    undos(2);
    EXPECT_TRUE(paid->visible());
}

TEST_F(GameButtonsTest, ThePriceTagIsLaidOutAroundItsFigure) {
    // Figures are design pixels: the tag's and coin's middle heights, the tag's shift from the
    // button's centre and the coin's shift from the tag's left edge. `textOnButton` tells whether
    // the price text is a direct child of the button.
    struct Case {
        std::shared_ptr<PriceButton> button;
        double tagMiddle;
        double coinMiddle;
        double tagShift;
        double coinShift;
        bool textOnButton;
    };
    const std::vector<Case> cases{{joker(), 78, 76, 2, 6, true},
                                  {std::make_shared<BuyUndoButton>(table().texture("undo-paid-button-out")), 78, 76, 2, 6, true},
                                  {cards(), 101, 99, -1, 3, false}};
    for (const Case& c : cases) {
        auto& button = *place(c.button);
        button.setPrice("12.5");
        ASSERT_TRUE(button.priceText());
        const auto& text = *button.priceText();
        const auto& tag = *button.tagBackground();
        const auto& coin = *button.coinIcon();
        EXPECT_EQ(text.text(), "12.5");
        EXPECT_EQ(text.parent() == &button, c.textOnButton);
        // Text and coin widths are added before the cut: 20.6 and 15.7 give 36, where cutting each
        // first would give 35. The margin is cut by itself.
        EXPECT_FLOAT_EQ(tag.width(), truncateToInt(text.width() + coin.width()) + truncateToInt(px(14)));
        const float body = button.upState()->width();
        EXPECT_FLOAT_EQ(tag.x(), truncateToInt((body - tag.width()) / 2) + truncateToInt(px(c.tagShift)));
        // The tag's y is its middle, not its top, as the comparison with the figure's middle below
        // relies on.
        EXPECT_FLOAT_EQ(tag.y(), truncateToInt(px(c.tagMiddle)));
        EXPECT_FLOAT_EQ(coin.x(), tag.x() + truncateToInt(px(c.coinShift)));
        EXPECT_FLOAT_EQ(coin.y(), truncateToInt(px(c.coinMiddle)));
        EXPECT_FLOAT_EQ(text.x(), coin.x() + truncateToInt(coin.width()) + truncateToInt(px(2)));
        // The figure sits in the middle of the tag.
        const Rect figure = text.bounds(&button);
        EXPECT_NEAR(figure.y + figure.height / 2, tag.y(), px(1));

        const float before = tag.width();
        button.setPrice("7");
        EXPECT_LT(tag.width(), before) << "a new price is laid out again";
        EXPECT_EQ(button.priceText()->text(), "7");
    }
}

TEST_F(GameButtonsTest, TheCardsButtonShowsAPriceGivenWhileItWasOffTheTable) {
    auto button = cards();
    // The price is kept as a value while there is no text to show it in.
    button->setPrice("20");
    EXPECT_FALSE(button->priceText()) << "nothing drawn off the table";
    place(button);
    ASSERT_TRUE(button->priceText());
    EXPECT_EQ(button->priceText()->text(), "20");

    // Taken off and put back, it is built again with the price it kept.
    button->removeFromParent();
    EXPECT_FALSE(button->priceText());
    button->setPrice("30");
    place(button);
    EXPECT_EQ(button->priceText()->text(), "30");
    // After two builds the overlay holds one set of parts, so leaving the stage has removed the
    // first set.
    EXPECT_EQ(button->overlay().numChildren(), 3U) << "one tag, one coin, one figure";
}

TEST_F(GameButtonsTest, AFreeJokerShowsNoPriceWhateverComesAfter) {
    auto early = joker();
    // Set before the button is built and before it has a price, so the build and the later
    // setPrice() both have to respect it.
    early->setFreeView(true);
    place(early);
    early->setPrice("10");
    EXPECT_FALSE(early->tagBackground()->visible()) << "set before the build";
    EXPECT_FALSE(early->coinIcon()->visible());
    EXPECT_FALSE(early->priceText()->visible());
    early->setPrice("20");
    EXPECT_FALSE(early->priceText()->visible());
    // Leaving the free view brings back the tag and the text, so hiding them did not discard them.
    early->setFreeView(false);
    EXPECT_TRUE(early->tagBackground()->visible());
    EXPECT_TRUE(early->priceText()->visible());
    ASSERT_TRUE(early->jokerIcon());
    EXPECT_EQ(early->jokerIcon()->texture(), table().texture("joker-icon"));
}

TEST_F(GameButtonsTest, AJokersCloneHasItsPlaceAndTheNormalLookWithoutAPrice) {
    auto original = place(joker(), 321, 456);
    // Half the width is cut to a whole pixel: a width of 101 gives a pivot of 50.
    EXPECT_FLOAT_EQ(original->pivotX(), truncateToInt(original->upState()->width() / 2));
    // Scale, price, free view and greyed look are all changed from their defaults, so the checks
    // below can tell what the clone takes over and what it leaves behind.
    original->setScale(1.25f);
    original->setPrice("15");
    original->setFreeView(true);
    original->setEnabled(false);

    auto copy = place(original->clone(), 0, 0);
    // The position is given by hand after place(); scale and pivot are what the clone must bring
    // with it for the two to cover each other.
    copy->setPosition(original->x(), original->y());
    EXPECT_FLOAT_EQ(copy->scaleX(), 1.25f);
    EXPECT_FLOAT_EQ(copy->pivotX(), original->pivotX());
    EXPECT_FLOAT_EQ(copy->pivotY(), original->pivotY());
    EXPECT_FALSE(copy->greyedOut());
    EXPECT_FALSE(copy->priceText());
    EXPECT_FALSE(copy->isFree());
}

TEST_F(GameButtonsTest, TheDrawCounterCentresItsNumberOnTheBadge) {
    auto counter = std::make_shared<DrawNumberWidget>(TOKEN);
    // Set before the counter is on the stage, so the number has to be kept for the build.
    counter->setDrawNum("9");
    counter->setPosition(300, 300);
    stage->addChild(counter);
    ASSERT_TRUE(counter->numberText());
    const auto& badge = *counter->badge();
    const auto middleOf = [&](const BitmapFontTextField& text) { return text.x() + text.width() / 2; };
    // The target is 2 design pixels left of the badge's centre and, on the next line, 1.5 above
    // it.
    EXPECT_NEAR(middleOf(*counter->numberText()), badge.width() / 2 - px(2), 0.01);
    EXPECT_NEAR(counter->numberText()->y() + counter->numberText()->height() / 2, badge.height() / 2 - px(1.5), 0.01);

    counter->setDrawNum("27");
    EXPECT_EQ(counter->numberText()->text(), "27");
    // Two digits are as a rule wider than one, so a number left at its old x would miss the
    // centre.
    EXPECT_NEAR(middleOf(*counter->numberText()), badge.width() / 2 - px(2), 0.01) << "centred again on each change";
    EXPECT_FLOAT_EQ(counter->pivotX(), badge.width() / 2);

    counter->removeFromParent();
    // Leaving the stage drops the text object, so a pointer to it must not be kept across a
    // removal.
    EXPECT_FALSE(counter->numberText());
    stage->addChild(counter);
    EXPECT_EQ(counter->numberText()->text(), "27") << "built again with the last count";
}

}  // namespace
}  // namespace rez::test
