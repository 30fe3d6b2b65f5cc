#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/core/Owner.hpp"
#include "engine/net/CurlMulti.hpp"
#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpResponse.hpp"

namespace rez {

/// Limits every request of a client lives under.
struct HttpSettings {
    long connectTimeoutMs = 15'000;
    /// A transfer that moves no byte for this long fails: the only time-out, so a slow but
    /// living download is never cut short.
    long stallTimeoutSeconds = 30;
    std::size_t maxReplyBytes = 64 * 1024 * 1024;
    long maxRedirects = 5;
    /// A kept-alive connection idle for longer is not used again.
    long maxIdleConnectionSeconds = 4;
    /// Certificate authorities to trust; empty for the system's own.
    std::string caBundle;
};

/// A request in flight, for cancelling it.
struct HttpHandle {
    std::int32_t requestId = 0;
    bool valid() const { return requestId != 0; }
};

/// HTTP and HTTPS requests, any number at once. Each belongs to an owner and ends with it; its
/// completion runs between frames, in `poll`, and never inside `send`.
///
/// Only http and https are spoken, on redirects too; certificates are verified; a reply larger
/// than the bound and a stalled transfer fail.
class HttpClient final : public FramePump {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpSettings settings = {});
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a request. It takes the next id of one counter shared by every client of the process.
    HttpHandle send(const Owner& owner, HttpRequest request, Completion completion);
    /// Ends a request without its completion; a finished or unknown handle is ignored.
    void cancel(HttpHandle handle);
    bool pending(HttpHandle handle) const;
    /// The id of the request started last in this process; 0 before the first.
    static std::int32_t lastRequestId();

    void poll() override;
    bool busy() const override;
    /// Blocks up to `timeoutMs` until a transfer has something to do: for programs without a frame loop.
    void waitForActivity(int timeoutMs);
    /// Drives the transfers in flight until they have all ended or `maxMs` have passed, completions included:
    /// for the last messages of a program that is leaving, when no frame will follow.
    void finish(int maxMs);

private:
    struct Transfer;
    void dropTransfer(std::size_t index);

    HttpSettings _settings;
    CurlMulti _multi;
    std::vector<std::unique_ptr<Transfer>> _transfers;
};

}  // namespace rez
