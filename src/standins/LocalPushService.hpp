#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Owner.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/services/IPushService.hpp"

namespace rez {

class EncryptedStore;
class HttpClient;
struct HttpResponse;

/// The push service on machines that have none. The device's token is made at the first registration and kept in
/// an encrypted store, as a real install keeps its own. The pushes come from the development server's push desk,
/// which the back end hands them to for that token: the service asks the desk for them once it has a token and
/// the application is ready, then every couple of seconds, and raises each as it would arrive.
///
/// Every notice comes on a later turn of the wall clock or from a reply of the desk, never during the call.
class LocalPushService final : public IPushService, public Owner {
public:
    /// How often the desk is asked for pushes.
    static constexpr WallClock::Milliseconds POLL_MS = 2000;
    /// Where the development server's push desk answers, below the API's address.
    static constexpr std::string_view DESK_PATH = "/test-push";

    /// A notification scheduled on the device and not yet taken back.
    struct LocalNotification {
        WallClock::Milliseconds dueAt = 0;
        std::string alert;
    };

    /// `storeFile` keeps the token; `deskUrl` is the push desk's address, to which "/pending" is added.
    LocalPushService(WallClock& clock, HttpClient& transport, std::filesystem::path storeFile, std::string deskUrl);
    ~LocalPushService() override;

    EventDispatcher& events() override { return _events; }
    bool supported() const override { return true; }
    void onDeviceReady() override;
    void registerForPushes() override;
    void scheduleLocalNotification(int delaySeconds, const std::string& alert) override;
    void clearLocalNotifications() override;

    /// From the next registration on, the player says no to notifications (true) or allows them (false, the
    /// default): a refused device gets no token and hears no pushes.
    void setRefusing(bool refusing) { _refusing = refusing; }
    /// The device's token once one was made; none before the first allowed registration.
    const std::optional<std::string>& deviceToken() const { return _token; }
    const std::vector<LocalNotification>& localNotifications() const { return _localNotifications; }

private:
    void grant();
    void loadToken();
    void startPolling();
    void poll();
    void onPending(const HttpResponse& response);
    void later(std::function<void()> work);

    WallClock& _clock;
    HttpClient& _transport;
    /// Its own: the token must not take numbers from the game's draws.
    Random _random;
    std::unique_ptr<EncryptedStore> _store;
    std::string _deskUrl;
    std::optional<std::string> _token;
    /// The application said it is ready: until then the desk keeps its pushes.
    bool _ready = false;
    bool _refusing = false;
    TimerHandle _polling;
    /// A request to the desk is in flight; the next turn waits for it.
    bool _asking = false;
    std::vector<LocalNotification> _localNotifications;
    EventDispatcher _events;
};

}  // namespace rez
