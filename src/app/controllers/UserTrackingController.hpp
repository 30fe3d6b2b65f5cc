#pragma once

#include <memory>
#include <string_view>

#include "app/controllers/IMatchTracking.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AppTrackingEventsEnum;
class BasicUserStatsModel;
class EventDispatcher;
class ILogger;
class IMatchContext;
class LocationData;
class PopupManager;
class UserTrackingManager;
class PopupManager;
class WallClock;
struct CurrencyShortage;
struct DrawCardsCount;
struct LoadingTraceStep;
struct NotificationOpening;
struct PopupShown;
struct PurchaseFailure;
struct SocialLogin;

/// Turns what the game announces into usage-tracking records, registered as "UserTrackingController": the
/// steps of the start-up into the loading log, which goes out when the first lobby or tutorial shows, and
/// screens shown, moments of a match, failed purchases, running out of coins, social logins and openings
/// from a notification into records. The match's stuck detection calls it directly.
class UserTrackingController : public Wireable, public IMatchTracking {
public:
    /// The start-up's trace log, opened by the application before any component exists.
    static constexpr std::string_view LOADING_LOG = "loading log";

    UserTrackingController();
    ~UserTrackingController() override;

    void postConstruct() override;
    void preDestroy() override;

    /// Each record carries the current match id.
    void playerStuckChanged(bool stuck) override;
    void endGameTimerStarted() override;
    void endGameTimerPaused() override;
    void endGameTimerEnded() override;

private:
    void logLoadingStep(std::string_view step);
    void onAppInitStarted();
    void onTraceLoading(const LoadingTraceStep& trace);
    void onAssetsConfigLoaded();
    void onAssetsLoaded();
    void onShowLoginScreen();
    void onShowLobby();
    void onShowTutorial();
    void endLoading();
    void onSocialLogin(const SocialLogin& login);
    void onUseUndo();
    void onUseJoker();
    void onPurchaseFailed(const PurchaseFailure& failure);
    void onOutOfCurrency(const CurrencyShortage& shortage);
    void onGameScreenShown();
    void onLoginScreenShown();
    void onLobbyScreenShown();
    void onTournamentLobbyShown();
    void onDrawCardsNumber(const DrawCardsCount& count);
    void onNotificationOpening(const NotificationOpening& opening);
    void onPopupAdded(const PopupShown& shown);
    void trackInMatch(const AppTrackingEventsEnum& constant);
    void trackPage(std::string_view page);

    std::shared_ptr<ILogger> _log;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<UserTrackingManager> _tracking;
    Inject<BasicUserStatsModel> _stats;
    Inject<IMatchContext> _match;
    Inject<PopupManager> _popups;
};

}  // namespace rez
