#pragma once

#include <string_view>

#include "platform/enums/SoundEnum.hpp"

namespace rez::test {

/// Every sound id of the game but the three prefixes of the numbered cues: each names one sound file.
inline constexpr std::string_view SOUND_FILE_IDS[] = {
    SoundEnum::BUTTON_CLICK,
    SoundEnum::BLOCKER_COLLECT_PURPLE,
    SoundEnum::BLOCKER_UNLOCK_RED,
    SoundEnum::DRAW_CARD,
    SoundEnum::DEALING_CARDS,
    SoundEnum::FOUND_OPPONENT,
    SoundEnum::GOLD_CARD_1,
    SoundEnum::GOLD_CARD_2,
    SoundEnum::GOLD_CARD_3,
    SoundEnum::GOLD_CARD_4,
    SoundEnum::OPPONENT_GOLD_CARD_1,
    SoundEnum::OPPONENT_GOLD_CARD_2,
    SoundEnum::OPPONENT_GOLD_CARD_3,
    SoundEnum::OPPONENT_GOLD_CARD_4,
    SoundEnum::LOBBY_MUSIC,
    SoundEnum::LOSE_GAME,
    SoundEnum::WIN_GAME,
    SoundEnum::MATCH_START_COUNTDOWN,
    SoundEnum::PANEL_DROPDOWN,
    SoundEnum::REGULAR_CARD_COLLECT,
    SoundEnum::SEARCHING_OPPONENT,
    SoundEnum::STREAK_5,
    SoundEnum::STREAK_10,
    SoundEnum::STREAK_15,
    SoundEnum::STREAK_20,
    SoundEnum::SWIPE_LOCATION,
    SoundEnum::UNDO,
    SoundEnum::WRONG_CARD,
    SoundEnum::XP_GAIN,
    SoundEnum::UNLOCK_NEW_LOCATION,
    SoundEnum::UNLOCK_LOCATION_ICON_POP,
};

}  // namespace rez::test
