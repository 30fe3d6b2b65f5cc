#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace rez::platform {

/// How one back-end request ended, as its caller sees it: fixed once made.
class HttpClientResponse {
public:
    HttpClientResponse(bool success, int status, std::optional<std::string> data, std::int32_t requestId)
        : _success(success), _status(status), _data(std::move(data)), _requestId(requestId) {}

    /// A completed load answered with 200, 301 or 304.
    bool success() const { return _success; }
    /// The last HTTP status seen; 0 when nothing answered.
    int status() const { return _status; }
    /// The reply body as it came, whatever the status, for text and bytes alike; none when the transport failed.
    const std::optional<std::string>& data() const { return _data; }
    std::int32_t requestId() const { return _requestId; }

    std::span<const std::uint8_t> bytes() const {
        if (!_data) return {};
        return {reinterpret_cast<const std::uint8_t*>(_data->data()), _data->size()};
    }

private:
    bool _success;
    int _status;
    std::optional<std::string> _data;
    std::int32_t _requestId;
};

}  // namespace rez::platform
