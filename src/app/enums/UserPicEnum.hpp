#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// The frames of a player's picture: the frame's region and atlas, and where the picture lies in it (the
/// offset of its centre from the frame's centre, in design pixels, and its side as a part of the frame's
/// smaller side).
class UserPicEnum final : public E_Enum {
public:
    /// The top bar, the tournament bracket and the profile panel.
    static const UserPicEnum LOBBY_USER_PIC;
    /// Both players of the match countdown popups.
    static const UserPicEnum GAME_BETTING_USER_PIC;
    /// The result header: the loser, and both players after a tie.
    static const UserPicEnum EGS_LOSER_PIC;
    /// The result header: the winner.
    static const UserPicEnum EGS_WINNER_PIC;
    /// The players' shelves in a match and the message-center rows.
    static const UserPicEnum GAME_USER_PIC;
    static const UserPicEnum REGULAR_COUNTDOWN_PIC;

    static constexpr std::string_view CLASS_NAME = "UserPicEnum";
    static const std::array<const UserPicEnum*, 6> CONSTANTS;

    constexpr std::string_view textureName() const { return _textureName; }
    constexpr std::string_view atlasName() const { return _atlasName; }
    constexpr double shiftX() const { return _shiftX; }
    constexpr double shiftY() const { return _shiftY; }
    constexpr double scale() const { return _scale; }

private:
    constexpr UserPicEnum(std::string_view name, std::string_view textureName, std::string_view atlasName, double shiftX,
                          double shiftY, double scale)
        : E_Enum(name), _textureName(textureName), _atlasName(atlasName), _shiftX(shiftX), _shiftY(shiftY), _scale(scale) {}

    std::string_view _textureName;
    std::string_view _atlasName;
    double _shiftX;
    double _shiftY;
    double _scale;
};

}  // namespace rez
