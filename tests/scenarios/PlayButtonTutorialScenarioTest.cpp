#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/controllers/TutorialController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/views/common/tutorial/PlayButtonTutorial.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "scenarios/LiveTable.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {
namespace {

using Config = nlohmann::json;

/// Turns the server's tutorial on with every step done but the lobby's play button, as for a player who has just won
/// the second tutorial game.
void tutorialDoneButThePlayButton(Config& config) {
    for (Config& feature : config.at("features")) {
        if (feature.value("id", "") != "tutorial") continue;
        feature["enabled"] = true;
        for (auto& [key, step] : feature.at("settings").at("steps").items()) step["completed"] = key != "playButton";
    }
}

/// A guest in the one-against-one lobby, whose tutorial then resumes at the play button: the step shows over the lobby
/// as the lobby's load shows it, on its trigger.
class PlayButtonTutorialScenario : public ::testing::Test {
protected:
    void startAtThePlayButton() {
        run.emplace(server, device);
        lobby = logInAsNewGuest(game());
        ASSERT_NE(lobby, nullptr);
        ASSERT_TRUE(applyChangedConfig(game(), tutorialDoneButThePlayButton));
        tutorials().setupTutorials();
        ASSERT_EQ(tutorials().currentTutorialKey(), &TutorialsEnum::PLAY_BUTTON_TUTORIAL);
        events().listen(heard, AppEvent::START_MATCH_FROM_TUTORIAL, [this](const LocationChoice&) { ++tutorialStarts; });
        events().listen(heard, AppEvent::INITIATE_MATCH, [this](const MatchInitiation&) { ++initiations; });
        events().dispatch(TutorialEvent::SHOW_PLAY_BUTTON_TUTORIAL);
        ASSERT_TRUE(game().runUntil([&] { return step() != nullptr; }, 5));
        game().run(0.5);
    }

    GameRun& game() { return *run; }
    EventDispatcher& events() { return game().root().events(); }
    TutorialController& tutorials() { return game().root().container().get<TutorialController>("TutorialController"); }
    MatchManager& match() { return game().root().container().get<MatchManager>("MatchManager"); }
    PlayButtonTutorial* step() {
        return dynamic_cast<PlayButtonTutorial*>(
            game().root().container().get<MobilePopupManager>("TutorialPopupManager").popup());
    }
    std::shared_ptr<LocationData> centred() {
        auto* icon = step() != nullptr ? dynamic_cast<LocationIcon*>(step()->list()->rendererFor(1)) : nullptr;
        return icon != nullptr ? icon->location() : nullptr;
    }
    bool stepDone() { return step() == nullptr && tutorials().currentTutorialKey() == &TutorialsEnum::EMPTY_STEP; }

    DevServer server;
    Device device;
    std::optional<GameRun> run;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    Owner heard;
    int tutorialStarts = 0;
    int initiations = 0;
};

struct Screen {
    int width;
    int height;
    int dpi;
};

class PlayButtonTutorialPicture : public PlayButtonTutorialScenario, public ::testing::WithParamInterface<Screen> {
protected:
    PlayButtonTutorialPicture() {
        device.width = GetParam().width;
        device.height = GetParam().height;
        device.dpi = GetParam().dpi;
    }
};

std::string sizeOf(const ::testing::TestParamInfo<Screen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The step covers the lobby's own carousel and PLAY with its copies, on every screen shape; a touch on the dim beside
// them completes the step and starts no match.
TEST_P(PlayButtonTutorialPicture, CoversTheLobbysPlayAndCarouselAndATouchBesideThemOnlyCompletesIt) {
    ASSERT_NO_FATAL_FAILURE(startAtThePlayButton());
    PlayButtonTutorial& view = *step();
    ASSERT_TRUE(view.list()->visible());
    ASSERT_NE(centred(), nullptr);
    EXPECT_EQ(centred()->name(), "Egypt Live");
    const Rect play = view.playBtn()->bounds(nullptr);
    const Rect lobbyPlay = lobby->playBtn()->bounds(nullptr);
    EXPECT_FLOAT_EQ(play.x, lobbyPlay.x);
    EXPECT_FLOAT_EQ(play.y, lobbyPlay.y);
    EXPECT_FLOAT_EQ(play.width, lobbyPlay.width);
    const Rect carousel = view.list()->bounds(nullptr);
    const Rect lobbyCarousel = lobby->carousel()->bounds(nullptr);
    EXPECT_NEAR(carousel.x, lobbyCarousel.x, 0.01);
    EXPECT_NEAR(carousel.y, lobbyCarousel.y, 0.01);
    EXPECT_NEAR(carousel.width, lobbyCarousel.width, 0.01);
    game().picture("tutorial-play-button-" + sizeOf({GetParam(), 0}));

    game().tapAt({10, static_cast<float>(device.height) / 2});
    ASSERT_TRUE(game().runUntil([&] { return stepDone(); }, 2));
    EXPECT_EQ(tutorials().tutorialId(), 9);
    game().run(2);
    EXPECT_EQ(tutorialStarts, 0);
    EXPECT_EQ(initiations, 0);
    EXPECT_EQ(currentScreen(game()), lobby) << "the lobby stays";
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayButtonTutorialPicture,
                         ::testing::Values(Screen{1920, 1080, 160}, Screen{1024, 768, 132}, Screen{1136, 640, 326}), sizeOf);

// PLAY on the step, or its location's deck box anywhere, starts a live match at the first live location, once however
// often it is pressed as the step fades.
class PlayButtonTutorialPress : public PlayButtonTutorialScenario, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayButtonTutorialPress, StartsOneLiveMatchAtTheFirstLiveLocation) {
    const bool onTheDeckBox = GetParam();
    ASSERT_NO_FATAL_FAILURE(startAtThePlayButton());
    LiveTable live(game());
    PlayButtonTutorial* view = step();
    const std::shared_ptr<DisplayObject> keep = view->self();
    if (onTheDeckBox) {
        auto* icon = dynamic_cast<LocationIcon*>(view->list()->rendererFor(1));
        ASSERT_NE(icon, nullptr);
        // Low on the box's front, far from the corner where a press would still land were the icon sized too small.
        const Rect box = icon->symbol()->bounds(nullptr);
        game().tapAt({box.x + box.width * 0.6f, box.y + box.height * 0.85f});
    } else {
        ASSERT_TRUE(game().tap(*view->playBtn()));
    }
    EXPECT_EQ(tutorialStarts, 1);
    view->playBtn()->dispatchEvent(ButtonEvents::TRIGGERED, NoPayload{}, true);
    EXPECT_EQ(tutorialStarts, 1) << "a second press during the fade starts nothing more";
    ASSERT_TRUE(game().runUntil([&] { return live.countdown() != nullptr; }));
    EXPECT_EQ(initiations, 1);
    EXPECT_EQ(match().gameMode(), "multi");
    ASSERT_NE(match().location(), nullptr);
    EXPECT_EQ(match().location()->name(), "Egypt Live");
    EXPECT_EQ(tutorials().currentTutorialKey(), &TutorialsEnum::EMPTY_STEP);
    EXPECT_TRUE(live.started());
}

INSTANTIATE_TEST_SUITE_P(Doors, PlayButtonTutorialPress, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "DeckBox" : "Play"; });

// A new list while the step shows fills its carousel again with the list's first live location, or keeps the one it
// had when the list begins elsewhere.
TEST_F(PlayButtonTutorialScenario, ANewListWhileShownRefillsTheCarouselOrKeepsTheLocationBefore) {
    ASSERT_NO_FATAL_FAILURE(startAtThePlayButton());
    const int fee = centred()->gameCostCoins();
    auto firstLocation = [](const std::function<void(Config&)>& change) {
        return [change](Config& config) { change(config.at("locations").at(0)); };
    };
    ASSERT_TRUE(
        applyChangedConfig(game(), firstLocation([fee](Config& first) { first["attributes"]["entrance_fee"] = fee + 25; })));
    game().run(0.5);
    ASSERT_NE(centred(), nullptr);
    EXPECT_EQ(centred()->gameCostCoins(), fee + 25);

    ASSERT_TRUE(applyChangedConfig(game(), firstLocation([](Config& first) { first["name"] = "Egypt"; })));
    game().run(0.5);
    ASSERT_NE(centred(), nullptr);
    EXPECT_EQ(centred()->name(), "Egypt Live");
    EXPECT_EQ(centred()->gameCostCoins(), fee + 25);
}

}  // namespace
}  // namespace rez::test
