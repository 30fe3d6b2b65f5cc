/*
 * Names the sound cues by asset token, as constants that need no set-up. Apart from the three
 * prefixes, each id also stands as a literal in at least one screen list of `TokenEnum`, so the
 * two spellings must change together.
 */
#pragma once

#include <string_view>

namespace rez {

/// The ids of the sounds; an id is the asset token of one sound file. `GOLD_CARD`, `OPPONENT_GOLD_CARD`
/// and `STREAK` are prefixes: an underscore and a number give the numbered cues.
class SoundEnum final {
public:
    SoundEnum() = delete;

    static constexpr std::string_view BUTTON_CLICK = "button_click";
    static constexpr std::string_view BLOCKER_COLLECT_PURPLE = "blocker_collect_purple";
    static constexpr std::string_view BLOCKER_UNLOCK_RED = "blocker_unlock_red";
    static constexpr std::string_view DRAW_CARD = "draw_card";
    static constexpr std::string_view DEALING_CARDS = "dealing_cards";
    static constexpr std::string_view FOUND_OPPONENT = "found_opponent";
    // Adding "_3" gives "gold_card_3", the value of `GOLD_CARD_3`. The game screen's list holds
    // the numbered ids 1 to 4 but not the bare prefix.
    static constexpr std::string_view GOLD_CARD = "gold_card";
    static constexpr std::string_view GOLD_CARD_1 = "gold_card_1";
    static constexpr std::string_view GOLD_CARD_2 = "gold_card_2";
    static constexpr std::string_view GOLD_CARD_3 = "gold_card_3";
    static constexpr std::string_view GOLD_CARD_4 = "gold_card_4";
    static constexpr std::string_view OPPONENT_GOLD_CARD_1 = "opponent_gold_card_1";
    static constexpr std::string_view OPPONENT_GOLD_CARD_2 = "opponent_gold_card_2";
    static constexpr std::string_view OPPONENT_GOLD_CARD_3 = "opponent_gold_card_3";
    static constexpr std::string_view OPPONENT_GOLD_CARD_4 = "opponent_gold_card_4";
    static constexpr std::string_view OPPONENT_GOLD_CARD = "opponent_gold_card";
    // Listed for both lobbies only; the game screen gets its music token from the location.
    static constexpr std::string_view LOBBY_MUSIC = "lobby_music";
    static constexpr std::string_view LOSE_GAME = "lose_game";
    static constexpr std::string_view WIN_GAME = "win_game";
    static constexpr std::string_view MATCH_START_COUNTDOWN = "match_start_countdown";
    static constexpr std::string_view PANEL_DROPDOWN = "panel_dropdown";
    static constexpr std::string_view REGULAR_CARD_COLLECT = "regular_card_collect";
    static constexpr std::string_view SEARCHING_OPPONENT = "searching_opponent";
    // The numbered ids go in steps of five from 5 to 20, so a streak count such as 7 put straight
    // after the prefix would match no constant here.
    static constexpr std::string_view STREAK = "streak";
    static constexpr std::string_view STREAK_5 = "streak_5";
    static constexpr std::string_view STREAK_10 = "streak_10";
    static constexpr std::string_view STREAK_15 = "streak_15";
    static constexpr std::string_view STREAK_20 = "streak_20";
    static constexpr std::string_view SWIPE_LOCATION = "swipe_location";
    static constexpr std::string_view UNDO = "undo";
    static constexpr std::string_view WRONG_CARD = "wrong_card";
    static constexpr std::string_view XP_GAIN = "xp_gain";
    // The closing digits here and in the next id belong to the token itself and are not a cue
    // number to be varied. Both lobby lists carry the same spelling.
    static constexpr std::string_view UNLOCK_NEW_LOCATION = "unlock_new_location_04";
    static constexpr std::string_view UNLOCK_LOCATION_ICON_POP = "unlock_location_icon_pop_06";
};

}  // namespace rez
