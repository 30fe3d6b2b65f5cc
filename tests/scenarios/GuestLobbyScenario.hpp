#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "scenarios/LobbyScreens.hpp"

namespace rez::test {

/// A new guest in the lobby on a device of a chosen screen, and what the game and the server hold: the start of the
/// scenarios that follow the lobby's popups.
class GuestLobbyScenario : public ::testing::Test {
protected:
    /// A fresh device of that screen, logged in as a new guest and shown the lobby.
    void startOn(int width, int height) {
        game.reset();
        device = std::make_unique<Device>();
        device->width = width;
        device->height = height;
        game = std::make_unique<GameRun>(server, *device);
        lobby = logInAsNewGuest(*game);
        ASSERT_NE(lobby, nullptr);
        player = playerOf(*game);
    }

    WiringContainer& components() { return game->root().container(); }
    EventDispatcher& events() { return game->root().events(); }
    MobilePopupManager& popups() { return components().get<MobilePopupManager>("PopupManager"); }

    /// The popup shown now, if it is of class `P`.
    template <class P>
    P* shown() {
        return popups().popup() != nullptr ? dynamic_cast<P*>(&popups().popup()->view()) : nullptr;
    }

    DevServer server;
    std::unique_ptr<Device> device;
    std::unique_ptr<GameRun> game;
    std::shared_ptr<LobbyOneVsOneScreenView> lobby;
    std::int64_t player = 0;
};

}  // namespace rez::test
