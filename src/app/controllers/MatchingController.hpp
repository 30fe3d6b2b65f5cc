#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/controllers/IMatchingController.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class EventDispatcher;
class ILogger;
class IMatchContext;
class IMatchingApi;
class PopupManager;

/// Watches the back end's search for a live opponent ("MatchingController"): asks for it, asks again when
/// nobody was found within 90 seconds (at once on return from the background, never from it), and gives the
/// search up with the "Connection Lost" dialog, which leads to the lobby, when the login was renewed while the
/// player was still waiting. The matching id, the opponent and the location stay in the match context.
class MatchingController : public Wireable, public IMatchingController {
public:
    /// How long a search may go without an opponent before it is asked for again.
    static constexpr WallClock::Milliseconds MATCHING_FAILED_TIMEOUT_MS = 90'000;

    MatchingController();
    ~MatchingController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Starts the search at the location afresh: the watchdog runs 90 seconds from now.
    void startMatching(int locationId) override;

    bool isMatchingStarted() const { return _isMatchingStarted; }
    bool isMatchingFound() const { return _isMatchingFound; }
    bool isReloginDuringMatching() const { return _isReloginDuringMatching; }
    bool isMatchingFailedByTimeout() const { return _isMatchingFailedByTimeout; }
    bool isWatchdogRunning() const;

private:
    void onStartMatchingSuccess();
    void onStartMatchingFailed();
    void onFinishMatchingSuccess();
    void onFinishMatchingFailed();
    void onRelogin();
    void onSuitableMatchFound();
    void onMatchingFinished();
    void onAppDeactivate();
    void onAppActivate();
    void onMatchingFailedTimer();
    /// Gives the search up after a renewed login, or asks again after the watchdog; otherwise does nothing.
    void checkForReasonToContinueMatching();
    void setConnected(bool connected);
    void setConfigReady(bool ready);

    void stopWatchdog();
    void restartWatchdog();
    void addRedirectDialog();
    /// One line: what happened and the state it left.
    void logState(std::string_view handler) const;

    bool _isMatchingStarted = false;
    bool _isMatchingFound = false;
    bool _isReloginDuringMatching = false;
    bool _isMatchingFailedByTimeout = false;
    bool _isConnected = false;
    bool _isInBackground = false;
    TimerHandle _matchingFailedTimer;
    std::shared_ptr<ILogger> _log;

    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<IMatchingApi> _api;
    Inject<IMatchContext> _match;
    Inject<PopupManager> _popupManager;
    Inject<AbstractPopupProvider> _popupProvider;
    Bound<bool> _boundConnected;
    Bound<bool> _boundConfigReady;
};

}  // namespace rez
