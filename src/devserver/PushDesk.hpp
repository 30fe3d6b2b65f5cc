#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "devserver/ApiReply.hpp"

namespace rez::devserver {

class Books;

/// The push service behind the game's push stand-in: the back end hands it a push for a player, and it keeps one
/// for each of that player's devices that take notifications ("sds" told which), until the device asks for
/// what waits for it. A push carries its custom data as JSON text, as the real service passes it on.
class PushDesk {
public:
    explicit PushDesk(Books& books);

    /// Queues the custom data for every device of the player whose setting is on; the number of devices.
    int send(std::int64_t player, const std::string& customData);
    /// {dt} -> {pushes: [custom data texts]}, oldest first; what is answered is handed over and leaves the desk.
    ApiReply pending(const nlohmann::json& body);

private:
    Books& _books;
    std::map<std::string, std::vector<std::string>, std::less<>> _waiting;
};

}  // namespace rez::devserver
