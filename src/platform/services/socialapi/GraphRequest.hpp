#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Owner.hpp"

namespace rez {

/// Hears the pages of a graph request: the reply's `data` (none when the request failed), and whether this
/// page is the last.
using GraphCallback = std::function<void(const std::optional<nlohmann::json>& data, bool last)>;

/// One graph call, waiting or in flight. Only `params` changes once it is made: the paging cursor is
/// written into it under "after".
struct GraphRequest {
    std::string link;
    /// The callback is called only while its owner lives.
    OwnerLink owner;
    GraphCallback callback;
    std::string method = "GET";
    /// A record of request parameters, or null.
    nlohmann::json params;
    /// The permission the call needs, passed on with it.
    std::optional<std::string> permissions;

    void answer(const std::optional<nlohmann::json>& data, bool last) const {
        if (callback && owner.alive()) callback(data, last);
    }
};

}  // namespace rez
