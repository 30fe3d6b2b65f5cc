#pragma once

#include <string>
#include <utility>

namespace rez {

/// The timed coins bonus: how long until it can be collected, and what it gives.
struct CoinsBounsVO {
    /// Seconds until the bonus can be collected.
    int timeLeft = 0;
    /// The item class of the bonus, "coins" for coins.
    std::string classId;
    int value = 0;

    static CoinsBounsVO create(int timeLeft, std::string classId, int value) {
        return CoinsBounsVO{timeLeft, std::move(classId), value};
    }

    bool operator==(const CoinsBounsVO&) const = default;
};

}  // namespace rez
