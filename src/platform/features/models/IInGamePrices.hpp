#pragma once

#include <cstdint>
#include <optional>

namespace rez {

/// What the match context needs of the in-match store ("StoresModel").
class IInGamePrices {
public:
    virtual ~IInGamePrices() = default;

    /// The lowest price the back end set for an in-match product; none while there is no in-match store.
    virtual std::optional<std::int32_t> inGameMinPrice() const = 0;
};

}  // namespace rez
