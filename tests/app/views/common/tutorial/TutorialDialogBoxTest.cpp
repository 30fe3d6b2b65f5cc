#include "app/views/common/tutorial/TutorialDialogBox.hpp"

#include <cmath>

#include "app/views/ViewRig.hpp"
#include "app/views/common/UiFactory.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Quad.hpp"

namespace rez::test {
namespace {

constexpr const char* TOKEN = "app.views.tutorial::PlayCardStep";
constexpr const char* LONG_MESSAGE = "Tap a card one higher or one lower than the open card to play it";

class TutorialDialogBoxTest : public ViewRig {
protected:
    std::shared_ptr<TutorialDialogBox> box(const std::string& message, float x = 960, float y = 540) {
        auto made = factory.createTutorialDialogBox(permanent(), 2, message);
        made->setPosition(x, y);
        stage->addChild(made);
        return made;
    }

    UiFactory factory{TOKEN, &assets};
};

TEST_F(TutorialDialogBoxTest, TheBubbleLiesUnderTheWordsAndFitsTheirFieldBothOnTheBoxsMiddle) {
    auto shown = box(LONG_MESSAGE);
    const TextField& field = shown->field();
    EXPECT_FLOAT_EQ(field.format().size, 48);
    EXPECT_EQ(field.color(), 0x9F3406u);

    ASSERT_EQ(shown->numChildren(), 2u);
    const auto* border = dynamic_cast<const NineSlice*>(shown->childAt(0));
    ASSERT_NE(border, nullptr) << "the bubble lies under the words";
    EXPECT_EQ(shown->childAt(1), &field);
    EXPECT_EQ(border->texture(), permanent().texture("tutorial-dialog-bg"));
    EXPECT_EQ(border->centre(), (Rect{34, 34, 4, 98}));
    // The bubble fits the longest line with the margin on both sides; the words keep their first wrap width.
    EXPECT_FLOAT_EQ(border->width(), std::trunc(field.linesWidth() + 120));
    EXPECT_LE(field.linesWidth(), field.width());
    EXPECT_FLOAT_EQ(border->height(), std::trunc(field.height()));

    // Both stand on their middles at the box's origin.
    for (const DisplayObject* part : {static_cast<const DisplayObject*>(border), static_cast<const DisplayObject*>(&field)}) {
        const Rect area = part->boundsInParent();
        EXPECT_NEAR(area.x + area.width / 2, 0, 0.5);
        EXPECT_NEAR(area.y + area.height / 2, 0, 0.5);
    }
    EXPECT_EQ(shown->viewToken(), TOKEN);

    // A few words get a bubble of their own size, not the full width.
    auto brief = box("Well done!");
    EXPECT_LT(brief->childAt(0)->width(), 0.6f * (field.width() + 120));
}

// A short and a long tutorial message over the dimmed table, into build/test/showcase/tutorial-dialog-box.png.
TEST_F(TutorialDialogBoxTest, Picture) {
    stage->addChild(std::make_shared<Quad>(1920, 1080, 0x1F5A3A));
    auto dim = std::make_shared<Quad>(1920, 1080, 0x000000);
    dim->setAlpha(0.5f);
    stage->addChild(dim);
    box("Well done!", 520, 300);
    box(LONG_MESSAGE, 1300, 620);
    picture("tutorial-dialog-box");
}

}  // namespace
}  // namespace rez::test
