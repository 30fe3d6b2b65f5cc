#pragma once

#include <array>
#include <string_view>

#include "platform/enums/E_Enum.hpp"

namespace rez {

/// Where the match of one bracket room stands: waiting for its second player, ready, running, or decided.
class ETournamentRoomStatus final : public E_Enum {
public:
    static constexpr std::string_view CLASS_NAME = "ETournamentRoomStatus";

    static const ETournamentRoomStatus WAITING_FOR_OPPONENT;
    static const ETournamentRoomStatus READY_FOR_MATCH;
    static const ETournamentRoomStatus MATCH_IN_PROGRESS;
    static const ETournamentRoomStatus MATCH_FINISHED;

    static const std::array<const ETournamentRoomStatus*, 4> CONSTANTS;

    /// The status numbered so; none, with an error line, for a number no status has.
    static const ETournamentRoomStatus* fromInt(int value);

    int toInt() const;
    /// The status after this one; none, with an error line, after `MATCH_FINISHED`.
    const ETournamentRoomStatus* getNext() const;

private:
    using E_Enum::E_Enum;
};

inline constexpr ETournamentRoomStatus ETournamentRoomStatus::WAITING_FOR_OPPONENT{"WAITING_FOR_OPPONENT"};
inline constexpr ETournamentRoomStatus ETournamentRoomStatus::READY_FOR_MATCH{"READY_FOR_MATCH"};
inline constexpr ETournamentRoomStatus ETournamentRoomStatus::MATCH_IN_PROGRESS{"MATCH_IN_PROGRESS"};
inline constexpr ETournamentRoomStatus ETournamentRoomStatus::MATCH_FINISHED{"MATCH_FINISHED"};

inline constexpr std::array<const ETournamentRoomStatus*, 4> ETournamentRoomStatus::CONSTANTS{
    &WAITING_FOR_OPPONENT, &READY_FOR_MATCH, &MATCH_IN_PROGRESS, &MATCH_FINISHED};
static_assert(E_Enum::namesAreDistinct<ETournamentRoomStatus>());

}  // namespace rez
