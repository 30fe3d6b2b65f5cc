#pragma once

#include "engine/assets/IByteFetcher.hpp"

namespace rez {

class HttpClient;

/// Fetches the asset store's addresses through the HTTP client, with its limits and checks.
class HttpByteFetcher final : public IByteFetcher {
public:
    explicit HttpByteFetcher(HttpClient& client) : _client(client) {}

    void fetch(const Owner& owner, const std::string& address, std::function<void(FetchedBytes)> done) override;

private:
    HttpClient& _client;
};

}  // namespace rez
