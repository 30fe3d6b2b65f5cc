/*
 * Draws the native splash and the loading screen at four screen sizes and hands each moment to
 * picture() under a name that starts with the size. Each test draws the splashes on the stage's
 * overlay, empties that overlay, then makes the loading screen and moves it on by dispatching
 * platform events and letting time pass. Apart from one check that the splash is still shown, the
 * result is the pictures themselves.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "app/models/intro/IntroNativeSplash.hpp"
#include "app/views/tablet/TabletLoadingScreenView.hpp"
#include "app/views/web/LoadingScreenRig.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez {
namespace {

/// Pictures of the native splash and of the loading screen at a few moments of the start, with a tip.
class LoadingScreenPictures : public test::LoadingScreenRig {
protected:
    using LoadingScreenRig::LoadingScreenRig;

    void loadingScreenAt(const std::string& name) {
        // The tip is stored before the view is made, so it is already there whenever the screen
        // first asks for one.
        SharedObjectUtil::write("LoadingTips", nlohmann::json{"Free all four gold cards to win at once!"});
        stage->addChild(TabletLoadingScreenView::CLASS.make());
        for (const double ratio : {0.08, 0.55}) {
            events.dispatch(PlatformEvent::LOADING_ASSETS, LoadingProgress{ratio});
            // Six steps of 0.05 s, with the wall clock moved 50 ms in each, so animations have
            // moved on before the picture.
            pass(0.3);
            // The cast cuts off decimals: 0.08 gives "-loading-8" and 0.55 gives "-loading-55".
            picture(name + "-loading-" + std::to_string(static_cast<int>(ratio * 100)));
        }
        events.dispatch(PlatformEvent::ASSETS_LOADED);
        pass(0.3);
        picture(name + "-loaded");
    }
    void nativeSplashes(const std::string& name) {
        IntroNativeSplash splash(stage->overlay());
        splash.make(SplashLook{screenWidth, screenHeight, "", true, 1});
        splash.show();
        picture(name + "-native-splash");
        splash.make(SplashLook{screenWidth, screenHeight, "Loading...", false, 1});
        picture(name + "-native-splash-caption");
        EXPECT_TRUE(splash.shown()) << "a new look replaces the picture in place";
    }
};

class LoadingScreenPicturesAt720 : public LoadingScreenPictures {
protected:
    LoadingScreenPicturesAt720() : LoadingScreenPictures(1280, 720) {}
};

/// A 4:3 tablet, where the design fits exactly, and a phone, the narrowest landscape screen.
class LoadingScreenPicturesAt768 : public LoadingScreenPictures {
protected:
    LoadingScreenPicturesAt768() : LoadingScreenPictures(1024, 768) {}
};
class LoadingScreenPicturesAt640 : public LoadingScreenPictures {
protected:
    LoadingScreenPicturesAt640() : LoadingScreenPictures(1136, 640) {}
};

TEST_F(LoadingScreenPictures, Picture) {
    nativeSplashes("1920x1080");
    // Nothing of the splash may be left on the overlay, or it could show in the loading screen's
    // pictures.
    stage->overlay().removeChildren();
    loadingScreenAt("1920x1080");
}

TEST_F(LoadingScreenPicturesAt720, Picture) {
    nativeSplashes("1280x720");
    stage->overlay().removeChildren();
    loadingScreenAt("1280x720");
}

TEST_F(LoadingScreenPicturesAt768, Picture) {
    nativeSplashes("1024x768");
    stage->overlay().removeChildren();
    loadingScreenAt("1024x768");
}

TEST_F(LoadingScreenPicturesAt640, Picture) {
    nativeSplashes("1136x640");
    stage->overlay().removeChildren();
    loadingScreenAt("1136x640");
}

}  // namespace
}  // namespace rez
