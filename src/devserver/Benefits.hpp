#pragma once

#include <cstdint>
#include <string>

#include "devserver/ApiReply.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

class Books;
class GameDesign;

/// What the free-coins offers promise a player: the social-login bonus and the rewarded video.
class Benefits {
public:
    Benefits(Books& books, const GameDesign& design, const WallClock& clock);

    /// "/facebook/benefits": the offer's texts and the bonus, which a player who logged in socially has had.
    ApiReply socialLogin(std::int64_t player);
    /// "/videoads/benefits": the video offer of the current interval and how long until the next one.
    ApiReply videoAds(std::int64_t player);

    /// The key under which the reward of a video offer is marked taken.
    static std::string takenKey(const std::string& offerId);

private:
    Books& _books;
    const GameDesign& _design;
    const WallClock& _clock;
};

}  // namespace rez::devserver
