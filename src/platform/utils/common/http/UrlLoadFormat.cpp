/*
 * Decides from the URL how a load is sent and how its reply is read. `request` asks `isBinary` to
 * choose between GET and POST, while `read` takes that verdict as a flag from its caller and
 * yields bytes, parsed JSON or a failure. No state is kept.
 */
#include "platform/utils/common/http/UrlLoadFormat.hpp"

#include <array>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/utils/common/logging/SecretMask.hpp"

namespace rez {

namespace {

// The comparison is case-sensitive, so "PNG" is not matched. A "json" file is delivered as raw
// bytes, not parsed.
constexpr std::array<std::string_view, 13> BINARY_EXTENSIONS = {"jpg", "jpeg", "png", "gif", "xml",  "fnt", "pex",
                                                                "mp3", "wav",  "txt", "swf", "json", "atf"};

bool succeeded(int status) { return status >= 200 && status < 300; }

}  // namespace

bool UrlLoadFormat::isBinary(std::string_view url) {
    if (url.find("picture") != std::string_view::npos) return true;
    const std::string_view path = url.substr(0, url.find('?'));
    const auto dot = path.rfind('.');
    // "a/b.png?v=1.2" is cut to "a/b.png" and gives "png"; "v1.0/api" gives "0/api", which matches
    // nothing. Without a dot the whole path is compared.
    const std::string_view extension = dot == std::string_view::npos ? path : path.substr(dot + 1);
    for (std::string_view binary : BINARY_EXTENSIONS) {
        if (extension == binary) return true;
    }
    return false;
}

HttpRequest UrlLoadFormat::request(std::string url, const SharedJson& data, std::optional<HttpMethod> method) {
    // The method must be chosen before the next line moves `url` away.
    const HttpMethod chosen = method.value_or(isBinary(url) ? HttpMethod::Get : HttpMethod::Post);
    HttpRequest request{std::move(url), chosen, {}, {}, 0};
    // This tests the pointer, not the value: a JSON null is still sent, as the body "null".
    if (data) {
        request.body = data->dump();
        request.header("Content-Type", "application/json");
    }
    return request;
}

std::optional<UrlLoadFormat::Failure> UrlLoadFormat::read(const HttpResponse& response, bool binary, UrlLoaded& loaded) {
    // A transfer that broke off can still carry a 2xx status, so this test comes before the one on
    // the status.
    if (!response.loaded()) return Failure{response.status, "IOError", response.error};
    // An error page, or a redirect left unfollowed, is no file: taking it as one would store it in the place of the file.
    if (!succeeded(response.status)) {
        return Failure{response.status, "HTTPStatusError", "HTTP status " + std::to_string(response.status)};
    }
    if (binary) {
        const auto bytes = response.bytes();
        loaded.body = std::vector<std::uint8_t>(bytes.begin(), bytes.end());
        return std::nullopt;
    }
    if (response.body.empty()) return std::nullopt;
    // The last argument turns exceptions off; bad text comes back as a discarded value instead.
    nlohmann::json parsed = nlohmann::json::parse(response.body, nullptr, false);
    if (parsed.is_discarded()) return Failure{response.status, "ParseError", "the reply is not JSON text"};
    loaded.body = std::make_shared<const nlohmann::json>(std::move(parsed));
    return std::nullopt;
}

std::string UrlLoadFormat::describe(const UrlLoaded& loaded) {
    if (std::holds_alternative<std::vector<std::uint8_t>>(loaded.body)) return "(BINARY)";
    if (const auto* json = std::get_if<SharedJson>(&loaded.body)) return maskSecrets((*json)->dump());
    return "null";
}

}  // namespace rez
