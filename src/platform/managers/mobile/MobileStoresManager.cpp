/*
 * Keeps the store list on disk between runs: start-up feeds the saved file to takeList, and
 * onListTaken writes a list back to that same file.
 */
#include "platform/managers/mobile/MobileStoresManager.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/storage/AppFolders.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/utils/common/logging/ILogger.hpp"
#include "platform/utils/common/logging/StackText.hpp"

namespace rez {

MobileStoresManager::MobileStoresManager() : _folders(this) {}

void MobileStoresManager::postConstruct() {
    StoresManager::postConstruct();
    loadSavedList();
}

// A missing file is normal and passes silently; an unreadable or malformed one is logged, and
// start-up goes on without a saved list.
void MobileStoresManager::loadSavedList() {
    const auto file = _folders->inStorage(STORES_CONFIG_FILE);
    if (!file || !std::filesystem::exists(*file)) return;
    const auto report = [this](int number, std::string_view name, std::string_view message) {
        _log->error("Something wrong... Error: {} {} {} {}", number, name, message, stackText().value_or(""));
    };
    // Declared outside the try block so that takeList runs after it, and errors raised there are
    // not reported as parse errors.
    nlohmann::json saved;
    try {
        saved = nlohmann::json::parse(FileSystemService::readFromFile(*file));
    } catch (const FileError& error) {
        report(0, "FileError", error.what());
        return;
    } catch (const nlohmann::json::exception& error) {
        // The number is the JSON library's own error id; a FileError is reported with 0.
        report(error.id, "ParseError", error.what());
        return;
    }
    takeList(saved, "file");
}

void MobileStoresManager::onListTaken(const nlohmann::json& reply) {
    const auto file = _folders->inStorage(STORES_CONFIG_FILE);
    if (!file) return;
    // Server events may carry the game server's login token: they have no place on the disk.
    nlohmann::json saved = reply;
    // Erasing by key throws on anything but an object, hence the check; only the copy loses the
    // entry.
    if (saved.is_object()) saved.erase("e");
    try {
        FileSystemService::writeToFile(*file, saved);
    } catch (const FileError& error) {
        _log->error("stores not saved: {}", error.what());
    }
}

}  // namespace rez
