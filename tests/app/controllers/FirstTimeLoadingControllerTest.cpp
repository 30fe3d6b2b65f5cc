#include "app/controllers/FirstTimeLoadingController.hpp"

#include <gtest/gtest.h>

#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

/// The controller with the real main queue, catalogue and configuration; what it reports of the table's files
/// is written down.
class FirstTimeLoadingControllerTest : public MatchDialogRig {
protected:
    void wire() override {
        MatchDialogRig::wire();
        container.add("PopupProvider", provider);
        container.add("ConfigManager", config);
        container.add("FirstTimeLoadingController", controller);
    }
    void SetUp() override {
        MatchDialogRig::SetUp();
        for (const Event<>& event : {AssetsEvent::GAME_SCREEN_ASSETS_LOADED, AssetsEvent::GAME_SCREEN_ASSETS_FAILED}) {
            events.listen(watcher, event, [this, name = std::string(event.name)] { raised.push_back(name); });
        }
    }
    PlayFirstTimePopup* offer() const { return dynamic_cast<PlayFirstTimePopup*>(popups.popup()); }
    void press() {
        ASSERT_NE(offer(), nullptr);
        tap(*offer()->button());
        advance(0.3);
    }
    void filesIn() { events.dispatch(AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED); }

    MobilePopupProvider provider;
    AppConfigManager config{console};
    FirstTimeLoadingController controller;
    std::vector<std::string> raised;
};

TEST_F(FirstTimeLoadingControllerTest, TheTableOpensOnTheLaterOfThePressAndTheFilesInEitherOrderForEachNewPlayer) {
    // The second wait is that of another new player later in the same run.
    for (const bool filesFirst : {true, false}) {
        SCOPED_TRACE(filesFirst ? "the files come before the press" : "the press comes before the files");
        raised.clear();
        EXPECT_FALSE(controller.isFirstTimeloading());
        controller.showPopup();
        EXPECT_TRUE(controller.isFirstTimeloading());
        ASSERT_NE(offer(), nullptr);
        EXPECT_EQ(offer()->title(), "Let's practice!");
        if (filesFirst) {
            filesIn();
        } else {
            press();
        }
        EXPECT_TRUE(raised.empty());
        EXPECT_TRUE(controller.isFirstTimeloading());
        if (filesFirst) {
            press();
        } else {
            filesIn();
        }
        EXPECT_EQ(raised, std::vector<std::string>{"game screen assets loaded"});
        EXPECT_FALSE(controller.isFirstTimeloading());
        EXPECT_EQ(popups.popup(), nullptr);
        filesIn();
        EXPECT_EQ(raised.size(), 1U) << "once";
    }
}

TEST_F(FirstTimeLoadingControllerTest, FailedFilesEndTheWaitAndTakeTheOfferAway) {
    controller.showPopup();
    events.dispatch(AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_FAILED);
    EXPECT_EQ(raised, std::vector<std::string>{"game screen assets failed"});
    EXPECT_FALSE(controller.isFirstTimeloading());
    advance(0.3);
    EXPECT_EQ(popups.popup(), nullptr);
    events.dispatch(AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED);
    filesIn();
    EXPECT_EQ(raised.size(), 1U) << "the ended wait hears nothing more";
}

}  // namespace
}  // namespace rez::test
