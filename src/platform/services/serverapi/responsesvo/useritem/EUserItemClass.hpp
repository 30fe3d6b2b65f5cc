/*
 * Defines the closed set of item classes as constant objects of one type, each carrying its name.
 * An item refers to its class by pointer to one of these objects, and CONSTANTS gathers the
 * pointers for code that has to go through the set. A new class needs a declaration, a definition
 * and an entry in the array.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// The classes of the items a player owns, named as the back end names them.
class EUserItemClass final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "EUserItemClass";

    // Only declared here: the class is still incomplete at this point, so objects of its own type
    // must be defined after its closing brace.
    static const EUserItemClass welcome_bonus;
    static const EUserItemClass card;
    static const EUserItemClass coins;
    static const EUserItemClass daily_bonus;
    static const EUserItemClass energy;
    static const EUserItemClass energy_pack_3;
    static const EUserItemClass energy_pack_1;
    static const EUserItemClass energy_pack_2;
    static const EUserItemClass joker;
    static const EUserItemClass location;
    static const EUserItemClass refill_energy;
    static const EUserItemClass undo;
    static const EUserItemClass wildcard;
    static const EUserItemClass xp;

    static const std::array<const EUserItemClass*, 14> CONSTANTS;

private:
    using E_Enum::E_Enum;
};

// Being inline, each constant is one object across all files that include this header, so a
// pointer to it compares equal everywhere.
inline constexpr EUserItemClass EUserItemClass::welcome_bonus{"welcome_bonus"};
inline constexpr EUserItemClass EUserItemClass::card{"card"};
inline constexpr EUserItemClass EUserItemClass::coins{"coins"};
inline constexpr EUserItemClass EUserItemClass::daily_bonus{"daily_bonus"};
inline constexpr EUserItemClass EUserItemClass::energy{"energy"};
inline constexpr EUserItemClass EUserItemClass::energy_pack_3{"energy_pack_3"};
inline constexpr EUserItemClass EUserItemClass::energy_pack_1{"energy_pack_1"};
inline constexpr EUserItemClass EUserItemClass::energy_pack_2{"energy_pack_2"};
inline constexpr EUserItemClass EUserItemClass::joker{"joker"};
inline constexpr EUserItemClass EUserItemClass::location{"location"};
inline constexpr EUserItemClass EUserItemClass::refill_energy{"refill_energy"};
inline constexpr EUserItemClass EUserItemClass::undo{"undo"};
inline constexpr EUserItemClass EUserItemClass::wildcard{"wildcard"};
inline constexpr EUserItemClass EUserItemClass::xp{"xp"};

// The size must follow the number of entries: with 14 declared and 13 listed, the last pointer
// would be null, while a fifteenth entry would not compile.
inline constexpr std::array<const EUserItemClass*, 14> EUserItemClass::CONSTANTS{
    &welcome_bonus, &card,  &coins,    &daily_bonus,   &energy, &energy_pack_3, &energy_pack_1,
    &energy_pack_2, &joker, &location, &refill_energy, &undo,   &wildcard,      &xp};
static_assert(E_Enum::namesAreDistinct<EUserItemClass>());

}  // namespace rez
