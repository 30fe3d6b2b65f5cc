#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"
#include "devserver/GameDesign.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

/// The player's data as the game reads it: user records, owned items, item classes, pictures and stores.
class Matchmaking;

class PlayerData {
public:
    PlayerData(Books& books, const GameDesign& design, const WallClock& clock);

    /// "gua": the records of the listed ids that exist; unknown ids are left out.
    ApiReply users(const nlohmann::json& data);
    /// "/user/items": every reached location, the bonuses still open and the collected ids.
    ApiReply items(std::int64_t player, const std::string& hash);
    /// "gic", "gia" and "gust": design data that is the same for every player.
    ApiReply itemClasses(const std::string& hash) const;
    ApiReply imageAssets(const std::string& hash) const;
    ApiReply stores(const std::string& hash) const;

    /// Where the pictures that the replies name are hosted: a picture's address is this followed by its file name.
    void servePicturesAt(std::string address) { _pictureHost = std::move(address); }
    /// Where the bots' names and faces come from.
    void knowBots(const Matchmaking& matchmaking) { _matchmaking = &matchmaking; }

private:
    nlohmann::json userRecord(std::int64_t id);
    nlohmann::json ownedItem(const char* classId, std::int64_t qty, nlohmann::json value, nlohmann::json attrs) const;

    Books& _books;
    const GameDesign& _design;
    const WallClock& _clock;
    const Matchmaking* _matchmaking = nullptr;
    // Until the server knows the port it listens on, as on the default port of the loopback address.
    std::string _pictureHost = "http://127.0.0.1/fl/pictures/";
};

}  // namespace rez::devserver
