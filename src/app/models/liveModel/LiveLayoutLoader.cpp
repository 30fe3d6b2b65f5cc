/*
 * Turns a layout id into a checked spread in two asynchronous steps. load() asks the back end for
 * an address, the reply event starts the download of that address, and the event of the download
 * brings the body to be read. _awaiting ties the steps together: load() raises it, each handler
 * does nothing while it is down, and it goes down before either callback runs.
 */
#include "app/models/liveModel/LiveLayoutLoader.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/JsonReader.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/services/serverapi/ILayoutApi.hpp"
#include "platform/utils/common/http/IURLRequestManager.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez {

namespace {

bool isWebAddress(std::string url) {
    std::transform(url.begin(), url.end(), url.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

/// `d.urls[0].url` of the back end's reply, or none.
std::optional<std::string> layoutAddress(const ServerReply& reply) {
    if (!reply.reply) return std::nullopt;
    const JsonReader root(*reply.reply, "layout address");
    const auto d = root.object("d");
    const auto urls = d ? d->array("urls") : std::nullopt;
    if (!urls || urls->size() == 0) return std::nullopt;
    return urls->at(0).get<std::string>("url");
}

}  // namespace

LiveLayoutLoader::LiveLayoutLoader(EventDispatcher& events, ILayoutApi& api, IURLRequestManager& downloads, IMatchSession& match,
                                   Loaded loaded, Failed failed)
    : _events(events), _api(api), _downloads(downloads), _match(match), _loaded(std::move(loaded)), _failed(std::move(failed)) {
    _events.listen(this, AppEvent::LAYOUT_URL_LOADED, &LiveLayoutLoader::onUrlLoaded);
    _events.listen(this, AppEvent::LAYOUT_URL_FAILED, &LiveLayoutLoader::onUrlFailed);
    _events.listen(this, AppEvent::LOCATION_LAYOUT_LOADED, &LiveLayoutLoader::onLocationLoaded);
    _events.listen(this, AppEvent::LOCATION_LAYOUT_FAILED, &LiveLayoutLoader::onLocationFailed);
}

LiveLayoutLoader::~LiveLayoutLoader() { _events.unlistenAll(*this); }

void LiveLayoutLoader::load(const std::string& layoutId) {
    _layoutId = layoutId;
    _awaiting = true;
    _api.getLayout(layoutId);
}

void LiveLayoutLoader::onUrlLoaded(const ServerReply& reply) {
    if (!_awaiting) return;
    const std::optional<std::string> url = layoutAddress(reply);
    if (!url) {
        fail("the back end gave no address for layout " + _layoutId);
        return;
    }
    // Only the web is asked for a layout, whatever address the reply holds.
    if (!isWebAddress(*url)) {
        fail("layout address is not http or https: " + *url);
        return;
    }
    // The spread id comes from the address, not from the file, so the session is given it before
    // the download and also when that fails.
    _match.setSpreadID(rules::fetchSpreadIdFromLayoutUrl(*url));
    _downloads.load(nullptr, AppEvent::LOCATION_LAYOUT_LOADED, AppEvent::LOCATION_LAYOUT_FAILED, true, *url);
}

void LiveLayoutLoader::onUrlFailed() {
    if (_awaiting) fail("no address for layout " + _layoutId);
}

void LiveLayoutLoader::onLocationLoaded(const UrlLoaded& loaded) {
    if (!_awaiting) return;
    rules::SpreadReading reading;
    // The body is either raw bytes or a document already parsed. A null document fails the second
    // test and ends up as an empty file.
    if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&loaded.body)) {
        reading = rules::readSpread(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    } else if (const auto* document = std::get_if<SharedJson>(&loaded.body); document && *document) {
        reading = rules::readSpreadDocument(**document);
    } else {
        reading.fault = "the file is empty";
    }
    if (!reading) {
        fail("layout " + _layoutId + " refused: " + reading.fault);
        return;
    }
    // Lowered before the callback: a load() called from inside it raises the flag again, and
    // lowering it afterwards would lose that request.
    _awaiting = false;
    _loaded(std::move(*reading.spread));
}

void LiveLayoutLoader::onLocationFailed() {
    if (_awaiting) fail("layout " + _layoutId + " could not be downloaded");
}

// Lowers the flag first for the same reason, so _failed may start a new load.
void LiveLayoutLoader::fail(const std::string& reason) {
    _awaiting = false;
    _failed(reason);
}

}  // namespace rez
