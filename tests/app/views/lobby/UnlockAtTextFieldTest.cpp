/*
 * Checks that the unlock caption gets a new texture when its text changes and keeps the one it has
 * when the same text is set again.
 */
#include "app/views/lobby/UnlockAtTextField.hpp"

#include "app/views/ViewRig.hpp"
#include "engine/display/Texture.hpp"

namespace rez::test {
namespace {

using UnlockAtTextFieldTest = ViewRig;

TEST_F(UnlockAtTextFieldTest, ANewLevelIsDrawnAgainAndTheSameOneIsNot) {
    auto caption = UpdatableTextField::make<UnlockAtTextField>("lobby", &assets, "UNLOCKS AT LEVEL 10", 2.0);
    const auto first = caption->texture();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(caption->width(), caption->height() * 5);

    caption->setText("UNLOCKS AT LEVEL 10");
    // Textures are compared by identity, because a needless redraw would give the same picture in
    // another texture.
    EXPECT_EQ(caption->texture(), first);

    caption->setText("UNLOCKS AT LEVEL 12");
    EXPECT_NE(caption->texture(), first);
    EXPECT_EQ(caption->text(), "UNLOCKS AT LEVEL 12");
}

}  // namespace
}  // namespace rez::test
