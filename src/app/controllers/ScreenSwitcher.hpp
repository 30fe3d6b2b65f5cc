#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/providers/IViewsProvider.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Owner.hpp"
#include "engine/wiring/Inject.hpp"

namespace rez {

class AssetsPromiseHelper;
class DisplayObject;
class EventDispatcher;
class IFirstTimeLoading;
class IAssetsManager;
class ILogger;
class ISoundManager;
class TopBarAndStreamsView;
class ViewManager;
class WallClock;

/// How the application controller shows its screens. A screen is asked for with its asset tokens and the
/// event that will report them loaded; that event names the screen to build. The new screen replaces the
/// current one on the main layer, and only then are the previous screen's tokens released, so the tokens both
/// use stay loaded. It also keeps the top bar, which comes with the first real screen, and which screen takes
/// touches: any while the device is connected, the game screen always. While the first tutorial game is being
/// opened behind its offer, the table's files are reported to the first-time loading controller instead, which
/// reports them in once the player has taken the offer.
class ScreenSwitcher {
public:
    /// How long a failed start-up load waits before it is asked for again, while the loading screen shows.
    static constexpr std::int64_t RETRY_DELAY_MS = 5000;

    /// Its needs are filled when `owner`, the controller, is wired; its listeners belong to `owner` too.
    /// `changed` runs after each new screen: the controller announces it.
    ScreenSwitcher(Wireable& owner, std::function<void()> changed);
    ~ScreenSwitcher();
    ScreenSwitcher(const ScreenSwitcher&) = delete;
    ScreenSwitcher& operator=(const ScreenSwitcher&) = delete;

    /// Builds the tables of screens from the catalogue, once start-up has succeeded.
    void buildTables();
    /// Has the one-against-one lobby's files decoded ahead of its request, for a start that is expected to end there.
    void prepareLobby();
    bool hasTables() const { return _tablesBuilt; }

    /// Builds the loading screen outside any request: the first screen of every start.
    void showLoadingScreen();
    /// Asks for the screen that `loaded` stands for, with the tokens of its role followed by `extraTokens`;
    /// `failed` reports a failed load. True when the request is left loading: not ignored, not already shown.
    bool request(const Event<>& loaded, const Event<>& failed, const std::vector<std::string>& extraTokens = {});

    DisplayObject* current() const { return _current; }
    const std::shared_ptr<TopBarAndStreamsView>& topBar() const { return _topBar; }
    bool isCurrent(ViewRole role) const;

    void setConnected(bool connected);
    bool connected() const { return _connected; }
    /// Gives the current screen touches by the rule: connected, or the game screen.
    void applyTouchability();

private:
    struct Screen {
        EventName loaded;
        ViewRole role;
        std::vector<std::string> tokens;
    };

    const Screen* screenOf(const EventName& loaded) const;
    /// Stops hearing the pending request and hands its promise over; none when nothing is pending.
    std::unique_ptr<AssetsPromiseHelper> endRequest();
    void dropPending();
    void onLoaded(const Screen& screen);
    void onFailed(const Event<>& loaded, const Event<>& failed, const std::vector<std::string>& extraTokens);
    void switchTo(const Screen& screen);

    Wireable& _owner;
    std::function<void()> _changed;
    Owner _requestListeners;
    Owner _retries;
    std::shared_ptr<ILogger> _log;
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<ViewManager> _viewManager;
    Inject<IAssetsManager> _assets;
    Inject<ISoundManager> _sounds;
    Inject<IViewsProvider> _views;
    Inject<IFirstTimeLoading> _firstTime;
    std::vector<Screen> _screens;
    bool _tablesBuilt = false;
    std::unique_ptr<AssetsPromiseHelper> _pending;
    /// The event that names the screen of the pending request.
    std::optional<EventName> _pendingLoaded;
    DisplayObject* _current = nullptr;  // held by the view manager
    std::shared_ptr<TopBarAndStreamsView> _topBar;
    bool _connected = false;
};

}  // namespace rez
