#pragma once

#include "app/managers/ViewManager.hpp"

namespace rez {

/// The roles a screen or widget class plays in the game.
enum class ViewRole {
    LoadingScreen,
    LoginScreen,
    LobbyOneVsOneScreen,
    GameScreen,
    TopBarAndStreams,
    LobbySettings,
    LobbyTournamentScreen
};

/// Which class plays which role on this device; nothing until the catalogue is filled.
class IViewsProvider {
public:
    virtual ~IViewsProvider() = default;
    virtual const ViewClass* viewClass(ViewRole role) const = 0;

    const ViewClass* LoadingScreen() const { return viewClass(ViewRole::LoadingScreen); }
    const ViewClass* LoginScreen() const { return viewClass(ViewRole::LoginScreen); }
    const ViewClass* LobbyOneVsOneScreen() const { return viewClass(ViewRole::LobbyOneVsOneScreen); }
    const ViewClass* GameScreen() const { return viewClass(ViewRole::GameScreen); }
    const ViewClass* TopBarAndStreams() const { return viewClass(ViewRole::TopBarAndStreams); }
    const ViewClass* LobbySettings() const { return viewClass(ViewRole::LobbySettings); }
    const ViewClass* LobbyTournamentScreen() const { return viewClass(ViewRole::LobbyTournamentScreen); }
};

}  // namespace rez
