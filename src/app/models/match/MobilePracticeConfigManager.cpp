/*
 * Turns the fixed list of spread names into parsed spreads held in memory, logging and skipping a
 * name that fails, and only then announces the list and signals that practice mode is ready.
 */
#include "app/models/match/MobilePracticeConfigManager.hpp"

#include <string>

#include "engine/storage/AppFolders.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez {

MobilePracticeConfigManager::MobilePracticeConfigManager()
    : _log(Logging::getLogger<MobilePracticeConfigManager>()), _folders(this), _bindings(this), _match(this, "MatchManager") {}

MobilePracticeConfigManager::~MobilePracticeConfigManager() = default;

void MobilePracticeConfigManager::postConstruct() {
    _layoutsConfig.clear();
    for (const std::string_view key : EMBEDDED_SPREAD_KEYS) {
        // The key "tutorial-1" gives "assets/spreads/tutorial-1.json".
        const std::string name = std::string(SPREADS_FOLDER) + std::string(key) + std::string(SPREAD_EXT);
        // The try sits inside the loop so that one bad file costs one spread and not the rest;
        // layouts() can therefore be shorter than the key list, or even empty.
        try {
            const auto file = _folders->inApp(name);
            if (!file) throw FileError(name + " lies outside the application folder");
            rules::SpreadReading reading = rules::readSpread(FileSystemService::readFromFile(*file));
            if (!reading) throw FileError(name + ": " + reading.fault);
            _layoutsConfig.push_back(std::move(*reading.spread));
        } catch (const std::exception& error) {
            _log->error("Something wrong... Error: {}", error.what());
        }
    }
    // The list is announced before the ready signal, so that whoever answers the signal finds the
    // spreads in place.
    _bindings->announce(this, &MobilePracticeConfigManager::layouts);
    _match->announcePracticeModeReady();
}

}  // namespace rez
