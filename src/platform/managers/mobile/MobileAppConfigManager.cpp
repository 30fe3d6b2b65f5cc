#include "platform/managers/mobile/MobileAppConfigManager.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <system_error>

#include "engine/storage/AppFolders.hpp"
#include "engine/storage/EncryptedStore.hpp"
#include "engine/storage/FileIo.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/utils/common/logging/ILogger.hpp"

namespace rez {

MobileAppConfigManager::MobileAppConfigManager(const AppFolders& folders, EncryptedStore& secureStore, IDebugConsole& console)
    : AppConfigManager(console), _configFile(*folders.inStorage(CONFIG_FILE)), _secureStore(secureStore) {
    try {
        if (!_secureStore.isOpen()) _secureStore.open();
        const std::filesystem::path tokenFile = *folders.inStorage(TOKEN_FILE);
        if (std::filesystem::exists(tokenFile)) moveTokenFile(tokenFile);
        const std::optional<nlohmann::json> stored = _secureStore.read(GUEST_TOKEN_KEY);
        if (stored && stored->is_string() && !stored->get<std::string>().empty()) restoreGuest(stored->get<std::string>());
    } catch (const std::exception& error) {
        reportStorageError(error);
    }
}

std::optional<std::string> MobileAppConfigManager::readStoredConfig() {
    if (!std::filesystem::exists(_configFile)) return std::nullopt;
    return FileSystemService::readFromFile(_configFile);
}

void MobileAppConfigManager::writeStoredConfig(const nlohmann::json& config) {
    FileSystemService::writeToFile(_configFile, config);
}

void MobileAppConfigManager::deleteStoredConfig() { FileSystemService::deleteFile(_configFile); }

void MobileAppConfigManager::storeGuestToken(const std::string& token) {
    if (!_secureStore.write(GUEST_TOKEN_KEY, token)) log()->error("The guest token could not be kept in the encrypted store");
}

void MobileAppConfigManager::deleteGuestToken() {
    if (!_secureStore.remove(GUEST_TOKEN_KEY)) log()->error("The guest token could not be removed from the encrypted store");
}

void MobileAppConfigManager::moveTokenFile(const std::filesystem::path& tokenFile) {
    // Parsed without exceptions: a parse error's message quotes the text it read, which is the token.
    const nlohmann::json token = nlohmann::json::parse(FileSystemService::readFromFile(tokenFile), nullptr, false);
    if (!token.is_string()) {
        reportStorageError(std::invalid_argument("the guest token file holds no JSON text"));
        // Left in place it would be found, and fail, at every start. Nothing usable can be read from it, and
        // whatever it holds would lie in the clear: it goes.
        FileSystemService::deleteFile(tokenFile);
        return;
    }
    if (!token.get<std::string>().empty() && !_secureStore.write(GUEST_TOKEN_KEY, token)) {
        // The file is the only copy of the account: it stays until the encrypted store can take it.
        throw std::runtime_error("the guest token could not be moved into the encrypted store");
    }
    FileSystemService::deleteFile(tokenFile);
}

}  // namespace rez
