#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/HttpRequest.hpp"

namespace rez {

/// How one HTTP request ended. `status` is the last HTTP status seen, 0 when nothing answered.
/// When the transport failed (no connection, a refused redirect, a stall, a reply too large)
/// `error` says why and the body is empty; otherwise the body is the reply as it came, whatever
/// the status.
struct HttpResponse {
    std::int32_t requestId = 0;
    int status = 0;
    std::vector<HttpHeader> headers;
    std::string body;
    std::string error;

    bool loaded() const { return error.empty(); }
    /// The header's value, its name matched without regard to case; the last one when repeated.
    std::optional<std::string> header(std::string_view name) const;
    std::span<const std::uint8_t> bytes() const { return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()}; }
};

}  // namespace rez
