#pragma once

#include <filesystem>
#include <functional>

#include "engine/app/NativeApp.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/device/NetworkState.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/MobileKeyboardManager.hpp"
#include "platform/managers/mobile/MobileActivityManager.hpp"
#include "platform/managers/mobile/MobileNetworkManager.hpp"
#include "platform/managers/mobile/MobileProgressManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/support/ClientShell.hpp"
#include "platform/support/ConsoleRecorder.hpp"
#include "platform/support/MatchContextStub.hpp"
#include "platform/support/RecordingGameApi.hpp"
#include "platform/utils/mobile/MobileEnvironmentUtil.hpp"

namespace rez::test {

/// One run of the game's player state, wired as the game wires it: the back-end clients, the configuration, the
/// connectivity flag, the player model and the journal, with the journal's store in a file that a later run opens
/// again. The back end is whatever the API address points at. The game registers its own player model; the
/// platform's base serves where the game's additions are not needed.
template <class Model = BasicUserStatsModel>
class PlayerRun : public ClientShell {
public:
    PlayerRun(WallClock& clock, const ServerApiSettings& settings, const std::filesystem::path& storeFile,
              bool deviceOnline = true)
        : ClientShell(settings), store(storeFile), progress(store) {
        network.setConnected(deviceOnline);
        networkManager.emplace(network);
        store.open();
        wireShell(clock);
        container.add("ApiServiceExt", apiExt);
        container.add("ConfigManager", config);
        container.add("NetworkManager", *networkManager);
        container.add("StatsModel", stats);
        container.add("ProgressManager", progress);
        container.add("MatchManager", match);
    }
    /// The transport ends first, so that a server that outlives the run sees its connections close.
    ~PlayerRun() { transport.reset(); }
    PlayerRun(const PlayerRun&) = delete;
    PlayerRun& operator=(const PlayerRun&) = delete;

    void start() { container.start(); }

    /// Lets replies in, as frames do, until `done` holds or a generous bound passes; bound users get their turn
    /// after each batch of replies.
    bool pumpUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500 && !done(); ++i) {
            transport->waitForActivity(20);
            transport->poll();
            nextFrame();
        }
        return done();
    }
    /// Lets every request out and in, and the calls they lead to.
    void settle() {
        pumpUntil([this] { return !transport->busy() && !container.bindings().hasPending(); });
    }
    void nextFrame() { container.bindings().deliverPending(); }
    void goBackground(bool background) {
        app.foregroundChanged(!background);
        nextFrame();
    }

    ServerApiExt apiExt;
    AppConfigManager config{console};
    NetworkState network;
    std::optional<MobileNetworkManager> networkManager;
    Model stats;
    EncryptedStore store;
    MobileProgressManager progress;
    MatchContextStub match;
};

}  // namespace rez::test
