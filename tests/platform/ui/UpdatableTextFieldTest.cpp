/*
 * Checks when a label redraws its text and what becomes of the picture it replaces. Two small
 * subclasses supply generateTexture, one through the texture utility and one through the lettering
 * factory, while the base class decides when to call it. Labels are created through make, which
 * draws the first text, and later texts go through setText.
 */
#include "platform/ui/UpdatableTextField.hpp"

#include <gtest/gtest.h>

#include "engine/display/Texture.hpp"
#include "platform/support/FakeAssets.hpp"
#include "support/Faces.hpp"
#include "support/GlTest.hpp"

namespace rez::test {
namespace {

/// A balance label: its size is set by its own constructor, before the first text is drawn.
class BalanceField final : public UpdatableTextField {
public:
    // _size is set only after the base constructor has finished, so the first drawing must wait
    // until the whole object exists; make sees to that.
    BalanceField(IAssetsManager* assets, std::string text, double size)
        : UpdatableTextField("topbar", assets, std::move(text)), _size(size) {}

    int renders = 0;

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override {
        ++renders;
        return textureUtil().createGradientedText(text, GradientTextLook{"primary", _size, {0xFFFFFF, 0xF6C23C}, 90, true});
    }

private:
    double _size;
};

/// A timer label drawn by the view's lettering factory instead.
class TimerField final : public UpdatableTextField {
public:
    TimerField(IAssetsManager* assets, std::string text) : UpdatableTextField("lobby", assets, std::move(text)) {}

protected:
    std::shared_ptr<Texture> generateTexture(const std::string& text) override {
        return textsFactory().createOrangeGradientedFigure(text, 24);
    }
};

class UpdatableTextFieldTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        registerFaces();
    }
    // Labels hold a plain pointer to this. They are locals of the test bodies, so they are gone
    // before the fixture is.
    FakeAssets assets;
};

TEST_F(UpdatableTextFieldTest, TheFirstTextIsDrawnAtTheSizeItsSubclassSet) {
    auto small = UpdatableTextField::make<BalanceField>(&assets, "1,250", 12.0);
    auto large = UpdatableTextField::make<BalanceField>(&assets, "1,250", 48.0);
    EXPECT_EQ(small->renders, 1);
    // The size is four times as large; asking for more than three leaves room for spacing that
    // does not grow in step.
    EXPECT_GT(large->height(), small->height() * 3);
    EXPECT_EQ(large->width(), large->texture()->width()) << "the image takes its texture's size";
}

TEST_F(UpdatableTextFieldTest, OnlyANewTextIsDrawnAndTheImageFollowsItsSize) {
    auto field = UpdatableTextField::make<BalanceField>(&assets, "9", 20.0);
    const float narrow = field->width();
    // An unchanged text must not draw again.
    field->setText("9");
    EXPECT_EQ(field->renders, 1);
    field->setScale(0.5f);
    field->setText("99,999");
    EXPECT_EQ(field->renders, 2);
    EXPECT_EQ(field->text(), "99,999");
    EXPECT_FLOAT_EQ(field->scaleX(), 0.5f) << "a new text keeps the label's scale";
    EXPECT_FLOAT_EQ(field->width(), field->texture()->width() * 0.5f);
    // narrow was measured at full scale, so it is halved before the comparison.
    EXPECT_GT(field->width(), narrow * 0.5f * 3);
}

TEST_F(UpdatableTextFieldTest, AReplacedTextFreesItsPictureSoATimerHoldsOneWhateverItsAge) {
    auto field = UpdatableTextField::make<TimerField>(&assets, "10:00");
    auto first = field->texture();
    // Ten minutes of a label that changes every second.
    for (int second = 599; second >= 0; --second) {
        // Seconds are padded to two digits: 599 gives 9:59 and 65 gives 1:05. No two neighbouring
        // texts are equal, so each step draws.
        const std::string text = std::to_string(second / 60) + ":" + (second % 60 < 10 ? "0" : "") + std::to_string(second % 60);
        field->setText(text);
    }
    EXPECT_TRUE(first->released());
    EXPECT_FALSE(field->texture()->released());
    const auto& records = assets.dynamicAssets["lobby"];
    // The first 10:00 and 600 later texts. Records of replaced pictures stay in the list; only
    // their pixels go.
    ASSERT_EQ(records.size(), 601u);
    EXPECT_EQ(assets.heldBitmapBytes("lobby"), records.back()->bitmapData()->byteSize())
        << "only the picture on show keeps its pixels";

    assets.removeAssets("lobby");
    EXPECT_TRUE(field->texture()->released());
}

}  // namespace
}  // namespace rez::test
