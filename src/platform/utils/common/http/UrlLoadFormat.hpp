#pragma once

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpResponse.hpp"
#include "platform/events/EventData.hpp"

namespace rez {

/// How a load by URL travels and what its reply becomes, for both URL request managers.
///
/// Files (pictures, atlases, fonts, sounds, layouts) come as bytes by GET; anything else is a call whose
/// text reply is JSON, made by POST.
class UrlLoadFormat {
public:
    /// Why a load failed: the transport's failure, a status of 400 and above, or a text reply that is not JSON.
    struct Failure {
        /// The HTTP status, 0 when nothing answered.
        int number = 0;
        std::string kind;
        std::string text;
    };

    /// A load is binary when the last dot-separated piece of the URL before "?" names a file kind, or when
    /// the URL holds "picture" anywhere.
    static bool isBinary(std::string_view url);

    /// The request for a load: the data as a JSON body when there is some; by format unless `method` is given.
    static HttpRequest request(std::string url, const SharedJson& data, std::optional<HttpMethod> method = std::nullopt);

    /// What a finished load delivers, or why it failed. An empty text body delivers nothing and is no failure.
    static std::optional<Failure> read(const HttpResponse& response, bool binary, UrlLoaded& loaded);

    /// The reply as the debug log shows it, secrets hidden.
    static std::string describe(const UrlLoaded& loaded);
};

}  // namespace rez
