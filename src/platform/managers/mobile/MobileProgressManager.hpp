#pragma once

#include "engine/wiring/Inject.hpp"
#include "platform/managers/web/ProgressManager.hpp"

namespace rez {

class EncryptedStore;
class NativeApp;

/// The device build of the economy journal: the player's state and waiting records go to the encrypted store
/// only, and are saved when the application leaves as well as when it goes to the background.
class MobileProgressManager final : public ProgressManager {
public:
    explicit MobileProgressManager(EncryptedStore& store);
    ~MobileProgressManager() override;

    /// Also hears the application's exit notice.
    void postConstruct() override;

private:
    Inject<NativeApp> _nativeApp;
};

}  // namespace rez
