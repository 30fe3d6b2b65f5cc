#include "app/models/match/MobilePracticeConfigManager.hpp"

#include <nlohmann/json.hpp>

#include <string>

#include "app/models/match/StoredSpreadReading.hpp"
#include "engine/storage/AppFolders.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/services/filesystem/FileSystemService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

MobilePracticeConfigManager::MobilePracticeConfigManager()
    : _log(Logging::getLogger<MobilePracticeConfigManager>()), _folders(this), _bindings(this), _match(this, "MatchManager") {}

MobilePracticeConfigManager::~MobilePracticeConfigManager() = default;

void MobilePracticeConfigManager::postConstruct() {
    _layoutsConfig.clear();
    for (const std::string_view key : EMBEDDED_SPREAD_KEYS) {
        const std::string name = std::string(SPREADS_FOLDER) + std::string(key) + std::string(SPREAD_EXT);
        try {
            const auto file = _folders->inApp(name);
            if (!file) throw FileError(name + " lies outside the application folder");
            const nlohmann::json document = nlohmann::json::parse(FileSystemService::readFromFile(*file));
            auto spread = readStoredSpread(document);
            if (auto* refusal = std::get_if<SpreadRefusal>(&spread)) throw FileError(name + ": " + refusal->reason);
            _layoutsConfig.push_back(std::move(std::get<rules::Spread>(spread)));
        } catch (const std::exception& error) {
            _log->error("Something wrong... Error: {}", error.what());
        }
    }
    _bindings->announce(this, &MobilePracticeConfigManager::layouts);
    _match->announcePracticeModeReady();
}

}  // namespace rez
