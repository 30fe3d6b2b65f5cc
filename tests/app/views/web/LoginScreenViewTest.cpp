/*
 * Makes the login screen at four screen sizes, checks where its title and buttons stand and draws
 * its looks. The fixture registers the view manager and the splash factory in wire() and puts the
 * login atlas in the asset store; each layout or picture test then calls show() to make the tablet
 * screen and add it to the stage. Positions are measured in stage coordinates, so they compare
 * directly with the screen's width and height.
 */
#include "app/views/web/LoginScreenView.hpp"

#include <optional>
#include <string>

#include "app/managers/ViewManager.hpp"
#include "app/models/intro/IntroAssetsModel.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/views/ScreenShapes.hpp"
#include "app/views/ViewRig.hpp"
#include "app/views/phone/PhoneLoginScreenView.hpp"
#include "app/views/tablet/TabletLoginScreenView.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {
namespace {

/// The login screen on a wired tablet of the size of the case, over the game's splash, with the built login atlas
/// in the store.
class LoginScreenViewTest : public ViewRig, public ::testing::WithParamInterface<ScreenSize> {
protected:
    LoginScreenViewTest() : ViewRig(GetParam().width, GetParam().height) {}

    void SetUp() override {
        ViewRig::SetUp();
        // The scale comes from the environment, so it is set after the base set-up and before a
        // test makes a view with text.
        _textScale.emplace(environment->scaleFactor());
        assets.atlases["login-screen"] = atlasOfTheScreen("login-screen");
        assets.present.insert("login-screen");
    }
    // The text scale is dropped last, so whatever the base still does with views while tearing
    // down meets the same scale as the test did.
    void TearDown() override {
        ViewRig::TearDown();
        _textScale.reset();
    }
    void wire() override {
        container.add(views);
        IntroAssetsModel::getInstance().init(screenWidth, screenHeight, 2048, 1536,
                                             AppFolders(AppFolders::programFolder(), settings.path()));
        // Held in an optional so that the factory is built only after the assets model has been
        // initialised for this screen. A plain member would be built with the fixture, before
        // wire() runs.
        intro.emplace();
        container.add("IntroFactory", *intro);
    }

    // The class object makes a view of a general type, and the cast gives the tests the login
    // screen's own accessors. It yields null if the class ever makes something that is not a
    // LoginScreenView.
    std::shared_ptr<LoginScreenView> show() {
        auto screen = std::dynamic_pointer_cast<LoginScreenView>(TabletLoginScreenView::CLASS.make());
        stage->addChild(screen);
        return screen;
    }
    std::string shot(const std::string& look) const { return "login-screen-" + look + "-" + sizeName(GetParam()); }

    std::shared_ptr<Container> root = std::make_shared<Container>();
    ViewManager views{*root};
    TempFolder settings;
    std::optional<IntroGpuFactory> intro;

private:
    std::optional<ScopedTextScale> _textScale;
};

TEST_P(LoginScreenViewTest, TheButtonsStandSideBySideOnTheCentreLineBelowTheHiddenTitleOverTheSplash) {
    auto screen = show();
    ASSERT_TRUE(screen->facebookBtn());
    ASSERT_TRUE(screen->guestBtn());
    ASSERT_EQ(screen->numChildren(), 4u);
    EXPECT_EQ(screen->childAt(1), screen->loadingTitle().get()) << "splash, title, then the two buttons";
    EXPECT_FALSE(screen->loadingTitle()->visible());

    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    const auto sf = environment->scaleFactor();
    // All three rectangles are taken relative to the stage, whatever containers the title and the
    // buttons sit in.
    const Rect title = screen->loadingTitle()->bounds(stage.get());
    const Rect social = screen->facebookBtn()->bounds(stage.get());
    const Rect guest = screen->guestBtn()->bounds(stage.get());
    EXPECT_NEAR(title.x + title.width / 2, w / 2, 1);
    EXPECT_GT(title.y, h / 2) << "in the lower half";
    for (const Rect& button : {social, guest}) {
        EXPECT_GT(button.y, title.y + title.height) << "below the title";
        EXPECT_LE(button.y + button.height, h);
        EXPECT_EQ(static_cast<int>(screen->facebookBtn()->width()), static_cast<int>(LoginScreenView::BUTTON_WIDTH * sf));
    }
    EXPECT_LT(social.x + social.width, w / 2) << "the social button left of the middle";
    EXPECT_GT(guest.x, w / 2) << "the guest one right of it";
    // Compares the gaps on both sides of the middle. On a screen 1920 wide the middle is 960: a
    // social button ending at 940 leaves 20, so the guest button must start between 978 and 982.
    EXPECT_NEAR(w / 2 - (social.x + social.width), guest.x - w / 2, 2) << "the pair is centred";
    EXPECT_NEAR(social.y, guest.y, 1);

    screen->setLoadingVisible(true);
    EXPECT_TRUE(screen->loadingTitle()->visible());
}

// Checks the class objects rather than the layout: the phone screen is made but not added to the
// stage. Its token must be that of the phone class, not of the shared base.
TEST_P(LoginScreenViewTest, ThePhoneAndTabletScreensAreLoginScreensOfTheirOwn) {
    EXPECT_TRUE(PhoneLoginScreenView::CLASS.isA(LoginScreenView::CLASS));
    EXPECT_TRUE(TabletLoginScreenView::CLASS.isA(LoginScreenView::CLASS));
    EXPECT_TRUE(PhoneLoginScreenView::CLASS.mediated());
    auto phone = std::dynamic_pointer_cast<LoginScreenView>(PhoneLoginScreenView::CLASS.make());
    ASSERT_TRUE(phone);
    EXPECT_EQ(phone->viewToken(), "app.views.phone::PhoneLoginScreenView");
}

// The screen with both buttons, one pressed, both disabled (a login under way) and "Loading..." after a login,
// into build/test/showcase/login-screen-<look>-<size>.png.
TEST_P(LoginScreenViewTest, Picture) {
    auto screen = show();
    ASSERT_TRUE(screen->facebookBtn());
    picture(shot("buttons"));

    // The touch is aimed at the middle of the button as laid out, so the test holds at each screen
    // size without fixed coordinates.
    const Rect social = screen->facebookBtn()->bounds(stage.get());
    const Point middle{social.x + social.width / 2, social.y + social.height / 2};
    stage->processTouch(0, TouchPhase::Began, middle, 0);
    picture(shot("pressed"));
    // The finger is lifted in the top left corner, away from the button, so the touch is over
    // before the next look without a release on the button.
    stage->processTouch(0, TouchPhase::Ended, {0, 0}, 0.1);

    screen->facebookBtn()->setEnabled(false);
    screen->guestBtn()->setEnabled(false);
    picture(shot("disabled"));

    // The buttons are hidden as well as disabled, which leaves the title alone over the splash.
    screen->facebookBtn()->setVisible(false);
    screen->guestBtn()->setVisible(false);
    screen->setLoadingVisible(true);
    picture(shot("loading"));
}

// Three tests at four sizes make twelve cases. Three of the sizes are 16:9 or very near it and
// 1024x768 is 4:3, so a layout that suits only one shape fails. The last argument names each case
// by its size.
INSTANTIATE_TEST_SUITE_P(Screens, LoginScreenViewTest,
                         ::testing::Values(ScreenSize{1920, 1080}, ScreenSize{1280, 720}, ScreenSize{1024, 768},
                                           ScreenSize{1136, 640}),
                         screenSizeName);

}  // namespace
}  // namespace rez::test
