#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace rez::devserver {

/// One call as the back end sees it: a method code or a REST path, the envelope, and the headers that matter.
struct ApiRequest {
    /// The envelope's `m` for the one POST endpoint, or the path below the API root ("/user/items") for REST calls.
    std::string method;
    /// The whole envelope {m, v, s?, h?, d?}; REST calls carry their body here.
    nlohmann::json envelope = nlohmann::json::object();
    std::map<std::string, std::string> headers;
    bool rest = false;
};

}  // namespace rez::devserver
