/*
 * Keeps pushes in memory under each device's token, adding the text once per enabled device and
 * moving the texts out when that device asks. Nothing here goes to the books, so what still waits
 * is lost with the desk.
 */
#include "devserver/PushDesk.hpp"

#include <nlohmann/json.hpp>

#include "devserver/Books.hpp"

namespace rez::devserver {

PushDesk::PushDesk(Books& books) : _books(books) {}

int PushDesk::send(std::int64_t player, const std::string& customData) {
    int devices = 0;
    for (const auto& [token, enabled] : _books.deviceSettings(player)) {
        if (!enabled) continue;
        _waiting[token].push_back(customData);
        ++devices;
    }
    return devices;
}

ApiReply PushDesk::pending(const nlohmann::json& body) {
    const auto token = body.is_object() ? body.find("dt") : body.end();
    if (!body.is_object() || token == body.end() || !token->is_string() || token->get<std::string>().empty())
        return ApiReply::error(400, "the push desk needs the device's token \"dt\"");
    nlohmann::json pushes = nlohmann::json::array();
    if (const auto found = _waiting.find(token->get<std::string>()); found != _waiting.end()) {
        for (std::string& push : found->second) pushes.push_back(std::move(push));
        // The texts were moved from, so the entry has to go: the next request then gets an empty
        // list, not emptied strings.
        _waiting.erase(found);
    }
    // The desk answers plainly, as the push service's own channel does, not in the back end's envelope.
    return ApiReply{200, {{"pushes", std::move(pushes)}}};
}

}  // namespace rez::devserver
