#pragma once

#include <array>
#include <string_view>

namespace rez {

/// The asset tokens each screen loads, in full and in order. The lists are constant: a load copies the
/// one it needs and adds to the copy.
class TokenEnum final {
public:
    TokenEnum() = delete;

    /// The login screen.
    static constexpr std::array<std::string_view, 4> LOGIN_SCREEN = {
        "permanent-assets",
        "topbar-font",
        "balance-font",
        "login-screen",
    };
    /// The one-against-one lobby.
    static constexpr std::array<std::string_view, 28> LOBBY_SCREEN = {
        "lobby-screen-background-v2",
        "lobby-assets",
        "locations-assets",
        "location-unlock-animation",
        "user-info-widget",
        "permanent-assets",
        "topbar-font",
        "balance-font",
        "facebookNames",
        "settings-assets",
        "brown-game-info-font",
        "coins-store",
        "button_click",
        "swipe_location",
        "searching_opponent",
        "found_opponent",
        "match_start_countdown",
        "panel_dropdown",
        "lobby_music",
        "notification-bubbles",
        "result-stars",
        "end-game-font",
        "unlock_new_location_04",
        "unlock_location_icon_pop_06",
        "free-coins-popup",
        "button-brown-font",
        "button-purple-font",
        "title-font",
    };
    /// The tournament lobby.
    static constexpr std::array<std::string_view, 25> LOBBY_TOURNAMENT_SCREEN = {
        "lobby_tournaments_bg",
        "lobby-assets",
        "locations-assets",
        "location-unlock-animation",
        "user-info-widget",
        "permanent-assets",
        "topbar-font",
        "balance-font",
        "facebookNames",
        "settings-assets",
        "brown-game-info-font",
        "coins-store",
        "button_click",
        "swipe_location",
        "searching_opponent",
        "found_opponent",
        "match_start_countdown",
        "panel_dropdown",
        "lobby_music",
        "notification-bubbles",
        "result-stars",
        "unlock_new_location_04",
        "unlock_location_icon_pop_06",
        // The prize badges and the level-up write with these two; without them here they would go with the
        // previous screen.
        "end-game-font",
        "button-brown-font",
    };
    /// The game screen, before the location's background, music and collection tokens are added to a copy.
    static constexpr std::array<std::string_view, 47> GAME_SCREEN = {
        "notification-bubbles",
        "streak-num-bubbles",
        "result-stars",
        "user-info-widget",
        "cards-and-commons",
        "permanent-assets",
        "topbar-font",
        "xp-indication-font",
        "balance-font",
        "end-game-font",
        "countdown-popup",
        "settings-assets",
        "end-game-popup",
        "price-font",
        "brown-game-info-font",
        "coins-store",
        "blocker_collect_purple",
        "blocker_unlock_red",
        "facebookNames",
        "button_click",
        "dealing_cards",
        "draw_card",
        "found_opponent",
        "gold_card_1",
        "gold_card_2",
        "gold_card_3",
        "gold_card_4",
        "lose_game",
        "match_start_countdown",
        "opponent_gold_card_1",
        "opponent_gold_card_2",
        "opponent_gold_card_3",
        "opponent_gold_card_4",
        "panel_dropdown",
        "regular_card_collect",
        "searching_opponent",
        "streak_5",
        "streak_10",
        "streak_15",
        "streak_20",
        "undo",
        "win_game",
        "wrong_card",
        "xp_gain",
        "button-brown-font",
        "button-purple-font",
        "title-font",
    };
    /// The small collection pictures of the collection popup.
    static constexpr std::array<std::string_view, 5> COLLECTIONS_ASSETS_SET = {
        "collections-botticelli-small", "collections-egypt-small",    "collections-greek-small",
        "collections-monet-small",      "collections-van-gogh-small",
    };
};

}  // namespace rez
