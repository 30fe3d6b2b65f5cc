#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

#include "engine/storage/AppFolders.hpp"
#include "engine/wiring/Inject.hpp"
#include "platform/managers/web/StoresManager.hpp"

namespace rez {

/// The store catalogue on a device: the last full list is kept in the storage folder and read at start,
/// so that the stores exist before any login.
class MobileStoresManager final : public StoresManager {
public:
    static constexpr std::string_view STORES_CONFIG_FILE = "assets/cnfs/StoresConfig.json";

    MobileStoresManager();

    /// Starts hearing the back end, then reads the saved list.
    void postConstruct() override;

private:
    void onListTaken(const nlohmann::json& reply) override;
    void loadSavedList();

    Inject<AppFolders> _folders;
};

}  // namespace rez
