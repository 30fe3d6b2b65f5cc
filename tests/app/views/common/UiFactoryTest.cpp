/*
 * Checks the panels, buttons and small helpers UiFactory makes, against the shipped atlas and on a
 * live stage. Buttons are driven by setEnabled() and simulated touches; the tests then read the
 * body's size, offset and texture, and compare the overlay's children by address to see which
 * label shows. The factory files its run-time label textures in the fixture's asset store under
 * its own token. The last test draws the buttons to be looked at.
 */
#include "app/views/common/UiFactory.hpp"

#include "app/views/ViewRig.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/display/ColorMatrixFilter.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

class UiFactoryTest : public ViewRig {
protected:
    /// The decorations a button shows in a state, found by pressing or disabling it.
    static std::vector<DisplayObject*> shownIn(Scale3ZoneButton& button) {
        // Raw pointers serve for comparing identity; the list owns nothing, so a caller that needs
        // a label after it is replaced must hold the label itself.
        std::vector<DisplayObject*> shown;
        for (const auto& child : button.overlay().children()) shown.push_back(child.get());
        return shown;
    }

    UiFactory factory{"tests::Popup", &assets};
};

TEST_F(UiFactoryTest, PanelsStretchFromTheirGridScaledAndCentred) {
    auto panel = UiFactory::createPurplePopupBkg(permanent(), 563, 420, 1.5);
    // 563 x 1.5 is 844.5 and comes out as 844; the pivot is half of each side, 422 and 315.
    EXPECT_FLOAT_EQ(panel->width(), 844);
    EXPECT_FLOAT_EQ(panel->height(), 630);
    EXPECT_EQ(panel->centre(), (Rect{52, 27, 42, 27}));
    EXPECT_FLOAT_EQ(panel->pivotX(), 422);
    EXPECT_FLOAT_EQ(panel->pivotY(), 315);
}

TEST_F(UiFactoryTest, ThePurpleBrickButtonTakesItsSizesAndTwoLabels) {
    auto button = factory.createPurpleBrickButton(permanent(), "Quit", 218, 1);
    EXPECT_FLOAT_EQ(button->width(), 218);
    EXPECT_FLOAT_EQ(button->body().width(), 233);
    EXPECT_FLOAT_EQ(button->body().height(), 64);
    // The body overhangs the 218 wide button: it spans -8 to 225, which is 8 over on the left and
    // 7 on the right.
    EXPECT_FLOAT_EQ(button->body().x(), -8);
    EXPECT_FLOAT_EQ(button->body().y(), -4);
    const auto white = shownIn(*button);
    ASSERT_EQ(white.size(), 1u);
    button->setEnabled(false);
    EXPECT_EQ(button->body().texture(), permanent().texture("button-purple-disabled"));
    const auto grey = shownIn(*button);
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_NE(grey[0], white[0]) << "the grey label alone when disabled";
    button->setEnabled(true);
    stage->addChild(button);
    // The button hangs directly on the stage, so position minus pivot plus (100, 30) is the stage
    // point that lies at (100, 30) in the button's own coordinates.
    stage->processTouch(0, TouchPhase::Began, {button->x() - button->pivotX() + 100, button->y() - button->pivotY() + 30}, 0);
    EXPECT_FLOAT_EQ(button->body().width(), 260);
    EXPECT_FLOAT_EQ(button->body().height(), 86);
    // Pressed, the 260 wide body is centred on the button: (218 - 260) / 2 = -21.
    EXPECT_FLOAT_EQ(button->body().x(), -21);
    EXPECT_FLOAT_EQ(button->body().y(), -20.5f);
    EXPECT_EQ(shownIn(*button), white);
}

TEST_F(UiFactoryTest, NewWordsReplaceBothLabelsAndADisabledButtonShowsTheGreyOneAlone) {
    auto button = factory.createPurpleBrickButton(permanent(), "Wait", 218, 2);
    button->setEnabled(false);
    // Taken while disabled, this is the grey label. Holding it keeps its texture readable after
    // the replacement and stops a new label from reusing its address, which the comparison below
    // relies on.
    const std::shared_ptr<DisplayObject> before = button->overlay().children().at(0);
    factory.updateButtonText(*button, "Buy now", 2);
    EXPECT_TRUE(static_cast<Image&>(*before).texture()->released());
    const auto grey = shownIn(*button);
    ASSERT_EQ(grey.size(), 1u);
    EXPECT_NE(grey[0], before.get());
    button->setEnabled(true);
    const auto white = shownIn(*button);
    ASSERT_EQ(white.size(), 1u);
    EXPECT_NE(white[0], grey[0]);
}

TEST_F(UiFactoryTest, OnlyThePurpleButtonsChangePictureAndLabelWhenDisabled) {
    using Make = std::shared_ptr<Scale3ZoneButton> (UiFactory::*)(const TextureAtlas&, std::string_view, int, double);
    // The flag says whether disabling changes both the picture and the label.
    // createLargePurpleBrickButton has false, so the colour in a maker's name does not decide it.
    const std::vector<std::pair<Make, bool>> kinds = {
        {&UiFactory::createOrangeBrickButton, false},
        {&UiFactory::createLargePurpleBrickButton, false},
        {&UiFactory::createLargeBlueBrickButton, false},
        {&UiFactory::createPurpleRoundedButton, true},
    };
    for (const auto& [make, changes] : kinds) {
        auto button = (factory.*make)(permanent(), "Play", 200, 2);
        const auto up = button->body().texture();
        const auto label = shownIn(*button);
        button->setEnabled(false);
        EXPECT_EQ(button->body().texture() != up, changes);
        EXPECT_EQ(shownIn(*button) != label, changes);
    }
    for (auto button : {factory.createGreenBrickButton(permanent(), "OK", 150, 2),
                        factory.createSmallBlueBrickButton(permanent(), "Guest", 281, 2)}) {
        const auto up = button->body().texture();
        button->setEnabled(false);
        EXPECT_EQ(button->body().texture(), up);
        EXPECT_EQ(shownIn(*button).size(), 1u);
    }
}

TEST_F(UiFactoryTest, TheSocialButtonPutsItsMarkAndSeparatorLeftOfTheShiftedLabel) {
    auto plain = factory.createSmallBlueBrickButton(permanent(), "Log in", 281, 2);
    auto social = factory.createFaceBookButton(permanent(), "Log in", 281, 2, 38);
    // The label is the first overlay child and the two added pieces follow it. The offset 38 at
    // scale 2 moves the label by 76 against a plain button of the same width and text.
    const auto parts = shownIn(*social);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_FLOAT_EQ(parts[1]->x(), 38);
    EXPECT_FLOAT_EQ(parts[1]->y(), 28);
    EXPECT_FLOAT_EQ(parts[2]->x(), 96);
    EXPECT_FLOAT_EQ(parts[2]->y(), 8);
    EXPECT_FLOAT_EQ(parts[0]->x() - shownIn(*plain)[0]->x(), 76);
}

TEST_F(UiFactoryTest, CloseButtonsSitByTheirOffsets) {
    auto purple = UiFactory::createPurpleCloseButton(permanent(), 2);
    // The same image serves both looks, so this reference, taken before the touch, sees the new
    // offset and texture.
    const auto& body = static_cast<const Image&>(*purple->childAt(0));
    EXPECT_FLOAT_EQ(body.x(), -12);
    stage->addChild(purple);
    stage->processTouch(0, TouchPhase::Began, {20, 20}, 0);
    EXPECT_FLOAT_EQ(body.x(), -34);
    EXPECT_EQ(body.texture(), permanent().texture("close-button-over"));
}

TEST_F(UiFactoryTest, SmallHelpers) {
    Quad tall(200, 400);
    // A target of 0 leaves that side open. Here the height decides: 100 / 400 = 0.25, applied to
    // the width as well. For the second quad 800 / 400 = 2 is held at 1.
    UiFactory::adjustDisplayObject(0, 100, tall);
    EXPECT_FLOAT_EQ(tall.scaleX(), 0.25f);
    Quad other(200, 400);
    UiFactory::adjustDisplayObject(0, 800, other);
    EXPECT_FLOAT_EQ(other.scaleY(), 1) << "never enlarged along the open side";

    // Read five values to a row: index 7 is the third weight of the second row, 18 is alpha's
    // weight on itself and 4 is the first row's offset.
    const auto grey = UiFactory::getDesaturation()->values();
    EXPECT_FLOAT_EQ(grey[0], 0.32f);
    EXPECT_FLOAT_EQ(grey[7], 0.32f);
    EXPECT_FLOAT_EQ(grey[18], 1);
    EXPECT_FLOAT_EQ(grey[4], 0);

    auto box = factory.createTutorialDialogBox(permanent(), 2);
    EXPECT_EQ(box->field().text(), "Default");
    EXPECT_EQ(box->viewToken(), "tests::Popup");
}

TEST_F(UiFactoryTest, LabelsAreTheViewsOwnTextures) {
    factory.createGreenBrickButton(permanent(), "OK", 150, 2);
    // A green button draws a single label, so one texture is filed under the token.
    EXPECT_EQ(assets.dynamicAssets["tests::Popup"].size(), 1u);
    assets.removeAssets("tests::Popup");
    EXPECT_TRUE(assets.dynamicAssets["tests::Popup"].empty());
}

// Every kind of button, up and pressed, into build/test/showcase/buttons.png.
TEST_F(UiFactoryTest, Picture) {
    auto backdrop = std::make_shared<Quad>(1920, 1080, 0x2A1448);
    stage->addChild(backdrop);
    auto panel = UiFactory::createPurplePopupBkg(permanent(), 900, 500, 2);
    panel->setPosition(960, 540);
    stage->addChild(panel);
    const double sf = 2;
    std::vector<std::shared_ptr<Scale3ZoneButton>> buttons = {
        factory.createPurpleBrickButton(permanent(), "Quit", 218, sf),
        factory.createGreenBrickButton(permanent(), "Play offline", 218, sf),
        factory.createOrangeBrickButton(permanent(), "Buy", 150, sf),
        factory.createPurpleRoundedButton(permanent(), "Use", 100, sf),
        factory.createLargePurpleBrickButton(permanent(), "PLAY", 217, sf),
        factory.createLargeBlueBrickButton(permanent(), "TOURNAMENT", 217, sf),
        factory.createSmallBlueBrickButton(permanent(), "Play as guest", 281, sf),
        factory.createFaceBookButton(permanent(), "Log in", 281, sf, 38),
        factory.createSmallPurpleBrickButton(permanent(), "Invite", 150, sf),
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Nine buttons fill three columns 660 apart and three rows 380 apart: button 4 lands at
        // (960, 540).
        buttons[i]->setPosition(static_cast<float>(300 + (i % 3) * 660), static_cast<float>(160 + (i / 3) * 380));
        stage->addChild(buttons[i]);
    }
    buttons[0]->setEnabled(false);
    auto close = UiFactory::createPurpleCloseButton(permanent(), sf);
    // The panel is 1800 by 1000 around (960, 540), so its upper right corner is (1860, 40), and
    // this position lies 20 inside it both ways.
    close->setPosition(960 + 880, 540 - 480);
    stage->addChild(close);
    picture("buttons");
    // Press every button but the first, and draw the pressed looks.
    for (std::size_t i = 1; i < buttons.size(); ++i) {
        // A touch id of its own for each button keeps them all down at once for the second
        // drawing. The first button is disabled and stays as it was.
        stage->processTouch(static_cast<int>(i), TouchPhase::Began, {buttons[i]->x(), buttons[i]->y()}, 0);
    }
    picture("buttons-pressed");
}

}  // namespace
}  // namespace rez::test
