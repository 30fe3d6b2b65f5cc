// Pictures of both lobbies at the screens the game is looked at on, to be looked at.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/views/lobby/CollectionButton.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyRig.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "app/views/lobby/UnlockAtTextField.hpp"
#include "app/views/phone/PhoneLobbyScreenView.hpp"
#include "app/views/phone/PhoneLobbyTournamentScreenView.hpp"
#include "app/views/tablet/TabletLobbyScreenView.hpp"
#include "app/views/tablet/TabletLobbyTournamentScreenView.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

// One screen to draw the lobbies on. It stays a plain aggregate so that the list of screens at the
// end can be written with braces.
struct Screen {
    int width;
    int height;
    int dpi;
};

// Gives for example `1280x720at96`. It serves as a test name as well, where googletest takes only
// letters, digits and underscores, so no dash or dot may be added.
std::string sizeName(const Screen& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height) + "at" + std::to_string(screen.dpi);
}
std::string nameOf(const ::testing::TestParamInfo<Screen>& info) { return sizeName(info.param); }

class LobbyPictureTest : public LobbyRig, public ::testing::WithParamInterface<Screen> {
protected:
    // googletest sets the parameter before it constructs the fixture, so the rig can already be
    // built at the size under test.
    LobbyPictureTest() : LobbyRig(GetParam().width, GetParam().height, GetParam().dpi) {}

    bool phone() const { return environment->envType() == EnvironmentUtil::ENV_PHONE; }
    // The look `open` on the first screen gives `lobby-open-1280x720at96`; the size in the name
    // keeps the screens' pictures apart.
    std::string shot(const std::string& look) const { return "lobby-" + look + "-" + sizeName(GetParam()); }

    /// A shown button's picture lies wholly on the screen (its touch zone may reach beyond).
    void expectOnScreen(const DisplayObject& object, const std::string& what) const {
        if (!object.visible()) return;
        // `x` is where the pivot stands, so the scaled pivot is taken off: x 100, pivot 20 and
        // scale 2 put this edge at 60. The parent's position is not added, so the object's parent
        // must stand at the stage's origin.
        const float left = object.x() - object.pivotX() * object.scaleX();
        const float top = object.y() - object.pivotY() * object.scaleY();
        const float right = left + object.width() * object.scaleX();
        // A mirrored button has a negative `scaleX`, which swaps its edges: x 100, pivot 0, width
        // 50 and scale -1 give left 100 and right 50. The smaller edge and the absolute width make
        // that a box from 50 to 100.
        const Rect box{std::min(left, right), top, std::abs(right - left), object.height() * object.scaleY()};
        EXPECT_GE(box.x, 0) << what;
        EXPECT_GE(box.y, 0) << what;
        // Half a pixel of rounding is allowed at the right and bottom, none at the left and top.
        EXPECT_LE(box.x + box.width, static_cast<float>(screenWidth) + 0.5f) << what;
        EXPECT_LE(box.y + box.height, static_cast<float>(screenHeight) + 0.5f) << what;
    }
};

TEST_P(LobbyPictureTest, OneAgainstOneLobby) {
    auto view = show<LobbyOneVsOneScreenView>(phone() ? PhoneLobbyScreenView::CLASS : TabletLobbyScreenView::CLASS);
    // Ids 1 and 2 are open and 3 to 5 locked, so index 1 starts on an open location and `list[3]`
    // below is a locked one.
    const auto list = locations(5, 2);
    view->updateLocations(&list, nullptr, nullptr, 1);
    view->updatePrizeValue(*list[1]);
    view->collectionsBtn()->setText("3/6");
    // A hidden button would pass `expectOnScreen` unmeasured, so the optional ones are shown
    // before the check.
    view->collectionsBtn()->setVisible(true);
    view->messagesBtn()->setVisible(true);
    view->giftBtn()->setVisible(true);
    view->switchToTournamentLobbyBtn()->setVisible(true);
    view->updateMessagesNumber(3);
    settle(1);
    for (const auto& [object, what] : {std::pair<const DisplayObject*, const char*>{view->playBtn().get(), "play"},
                                       {view->settingsButton().get(), "settings"},
                                       {view->giftBtn().get(), "gifts"},
                                       {view->collectionsBtn().get(), "collection"},
                                       {view->scrollLeftBtn().get(), "scroll left"},
                                       {view->scrollRightBtn().get(), "scroll right"}}) {
        expectOnScreen(*object, what);
    }
    picture(shot("open"));

    view->setLocation(*list[3], false);
    settle(1);
    EXPECT_TRUE(view->unlockCaption()->visible());
    picture(shot("locked"));
}

TEST_P(LobbyPictureTest, TournamentLobby) {
    auto view =
        show<LobbyTournamentScreenView>(phone() ? PhoneLobbyTournamentScreenView::CLASS : TabletLobbyTournamentScreenView::CLASS);
    const auto list = locations(2, 1, "tournament");
    view->updateLocations(&list, nullptr, nullptr, 0);
    view->switchToOneVsOneLobbyBtn()->setVisible(true);
    settle(1);
    expectOnScreen(*view->playBtn(), "play");
    picture(shot("tournament-open"));
    view->setLocation(*list[1], false);
    view->updateEntranceFee(list[1]);
    settle(1);
    picture(shot("tournament-locked"));
}

// Both tests run on each of the three screens, six cases in all, with names ending like
// `TournamentLobby/1024x768at132`.
INSTANTIATE_TEST_SUITE_P(Screens, LobbyPictureTest,
                         ::testing::Values(Screen{1280, 720, 96}, Screen{1024, 768, 132}, Screen{1136, 640, 326}), nameOf);

}  // namespace
}  // namespace rez::test
