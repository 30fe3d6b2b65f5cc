#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// When a game action is paid: during the match, or to the winner at its end.
class EGameActionType final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "EGameActionType";

    static const EGameActionType InGame;
    static const EGameActionType EndGameWinner;

    static const std::array<const EGameActionType*, 2> CONSTANTS;

private:
    using E_Enum::E_Enum;
};

inline constexpr EGameActionType EGameActionType::InGame{"InGame"};
inline constexpr EGameActionType EGameActionType::EndGameWinner{"EndGameWinner"};

inline constexpr std::array<const EGameActionType*, 2> EGameActionType::CONSTANTS{&InGame, &EndGameWinner};
static_assert(E_Enum::namesAreDistinct<EGameActionType>());

}  // namespace rez
