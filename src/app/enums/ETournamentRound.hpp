#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// The three rounds of a tournament's bracket, each with its number and the positions of its rooms.
class ETournamentRound final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "ETournamentRound";

    static const ETournamentRound QUATER_FINAL;
    static const ETournamentRound SEMI_FINAL;
    static const ETournamentRound FINAL;

    static const std::array<const ETournamentRound*, 3> CONSTANTS;

    /// The round numbered so; none, with an error line, for a number no round has.
    static const ETournamentRound* fromInt(int value);
    /// The round a room at that bracket position plays: 0-3, 4-5, 6; none, with an error line, for another.
    static const ETournamentRound* fromRoomPosition(int position);

    int toInt() const;
    /// The round after this one; none, with an error line, after the final.
    const ETournamentRound* getNext() const;
    /// The bracket positions of the round's rooms.
    std::vector<int> toRoomPositions() const;

private:
    using E_Enum::E_Enum;
};

inline constexpr ETournamentRound ETournamentRound::QUATER_FINAL{"QUATER_FINAL"};
inline constexpr ETournamentRound ETournamentRound::SEMI_FINAL{"SEMI_FINAL"};
inline constexpr ETournamentRound ETournamentRound::FINAL{"FINAL"};

inline constexpr std::array<const ETournamentRound*, 3> ETournamentRound::CONSTANTS{&QUATER_FINAL, &SEMI_FINAL, &FINAL};
static_assert(E_Enum::namesAreDistinct<ETournamentRound>());

}  // namespace rez
