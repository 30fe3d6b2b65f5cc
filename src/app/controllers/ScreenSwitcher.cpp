/*
 * Turns a `loaded` event into a shown screen, with at most one request pending. request finds the
 * screen by that event, attaches its listeners and starts an assets promise; onLoaded then
 * switches the view, while onFailed ends the request and, on the loading screen, arms a retry.
 * Both go through endRequest, as does a newer request that replaces an older one. buildTables must
 * have run first: with no table, no request finds its screen and each returns false. `_current`
 * and `_connected` together decide whether the screen takes touches.
 */
#include "app/controllers/ScreenSwitcher.hpp"

#include "app/controllers/IFirstTimeLoading.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/enums/TokenEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/helpers/AssetsPromiseHelper.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/sound/ISoundManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

template <std::size_t N>
std::vector<std::string> tokensOf(const std::array<std::string_view, N>& list) {
    return {list.begin(), list.end()};
}

}  // namespace

ScreenSwitcher::ScreenSwitcher(Wireable& owner, std::function<void()> changed)
    : _owner(owner),
      _changed(std::move(changed)),
      _log(Logging::getLogger("ScreenSwitcher")),
      _events(&owner),
      _clock(&owner),
      _viewManager(&owner),
      _assets(&owner, "AssetsManager"),
      _sounds(&owner, "SoundManager"),
      _views(&owner, "ViewsProvider"),
      _firstTime(&owner, "FirstTimeLoadingController", InjectNeed::IfRegistered) {}

ScreenSwitcher::~ScreenSwitcher() = default;

// Not to be called while a request is pending: its listener holds a pointer into `_screens`, which
// this assignment replaces. The loading screen has no entry, so request cannot bring it back.
void ScreenSwitcher::buildTables() {
    _screens = {
        {AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, ViewRole::LoginScreen, tokensOf(TokenEnum::LOGIN_SCREEN)},
        {AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED, ViewRole::LobbyOneVsOneScreen, tokensOf(TokenEnum::LOBBY_SCREEN)},
        {AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED, ViewRole::LobbyTournamentScreen,
         tokensOf(TokenEnum::LOBBY_TOURNAMENT_SCREEN)},
        {AssetsEvent::GAME_SCREEN_ASSETS_LOADED, ViewRole::GameScreen, tokensOf(TokenEnum::GAME_SCREEN)},
    };
    _tablesBuilt = true;
}

void ScreenSwitcher::prepareLobby() { _assets->prepareAssets(tokensOf(TokenEnum::LOBBY_SCREEN)); }

void ScreenSwitcher::showLoadingScreen() {
    const ViewClass* loading = _views->LoadingScreen();
    if (loading == nullptr) {
        _log->error("no loading screen class in the catalogue");
        return;
    }
    _current = &_viewManager->setView(*loading);
    _changed();
}

bool ScreenSwitcher::isCurrent(ViewRole role) const {
    const ViewClass* viewClass = _views->viewClass(role);
    return isOfClass(_current, viewClass);
}

const ScreenSwitcher::Screen* ScreenSwitcher::screenOf(const EventName& loaded) const {
    for (const Screen& screen : _screens) {
        if (screen.loaded == loaded) return &screen;
    }
    return nullptr;
}

bool ScreenSwitcher::request(const Event<>& loaded, const Event<>& failed, const std::vector<std::string>& extraTokens) {
    const Screen* screen = screenOf(loaded);
    // A null screen gives a null class, so past the check below `screen` is set and its role has a
    // class on this device; switchTo relies on that when it dereferences the class.
    const ViewClass* viewClass = screen != nullptr ? _views->viewClass(screen->role) : nullptr;
    if (viewClass == nullptr) {
        _log->warn("no screen class answers \"{}\" on this device", loaded.name);
        return false;
    }
    // Extra tokens are not compared: a repeat of the pending request is ignored even when its
    // tokens differ.
    if ((_pending && _pendingLoaded == EventName(loaded)) || isCurrent(screen->role)) {
        _log->debug("SCREEN LOADING REQUEST RETUR");
        return false;
    }
    // A newer request replaces an older one, whose screen would otherwise come after this one.
    dropPending();
    _sounds->clearAll();
    // Attached before `start`, which can raise `loaded` before it returns.
    _events->listen(_requestListeners, loaded, [this, screen] { onLoaded(*screen); });
    _events->listen(_requestListeners, failed, [this, loaded, failed, extraTokens] { onFailed(loaded, failed, extraTokens); });

    // A copy: the role's list stays as it is for the next request.
    std::vector<std::string> tokens = screen->tokens;
    tokens.insert(tokens.end(), extraTokens.begin(), extraTokens.end());
    // Behind the first tutorial game's offer the files go to the first-time loading controller, which reports them
    // in under `loaded` once the player has taken the offer.
    const bool firstTime = screen->role == ViewRole::GameScreen && _firstTime && _firstTime->isFirstTimeloading();
    // The promise gets the class name that switchTo later passes to removeAssets, so both must
    // keep using the same name.
    _pending = std::make_unique<AssetsPromiseHelper>(
        std::string(viewClass->name()), std::move(tokens), firstTime ? AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_COMPLETED : loaded,
        firstTime ? AppEvent::PLAY_FIRST_TIME_GAME_ASSETS_FAILED : failed, *_assets, *_events, _clock.get());
    // Set before `start`: a request that ends inside it resets this value, and setting it
    // afterwards would leave the event of a finished request behind.
    _pendingLoaded = EventName(loaded);
    // With every token held already, the screen switches during `start`, which ends the request.
    _pending->start();
    return _pending != nullptr;
}

// The listeners go first and the promise moves to the caller, which leaves `_pending` null; the
// caller decides whether to dispose of it.
std::unique_ptr<AssetsPromiseHelper> ScreenSwitcher::endRequest() {
    _events->unlistenAll(_requestListeners);
    _pendingLoaded.reset();
    return std::move(_pending);
}

void ScreenSwitcher::dropPending() {
    if (const auto older = endRequest()) older->dispose();
}

void ScreenSwitcher::onLoaded(const Screen& screen) {
    // The promise raised this event: it is done, and goes when this handler ends.
    const auto done = endRequest();
    // Runs with the request already ended, so a new request made from `_changed` is not cleared by
    // this one.
    switchTo(screen);
}

void ScreenSwitcher::switchTo(const Screen& screen) {
    const ViewClass* viewClass = _views->viewClass(screen.role);
    // Taken before setView, which replaces the view `_current` points to.
    const std::string previousToken =
        _current != nullptr && _current->classDescriptor() != nullptr ? std::string(_current->classDescriptor()->name()) : "";
    _current = &_viewManager->setView(*viewClass);
    applyTouchability();
    // Made once, at the first switch; if the class is missing or of another type, the next switch
    // tries again.
    if (!_topBar) {
        if (const ViewClass* topBarClass = _views->TopBarAndStreams()) {
            _topBar = std::dynamic_pointer_cast<TopBarAndStreamsView>(topBarClass->make({}));
            if (_topBar) {
                // Its mediator shows it, and gives it touches, by the screen under it.
                _topBar->setTouchable(false);
                _viewManager->addView(_topBar, ViewManager::MAIN_LAYER);
            }
        }
    }
    if (!previousToken.empty()) _assets->removeAssets(previousToken);
    _log->info("screen shown: {}", viewClass->name());
    // Comes last, so the owner sees the new screen, its touch state and the top bar in place.
    _changed();
}

void ScreenSwitcher::onFailed(const Event<>& loaded, const Event<>& failed, const std::vector<std::string>& extraTokens) {
    const auto done = endRequest();
    _log->debug("Screen assets loading failed");
    // At start-up nothing else would ever ask again, and the loading screen would stay: ask again shortly.
    if (isCurrent(ViewRole::LoadingScreen)) {
        _clock->setTimeout(_retries, RETRY_DELAY_MS, [this, loaded, failed, extraTokens] {
            // Checked again when the timer fires: in those five seconds another screen or request
            // may have come, which this retry would replace.
            if (isCurrent(ViewRole::LoadingScreen) && !_pending) request(loaded, failed, extraTokens);
        });
    }
}

void ScreenSwitcher::setConnected(bool connected) {
    _connected = connected;
    applyTouchability();
}

void ScreenSwitcher::applyTouchability() {
    if (_current != nullptr) _current->setTouchable(_connected || isCurrent(ViewRole::GameScreen));
}

}  // namespace rez
