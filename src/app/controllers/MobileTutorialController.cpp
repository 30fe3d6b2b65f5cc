#include "app/controllers/MobileTutorialController.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Random.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/SharedObjectUtil.hpp"

// What the components above are wired with, complete: their wiring is instantiated wherever they are used.
#include "engine/app/NativeApp.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

MobileTutorialController::MobileTutorialController(TutorialPopups popups) : TutorialController(popups) {}

MobileTutorialController::~MobileTutorialController() = default;

void MobileTutorialController::mergeStoredProgress(nlohmann::json& steps) {
    for (const TutorialsEnum* step : TutorialsEnum::CONSTANTS) {
        const auto record = steps.find(step->toString());
        if (record == steps.end() || !record->is_object()) continue;
        const std::optional<std::string> key = progressKey(*step);
        if (!key) return;
        // Only a step done on this device counts: a stored false leaves what the back end knows.
        const std::optional<nlohmann::json> stored = SharedObjectUtil::read(*key);
        if (stored && stored->is_boolean() && stored->get<bool>()) (*record)["completed"] = true;
    }
}

void MobileTutorialController::storeProgress() {
    for (const auto& [step, record] : steps().records()) {
        const std::optional<std::string> key = progressKey(*step);
        if (!key) return;
        SharedObjectUtil::write(*key, record.completed());
    }
}

std::optional<std::string> MobileTutorialController::progressKey(const TutorialsEnum& step) const {
    // Without a player the progress would land under a key that every later player of the device reads.
    const std::optional<std::string>& userId = match().userId();
    if (!userId || userId->empty()) return std::nullopt;
    return *userId + std::string(PROGRESS_KEY) + step.toString();
}

}  // namespace rez
