#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>

#include "app/controllers/TutorialController.hpp"
#include "app/views/common/tutorial/AbstractTutorial.hpp"
#include "app/views/common/tutorial/TutorialDialogBox.hpp"
#include "engine/controls/TextField.hpp"
#include "engine/display/DisplayObject.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "scenarios/LobbyScreens.hpp"
#include "scenarios/PracticeTable.hpp"

namespace rez::test {

/// A device's screen for the tutorial scenarios, which run at each of the three shapes.
struct TutorialScreen {
    int width;
    int height;
    int dpi;
};

/// A device of that screen with a fresh guest, and what the tutorial scenarios read of the steps on its table.
class TutorialRun {
public:
    explicit TutorialRun(TutorialScreen screen) {
        device.width = screen.width;
        device.height = screen.height;
        device.dpi = screen.dpi;
        game.emplace(server, device);
    }

    /// Logs in as a new guest and switches the tutorials on with the steps `done` completed, as a configuration
    /// with the feature enabled does for a player who got that far; then goes to the lobby, which leads on to the
    /// next tutorial game.
    bool enterTutorials(std::initializer_list<const char*> done = {}) {
        if (!logInAsNewGuest(*game)) return false;
        const bool applied = applyChangedConfig(*game, [done](nlohmann::json& settings) {
            for (nlohmann::json& feature : settings["features"]) {
                if (feature.value("id", "") != "tutorial") continue;
                feature["enabled"] = true;
                for (const char* step : done) feature["settings"]["steps"][step]["completed"] = true;
            }
        });
        if (!applied) return false;
        game->root().events().dispatch(AppEvent::SWITCH_LOBBY);
        return true;
    }

    MobilePopupManager& tutorialPopups() { return game->root().container().get<MobilePopupManager>("TutorialPopupManager"); }
    /// The tutorial step shown now, if it is of class `View`.
    template <class View>
    View* shown() {
        return dynamic_cast<View*>(tutorialPopups().popup());
    }
    template <class View>
    View* awaitShown(double seconds = 5) {
        game->runUntil([&] { return shown<View>() != nullptr; }, seconds);
        return shown<View>();
    }
    std::string currentStep() {
        const auto* step = game->root().container().get<TutorialController>("TutorialController").currentTutorialKey();
        return step != nullptr ? step->toString() : "none";
    }
    std::string words(const AbstractTutorial& view) const { return view.dialogBox() ? view.dialogBox()->field().text() : ""; }
    std::string name() const { return std::to_string(device.width) + "x" + std::to_string(device.height); }

    DevServer server;
    Device device;
    std::optional<GameRun> game;
    PracticeTable table{*game};
};

/// The middle of an object on the stage.
inline Point middleOf(const DisplayObject& object) {
    const Rect area = object.bounds(object.stage());
    return {area.x + area.width / 2, area.y + area.height / 2};
}

/// Names a test of each screen by the screen's size.
inline std::string tutorialScreenName(const ::testing::TestParamInfo<TutorialScreen>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace rez::test
