/*
 * Lays the tutorial step over the real lobby and checks that its copies of the PLAY button and the
 * location carousel cover the originals, on four screen shapes. The lobby is built and filled
 * first, then the step is added on top, and boxes of both are compared in stage coordinates. The
 * carousel test must also let time pass after filling the step, because its list and message do
 * not show at once.
 */
#include "app/views/common/tutorial/PlayButtonTutorial.hpp"

#include <cmath>
#include <string>

#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "app/views/common/tutorial/TutorialPopupOptions.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyRig.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "app/views/phone/PhoneLobbyScreenView.hpp"
#include "app/views/tablet/TabletLobbyScreenView.hpp"
#include "engine/display/Image.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

struct Screen {
    int width;
    int height;
    int dpi;
    // The expected value equals width / height divided by 1.8: 1024 x 768 gives 1.33333 / 1.8 =
    // 0.74074, and 1440 x 800 gives exactly 1.
    double ratio;
    // The listed values fit 1 + 1.4 * (1 - ratio), so a narrower shape gets a larger scale:
    // 0.74074 gives 1.36296.
    double scale;
};

// Only the size goes into the test's name, so two entries with the same width and height would
// clash even if their dpi differed.
std::string nameOf(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// The step over the one-against-one lobby it copies, both on the same screen, the step placed where the tutorial
/// queue places a popup that is still empty: at the middle of the screen.
class PlayButtonTutorialTest : public LobbyRig, public ::testing::WithParamInterface<Screen> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so it can already be read
    // here.
    PlayButtonTutorialTest() : LobbyRig(GetParam().width, GetParam().height, GetParam().dpi) {}

    void SetUp() override {
        LobbyRig::SetUp();
        const bool phone = environment->envType() == EnvironmentUtil::ENV_PHONE;
        lobby = show<LobbyOneVsOneScreenView>(phone ? PhoneLobbyScreenView::CLASS : TabletLobbyScreenView::CLASS);
        lobby->updateLocations(&list, nullptr, nullptr, 0);
        auto options = std::make_shared<TutorialPopupOptions>();
        options->message = "Tap PLAY to meet a real opponent!";
        step = std::make_shared<PlayButtonTutorial>(options);
        step->setPosition(static_cast<float>(screenWidth) / 2, static_cast<float>(screenHeight) / 2);
        stage->addChild(step);
    }

    // The object must be on the stage, as its bounds are taken relative to that stage.
    static Rect onStage(const DisplayObject& object) { return object.bounds(object.stage()); }
    static void expectSameBox(const Rect& copy, const Rect& real, const std::string& what) {
        EXPECT_NEAR(copy.x, real.x, 0.01) << what;
        EXPECT_NEAR(copy.y, real.y, 0.01) << what;
        EXPECT_NEAR(copy.width, real.width, 0.01) << what;
        EXPECT_NEAR(copy.height, real.height, 0.01) << what;
    }
    // Gives null when the slot's renderer is missing or is not a location icon, so the callers
    // that compare boxes assert it first.
    LocationIcon* icon(const LobbyScreenView::Carousel& carousel, std::size_t index) const {
        return dynamic_cast<LocationIcon*>(carousel.rendererFor(index));
    }

    std::vector<std::shared_ptr<LocationData>> list = locations(3, 1);
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    std::shared_ptr<PlayButtonTutorial> step;
};

TEST_P(PlayButtonTutorialTest, ItsScaleAndPlayButtonFollowTheScreensShapeAsTheLobbysDo) {
    const double w = screenWidth;
    const double h = screenHeight;
    EXPECT_NEAR(step->ratio(), GetParam().ratio, 1e-3);
    EXPECT_NEAR(step->scale(), GetParam().scale, 1e-3);
    const Scale3ZoneButton& play = *step->playBtn();
    // The button's position is relative to the step, which stands at mid-screen, so it has to be
    // converted before it is compared with screen heights.
    const Point middle = step->localToGlobal({play.x(), play.y()});
    // On 1024 x 768 this is 768 * (1 - 0.105 * 0.74074), about 708.27, so the middle lies at 708.
    EXPECT_FLOAT_EQ(middle.y, std::floor(h * (1 + (0.895 - 1) * step->ratio()))) << "its middle, in whole pixels";
    EXPECT_FLOAT_EQ(middle.x, std::floor(w / 2));
    expectSameBox(onStage(play), onStage(*lobby->playBtn()), "PLAY");
    EXPECT_FALSE(step->list()->visible()) << "hidden until it is filled";
}

TEST_P(PlayButtonTutorialTest, TheFilledCarouselCoversTheLobbysWithTheLocationInTheMiddleSlot) {
    step->createLocationIcon(list[0]->clone());
    // Filling the list does not show it yet; it and the message are visible only after the clock
    // has moved on.
    EXPECT_FALSE(step->list()->visible());
    advance(0.15);
    ASSERT_TRUE(step->list()->visible());
    ASSERT_TRUE(step->dialogBox()->visible());

    const auto& copy = *step->list();
    const auto& real = *lobby->carousel();
    EXPECT_FLOAT_EQ(copy.scaleX(), static_cast<float>(step->scale()));
    expectSameBox(onStage(copy), onStage(real), "the carousel");
    // Entry 0 is an invisible placeholder that pushes the one real location into the middle slot,
    // index 1, where the lobby's centre icon also stands.
    ASSERT_EQ(copy.data().size(), 2u);
    EXPECT_FALSE(copy.data()[0]->locationData()->visible()) << "the left slot stays empty";
    LocationIcon* centre = icon(copy, 1);
    LocationIcon* lobbyCentre = icon(real, 1);
    ASSERT_NE(centre, nullptr);
    ASSERT_NE(lobbyCentre, nullptr);
    EXPECT_FLOAT_EQ(centre->scaleX(), 1) << "grown as the middle slot's";
    expectSameBox(onStage(*centre), onStage(*lobbyCentre), "the icon, its touch area included");
    expectSameBox(onStage(*centre->symbol()), onStage(*lobbyCentre->symbol()), "the deck box");
    expectSameBox(onStage(*centre->title()), onStage(*lobbyCentre->title()), "the title");
    EXPECT_EQ(icon(copy, 0)->alpha(), 0);

    // The message stands on the left, clear of the deck box.
    const Rect message = onStage(*step->dialogBox());
    EXPECT_LT(message.x + message.width, onStage(*centre->symbol()).x);
    EXPECT_GE(message.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayButtonTutorialTest,
                         ::testing::Values(Screen{1920, 1080, 96, 0.98765, 1.01728}, Screen{1440, 800, 96, 1, 1},
                                           Screen{1024, 768, 132, 0.74074, 1.36296}, Screen{1136, 640, 326, 0.98611, 1.01944}),
                         nameOf);

}  // namespace
}  // namespace rez::test
