/*
 * Defines the two kinds of pending time-out action as compile-time constants and lists their
 * addresses, with a check that fails the build when two names are equal.
 */
#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// The kinds of pending time-out action.
class E_TimeOutActions final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "E_TimeOutActions";

    static const E_TimeOutActions globalLoading;
    static const E_TimeOutActions tournamentRoundStart;

    static const std::array<const E_TimeOutActions*, 2> CONSTANTS;

private:
    using E_Enum::E_Enum;
};

// Defined outside the class because its type is incomplete inside its own body; `inline` lets
// several source files include the header.
inline constexpr E_TimeOutActions E_TimeOutActions::globalLoading{"globalLoading"};
inline constexpr E_TimeOutActions E_TimeOutActions::tournamentRoundStart{"tournamentRoundStart"};

inline constexpr std::array<const E_TimeOutActions*, 2> E_TimeOutActions::CONSTANTS{&globalLoading, &tournamentRoundStart};
static_assert(E_Enum::namesAreDistinct<E_TimeOutActions>());

}  // namespace rez
