/*
 * Renders text fields to a bitmap and checks where the ink lands, how automatic sizing and scaling
 * behave, and how often the text is redrawn. inkOf reduces a rendered picture to a bounding box,
 * which the alignment and disposal cases compare with the field's box or with emptiness. Setters
 * take effect at the next render, so a test renders again before it looks at pixels or at the
 * redraw count.
 */
#include <gtest/gtest.h>

#include "engine/controls/TextField.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

class TextFieldTest : public GlTest {
protected:
    void SetUp() override {
        // The base set-up is called explicitly because this override replaces it.
        GlTest::SetUp();
        registerFaces();
    }

    static TextFormat format(float size, TextAlign align = TextAlign::Left) {
        TextFormat f;
        f.size = size;
        f.bold = true;
        f.align = align;
        return f;
    }

    // The bounding box of every pixel brighter than the background.
    static Rect inkOf(const Bitmap& pixels) {
        // The edges start inside out, so the first bright pixel sets all four; r still at -1 means
        // that none was found. Only the red channel is examined, so text tinted without red would
        // not be seen.
        int l = pixels.width(), t = pixels.height(), r = -1, b = -1;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (pixels.pixel(x, y).r > 100) {
                    l = std::min(l, x);
                    t = std::min(t, y);
                    r = std::max(r, x);
                    b = std::max(b, y);
                }
        // Both edges are inclusive, hence the + 1: columns 10 to 12 are 3 wide.
        return r < 0 ? Rect{} : Rect{float(l), float(t), float(r - l + 1), float(b - t + 1)};
    }
};

TEST_F(TextFieldTest, TheTextIsTintedAndAlignedInItsBox) {
    auto field = std::make_shared<TextField>(64, 64, "H", format(24, TextAlign::Center));
    field->setVerticalAlign(VerticalAlign::Center);
    field->setColor(0xFF0000);
    stage->addChild(field);
    Bitmap pixels = renderStage();
    Rect ink = inkOf(pixels);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.x + ink.width / 2, 32, 2);
    EXPECT_NEAR(ink.y + ink.height / 2, 32, 3);
    // One pixel in from the left edge at mid height falls in the left stem of the H, away from the
    // softened outline.
    const auto middle = pixels.pixel(static_cast<int>(ink.x + 1), static_cast<int>(ink.y + ink.height / 2));
    EXPECT_GT(middle.r, 200);
    EXPECT_EQ(middle.g, 0) << "white glyphs times the red tint";

    TextFormat right = format(24, TextAlign::Right);
    field->setFormat(right);
    field->setVerticalAlign(VerticalAlign::Bottom);
    ink = inkOf(renderStage());
    EXPECT_GT(ink.right(), 58);
    EXPECT_GT(ink.bottom(), 50);
    EXPECT_NEAR(field->textBounds().right(), 64, 0.5f) << "on whole pixels";
    EXPECT_NEAR(field->textBounds().bottom(), 64, 0.5f);
}

TEST_F(TextFieldTest, AutoSizeFollowsTheTextAndAutoScaleShrinksItIntoTheBox) {
    TextField sized(10, 10, "Connection Error!", format(20));
    sized.setAutoSize(TextAutoSize::Both);
    // The box started at 10, so its width now comes from the text.
    EXPECT_GT(sized.boxWidth(), 100);
    EXPECT_EQ(sized.width(), sized.textBounds().width);
    EXPECT_EQ(sized.height(), sized.textBounds().height);

    TextField tall(80, 10, "Play on to get 5 extra cards", format(20));
    tall.setWordWrap(true);
    tall.setAutoSize(TextAutoSize::Vertical);
    // Vertical sizing leaves the width alone, which is what makes the text wrap.
    EXPECT_EQ(tall.boxWidth(), 80);
    EXPECT_GT(tall.boxHeight(), 40) << "several lines";

    TextField shrunk(60, 20, "Connection Error!", format(20));
    shrunk.setAutoScale(true);
    EXPECT_LT(shrunk.fontSizeUsed(), 20);
    EXPECT_LE(shrunk.textBounds().width, 60);
    EXPECT_LE(shrunk.textBounds().height, 20);
    // The larger box lets the size recover, so it is worked out anew from the format's 20 and not
    // from the reduced size.
    shrunk.setBoxSize(400, 100);
    EXPECT_EQ(shrunk.fontSizeUsed(), 20) << "never grows past its own size";
}

TEST_F(TextFieldTest, RedrawsOnlyWhenWhatItShowsChanges) {
    auto field = std::make_shared<TextField>(64, 32, "Tie", format(20));
    stage->addChild(field);
    renderStage();
    // A second render without a change reuses the picture from the first.
    renderStage();
    EXPECT_EQ(field->redraws(), 1);
    field->setColor(0x00FF00);
    field->setText("Tie");
    field->setVerticalAlign(VerticalAlign::Bottom);
    renderStage();
    EXPECT_EQ(field->redraws(), 1) << "tint, same words and alignment draw nothing new";
    field->setText("Lost");
    renderStage();
    EXPECT_EQ(field->redraws(), 2);
    // Both changes wait for the same render, which is why they cost one redraw together.
    field->setBoxSize(64, 40);
    field->setFormat(format(18));
    renderStage();
    EXPECT_EQ(field->redraws(), 3) << "one redraw for both changes";
}

TEST_F(TextFieldTest, DisposingReleasesTheTextureAndEmptyTextDrawsNothing) {
    auto field = std::make_shared<TextField>(64, 64, "Wow", format(30));
    stage->addChild(field);
    EXPECT_FALSE(inkOf(renderStage()).empty());
    // Empty text has to remove the picture drawn before it, not merely skip drawing.
    field->setText("");
    EXPECT_TRUE(inkOf(renderStage()).empty());
    field->setText("Wow");
    EXPECT_FALSE(inkOf(renderStage()).empty());
    // The field is still on the stage when disposed, so the render below has to cope with a
    // disposed child.
    field->dispose();
    field->dispose();
    EXPECT_TRUE(inkOf(renderStage()).empty());
}

}  // namespace
}  // namespace rez::test
