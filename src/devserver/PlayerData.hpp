#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"
#include "devserver/GameDesign.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

/// The player's data as the game reads it: user records, owned items, item classes, pictures, stores and messages.
class PlayerData {
public:
    PlayerData(Books& books, const GameDesign& design, const WallClock& clock);

    /// "gua": the records of the listed ids that exist; unknown ids are left out.
    ApiReply users(const nlohmann::json& data);
    /// "/user/items": every reached location, the bonuses still open and the collected ids.
    ApiReply items(std::int64_t player, const std::string& hash);
    /// "gic", "gia", "gust" and "gm": design data that is the same for every player.
    ApiReply itemClasses(const std::string& hash) const;
    ApiReply imageAssets(const std::string& hash) const;
    ApiReply stores(const std::string& hash) const;
    ApiReply messages(const std::string& hash) const;

private:
    nlohmann::json userRecord(std::int64_t id);
    nlohmann::json ownedItem(const char* classId, std::int64_t qty, nlohmann::json value, nlohmann::json attrs) const;

    Books& _books;
    const GameDesign& _design;
    const WallClock& _clock;
};

}  // namespace rez::devserver
