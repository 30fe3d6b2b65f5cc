/*
 * Checks the gold card's view: how its lights are stacked and placed, how long its blinks run, and
 * what stays shown afterwards. Each test gets a fresh card from the factory once the game screen's
 * assets have been announced, calls the card's methods, and moves the rig's clock with `advance`
 * to read alpha and visibility at chosen moments. Blink callbacks count into `calls` and are tied
 * to an `Owner`, so the end of a blink can be told apart from the report of it.
 */
#include "app/views/game/cards/GoldCard.hpp"

#include <vector>

#include "app/views/game/cards/CardsRig.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class GoldCardTest : public CardsRig {
protected:
    void SetUp() override {
        CardsRig::SetUp();
        loadGameScreen();
        card = std::dynamic_pointer_cast<GoldCard>(factory.createCard(layoutCard(2, rules::CardType::Gold, std::nullopt)));
        // A fatal failure in `SetUp` keeps the test body from running, so the tests can use `card`
        // without checking it again.
        ASSERT_TRUE(card);
    }

    std::shared_ptr<GoldCard> card;
    // Lives as long as the fixture, so callbacks tied to it stay deliverable throughout a test.
    Owner caller;
    int calls = 0;
};

TEST_F(GoldCardTest, TheLightsLieBehindTheCardAroundItsEdgesAndTheGreyCopyOnTop) {
    const std::vector<DisplayObject*> stack = {card->outlineRed().get(), card->glowRed().get(), card->glowPurple().get(),
                                               card->shirtShade().get(), card->shirt().get(),   card->grayShirt().get()};
    // Must be fatal: with fewer children the loop would ask for an index that does not exist. It
    // also rules out a child missing from the list.
    ASSERT_EQ(card->numChildren(), stack.size());
    for (std::size_t i = 0; i < stack.size(); ++i) EXPECT_EQ(card->childAt(i), stack[i]) << i;
    for (const auto& hidden : {card->outlineRed(), card->glowRed(), card->glowPurple(), card->grayShirt()}) {
        EXPECT_FALSE(hidden->visible());
    }
    EXPECT_EQ(card->glowRed()->texture(), textureOf("card_glow_red"));
    EXPECT_EQ(card->glowPurple()->texture(), textureOf("card_glow_purple"));
    EXPECT_EQ(card->outlineRed()->texture(), textureOf("card_outline_red"));

    // Each light is centred on the card, whatever the screen.
    const float w = card->shirt()->width();
    const float h = card->shirt()->height();
    for (const auto& light : {card->glowRed(), card->glowPurple(), card->outlineRed()}) {
        // The centres may differ by 1.5 units of the screen's scale, which is 1.5 pixels at a
        // scale of 1.
        EXPECT_NEAR(light->x() + light->width() / 2, w / 2, 1.5 * sf());
        EXPECT_NEAR(light->y() + light->height() / 2, h / 2, 1.5 * sf());
        EXPECT_GT(light->width(), w);
    }
    // Offsets are fractions of the shirt's own size: a shirt 200 wide puts the red glow's left
    // edge at -73.
    EXPECT_FLOAT_EQ(card->glowRed()->x(), -0.365f * w);
    EXPECT_FLOAT_EQ(card->outlineRed()->y(), -0.035f * h);

    ASSERT_TRUE(card->shirtGhost());
    EXPECT_EQ(card->shirtGhost()->parent(), nullptr) << "the ghost flies in the table's layer";
    EXPECT_FLOAT_EQ(card->shirtGhost()->alpha(), 0.7f);
    EXPECT_FLOAT_EQ(card->shirtGhost()->pivotX(), w / 2);
    EXPECT_TRUE(card->shirtGhost()->filter());
    EXPECT_TRUE(card->grayShirt()->filter());
}

TEST_F(GoldCardTest, ABlinkPulsesTwiceInASecondThenHidesTheLightAndCallsOnce) {
    card->animatePurpleGlow(caller, [this] { ++calls; });
    EXPECT_TRUE(card->glowPurple()->visible());
    EXPECT_FLOAT_EQ(card->glowPurple()->alpha(), 0);
    advance(0.3);
    EXPECT_NEAR(card->glowPurple()->alpha(), 1, 0.05) << "in over 0.3 s";
    advance(0.3);
    EXPECT_NEAR(card->glowPurple()->alpha(), 0, 0.05) << "and out again";
    EXPECT_TRUE(card->glowPurple()->visible());
    EXPECT_EQ(calls, 0);
    // Brings the total to 1.1 s, just past the full second of two pulses. The hiding and the call
    // both fall after the 0.6 s mark checked above.
    advance(0.5);
    EXPECT_FALSE(card->glowPurple()->visible());
    EXPECT_EQ(calls, 1);
    advance(2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(card->glowRed()->visible()) << "the other light never lit";

    card->animateRedGlow();
    advance(1.1);
    EXPECT_FALSE(card->glowRed()->visible()) << "a blink without a call";
}

TEST_F(GoldCardTest, TheOpponentsBlinkEndsBeforeTheGreyCopyHasFaded) {
    card->setGrayShirtVisible(true);
    card->animateRedGlowFadeoutSilver(caller, [this] { ++calls; });
    advance(1.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(card->glowRed()->visible());
    EXPECT_GT(card->grayShirt()->alpha(), 0.3f);
    // At 2.0 s in all the slower fade is over too; it works on alpha and leaves the visible flag
    // alone.
    advance(0.9);
    EXPECT_FLOAT_EQ(card->grayShirt()->alpha(), 0);
    EXPECT_TRUE(card->grayShirt()->visible()) << "marked shown, only transparent";
}

TEST_F(GoldCardTest, ACardOrACallerThatGoesDuringABlinkHearsNothingOfIt) {
    card->animatePurpleGlow(caller, [this] { ++calls; });
    advance(0.4);
    card->dispose();
    advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(frames.hasAnimationsOf(card->glowPurple().get()));

    auto other = std::dynamic_pointer_cast<GoldCard>(factory.createCard(layoutCard(3, rules::CardType::Gold, std::nullopt)));
    ASSERT_TRUE(other);
    {
        // Goes out of scope while the blink is still running. That drops the callback but not the
        // animation, which must still hide its light.
        Owner shortLived;
        other->animateRedGlow(shortLived, [this] { ++calls; });
    }
    advance(1.1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(other->glowRed()->visible()) << "the blink itself still ends";
}

TEST_F(GoldCardTest, TheOutlineAndTheGreyCopyStayAsTheyAreSet) {
    card->setRedOutlineVisible(true);
    card->setGrayShirtVisible(true);
    // A whole blink runs between setting and checking, so its end is shown to hide the glow and
    // nothing else.
    card->animateRedGlow();
    advance(1.1);
    EXPECT_TRUE(card->outlineRed()->visible());
    EXPECT_TRUE(card->grayShirt()->visible());
    card->setRedOutlineVisible(false);
    EXPECT_FALSE(card->outlineRed()->visible());
}

}  // namespace
}  // namespace rez::test
