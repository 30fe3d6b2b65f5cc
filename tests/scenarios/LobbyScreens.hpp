#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/controllers/AppController.hpp"
#include "app/views/AppView.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/geom/Geometry.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "scenarios/GameRun.hpp"

namespace rez::test {

/// The screen the game shows now; none between screens.
inline std::shared_ptr<DisplayObject> currentScreen(GameRun& game) {
    return game.root().container().get<AppController>("AppController").currentView().lock();
}

template <class View>
std::shared_ptr<View> currentScreenAs(GameRun& game) {
    return std::dynamic_pointer_cast<View>(currentScreen(game));
}

/// Runs until a lobby of class `View` is the screen, has centred a location and has its controls on (any unlock
/// and upgrade animations played), then lets it settle as a player would wait; none when no such lobby comes
/// within `maxSeconds`.
template <class View>
std::shared_ptr<View> awaitLobby(GameRun& game, double maxSeconds = 30) {
    const bool came = game.runUntil(
        [&] {
            auto lobby = currentScreenAs<View>(game);
            return lobby && lobby->location() != nullptr && lobby->isControlsAccessible();
        },
        maxSeconds);
    if (!came) return nullptr;
    game.run(2);
    return currentScreenAs<View>(game);
}

/// The configuration the player logged in with, changed by `change`, applied again as the next login would bring
/// it; false when the player has not logged in.
inline bool applyChangedConfig(GameRun& game, const std::function<void(nlohmann::json&)>& change) {
    auto& manager = game.root().container().get<AppConfigManager>("ConfigManager");
    if (!manager.config() || !manager.userId() || !manager.sessionId()) return false;
    nlohmann::json config = *manager.config();
    change(config);
    nlohmann::json d = {{"uid", *manager.userId()}, {"s", *manager.sessionId()}, {"config", std::move(config)}};
    if (manager.srvScrt()) d["secret"] = *manager.srvScrt();
    if (manager.guestToken()) d["token"] = *manager.guestToken();
    manager.setConfig(ServerReply{std::make_shared<const nlohmann::json>(nlohmann::json{{"d", std::move(d)}})},
                      AppConfigManager::Login::Guest);
    return true;
}

/// A new guest's first start, to the one-against-one lobby.
inline std::shared_ptr<LobbyOneVsOneScreenView> logInAsNewGuest(GameRun& game) {
    // The captions of the settings panel are drawn once the GPU is there.
    game.openGpu();
    game.start();
    EXPECT_TRUE(game.runUntil([&] { return game.shows("Play As a Guest"); }));
    EXPECT_TRUE(game.tap("Play As a Guest"));
    return awaitLobby<LobbyOneVsOneScreenView>(game);
}

/// A later start on the same device: the guest the device knows goes straight to the lobby.
inline std::shared_ptr<LobbyOneVsOneScreenView> startAgain(GameRun& game) {
    game.openGpu();
    game.start();
    return awaitLobby<LobbyOneVsOneScreenView>(game);
}

/// The middle of an object on the stage, in stage pixels.
inline Point middleOnStage(const DisplayObject& object) {
    const Rect area = object.bounds(object.stage());
    return {area.x + area.width / 2, area.y + area.height / 2};
}

/// The back end's id of the player the run is logged in as; 0 before a login.
inline std::int64_t playerOf(GameRun& game) {
    const auto& userId = game.root().container().get<MatchManager>("MatchManager").userId();
    return userId ? std::stoll(*userId) : 0;
}

/// Gives the player the experience of the level at which the server's design opens the tournaments; the game
/// learns of it at its next login. False when the design opens them at no level it has.
inline bool raiseToTournamentLevel(DevServer& server, std::int64_t player) {
    int minLevel = 0;
    for (const auto& feature : server.backend().design().features()) {
        if (feature.value("id", "") == "tournaments" && feature.value("enabled", false)) {
            minLevel = feature.at("settings").value("min_level", 0);
        }
    }
    const auto* level = server.backend().design().level(minLevel);
    if (level == nullptr) return false;
    devserver::Books::Player record = server.books().player(player);
    record.xp = std::max(record.xp, level->xpFrom);
    server.books().savePlayer(record);
    return true;
}

}  // namespace rez::test
