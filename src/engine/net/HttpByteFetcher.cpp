#include "engine/net/HttpByteFetcher.hpp"

#include "engine/net/HttpClient.hpp"

namespace rez {

void HttpByteFetcher::fetch(const Owner& owner, const std::string& address, std::function<void(FetchedBytes)> done) {
    _client.send(owner, HttpRequest::get(address), [done = std::move(done)](const HttpResponse& response) {
        const auto bytes = response.bytes();
        done(FetchedBytes{response.status, std::vector<std::uint8_t>(bytes.begin(), bytes.end()), response.error});
    });
}

}  // namespace rez
