#pragma once

#include "engine/core/Event.hpp"

namespace rez {

/// The completion and failure names of the per-screen asset loads.
namespace AssetsEvent {
inline constexpr Event<> LOGIN_SCREEN_ASSETS_LOADED{"login screen assets loaded"};
inline constexpr Event<> LOGIN_SCREEN_ASSETS_FAILED{"login screen assets failed"};
inline constexpr Event<> LOBBY_SCREEN_ASSETS_LOADED{"lobby screen assets loaded"};
inline constexpr Event<> LOBBY_SCREEN_ASSETS_FAILED{"lobby screen assets failed"};
inline constexpr Event<> LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED{"lobby_tournament_screen_assets_loaded"};
inline constexpr Event<> LOBBY_TOURNAMENT_SCREEN_ASSETS_FAILED{"lobby_tournament_screen_assets_failed"};
inline constexpr Event<> GAME_SCREEN_ASSETS_LOADED{"game screen assets loaded"};
inline constexpr Event<> GAME_SCREEN_ASSETS_FAILED{"game screen assets failed"};

/// Every event above, in the order of the catalogue.
inline constexpr EventName ALL[] = {
    LOGIN_SCREEN_ASSETS_LOADED,
    LOGIN_SCREEN_ASSETS_FAILED,
    LOBBY_SCREEN_ASSETS_LOADED,
    LOBBY_SCREEN_ASSETS_FAILED,
    LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED,
    LOBBY_TOURNAMENT_SCREEN_ASSETS_FAILED,
    GAME_SCREEN_ASSETS_LOADED,
    GAME_SCREEN_ASSETS_FAILED,
};
}  // namespace AssetsEvent

}  // namespace rez
