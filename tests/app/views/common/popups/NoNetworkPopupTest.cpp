/*
 * Places the offline popup through the dialog rig, then checks its make-up and its mediated flag.
 * It shows that a tap on the button leaves the outcome list empty while Back adds "declined".
 */
#include "app/views/common/popups/NoNetworkPopup.hpp"

#include "app/views/common/popups/DialogRig.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

using NoNetworkPopupTest = DialogRig;

TEST_F(NoNetworkPopupTest, ItsButtonIsLeftToItsMediatorAndBackDeclinesIt) {
    auto popup = std::dynamic_pointer_cast<NoNetworkPopup>(place(NoNetworkPopup::CLASS.make()));
    ASSERT_TRUE(popup->offlineBtn());
    EXPECT_EQ(popup->numChildren(), 2u) << "one still picture and the button";
    EXPECT_GT(popup->offlineBtn()->y(), 0) << "on the tray, in the lower half";
    EXPECT_TRUE(NoNetworkPopup::CLASS.mediated());

    tap(*popup->offlineBtn());
    // The extra second gives a delayed outcome time to arrive, so the empty list rules out more
    // than an immediate close.
    advance(1);
    EXPECT_TRUE(heard.empty()) << "the popup never closes itself";
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(heard, std::vector<std::string>{"declined"});
}

// The offline offer over a dim screen, into build/test/showcase/no-network-popup.png.
TEST_F(NoNetworkPopupTest, Picture) {
    dimmedLobby();
    place(NoNetworkPopup::CLASS.make());
    picture("no-network-popup");
}

}  // namespace
}  // namespace rez::test
