#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace rez::devserver {

/// What the back end answers: a status and a JSON object, unless a fault switch asks for something worse.
struct ApiReply {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    /// Sent instead of the JSON body when set, even when empty: a fault switch's garbage.
    std::optional<std::string> rawBody;
    /// The transport holds the reply back until it is released or gives up.
    bool stall = false;

    static ApiReply ok(nlohmann::json data) { return {200, {{"d", std::move(data)}}}; }
    static ApiReply error(int status, const std::string& message) { return {status, {{"error", message}}}; }
};

}  // namespace rez::devserver
