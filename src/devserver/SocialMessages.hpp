#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>

#include "devserver/ApiReply.hpp"
#include "devserver/Books.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

class EventQueue;
class GameDesign;

/// The friends who play and the message centers: "gf", "gm", "actmsg" and "sndmsg". Every player with a social
/// account has the design's friends, players of the server's own made at their first need, and finds the messages
/// they left in the message center once.
class SocialMessages {
public:
    SocialMessages(Books& books, const GameDesign& design, EventQueue& events, const WallClock& clock);

    /// "gf": the friends who play, with how long ago the player last asked each for coins; none for a guest.
    ApiReply friends(std::int64_t player);
    /// "gm": the player's messages, or {"c":1} when the game holds this very list.
    ApiReply messages(std::int64_t player, const std::string& hash);
    /// "actmsg" {mids}: takes the player's messages of those ids, credits their coins once and answers each request
    /// with a gift to its sender; ids the player has no message of are passed over.
    ApiReply accept(std::int64_t player, const nlohmann::json& data);
    /// "sndmsg" {t: user ids, mt: "request"}: leaves a request in each listed friend's message center, unless the
    /// player asked that friend within the request interval.
    ApiReply send(std::int64_t player, const nlohmann::json& data);

    /// Where the friends' pictures are hosted: a picture's address is this followed by its file name.
    void servePicturesAt(std::string address) { _pictureHost = std::move(address); }
    /// The player id of the design's friend at `index`, made at the first need.
    std::int64_t friendPlayer(std::size_t index);

private:
    /// Leaves the design's messages for a social player the first time its message center is read.
    void welcome(std::int64_t player);
    std::optional<std::size_t> friendIndexOf(std::int64_t friendPlayer);

    Books& _books;
    const GameDesign& _design;
    EventQueue& _events;
    const WallClock& _clock;
    std::string _pictureHost = "http://127.0.0.1/fl/pictures/";
};

}  // namespace rez::devserver
