#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// What a game action pays for. In-match: a streak of 5, 10, 15 or 20 cards, and the first to fourth gold
/// card of the match. To the winner: each card left in the draw pile, each gold card more than the
/// opponent, and each of the gold cards held.
class EGameActionName final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "EGameActionName";

    static const EGameActionName s5;
    static const EGameActionName s10;
    static const EGameActionName s15;
    static const EGameActionName s20;
    static const EGameActionName gc1;
    static const EGameActionName gc2;
    static const EGameActionName gc3;
    static const EGameActionName gc4;
    static const EGameActionName deck_cards;
    static const EGameActionName gc_advantage;
    static const EGameActionName win_gc1;
    static const EGameActionName win_gc2;
    static const EGameActionName win_gc3;
    static const EGameActionName win_gc4;

    static const std::array<const EGameActionName*, 14> CONSTANTS;

private:
    using E_Enum::E_Enum;
};

inline constexpr EGameActionName EGameActionName::s5{"s5"};
inline constexpr EGameActionName EGameActionName::s10{"s10"};
inline constexpr EGameActionName EGameActionName::s15{"s15"};
inline constexpr EGameActionName EGameActionName::s20{"s20"};
inline constexpr EGameActionName EGameActionName::gc1{"gc1"};
inline constexpr EGameActionName EGameActionName::gc2{"gc2"};
inline constexpr EGameActionName EGameActionName::gc3{"gc3"};
inline constexpr EGameActionName EGameActionName::gc4{"gc4"};
inline constexpr EGameActionName EGameActionName::deck_cards{"deck_cards"};
inline constexpr EGameActionName EGameActionName::gc_advantage{"gc_advantage"};
inline constexpr EGameActionName EGameActionName::win_gc1{"win_gc1"};
inline constexpr EGameActionName EGameActionName::win_gc2{"win_gc2"};
inline constexpr EGameActionName EGameActionName::win_gc3{"win_gc3"};
inline constexpr EGameActionName EGameActionName::win_gc4{"win_gc4"};

inline constexpr std::array<const EGameActionName*, 14> EGameActionName::CONSTANTS{
    &s5, &s10, &s15, &s20, &gc1, &gc2, &gc3, &gc4, &deck_cards, &gc_advantage, &win_gc1, &win_gc2, &win_gc3, &win_gc4};
static_assert(E_Enum::namesAreDistinct<EGameActionName>());

}  // namespace rez
