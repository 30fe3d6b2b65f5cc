/*
 * Drives a text field through the stage's touch, text and key entry points and checks its text,
 * caret, focus and events. Text and keys go to the stage and reach the field only while it holds
 * the focus, so each test first taps it or sets the focus directly. A quad set apart from the
 * field gives taps somewhere else to land.
 */
#include <gtest/gtest.h>

#include "engine/controls/TextInput.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"
#include "support/Faces.hpp"

namespace rez {
namespace {

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::registerFaces();
        stage = std::make_shared<Stage>(400, 200);
        elsewhere = std::make_shared<Quad>(50, 50);
        elsewhere->setPosition(300, 100);
        stage->addChild(elsewhere);
        input = std::make_shared<TextInput>(120, 30, TextFormat{.font = "primary", .size = 18});
        input->setPosition(10, 10);
        stage->addChild(input);
        input->start();
        // Changes are gathered in a list so that reports can be counted; for Enter only the last
        // text is kept, and none until it is pressed.
        input->listen(listener, TextInputEvents::CHANGED, [this](const std::string& text) { changes.push_back(text); });
        input->listen(listener, TextInputEvents::ENTERED, [this](const std::string& text) { entered = text; });
    }

    // The field covers x 10 to 130 and y 10 to 40, so (20, 20) hits it, while (310, 110) hits the
    // quad.
    void tap(Point at) {
        stage->processTouch(1, TouchPhase::Began, at, 0);
        stage->processTouch(1, TouchPhase::Ended, at, 0.05);
    }

    std::shared_ptr<Stage> stage;
    std::shared_ptr<Quad> elsewhere;
    std::shared_ptr<TextInput> input;
    Owner listener;
    std::vector<std::string> changes;
    std::optional<std::string> entered;
};

TEST_F(TextInputTest, TypingGoesNowhereUntilATapGivesTheFocus) {
    stage->processText("lost");
    EXPECT_EQ(input->text(), "");
    tap({20, 20});
    EXPECT_TRUE(input->focused());
    stage->processText("Ivan");
    stage->processText(" Petrov");
    EXPECT_EQ(input->text(), "Ivan Petrov");
    EXPECT_EQ(changes.size(), 2u);
    stage->processKey(Key::Enter);
    EXPECT_EQ(entered, "Ivan Petrov");
    tap({310, 110});
    EXPECT_FALSE(input->focused());
    stage->processText("x");
    EXPECT_EQ(input->text(), "Ivan Petrov");
}

TEST_F(TextInputTest, EditingKeysMoveByWholeCharacters) {
    input->setFocused(true);
    stage->processText("Жук");  // two bytes a letter
    stage->processKey(Key::Left);
    // "Жук" is six bytes and Left puts the caret at byte 4, so Backspace must take bytes 2 and 3
    // together or leave broken UTF-8.
    stage->processKey(Key::Backspace);
    EXPECT_EQ(input->text(), "Жк");
    stage->processKey(Key::Home);
    stage->processKey(Key::Delete);
    EXPECT_EQ(input->text(), "к");
    stage->processKey(Key::End);
    stage->processText("и\nй");  // one line only
    EXPECT_EQ(input->text(), "кий");
    // The caret is counted in bytes: 6 here, not 3.
    EXPECT_EQ(input->caret(), input->text().size());
}

TEST_F(TextInputTest, AMaximumLengthCutsWhatIsTyped) {
    input->setMaxChars(5);
    input->setFocused(true);
    stage->processText("ab");
    // Two characters are held and five arrive, so only "cde" fits; that still counts as one
    // change.
    stage->processText("cdefg");
    EXPECT_EQ(input->text(), "abcde");
    stage->processText("z");
    EXPECT_EQ(changes.size(), 2u) << "nothing changed, nothing reported";
}

TEST_F(TextInputTest, RemovingTheFocusedInputLeavesNoFocus) {
    input->setFocused(true);
    input->removeFromParent(true);
    EXPECT_EQ(stage->focus(), nullptr);
    stage->processText("x");  // harmless
}

}  // namespace
}  // namespace rez
