/*
 * Drives a Button on a real 400 x 400 stage with simulated touches and checks its outcome from
 * outside: the texture shown, the label found in the child tree, and the number of trigger events.
 * The fixture gives each look its own texture and font colour, so a test can tell which state was
 * applied by comparing pointers and colours. Each test starts with a button in the up state and
 * without a label.
 */
#include "platform/ui/Button.hpp"

#include <gtest/gtest.h>

#include "engine/controls/TextField.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Stage.hpp"
#include "engine/display/Texture.hpp"
#include "engine/image/Bitmap.hpp"

namespace rez::test {
namespace {

// Each call makes a separate texture, so two pictures of equal size still differ by pointer.
std::shared_ptr<Texture> picture(int width, int height) {
    return Texture::fromGpu(GpuTexture::fromBitmap(std::make_shared<Bitmap>(width, height)));
}

/// A 100 x 40 button at (50, 50) whose looks are told apart by their textures.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        button = std::make_shared<Button>(up, "", 0x111111);
        button->setOverState(over);
        button->setDownState(down);
        button->setDisabledState(disabled);
        button->setOverFontColor(0x222222);
        button->setDownFontColor(0x333333);
        button->setDisabledFontColor(0x444444);
        button->setPosition(50, 50);
        stage->addChild(button);
        // The listener sits on the stage, so a count also proves that the event travels up from
        // the button.
        stage->listen(owner, ButtonEvents::TRIGGERED, [this] { ++triggered; });
    }
    void TearDown() override { ReleasePool::drain(); }

    // Every touch uses pointer 0 and a time 0.1 later than the one before, starting at 0.1.
    void touch(TouchPhase phase, float x, float y) { stage->processTouch(0, phase, {x, y}, time += 0.1); }
    // The casts are unchecked: they rely on the button's first child being a container whose own
    // first child is the body image.
    const Texture* shown() const { return static_cast<const Image*>(body())->texture().get(); }
    const DisplayObject* body() const { return static_cast<const Container*>(button->childAt(0))->childAt(0); }
    // Searches by type, since the label exists only at times; nullptr means there is none.
    const TextField* label() const {
        const auto* content = static_cast<const Container*>(button->childAt(0));
        for (const auto& child : content->children()) {
            if (const auto* field = dynamic_cast<const TextField*>(child.get())) return field;
        }
        return nullptr;
    }

    std::shared_ptr<Texture> up = picture(100, 40), over = picture(100, 40), down = picture(90, 36), disabled = picture(100, 40);
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::shared_ptr<Button> button;
    Owner owner;
    int triggered = 0;
    double time = 0;
};

TEST_F(ButtonTest, APressTriggersOnceWhenItEndsWhereverThatIs) {
    touch(TouchPhase::Began, 60, 60);
    EXPECT_EQ(shown(), down.get());
    EXPECT_EQ(button->currentState(), Button::DOWN);
    EXPECT_FLOAT_EQ(body()->width(), 90);  // the body takes the size of the look it shows
    // The button covers x 50 to 150 and y 50 to 90, so this point is far outside it, yet the press
    // holds.
    touch(TouchPhase::Moved, 300, 300);
    EXPECT_EQ(shown(), down.get());
    touch(TouchPhase::Ended, 300, 300);
    EXPECT_EQ(shown(), up.get());
    EXPECT_EQ(triggered, 1);

    touch(TouchPhase::Hover, 60, 60);
    EXPECT_EQ(shown(), over.get());
    touch(TouchPhase::Hover, 300, 300);
    EXPECT_EQ(shown(), up.get());
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresTouchesAndComesBackUpWithoutAnEvent) {
    // The text comes first because label() would otherwise be null in the colour checks.
    button->setText("Resign");
    button->setEnabled(false);
    EXPECT_EQ(shown(), disabled.get());
    EXPECT_EQ(label()->color(), 0x444444u);
    touch(TouchPhase::Began, 60, 60);
    touch(TouchPhase::Ended, 60, 60);
    EXPECT_EQ(shown(), disabled.get());
    button->setEnabled(true);
    EXPECT_EQ(shown(), up.get());
    EXPECT_EQ(label()->color(), 0x111111u);
    EXPECT_EQ(button->currentState(), Button::UP);
    EXPECT_EQ(triggered, 0);
}

TEST_F(ButtonTest, TheStoredStateAndNewTexturesTakeEffectOnlyAtTheNextChange) {
    touch(TouchPhase::Began, 60, 60);
    auto other = picture(80, 30);
    button->setDownState(other);
    EXPECT_EQ(shown(), down.get());
    // Stores the state without redrawing. The touch end then finds the button already up, so it
    // neither changes the look nor triggers; the next press is a real change and picks up the new
    // texture.
    button->setCurrentState(Button::UP);
    touch(TouchPhase::Ended, 60, 60);
    EXPECT_EQ(triggered, 0);  // it believed it was up already
    touch(TouchPhase::Began, 60, 60);
    EXPECT_EQ(shown(), other.get());
}

TEST_F(ButtonTest, TheLabelIsMadeOnDemandAndStartsInTheUpColour) {
    button->setText("");
    EXPECT_EQ(label(), nullptr);
    button->setTextBounds({10, 5, 80, 30});
    button->setFontSize(20);
    ASSERT_NE(label(), nullptr);
    EXPECT_EQ(button->text(), "");
    EXPECT_FLOAT_EQ(label()->x(), 10);
    EXPECT_FLOAT_EQ(label()->boxWidth(), 80);
    button->setText("");
    EXPECT_EQ(label(), nullptr);

    // Disabled before the label exists: the new label still gets the up colour 0x111111, not the
    // disabled 0x444444.
    button->setEnabled(false);
    button->setText("Undo");
    EXPECT_EQ(label()->color(), 0x111111u);
    EXPECT_FALSE(label()->touchable());
    EXPECT_EQ(button->textFilter(), nullptr);
}

TEST_F(ButtonTest, TouchesOnTheLabelAndDecorationsAreTheButtons) {
    button->setText("Resign");
    button->overlay().addChild(std::make_shared<Image>(picture(20, 20)));
    // Stage point (55, 55) is (5, 5) inside the button, near the corner where the 20 x 20
    // decoration was added.
    touch(TouchPhase::Began, 55, 55);
    touch(TouchPhase::Ended, 55, 55);
    EXPECT_EQ(triggered, 1);
}

TEST_F(ButtonTest, IsNotMadeWithoutAPictureAndReleasesEachTextureOnce) {
    try {
        Button broken(nullptr);
        FAIL() << "made without a texture";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Texture 'upState' cannot be null");
    }
    // The up texture now serves two looks, and the former over texture serves none. Dispose must
    // release the shared one without trouble and leave the replaced one alone.
    button->setOverState(up);
    button->dispose();
    for (const auto& texture : {up, down, disabled}) EXPECT_TRUE(texture->released());
    EXPECT_FALSE(over->released());  // no longer one of its looks
    // A second dispose must pass quietly as well.
    button->dispose();
}

}  // namespace
}  // namespace rez::test
