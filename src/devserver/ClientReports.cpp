/*
 * Checks the shape of two kinds of client report and records them in the books. A malformed report
 * gets a 400 before anything is looked up or written; an accepted one gets an empty object.
 */
#include "devserver/ClientReports.hpp"

#include <nlohmann/json.hpp>

#include "devserver/Books.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/core/WallClock.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "devserver";

// Compares the exact type tag, which suits texts and flags. Whole numbers have two tags, signed
// and unsigned, so a number would need another test.
bool has(const nlohmann::json& data, const char* key, nlohmann::json::value_t type) {
    const auto found = data.find(key);
    return found != data.end() && found->type() == type;
}

}  // namespace

ClientReports::ClientReports(Books& books, const WallClock& clock) : _books(books), _clock(clock) {}

ApiReply ClientReports::installSource(std::int64_t player, const nlohmann::json& data) {
    using Type = nlohmann::json::value_t;
    if (!data.is_object() || !has(data, "is_new", Type::boolean) || !has(data, "source", Type::string) ||
        !has(data, "aff_id", Type::string)) {
        return ApiReply::error(400, "\"ssrc\" needs the flag \"is_new\" and the texts \"source\" and \"aff_id\"");
    }
    // Looking first is what keeps the first report. A repeat gets the same reply as a first
    // report, so the client cannot tell them apart.
    if (_books.installSource(player)) {
        EngineLog::info(LOG_SOURCE, "player {} reported an install source again; the first one stands", player);
    } else {
        _books.storeInstallSource(
            player, {data["source"].get<std::string>(), data["aff_id"].get<std::string>(), data["is_new"].get<bool>()},
            _clock.epochMs());
    }
    return ApiReply::ok(nlohmann::json::object());
}

ApiReply ClientReports::deviceSettings(std::int64_t player, const nlohmann::json& data) {
    using Type = nlohmann::json::value_t;
    if (!data.is_object() || !has(data, "dt", Type::string) || !has(data, "enabled", Type::boolean))
        return ApiReply::error(400, "\"sds\" needs the text \"dt\" and the flag \"enabled\"");
    // Written without a look-up, unlike the install source, since a later report has to take
    // effect.
    _books.saveDeviceSetting(player, data["dt"].get<std::string>(), data["enabled"].get<bool>());
    return ApiReply::ok(nlohmann::json::object());
}

}  // namespace rez::devserver
