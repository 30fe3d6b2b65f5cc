/*
 * Checks that the resign question turns each way of leaving it into one answer, and that its
 * warning follows the match mode. The fixture places a new popup for each case and reads the
 * answers from heard. Captions are pictures, so they are recognised by their texture in the texts
 * atlas rather than by text.
 */
#include "app/views/common/popups/game/ResignConfirmationPopup.hpp"

#include <functional>

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

class ResignConfirmationPopupTest : public MatchDialogRig {
protected:
    std::shared_ptr<ResignConfirmationPopup> ask() {
        return place<ResignConfirmationPopup>(ResignConfirmationPopup::CLASS.make());
    }
    /// Whether the popup shows the caption of that key.
    bool shows(const Container& popup, std::string_view key) const {
        // Looks only at the popup's direct children. A key the atlas does not hold gives false,
        // because the check on wanted keeps an image without a texture from passing as a match.
        const auto wanted = assets.atlases.at("texts-assets")->texture(key);
        for (const auto& child : popup.children()) {
            const auto* image = dynamic_cast<const Image*>(child.get());
            if (image != nullptr && wanted && image->texture() == wanted) return true;
        }
        return false;
    }
};

TEST_F(ResignConfirmationPopupTest, ResignAndBackResignTheOthersOnlyClose) {
    struct Case {
        const char* name;
        std::function<void(ResignConfirmationPopup&)> act;
        std::string outcome;
    };
    // Back differs from the close button here: it resigns, as the Resign button does, while close
    // and Keep Playing leave the match going.
    const std::vector<Case> cases{
        {"close button", [this](auto& popup) { tap(*popup.closeButton()); }, "declined"},
        {"Keep Playing", [this](auto& popup) { tap(*popup.keepPlayingButton()); }, "declined"},
        {"Resign", [this](auto& popup) { tap(*popup.resignButton()); }, "confirmed"},
        {"Back", [this](auto&) { events.dispatch(PlatformEvent::KEY_BACK_PRESSED); }, "confirmed"},
    };
    for (const Case& c : cases) {
        heard.clear();
        auto popup = ask();
        c.act(*popup);
        // Checked without moving the clock, so the answer has to come with the press itself.
        EXPECT_EQ(heard, std::vector<std::string>{c.outcome}) << c.name;
        // Takes the answered popup off the stage before the next case asks again.
        popup->removeFromParent(true);
    }
}

TEST_F(ResignConfirmationPopupTest, ATournamentIsLostTheOtherModesHandTheOpponentTheWin) {
    for (const std::string_view mode : {MatchManager::TOURNAMENT, MatchManager::MULTI, MatchManager::SINGLE}) {
        // Set before the popup is made, since the caption is looked for right after and nothing
        // tells a standing popup of a new mode.
        match.mode = std::string(mode);
        auto popup = ask();
        const bool tournament = mode == MatchManager::TOURNAMENT;
        // The two warnings exclude each other: a tournament shows the first and not the second,
        // the other two modes the reverse. "Are you sure" stays in all three.
        EXPECT_EQ(shows(*popup, "you-will-lose-the-tournament"), tournament) << mode;
        EXPECT_EQ(shows(*popup, "opponent-will-win-if-resign"), !tournament) << mode;
        EXPECT_TRUE(shows(*popup, "are-you-sure")) << mode;
        popup->removeFromParent(true);
    }
}

class ResignConfirmationPicture : public MatchDialogPictures {};

// The question over a dim table, into build/test/showcase/resign-confirmation-popup-<screen>.png, and in a
// tournament into resign-confirmation-popup-tournament-<screen>.png.
TEST_P(ResignConfirmationPicture, Picture) {
    table();
    match.mode = std::string(MatchManager::MULTI);
    auto popup = place<ResignConfirmationPopup>(ResignConfirmationPopup::CLASS.make());
    picture(shot("resign-confirmation-popup"));
    // The popup is made anew for the tournament picture, so that it is built under the new mode
    // and the first does not show beneath it.
    popup->removeFromParent(true);
    match.mode = std::string(MatchManager::TOURNAMENT);
    place<ResignConfirmationPopup>(ResignConfirmationPopup::CLASS.make());
    picture(shot("resign-confirmation-popup-tournament"));
}

INSTANTIATE_TEST_SUITE_P(Screens, ResignConfirmationPicture,
                         ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN), screenName);

}  // namespace
}  // namespace rez::test
