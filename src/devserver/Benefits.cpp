/*
 * Builds the two free-coins replies from the texts and amounts of the game design, the player's
 * state in the books and the clock. Both methods only read; the reward counts as taken once the
 * books hold the key that takenKey() forms from the offer's id.
 */
#include "devserver/Benefits.hpp"

#include <nlohmann/json.hpp>

#include "devserver/Books.hpp"
#include "devserver/GameDesign.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr std::int64_t MS_PER_SECOND = 1000;

// Throws when the text is missing or no string, so a gap in the design data does not reach the
// game as an empty text.
std::string text(const nlohmann::json& texts, const char* key) { return texts.at(key).get<std::string>(); }

}  // namespace

Benefits::Benefits(Books& books, const GameDesign& design, const WallClock& clock)
    : _books(books), _design(design), _clock(clock) {}

// Whoever marks the reward must use this same key, or videoAds() goes on offering the video.
std::string Benefits::takenKey(const std::string& offerId) { return "video:" + offerId; }

ApiReply Benefits::socialLogin(std::int64_t player) {
    const nlohmann::json& texts = _design.socialLoginBenefits();
    const bool linked = _books.hasSocialAccount(player);
    // The game reads these with fixed types: every member is sent, with exactly its type.
    return {200,
            {{"d",
              {{"filter", text(texts, "filter")},
               {"popup_title", text(texts, "popup_title")},
               {"popup_content", text(texts, "popup_content")},
               {"bonus", linked ? std::int64_t{0} : _design.socialLoginBonusCoins()},
               {"show_popup", !linked},
               {"show_popup_after", texts.at("show_popup_after").get<std::int64_t>()},
               {"button_text", text(texts, "button_text")}}}}};
}

ApiReply Benefits::videoAds(std::int64_t player) {
    const nlohmann::json& texts = _design.videoAdsBenefits();
    const std::int64_t now = _clock.epochMs();
    const std::int64_t interval = _design.videoIntervalMs();
    // One offer an interval: its id is the interval's number, and once its reward is taken the next interval is awaited.
    const std::int64_t slot = now / interval;
    const std::string id = std::to_string(slot);
    // With an interval of 60000 ms and the clock at 150000, the slot is 2; once "video:2" is
    // taken, the wait is 3 * 60000 - 150000 = 30000 ms.
    const std::int64_t waitMs = _books.taken(player, takenKey(id)) ? (slot + 1) * interval - now : 0;
    // Seconds are rounded up, so a wait of 1 ms is sent as 1 and 0 means that the video is
    // available now.
    return {200,
            {{"d",
              {{"enabled", texts.at("enabled").get<bool>()},
               {"time_to_next_video", (waitMs + MS_PER_SECOND - 1) / MS_PER_SECOND},
               {"bonus", _design.videoBonusCoins()},
               {"popup_title", text(texts, "popup_title")},
               {"popup_content", text(texts, "popup_content")},
               {"button_text", text(texts, "button_text")},
               {"image", text(texts, "image")},
               {"id", id}}}}};
}

}  // namespace rez::devserver
