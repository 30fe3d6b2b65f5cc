/*
 * Turns a JSON style document into a `BotStyle`, or throws. `load` parses the file and passes the
 * document to `read`, which fills a local style member by member through the helpers and returns
 * it once the last check has passed, so a caller gets a complete style or an exception.
 */
#include "devserver/BotStyle.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>

namespace rez::devserver {

namespace {

// Equal ends pass, which gives a pause of fixed length: 500 and 500 is a valid span, 500 and 499
// is not.
BotStyle::Span spanOf(const nlohmann::json& document, const char* key) {
    const nlohmann::json& span = document.at(key);
    BotStyle::Span read{span.at("min_ms").get<std::int64_t>(), span.at("max_ms").get<std::int64_t>()};
    if (read.minMs < 0 || read.maxMs < read.minMs) throw std::runtime_error(std::string("\"") + key + "\" runs backwards");
    return read;
}

double chanceOf(const nlohmann::json& document, const char* key) {
    const double chance = document.at(key).get<double>();
    // Written as a negated range test so that NaN, for which each comparison is false, is refused
    // too.
    if (!(chance >= 0 && chance <= 1)) throw std::runtime_error(std::string("\"") + key + "\" is no chance from 0 to 1");
    return chance;
}

BotStyle::Rematch rematchOf(const nlohmann::json& document) {
    static const std::pair<const char*, BotStyle::Rematch> WAYS[] = {{"chance", BotStyle::Rematch::Chance},
                                                                     {"offer_first", BotStyle::Rematch::OfferFirst},
                                                                     {"offer_late", BotStyle::Rematch::OfferLate},
                                                                     {"never", BotStyle::Rematch::Never},
                                                                     {"leave", BotStyle::Rematch::Leave}};
    // The test has to come before the read below, because `[]` on a const document requires the
    // key to be there.
    if (!document.contains("rematch")) return BotStyle::Rematch::Chance;
    const std::string way = document["rematch"].get<std::string>();
    for (const auto& [name, rematch] : WAYS) {
        if (way == name) return rematch;
    }
    throw std::runtime_error("\"rematch\" is none of chance, offer_first, offer_late, never, leave");
}

}  // namespace

BotStyle BotStyle::read(const nlohmann::json& document) {
    try {
        BotStyle style;
        style.ready = spanOf(document, "ready");
        style.think = spanOf(document, "think");
        style.streakThink = spanOf(document, "streak_think");
        style.longPause = spanOf(document, "long_pause");
        style.answer = spanOf(document, "rematch_answer");
        style.worsePlayChance = chanceOf(document, "worse_play_chance");
        style.longPauseChance = chanceOf(document, "long_pause_chance");
        style.rematchChance = chanceOf(document, "rematch_chance");
        // An absent optional key leaves the default from the struct. A key that is present with
        // the value null is not absent: the conversion throws.
        if (document.contains("moves")) style.moves = document["moves"].get<std::vector<int>>();
        if (document.contains("resign_after_steps")) {
            style.resignAfterSteps = document["resign_after_steps"].get<int>();
            if (*style.resignAfterSteps < 0) throw std::runtime_error("\"resign_after_steps\" is below 0");
        }
        style.rematch = rematchOf(document);
        if (document.contains("leave_before_ready")) style.leaveBeforeReady = document["leave_before_ready"].get<bool>();
        return style;
    } catch (const nlohmann::json::exception& error) {
        // The library's exceptions do not derive from std::runtime_error. Converting them here
        // keeps the promised exception type and lets the handler in `load` put the file name in
        // front.
        throw std::runtime_error(std::string("bot style: ") + error.what());
    }
}

BotStyle BotStyle::load(const std::filesystem::path& file) {
    std::ifstream stream(file);
    if (!stream) throw std::runtime_error("cannot read the bot style file " + file.string());
    // With exceptions turned off, a syntax error or an empty file comes back as a discarded value,
    // so the message can name the file.
    const nlohmann::json document = nlohmann::json::parse(stream, nullptr, false);
    if (document.is_discarded()) throw std::runtime_error("the bot style file " + file.string() + " is not JSON");
    try {
        return read(document);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.filename().string() + ": " + error.what());
    }
}

}  // namespace rez::devserver
