#pragma once

#include <filesystem>

#include "platform/managers/web/configs/AppConfigManager.hpp"

namespace rez {

class AppFolders;
class EncryptedStore;

/// The configuration holder on a device: the last configuration in a file of the storage folder, the guest
/// token in the encrypted store.
///
/// A token left in the clear by an older build (`TOKEN_FILE`) is moved into the encrypted store and its file
/// deleted when the component is made; a file that cannot be read is deleted too. The token never goes to the
/// plain settings store.
class MobileAppConfigManager final : public AppConfigManager {
public:
    static constexpr std::string_view CONFIG_FILE = "assets/cnfs/AppConfig.json";
    static constexpr std::string_view TOKEN_FILE = "assets/cnfs/guestToken.token";
    /// The guest token's key in the encrypted store.
    static constexpr std::string_view GUEST_TOKEN_KEY = "guestToken";

    /// Reads the guest token here, before wiring, so that bound users are wired in guest mode.
    MobileAppConfigManager(const AppFolders& folders, EncryptedStore& secureStore, IDebugConsole& console);

protected:
    std::optional<std::string> readStoredConfig() override;
    void writeStoredConfig(const nlohmann::json& config) override;
    void deleteStoredConfig() override;
    void storeGuestToken(const std::string& token) override;
    void deleteGuestToken() override;

private:
    void moveTokenFile(const std::filesystem::path& tokenFile);

    std::filesystem::path _configFile;
    EncryptedStore& _secureStore;
};

}  // namespace rez
