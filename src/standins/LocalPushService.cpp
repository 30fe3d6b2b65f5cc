#include "standins/LocalPushService.hpp"

#include <nlohmann/json.hpp>

#include <utility>

#include "engine/net/HttpClient.hpp"
#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpResponse.hpp"
#include "engine/storage/EncryptedStore.hpp"

namespace rez {

namespace {

constexpr const char* TOKEN_KEY = "deviceToken";
constexpr int TOKEN_DIGITS = 32;
constexpr int HEX_DIGITS = 16;
constexpr int HTTP_OK = 200;
constexpr WallClock::Milliseconds MS_PER_SECOND = 1000;

}  // namespace

LocalPushService::LocalPushService(WallClock& clock, HttpClient& transport, std::filesystem::path storeFile, std::string deskUrl)
    : _clock(clock),
      _transport(transport),
      _store(std::make_unique<EncryptedStore>(std::move(storeFile))),
      _deskUrl(std::move(deskUrl)) {}

LocalPushService::~LocalPushService() = default;

void LocalPushService::onDeviceReady() {
    _ready = true;
    // An install that registered before already has its token: what waits for it comes as the game starts, before
    // the registration is answered, as the push that opened the game does on a phone.
    loadToken();
    startPolling();
}

void LocalPushService::loadToken() {
    if (_token || !_store->open()) return;
    const std::optional<nlohmann::json> kept = _store->read(TOKEN_KEY);
    if (kept && kept->is_string() && !kept->get<std::string>().empty()) _token = kept->get<std::string>();
}

void LocalPushService::startPolling() {
    if (!_ready || !_token || _polling.valid()) return;
    poll();
    _polling = _clock.setInterval(*this, POLL_MS, [this] { poll(); });
}

void LocalPushService::registerForPushes() {
    if (_refusing) {
        // A device that may not show notifications hears none, whatever it was given before.
        if (_polling.valid()) _clock.cancel(_polling);
        _polling = {};
        later(
            [this] { _events.dispatch(PushEvent::PERMISSION_REFUSED, PushRefusal{"the player does not allow notifications"}); });
        return;
    }
    later([this] { grant(); });
}

void LocalPushService::grant() {
    loadToken();
    if (!_token) {
        static constexpr char DIGITS[] = "0123456789abcdef";
        std::string token;
        for (int i = 0; i < TOKEN_DIGITS; ++i) token += DIGITS[_random.between(0, HEX_DIGITS - 1)];
        _token = token;
        // A store that cannot be written only costs the next run a new token, as a reinstall would.
        if (_store->isOpen()) _store->write(TOKEN_KEY, *_token);
    }
    _events.dispatch(PushEvent::PERMISSION_GIVEN, PushPermission{*_token});
    startPolling();
}

void LocalPushService::poll() {
    if (_asking || !_token) return;
    _asking = true;
    HttpRequest request = HttpRequest::post(_deskUrl + "/pending", nlohmann::json{{"dt", *_token}}.dump());
    request.header("Content-Type", "application/json");
    _transport.send(*this, std::move(request), [this](const HttpResponse& response) { onPending(response); });
}

void LocalPushService::onPending(const HttpResponse& response) {
    _asking = false;
    if (_refusing) return;
    // A desk that cannot be reached keeps its pushes for the next turn, as the real service holds them while the
    // device is offline.
    if (!response.loaded() || response.status != HTTP_OK) return;
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.is_object()) return;
    const auto pushes = reply.find("pushes");
    if (pushes == reply.end() || !pushes->is_array()) return;
    for (const nlohmann::json& push : *pushes) {
        if (!push.is_string()) continue;
        _events.dispatch(PushEvent::RECEIVED, PushArrival{push.get<std::string>()});
    }
}

void LocalPushService::scheduleLocalNotification(int delaySeconds, const std::string& alert) {
    _localNotifications.push_back({_clock.epochMs() + static_cast<WallClock::Milliseconds>(delaySeconds) * MS_PER_SECOND, alert});
}

void LocalPushService::clearLocalNotifications() { _localNotifications.clear(); }

void LocalPushService::later(std::function<void()> work) { _clock.setTimeout(*this, 0, std::move(work)); }

}  // namespace rez
