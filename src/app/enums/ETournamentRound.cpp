/*
 * Converts between a tournament round, its number and the positions of its rooms. The numbers are
 * written out in toInt(), and fromInt() searches the constants through it, so the two cannot
 * disagree. The rooms are numbered through the whole bracket, round after round.
 */
#include "app/enums/ETournamentRound.hpp"

#include <string>

#include "platform/utils/common/Assert.hpp"

namespace rez {

namespace {

/// Positions of the quarter-finals, the semi-finals and the final in the bracket of seven rooms.
constexpr int LAST_QUARTER_FINAL_POSITION = 3;
// Each limit is the last position of its round and the next round starts one further, so the
// semi-finals are 4 and 5.
constexpr int LAST_SEMI_FINAL_POSITION = 5;
constexpr int FINAL_POSITION = 6;

}  // namespace

const ETournamentRound* ETournamentRound::fromInt(int value) {
    for (std::size_t i = 0; i < E_Enum::getConstantsCount<ETournamentRound>(); ++i) {
        const ETournamentRound* round = E_Enum::getConstantByIndex<ETournamentRound>(static_cast<std::ptrdiff_t>(i));
        if (round->toInt() == value) return round;
    }
    Assert::assertTrue(
        false, "Error to create ETournamentRounds from int! In ETournamentRounds - not found constant whith toInt value:" +
                   std::to_string(value));
    return nullptr;
}

const ETournamentRound* ETournamentRound::fromRoomPosition(int position) {
    if (position >= 0 && position <= LAST_QUARTER_FINAL_POSITION) return &QUATER_FINAL;
    if (position > LAST_QUARTER_FINAL_POSITION && position <= LAST_SEMI_FINAL_POSITION) return &SEMI_FINAL;
    if (position == FINAL_POSITION) return &FINAL;
    Assert::assertTrue(false, "Something is wrong  20160309164153");
    return nullptr;
}

int ETournamentRound::toInt() const {
    if (this == &QUATER_FINAL) return 0;
    if (this == &SEMI_FINAL) return 1;
    if (this == &FINAL) return 2;
    Assert::assertTrue(false, "toInt ETournamentRounds unexpected value! " + toString());
    return 0;
}

// SEMI_FINAL is 1, so fromInt(2) gives FINAL; from FINAL the search for 3 finds nothing and
// returns null.
const ETournamentRound* ETournamentRound::getNext() const { return fromInt(toInt() + 1); }

// These lists must agree with the limits fromRoomPosition() uses, as the first two are written out
// by hand.
std::vector<int> ETournamentRound::toRoomPositions() const {
    if (this == &QUATER_FINAL) return {0, 1, 2, 3};
    if (this == &SEMI_FINAL) return {4, 5};
    if (this == &FINAL) return {FINAL_POSITION};
    Assert::assertTrue(false, "roomPositions ETournamentRounds unexpected value! " + toString());
    return {};
}

}  // namespace rez
