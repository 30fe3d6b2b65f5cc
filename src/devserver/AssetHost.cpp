/*
 * Answers the client's asset requests: configuration() builds the list of files with their hashes,
 * and file() and picture() deliver the bytes through hosted(). Admin requests enter through
 * apply(), which sets switches that the later answers read: fault counters and a host outage for
 * deliveries, changed hashes, dropped entries and a forced update for the list. Without a folder
 * from serveFrom() the list is empty and deliveries end in an error status. Names are checked
 * before they become part of a path, and hosted() uses up the counted switches, so its calls
 * change state while configuration() leaves it alone.
 */
#include "devserver/AssetHost.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <sstream>

#include "engine/codec/Digest.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/storage/FileIo.hpp"

namespace rez::devserver {

namespace {

constexpr const char* LOG_SOURCE = "devserver";
constexpr const char* DEFAULT_DENSITY = "hdpi";  // the web device in the middle density names none
// The url part that configuration() swaps for the asker's device class; a url without it goes out
// with its folder unchanged.
constexpr const char* SHIPPED_DEVICE_FOLDER = "/en/tablet/";
constexpr const char* NOT_A_PICTURE = "<html><body>this is not the file you asked for</body></html>";
// Hexadecimal characters kept of an MD5 digest when the set's hash is computed here instead of
// being read from the shipped file.
constexpr std::size_t CONFIGURATION_HASH_LENGTH = 8;

bool isDensity(const std::string& density) { return density == "mdpi" || density == "hdpi" || density == "xhdpi"; }

// What the client can name: letters, digits, "_" and "-", one dot and an extension of three or four letters or
// digits. Nothing else reaches the file system, so no name leads outside the folder.
bool isPlainFileName(const std::string& name) {
    const auto isNameCharacter = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    };
    // The first dot splits the name, and since a dot is no name character, a second one fails in
    // the extension: "a.b.c" leaves "b.c", which has an allowed length but a forbidden character.
    // A leading dot and a name without a dot are refused here, before substr() needs a position.
    const std::size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos) return false;
    const std::string extension = name.substr(dot + 1);
    return std::all_of(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(dot), isNameCharacter) && extension.size() >= 3 &&
           extension.size() <= 4 &&
           std::all_of(extension.begin(), extension.end(), [&](char c) { return c != '_' && c != '-' && isNameCharacter(c); });
}

// Goes by the end of the name and minds upper and lower case, so "a.PNG" falls through to the
// general binary type.
std::string contentType(const std::string& name) {
    static const std::array<std::pair<const char*, const char*>, 7> TYPES{{{".png", "image/png"},
                                                                           {".jpg", "image/jpeg"},
                                                                           {".xml", "application/xml"},
                                                                           {".fnt", "application/xml"},
                                                                           {".pex", "application/xml"},
                                                                           {".mp3", "audio/mpeg"},
                                                                           {".json", "application/json"}}};
    for (const auto& [extension, type] : TYPES)
        if (name.ends_with(extension)) return type;
    return "application/octet-stream";
}

// Takes what stands between the last slash of the path and the query:
// "/en/tablet/hdpi/a.png?h=12ab" gives "a.png". A slash inside the query is not considered,
// because the search runs backwards from the "?". Without a "?" the search starts at the end, and
// without a slash rfind() gives npos, whose successor is 0, so the whole text counts as the name.
std::string fileNameOf(const std::string& url) {
    const std::size_t start = url.rfind('/', url.find('?')) + 1;
    return url.substr(start, url.find('?') - start);
}

// Dotted versions compared part by part as numbers; a missing or unreadable part counts as 0.
std::vector<long> versionParts(const std::string& version) {
    std::vector<long> parts;
    std::istringstream stream(version);
    for (std::string part; std::getline(stream, part, '.');) parts.push_back(std::strtol(part.c_str(), nullptr, 10));
    return parts;
}

// Both lists are filled up with zeros to the same length, since a shorter vector would otherwise
// compare as lower: "1.2" equals "1.2.0". As the parts are numbers, "1.10" is not lower than
// "1.9".
bool isLower(const std::string& version, const std::string& than) {
    std::vector<long> a = versionParts(version), b = versionParts(than);
    a.resize(std::max(a.size(), b.size()));
    b.resize(a.size());
    return a < b;
}

}  // namespace

bool AssetHost::isFileName(const std::string& name) { return isPlainFileName(name); }

// Parsing runs without exceptions: broken text yields a discarded value, which is no object and so
// ends in the same logged failure as a missing file. The caller may rely on "h" and on "d.urls"
// being an array; the entries themselves are not checked.
std::optional<nlohmann::json> AssetHost::shipped(const std::string& density) const {
    const std::filesystem::path file = *_folder / "cnfs" / fmt::format("{}_AssetsConfig.json", density);
    const std::optional<std::string> text = FileIo::read(file);
    nlohmann::json document = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!document.is_object() || !document.contains("h") || !document.contains("d") || !document["d"].contains("urls") ||
        !document["d"]["urls"].is_array()) {
        EngineLog::error(LOG_SOURCE, "no readable shipped asset configuration at {}", file.string());
        return std::nullopt;
    }
    return document;
}

// A request whose version is missing or not a text counts as outdated while an update is forced. A
// version equal to the minimum passes.
bool AssetHost::forcesUpdate(const nlohmann::json& version) const {
    if (!_forcedUpdate) return false;
    const std::string minimum = _forcedUpdate->value("min_version", "");
    return !version.is_string() || isLower(version.get<std::string>(), minimum);
}

ApiReply AssetHost::configuration(const nlohmann::json& envelope) const {
    const nlohmann::json data = envelope.value("d", nlohmann::json::object());
    const auto isText = [&data](const char* key) { return data.contains(key) && data[key].is_string(); };
    if (!data.is_object() || !isText("assets_version")) return ApiReply::error(400, "\"gas\" needs the text \"assets_version\"");
    // Checked before value() reads them, because value() throws on a member of another type
    // instead of falling back to the default.
    for (const char* key : {"device_type", "density_type"}) {
        if (data.contains(key) && !isText(key)) return ApiReply::error(400, fmt::format("\"{}\" must be a text", key));
    }
    const std::string device = data.value("device_type", "tablet");
    const std::string density = data.value("density_type", DEFAULT_DENSITY);
    if (device != "phone" && device != "tablet") return ApiReply::error(400, "\"device_type\" is \"phone\" or \"tablet\"");
    if (!isDensity(density)) return ApiReply::error(400, "\"density_type\" is \"mdpi\", \"hdpi\" or \"xhdpi\"");

    nlohmann::json document;
    // Without a folder the list is empty and the asker's own version is echoed. The hash covers
    // that version, so asking with another version gives another hash.
    if (!_folder) {
        document = {{"d", {{"version", data["assets_version"]}, {"urls", nlohmann::json::array()}}}};
        document["h"] = Digest::md5Hex(document["d"].dump()).substr(0, CONFIGURATION_HASH_LENGTH);
    } else if (std::optional<nlohmann::json> found = shipped(density)) {
        document = std::move(*found);
    } else {
        return ApiReply::error(500, fmt::format("no asset configuration for \"{}\"", density));
    }

    bool altered = false;
    nlohmann::json urls = nlohmann::json::array();
    // Each entry is a copy, so that it can be changed and then moved into the new list without
    // touching the array being walked.
    for (nlohmann::json entry : document["d"]["urls"]) {
        std::string url = entry.value("url", "");
        const std::string name = fileNameOf(url);
        // A dropped file only vanishes from the list; file() still delivers it when asked.
        if (_dropped.contains(name)) {
            altered = true;
            continue;
        }
        if (const std::size_t folder = url.find(SHIPPED_DEVICE_FOLDER); folder != std::string::npos)
            url.replace(folder, std::string_view(SHIPPED_DEVICE_FOLDER).size(), "/en/" + device + "/");
        if (_changedHashes.contains(name)) {
            // Another hash of the same length, as after a change of the file.
            const std::size_t at = url.find("h=");
            // Everything after the first "h=" is taken as the old hash. The new one is derived
            // from it alone, so repeated requests see the same changed hash and the client notices
            // one change, not a new one each time.
            const std::string old = at == std::string::npos ? std::string() : url.substr(at + 2);
            const std::string changed = Digest::md5Hex(old + " changed").substr(0, old.size());
            if (at != std::string::npos) url.replace(at + 2, old.size(), changed);
            entry["upd"] = changed;
            altered = true;
        }
        entry["url"] = url;
        urls.push_back(std::move(entry));
    }
    document["d"]["urls"] = std::move(urls);
    // The set's hash follows its entries, so a switched-on change is a change to the client too.
    if (altered) document["h"] = Digest::md5Hex(document["h"].dump() + document["d"].dump()).substr(0, CONFIGURATION_HASH_LENGTH);

    // A forced update outranks the short unchanged answer, because {"c":1} would have no room for
    // the "update" member that the client must see.
    const bool update = forcesUpdate(envelope.value("v", nlohmann::json()));
    const nlohmann::json known = envelope.value("h", nlohmann::json());
    // An unchanged answer only to a request that named a hash: one without it is a retry that needs the whole list.
    if (!update && known.is_string() && !known.get<std::string>().empty() && known == document["h"]) return {200, {{"c", 1}}};
    if (update) document["update"] = *_forcedUpdate;
    return {200, std::move(document)};
}

// Refused requests also go through hosted(), so a switched-off host answers them with its own
// status and counts them. Sounds and spreads lie in folders without a density, yet the density in
// the address must still be a known one.
AssetHost::FileReply AssetHost::file(const std::string& density, const std::string& name) {
    if (!_folder || !isDensity(density) || !isFileName(name)) return hosted(std::nullopt, name);
    if (name.ends_with(".mp3")) return hosted(*_folder / "sounds" / name, name);
    if (name.ends_with(".json")) return hosted(*_folder / "spreads" / name, name);
    return hosted(*_folder / "textures" / "en" / density / name, name);
}

// Reads the file directly, past the switches, so neither a fault nor a host outage affects it and
// no counter moves. The name check covers the id as well: one with a slash or a dot gives no
// document.
std::optional<std::string> AssetHost::spreadDocument(const std::string& id) const {
    const std::string name = "spread_" + id + ".json";
    if (!_folder || !isFileName(name)) return std::nullopt;
    return FileIo::read(*_folder / "spreads" / name);
}

AssetHost::FileReply AssetHost::picture(const std::string& name) {
    if (!_folder || !isFileName(name)) return hosted(std::nullopt, name);
    return hosted(*_folder / "pictures" / name, name);
}

// The order decides which switch is used up. A host outage comes first and counts down even for a
// file that does not exist; a missing file answers 404 and leaves its own fault waiting; only a
// file that was read meets the fault set for its name.
AssetHost::FileReply AssetHost::hosted(const std::optional<std::filesystem::path>& path, const std::string& name) {
    FileReply reply;
    if (_hostCalls > 0) {
        --_hostCalls;
        reply.status = _hostStatus;
        reply.body = "the asset host is switched off";
        return reply;
    }
    std::optional<std::string> bytes = path ? FileIo::read(*path) : std::nullopt;
    if (!bytes) {
        reply.status = 404;
        reply.body = "no such file";
        return reply;
    }
    reply.body = std::move(*bytes);
    reply.contentType = contentType(name);

    const auto fault = _fileFaults.find(name);
    if (fault == _fileFaults.end()) return reply;
    // Copied before the countdown, since erasing the entry would leave the iterator dangling. With
    // "calls" at 2 the first request leaves 1, and the second reaches 0 and removes the entry, but
    // both still answer with the fault.
    const FileFault switched = fault->second;
    if (--fault->second.calls <= 0) _fileFaults.erase(fault);
    switch (switched.kind) {
        case Fault::Status:
            reply.status = switched.status;
            reply.body = "switched-on fault";
            reply.contentType = "text/plain";
            break;
        // The body stays whole so that its full length can be declared; 1001 bytes are cut after
        // 500.
        case Fault::Cut: reply.cutAt = reply.body.size() / 2; break;
        case Fault::Delay: reply.delayMs = switched.delayMs; break;
        case Fault::Redirect:
            // Somewhere that holds nothing, so that following it fails as well.
            reply.status = 302;
            reply.location = "/fl/moved/" + name;
            reply.body.clear();
            break;
        case Fault::NotAPicture:
            reply.body = NOT_A_PICTURE;
            reply.contentType = "text/html";
            break;
    }
    return reply;
}

// When `handled` comes back false the request belongs to someone else and `reason` is untouched.
// When it is true, a false result means a malformed request.
bool AssetHost::apply(const nlohmann::json& request, bool& handled, std::string& reason) {
    handled =
        request.is_object() && (request.contains("asset") || request.contains("asset_host") || request.contains("force_update"));
    if (!handled) return false;
    // The typed reads throw on a wrong type. Each branch stores its switch only after its reads
    // and checks, so a refused request leaves the earlier switches as they were.
    try {
        return applyChecked(request, reason);
    } catch (const nlohmann::json::exception&) {
        reason = "a member has the wrong type";
        return false;
    }
}

// One request sets one switch: "force_update" wins over "asset_host", and that over "asset".
// "calls" is checked for all of them but has an effect only on the host outage and on the counted
// file faults.
bool AssetHost::applyChecked(const nlohmann::json& request, std::string& reason) {
    const int calls = request.value("calls", 1);
    if (calls < 1) {
        reason = "\"calls\" must be at least 1";
        return false;
    }
    // Not counted down: the update stays forced until a null or clear() takes it back. Both
    // members are checked as texts here, which lets forcesUpdate() read the minimum without a
    // check of its own.
    if (request.contains("force_update")) {
        const nlohmann::json& update = request["force_update"];
        if (update.is_null()) {
            _forcedUpdate.reset();
            return true;
        }
        if (!update.is_object() || !update.value("min_version", nlohmann::json()).is_string() ||
            !update.value("update_url", nlohmann::json()).is_string()) {
            reason = "\"force_update\" is null or {\"min_version\": text, \"update_url\": text}";
            return false;
        }
        _forcedUpdate = update;
        return true;
    }
    if (request.contains("asset_host")) {
        const int status = request["asset_host"].get<int>();
        if (status < 400 || status > 599) {
            reason = "\"asset_host\" must be an error status";
            return false;
        }
        _hostStatus = status;
        _hostCalls = calls;
        return true;
    }
    const std::string name = request["asset"].get<std::string>();
    if (!isFileName(name)) {
        reason = "\"asset\" names a file, as \"permanent-assets.png\"";
        return false;
    }
    // The kind starts as Fault::Status, so the "status" branch sets only the number. The first
    // matching member wins: a request with both "status" and "cut" gives an error status.
    FileFault fault;
    fault.calls = calls;
    if (request.contains("status")) {
        fault.status = request["status"].get<int>();
        if (fault.status < 400 || fault.status > 599) {
            reason = "\"status\" must be an error status";
            return false;
        }
    } else if (request.value("cut", false)) {
        fault.kind = Fault::Cut;
    } else if (request.contains("delay_ms")) {
        fault.kind = Fault::Delay;
        fault.delayMs = request["delay_ms"].get<int>();
        if (fault.delayMs < 0) {
            reason = "\"delay_ms\" must not be negative";
            return false;
        }
    } else if (request.value("redirect", false)) {
        fault.kind = Fault::Redirect;
    } else if (request.value("not_a_picture", false)) {
        fault.kind = Fault::NotAPicture;
    } else if (request.value("change_hash", false)) {
        // This and "drop" are sets without a counter, as they alter the list rather than a
        // delivery; they last until clear(), and naming a file twice changes nothing.
        _changedHashes.insert(name);
        return true;
    } else if (request.value("drop", false)) {
        _dropped.insert(name);
        return true;
    } else {
        reason =
            "no known fault of a file: use \"status\", \"cut\", \"delay_ms\", \"redirect\", \"not_a_picture\", "
            "\"change_hash\" or \"drop\"";
        return false;
    }
    // Replaces an earlier fault of the same file together with its remaining calls; the two do not
    // add up.
    _fileFaults[name] = fault;
    return true;
}

// The folder stays, so the host keeps serving. The outage status may stay too, since it is read
// only while `_hostCalls` is above 0.
void AssetHost::clear() {
    _fileFaults.clear();
    _changedHashes.clear();
    _dropped.clear();
    _hostCalls = 0;
    _forcedUpdate.reset();
}

}  // namespace rez::devserver
