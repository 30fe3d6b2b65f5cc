#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace rez {

enum class HttpMethod { Get, Post };

struct HttpHeader {
    std::string name;
    std::string value;
    bool operator==(const HttpHeader&) const = default;
};

/// What one HTTP request sends. The body, text or bytes, goes with a POST only.
struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::Get;
    std::vector<HttpHeader> headers;
    std::string body;
    /// A tighter bound on the reply than the client's own, for a load whose size is known to be small; 0 for none.
    std::size_t maxReplyBytes = 0;
    /// Off: a redirect ends the request with its own status and body, for callers that treat one as a failure.
    bool followRedirects = true;

    static HttpRequest get(std::string url) { return HttpRequest{std::move(url), HttpMethod::Get, {}, {}, 0}; }
    static HttpRequest post(std::string url, std::string body) {
        return HttpRequest{std::move(url), HttpMethod::Post, {}, std::move(body), 0};
    }
    HttpRequest& header(std::string name, std::string value) {
        headers.push_back(HttpHeader{std::move(name), std::move(value)});
        return *this;
    }
    void setBody(std::span<const std::uint8_t> bytes) { body.assign(bytes.begin(), bytes.end()); }
};

}  // namespace rez
