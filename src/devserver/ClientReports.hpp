#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

#include "devserver/ApiReply.hpp"

namespace rez {
class WallClock;
}

namespace rez::devserver {

class Books;

/// What the game reports about a player's install and device: where it was installed from, and the push setting.
class ClientReports {
public:
    ClientReports(Books& books, const WallClock& clock);

    /// "ssrc" {is_new, source, aff_id}: kept as first reported; a later report is answered and changes nothing.
    ApiReply installSource(std::int64_t player, const nlohmann::json& data);
    /// "sds" {dt, enabled}: whether the device with push token `dt` takes notifications; the latest report holds.
    ApiReply deviceSettings(std::int64_t player, const nlohmann::json& data);

private:
    Books& _books;
    const WallClock& _clock;
};

}  // namespace rez::devserver
