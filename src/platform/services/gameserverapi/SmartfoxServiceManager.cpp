/*
 * Keeps exactly one kind of game-server client alive at a time and passes the game's calls to it.
 * The bound game mode drives the choice: a change reaches selectService, which keeps a client of
 * the right kind or tears the old one down and builds the other. The active flag is remembered
 * here as well as passed on, since a client built later has to be told it. While no client is
 * held, operations do nothing and queries answer with false or no room.
 */
#include "platform/services/gameserverapi/SmartfoxServiceManager.hpp"

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/net/gameserver/GameServerClient.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/web/ActivityManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/services/gameserverapi/SmartfoxServiceGameMode.hpp"
#include "platform/services/gameserverapi/SmartfoxServiceTournamentMode.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"

namespace rez {

// Members are initialised in the order the class declares them, so the two bindings come last:
// their setters use _gameMode, _isActive, _match and _smartfoxService, which must exist by then.
SmartfoxServiceManager::SmartfoxServiceManager(IDebugConsole* console, bool debugRuntime)
    : _console(console),
      _debugRuntime(debugRuntime),
      _events(this),
      _clock(this),
      _api(this, "ApiService"),
      _match(this, "MatchManager"),
      _network(this, "NetworkManager"),
      _clients(this, InjectNeed::IfRegistered),
      _boundGameMode(this, "MatchManager", &IGameMode::gameMode, &SmartfoxServiceManager::setGameMode),
      _boundIsActive(this, "ActivityManager", &ActivityManager::isActive, &SmartfoxServiceManager::setIsActive) {}

// Defaulted here and not in the header, where SmartfoxService is only forward declared: unique_ptr
// needs the complete type to delete it.
SmartfoxServiceManager::~SmartfoxServiceManager() = default;

void SmartfoxServiceManager::postConstruct() { selectService(); }

void SmartfoxServiceManager::preDestroy() { dropService(); }

void SmartfoxServiceManager::setGameMode(const std::string& mode) {
    _gameMode = mode;
    // Without _match no client can be built, so the mode is only recorded; postConstruct makes the
    // choice from it later.
    if (_match) selectService();
}

void SmartfoxServiceManager::setIsActive(bool active) {
    _isActive = active;
    if (_smartfoxService) _smartfoxService->isActive(active);
}

void SmartfoxServiceManager::selectService() {
    const bool tournament = _gameMode == MatchManager::TOURNAMENT;
    // A dynamic_cast of a null pointer gives null, so with no client held this is false and one
    // gets built. A change between two modes that are both not "tournament" leaves it true, and
    // the client with its connection stays.
    const bool held = tournament ? dynamic_cast<SmartfoxServiceTournamentMode*>(_smartfoxService.get()) != nullptr
                                 : dynamic_cast<SmartfoxServiceGameMode*>(_smartfoxService.get()) != nullptr;
    if (held) return;
    dropService();
    // The struct takes references to the injected needs, so they must be resolved here; only the
    // client factory may be null.
    const SmartfoxServiceParamInfo params =
        SmartfoxServiceParamInfo::create(*_events, *_api, *_match, *_network, *_clock, _clients.get(), _console, _debugRuntime);
    if (tournament) {
        _smartfoxService = std::make_unique<SmartfoxServiceTournamentMode>(params);
    } else {
        _smartfoxService = std::make_unique<SmartfoxServiceGameMode>(params);
    }
    // A separate step after construction because it is virtual: the tournament client adds its own
    // listener in its override.
    _smartfoxService->postConstruct();
    _smartfoxService->isActive(_isActive);
}

void SmartfoxServiceManager::dropService() {
    if (!_smartfoxService) return;
    // The client gets its preDestroy while it is still whole, before the pointer is reset.
    _smartfoxService->preDestroy();
    _smartfoxService.reset();
}

void SmartfoxServiceManager::connect() {
    if (_smartfoxService) _smartfoxService->connect();
}

void SmartfoxServiceManager::disconnect(const std::string& reason) {
    if (_smartfoxService) _smartfoxService->disconnect(reason);
}

void SmartfoxServiceManager::reconnect(int hostId) {
    if (_smartfoxService) _smartfoxService->reconnect(hostId);
}

void SmartfoxServiceManager::resign() {
    if (_smartfoxService) _smartfoxService->resign();
}

void SmartfoxServiceManager::endMatch(const GameApiParams& params) {
    if (_smartfoxService) _smartfoxService->endMatch(params);
}

void SmartfoxServiceManager::sendMessage(const GameApiRequest& message) {
    if (_smartfoxService) _smartfoxService->sendMessage(message);
}

void SmartfoxServiceManager::matchOffer() {
    if (_smartfoxService) _smartfoxService->matchOffer();
}

bool SmartfoxServiceManager::isConnected() const { return _smartfoxService && _smartfoxService->isConnected(); }

std::optional<GameServerRoom> SmartfoxServiceManager::getRoomById(int id) const {
    return _smartfoxService ? _smartfoxService->getRoomById(id) : std::nullopt;
}

}  // namespace rez
