/*
 * Reads and writes single settings in a JSON file, opening a store for the one call and letting it
 * go when the call returns. Both directions go through openStore, which needs the name set and
 * takes its path from file().
 */
#include "platform/utils/common/SharedObjectUtil.hpp"

#include <nlohmann/json.hpp>

#include "engine/storage/AppFolders.hpp"
#include "engine/storage/SettingsStore.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

ILogger& logger() {
    static const std::shared_ptr<ILogger> instance = Logging::getLogger<SharedObjectUtil>();
    return *instance;
}

// Opens the store, or explains in the log why it cannot be.
std::unique_ptr<SettingsStore> openStore() {
    if (SharedObjectUtil::name.empty()) {
        logger().error("the settings store is used before it was named");
        return nullptr;
    }
    auto store = std::make_unique<SettingsStore>(SharedObjectUtil::file());
    // Nothing is logged here when opening fails; read turns the null into an empty result, write
    // into false.
    if (!store->open()) return nullptr;
    return store;
}

}  // namespace

std::filesystem::path SharedObjectUtil::file() {
    // localPath is looked at on each call, so a change to it moves the next read or write to
    // another folder.
    const std::filesystem::path folder = localPath ? *localPath : AppFolders::defaultStorageFolder();
    return folder / (name + ".json");
}

std::optional<nlohmann::json> SharedObjectUtil::read(std::string_view propName) {
    const std::unique_ptr<SettingsStore> store = openStore();
    if (!store) return std::nullopt;
    return store->read(propName);
}

bool SharedObjectUtil::write(std::string_view propName, const nlohmann::json& value) {
    const std::unique_ptr<SettingsStore> store = openStore();
    // A store that did not open and a refused write end in the same line below. Without a name,
    // openStore has already logged its own.
    if (store && store->write(propName, value)) return true;
    logger().error("setting \"{}\" was not stored", propName);
    return false;
}

}  // namespace rez
