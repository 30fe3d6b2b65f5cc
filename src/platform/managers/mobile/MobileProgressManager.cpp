/*
 * Adds one more moment of saving to the base journal: the application's exit event calls
 * saveUserState directly.
 */
#include "platform/managers/mobile/MobileProgressManager.hpp"

#include "engine/app/NativeApp.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

MobileProgressManager::MobileProgressManager(EncryptedStore& store) : ProgressManager(store), _nativeApp(this) {}

// Defined here because the header only forward-declares NativeApp, while this file includes the
// full type.
MobileProgressManager::~MobileProgressManager() = default;

// The base is set up first, so an exit notice can only reach a journal whose own postConstruct has
// already run.
void MobileProgressManager::postConstruct() {
    ProgressManager::postConstruct();
    // Quitting from the foreground, the usual way off a desktop, never passes through the background.
    _nativeApp->events().listen(*this, AppEvent::EXITING, [this] { saveUserState(); });
}

}  // namespace rez
