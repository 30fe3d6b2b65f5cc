#pragma once

#include <string_view>

namespace rez {

/// What opened a store, carried by the store-opening events.
class StoreInvocationSourceEnum final {
public:
    StoreInvocationSourceEnum() = delete;

    /// The top bar's buy button and the lobby's out-of-coins offer.
    static constexpr std::string_view INVOCATION_SOURCE_WIDGET = "widget";
    /// The low-coins check after a match.
    static constexpr std::string_view INVOCATION_SOURCE_ENG_GAME = "end game sequence start";
};

}  // namespace rez
