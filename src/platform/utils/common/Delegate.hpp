#pragma once

#include <functional>
#include <utility>

namespace rez {

/// Functions with bound trailing arguments.
class Delegate {
public:
    /// A function that calls `handler` with its own arguments followed by copies of `bound`, and returns its result.
    template <class Handler, class... Bound>
    static auto create(Handler handler, Bound... bound) {
        return [handler = std::move(handler), ... bound = std::move(bound)](auto&&... arguments) -> decltype(auto) {
            return std::invoke(handler, std::forward<decltype(arguments)>(arguments)..., bound...);
        };
    }
};

}  // namespace rez
