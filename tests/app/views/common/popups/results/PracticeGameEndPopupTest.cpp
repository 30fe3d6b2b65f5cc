/*
 * Checks the end dialogs of a practice game: which result captions they show, where these sit, and
 * that the back key declines. Each dialog is made through its popup class, placed by the rig and
 * handled as the common `PracticeGameEndPopup`. A caption is recognised by its texture in the
 * texts atlas, since the picture itself carries no text to compare. A second fixture draws both
 * dialogs on several screens.
 */
#include "app/views/common/popups/results/PracticeGameEndPopup.hpp"

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/results/PracticeDefeatPopup.hpp"
#include "app/views/common/popups/results/PracticeVictoryPopup.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

class PracticeGameEndPopupTest : public MatchDialogRig {
protected:
    /// The bottom of the caption of that key, in the popup, or none when it is not shown.
    std::optional<Rect> caption(const Container& popup, std::string_view key) const {
        // Only direct children are searched. The check on `wanted` keeps a key without a texture
        // from matching an image that has none either. Bounds are relative to the popup, so y 0 is
        // its own origin.
        const auto wanted = assets.atlases.at("texts-assets")->texture(key);
        for (const auto& child : popup.children()) {
            const auto* image = dynamic_cast<const Image*>(child.get());
            if (image != nullptr && wanted && image->texture() == wanted) return image->bounds(&popup);
        }
        return std::nullopt;
    }
};

TEST_F(PracticeGameEndPopupTest, AWinSaysSoAboveTheMiddle) {
    auto popup = place<PracticeGameEndPopup>(PracticeVictoryPopup::CLASS.make());
    const auto won = caption(*popup, "you-won");
    ASSERT_TRUE(won);
    // The caption's bottom edge rests on the popup's origin, so the whole caption lies above the
    // middle; the next check centres it sideways.
    EXPECT_NEAR(won->y + won->height, 0, 1);
    EXPECT_NEAR(won->x + won->width / 2, 0, 1);
    EXPECT_FALSE(caption(*popup, "you-lost"));
    // These must exist before the positions below are read, hence an assertion that ends the test.
    ASSERT_TRUE(popup->playAgainBtn() && popup->lobbyBtn() && popup->closeBtn());
    EXPECT_LT(popup->playAgainBtn()->x(), 0);
    EXPECT_GT(popup->lobbyBtn()->x(), 0);
}

TEST_F(PracticeGameEndPopupTest, ALossIsBuiltFromItsRequestsOptionsAndSaysBetterLuckBelow) {
    auto options = std::make_shared<PopupOptions>();
    auto popup = place<PracticeGameEndPopup>(PracticeDefeatPopup::CLASS.make(options));
    const auto lost = caption(*popup, "you-lost");
    const auto luck = caption(*popup, "better-luck");
    ASSERT_TRUE(lost && luck);
    // The two bottom edges lie equally far above and below the middle: with a scale factor of 2
    // they would be at -60 and 60, give or take a pixel.
    EXPECT_NEAR(lost->y + lost->height, -30 * environment->scaleFactor(), 1);
    EXPECT_NEAR(luck->y + luck->height, 30 * environment->scaleFactor(), 1);
}

TEST_F(PracticeGameEndPopupTest, TheBackKeyDeclinesIt) {
    place<PracticeGameEndPopup>(PracticeVictoryPopup::CLASS.make());
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(heard, std::vector<std::string>{"declined"});
}

class PracticeResultPicture : public MatchDialogPictures {};

// Both results over a dim table, into build/test/showcase/practice-victory-popup-<screen>.png and
// practice-defeat-popup-<screen>.png.
TEST_P(PracticeResultPicture, Picture) {
    table();
    auto popup = place<PracticeGameEndPopup>(PracticeVictoryPopup::CLASS.make());
    picture(shot("practice-victory-popup"));
    // The first dialog has to go before the second is placed, or both would be in the second
    // picture.
    popup->removeFromParent(true);
    place<PracticeGameEndPopup>(PracticeDefeatPopup::CLASS.make());
    picture(shot("practice-defeat-popup"));
}

// Each screen is a run of its own and yields two pictures, six in all.
INSTANTIATE_TEST_SUITE_P(Screens, PracticeResultPicture, ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test
