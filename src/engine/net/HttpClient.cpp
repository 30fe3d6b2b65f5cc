#include "engine/net/HttpClient.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>

#include "engine/core/EngineLog.hpp"
#include "engine/core/ErrorBoundary.hpp"

namespace rez {

namespace {

std::int32_t g_lastRequestId = 0;

constexpr const char* ALLOWED_PROTOCOLS = "http,https";

bool namesWebScheme(std::string_view url) {
    const auto startsWith = [url](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        }
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

bool hasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

struct HttpClient::Transfer {
    OwnerLink owner;
    Completion completion;
    HttpRequest request;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::size_t maxBytes = 0;
    bool oversized = false;
    bool finished = false;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headerList != nullptr) curl_slist_free_all(headerList);
    }

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        if (transfer->response.body.size() + bytes > transfer->maxBytes) {
            transfer->oversized = true;
            return 0;  // makes the library end the transfer with a write error
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line: a redirect or an interim reply came before; only the last one's headers count.
            transfer->response.headers.clear();
        } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
            transfer->response.headers.push_back(HttpHeader{trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1))});
        }
        return size * count;
    }
};

HttpClient::HttpClient(HttpSettings settings) : _settings(std::move(settings)) {}

HttpClient::~HttpClient() {
    for (auto& transfer : _transfers) {
        if (transfer->easy != nullptr && !transfer->finished) _multi.remove(transfer->easy);
    }
}

std::int32_t HttpClient::lastRequestId() { return g_lastRequestId; }

HttpHandle HttpClient::send(const Owner& owner, HttpRequest request, Completion completion) {
    const std::int32_t id = ++g_lastRequestId;
    auto transfer = std::make_unique<Transfer>();
    transfer->owner = OwnerLink(owner);
    transfer->completion = std::move(completion);
    transfer->request = std::move(request);
    transfer->response.requestId = id;
    transfer->maxBytes = transfer->request.maxReplyBytes != 0 ? std::min(transfer->request.maxReplyBytes, _settings.maxReplyBytes)
                                                              : _settings.maxReplyBytes;
    Transfer& t = *transfer;
    _transfers.push_back(std::move(transfer));

    const bool headersSafe = std::none_of(t.request.headers.begin(), t.request.headers.end(), [](const HttpHeader& header) {
        return hasLineBreak(header.name) || hasLineBreak(header.value) || header.name.find(':') != std::string::npos;
    });
    if (!namesWebScheme(t.request.url)) {
        // Without a scheme the library would guess one: a player's name would become an address to fetch.
        t.response.error = "only http and https addresses are fetched";
        t.finished = true;
        return HttpHandle{id};
    }
    if (!headersSafe) {
        // A line break would let the text start a header or a request of its own.
        t.response.error = "a request header holds a line break or a colon in its name";
        t.finished = true;
        return HttpHandle{id};
    }
    t.easy = curl_easy_init();
    if (t.easy == nullptr) {
        t.response.error = "no transfer could be made";
        t.finished = true;
        return HttpHandle{id};
    }
    CURL* easy = t.easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, ALLOWED_PROTOCOLS);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, t.request.followRedirects ? 1L : 0L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, _settings.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_settings.caBundle.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, _settings.caBundle.c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, _settings.connectTimeoutMs);
    // Servers commonly close a kept-alive connection after five seconds of quiet; one sent into as it closes
    // comes back empty. An older connection is not used again.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, _settings.maxIdleConnectionSeconds);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, _settings.stallTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorText.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    for (const HttpHeader& header : t.request.headers) {
        const std::string line = header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        t.headerList = curl_slist_append(t.headerList, line.c_str());
    }
    if (t.request.method == HttpMethod::Post) {
        // Waiting for a "100 Continue" only delays small bodies.
        t.headerList = curl_slist_append(t.headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headerList);
    if (!_multi.add(easy)) {
        t.response.error = "the transfer could not be started";
        t.finished = true;
    }
    return HttpHandle{id};
}

void HttpClient::dropTransfer(std::size_t index) {
    Transfer& transfer = *_transfers[index];
    if (transfer.easy != nullptr && !transfer.finished) _multi.remove(transfer.easy);
    _transfers.erase(_transfers.begin() + static_cast<std::ptrdiff_t>(index));
}

void HttpClient::cancel(HttpHandle handle) {
    for (std::size_t i = 0; i < _transfers.size(); ++i) {
        if (_transfers[i]->response.requestId == handle.requestId) {
            dropTransfer(i);
            return;
        }
    }
}

bool HttpClient::pending(HttpHandle handle) const {
    return std::any_of(_transfers.begin(), _transfers.end(), [&](const auto& transfer) {
        return transfer->response.requestId == handle.requestId && transfer->owner.alive();
    });
}

bool HttpClient::busy() const { return !_transfers.empty(); }

void HttpClient::waitForActivity(int timeoutMs) {
    const bool ready = std::any_of(_transfers.begin(), _transfers.end(), [](const auto& t) { return t->finished; });
    if (!ready) _multi.wait(timeoutMs);
}

void HttpClient::finish(int maxMs) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    while (busy()) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - std::chrono::steady_clock::now()).count();
        if (left <= 0) break;
        waitForActivity(static_cast<int>(std::min<std::int64_t>(left, 50)));
        poll();
    }
}

void HttpClient::poll() {
    for (std::size_t i = _transfers.size(); i-- > 0;) {
        if (!_transfers[i]->owner.alive()) dropTransfer(i);
    }
    for (const CurlMulti::Finished& done : _multi.takeFinished()) {
        auto it = std::find_if(_transfers.begin(), _transfers.end(), [&](const auto& t) { return t->easy == done.easy; });
        if (it == _transfers.end()) continue;
        Transfer& t = **it;
        t.finished = true;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = static_cast<int>(status);
        const auto code = static_cast<CURLcode>(done.code);
        if (code != CURLE_OK) {
            if (t.oversized || code == CURLE_FILESIZE_EXCEEDED) {
                t.response.error = "the reply is larger than " + std::to_string(t.maxBytes) + " bytes";
            } else {
                t.response.error = t.errorText[0] != '\0' ? std::string(t.errorText.data()) : curl_easy_strerror(code);
            }
            t.response.body.clear();
        }
    }
    // Completions may start, cancel or end other requests: take each finished one out before calling it.
    std::vector<std::int32_t> ready;
    for (const auto& transfer : _transfers) {
        if (transfer->finished) ready.push_back(transfer->response.requestId);
    }
    for (std::int32_t id : ready) {
        auto it = std::find_if(_transfers.begin(), _transfers.end(), [&](const auto& t) { return t->response.requestId == id; });
        if (it == _transfers.end()) continue;
        std::unique_ptr<Transfer> transfer = std::move(*it);
        _transfers.erase(it);
        if (!transfer->owner.alive() || !transfer->completion) continue;
        ErrorBoundary::guard("HTTP completion", [&] { transfer->completion(transfer->response); });
    }
}

}  // namespace rez
