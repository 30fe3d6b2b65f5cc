/*
 * Numbers the room statuses by their place in `CONSTANTS`, so reordering that array changes the
 * numbers fromInt() and toInt() work with.
 */
#include "app/enums/ETournamentRoomStatus.hpp"

#include <string>

#include "platform/utils/common/Assert.hpp"

namespace rez {

const ETournamentRoomStatus* ETournamentRoomStatus::fromInt(int value) {
    for (const ETournamentRoomStatus* status : CONSTANTS) {
        if (status->toInt() == value) return status;
    }
    Assert::assertTrue(
        false,
        "Error to create ETournamentRoomStatuss from int! In ETournamentRoomStatuss - not found constant whith toInt value:" +
            std::to_string(value));
    return nullptr;
}

int ETournamentRoomStatus::toInt() const {
    for (std::size_t i = 0; i < CONSTANTS.size(); ++i) {
        if (CONSTANTS[i] == this) return static_cast<int>(i);
    }
    Assert::assertTrue(false, "toInt ETournamentRoomStatuss unexpected value! " + toString());
    return 0;
}

// READY_FOR_MATCH is 1, so fromInt(2) gives MATCH_IN_PROGRESS; MATCH_FINISHED is 3, and no status
// has number 4, hence null.
const ETournamentRoomStatus* ETournamentRoomStatus::getNext() const { return fromInt(toInt() + 1); }

}  // namespace rez
