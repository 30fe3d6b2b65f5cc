/*
 * Defines the six picture frames as constants fixed at compile time and gathers their addresses in
 * CONSTANTS; a frame added here needs an entry there and a larger array size in the header.
 */
#include "app/enums/UserPicEnum.hpp"

namespace rez {

// clang-format off
constinit const UserPicEnum UserPicEnum::LOBBY_USER_PIC{"LOBBY_USER_PIC", "user-avatar-frame", "permanent-assets", 0, -4.5, 0.7};
constinit const UserPicEnum UserPicEnum::GAME_BETTING_USER_PIC{"GAME_BETTING_USER_PIC", "winnerpic-background", "countdown-popup", -0.5, -10.5, 0.73};
constinit const UserPicEnum UserPicEnum::EGS_LOSER_PIC{"EGS_LOSER_PIC", "looserpic-background", "rematch-popup", -0.5, -10.5, 0.73};
constinit const UserPicEnum UserPicEnum::EGS_WINNER_PIC{"EGS_WINNER_PIC", "winnerpic-background", "rematch-popup", -0.5, -10.5, 0.73};
// On a frame of 100 by 120 design pixels, 0.66 gives a picture 66 on a side, since the smaller
// side counts.
constinit const UserPicEnum UserPicEnum::GAME_USER_PIC{"GAME_USER_PIC", "userpic-background", "permanent-assets", 0.5, -10.5, 0.66};
constinit const UserPicEnum UserPicEnum::REGULAR_COUNTDOWN_PIC{"REGULAR_COUNTDOWN_PIC", "userpic-background", "countdown-popup", 0, -11, 0.65};
// clang-format on

const std::array<const UserPicEnum*, 6> UserPicEnum::CONSTANTS{&LOBBY_USER_PIC, &GAME_BETTING_USER_PIC, &EGS_LOSER_PIC,
                                                               &EGS_WINNER_PIC, &GAME_USER_PIC,         &REGULAR_COUNTDOWN_PIC};

}  // namespace rez
