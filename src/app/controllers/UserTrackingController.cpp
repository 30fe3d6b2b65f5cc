/*
 * Listens to application events and turns them into tracking records or steps of a loading log.
 * Listeners are attached after construction and removed before destruction, and the handlers
 * between them keep no state of their own. Start-up handlers append steps to one named log, which
 * is sent when a lobby or tutorial is shown. The other handlers build their parameters from the
 * event, the match, the user's stats or the popup on screen, and pass them to the tracking
 * manager. Most in-match records and plain page records go through two small shared helpers.
 */
#include "app/controllers/UserTrackingController.hpp"

#include <nlohmann/json.hpp>

#include <string>

#include "app/models/vo/LocationData.hpp"
#include "app/views/common/popups/CoinStorePopup.hpp"
#include "app/views/common/popups/dailybonus/DailyBonusPopup.hpp"
#include "app/views/common/popups/rateus/RateUsPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/CurrencyEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/AssetsEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/SocialServiceEvent.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/features/vo/store/Store.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/Stats.hpp"

namespace rez {

namespace {

// These pages are named by literals here, while the other page names come from the sub-types of
// the tracking constants.
constexpr std::string_view LOBBY_TOURNAMENT_PAGE = "lobby_tournament";
constexpr std::string_view DAILY_BONUS_PAGE = "daily_bonus";
constexpr std::string_view RATE_US_PAGE = "rate_us_shown";

// A constant without a sub-type gives an empty string, so the result can be joined with an id or
// logged without a check.
std::string subTypeOf(const AppTrackingEventsEnum& constant) { return std::string(constant.toSubType().value_or("")); }

}  // namespace

// The popup manager is the one need that may be absent, so code using it has to test it first; the
// others are used without a test.
UserTrackingController::UserTrackingController()
    : _log(Logging::getLogger<UserTrackingController>()),
      _events(this),
      _clock(this),
      _tracking(this, "UserTracking"),
      _stats(this, "StatsModel"),
      _match(this, "MatchManager"),
      _popups(this, "PopupManager", InjectNeed::IfRegistered) {}

UserTrackingController::~UserTrackingController() = default;

// The handlers rely on the injected members, so listening starts here and not in the constructor.
// Each handler's parameter has to match what its event carries.
void UserTrackingController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::APP_INIT_STARTED, &UserTrackingController::onAppInitStarted);
    events.listen(this, AppEvent::TRACE_LOADING, &UserTrackingController::onTraceLoading);
    events.listen(this, PlatformEvent::ASSETS_CONFIG_LOADED, &UserTrackingController::onAssetsConfigLoaded);
    events.listen(this, PlatformEvent::ASSETS_LOADED, &UserTrackingController::onAssetsLoaded);
    events.listen(this, AppEvent::SHOW_LOGIN_SCREEN, &UserTrackingController::onShowLoginScreen);
    events.listen(this, AppEvent::SHOW_LOBBY, &UserTrackingController::onShowLobby);
    events.listen(this, AppEvent::SHOW_TUTORIAL, &UserTrackingController::onShowTutorial);
    events.listen(this, SocialServiceEvent::SOCIAL_LOGIN_SUCCESS, &UserTrackingController::onSocialLogin);
    events.listen(this, AppEvent::USE_UNDO, &UserTrackingController::onUseUndo);
    events.listen(this, AppEvent::USE_JOKER, &UserTrackingController::onUseJoker);
    events.listen(this, PlatformEvent::PURCHASE_FAILED, &UserTrackingController::onPurchaseFailed);
    events.listen(this, PlatformEvent::OUT_OF_CURRENCY, &UserTrackingController::onOutOfCurrency);
    events.listen(this, AssetsEvent::GAME_SCREEN_ASSETS_LOADED, &UserTrackingController::onGameScreenShown);
    events.listen(this, AssetsEvent::LOGIN_SCREEN_ASSETS_LOADED, &UserTrackingController::onLoginScreenShown);
    events.listen(this, AssetsEvent::LOBBY_SCREEN_ASSETS_LOADED, &UserTrackingController::onLobbyScreenShown);
    events.listen(this, AssetsEvent::LOBBY_TOURNAMENT_SCREEN_ASSETS_LOADED, &UserTrackingController::onTournamentLobbyShown);
    events.listen(this, AppEvent::DRAW_CARDS_NUM_UPDATE, &UserTrackingController::onDrawCardsNumber);
    events.listen(this, PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, &UserTrackingController::onNotificationOpening);
    events.listen(this, PlatformEvent::POPUP_ADDED_TO_STAGE, &UserTrackingController::onPopupAdded);
}

// One call drops every listener added on this dispatcher, so a new subscription there needs no
// matching line here.
void UserTrackingController::preDestroy() { _events->unlistenAll(*this); }

// Stuck and unstuck are two separate record types, not one record with a flag.
void UserTrackingController::playerStuckChanged(bool stuck) {
    trackInMatch(stuck ? AppTrackingEventsEnum::SUBTYPE_USER_STUCK : AppTrackingEventsEnum::SUBTYPE_USER_UNSTUCK);
}

void UserTrackingController::endGameTimerStarted() { trackInMatch(AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_STARTED); }

void UserTrackingController::endGameTimerPaused() { trackInMatch(AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_PAUSED); }

void UserTrackingController::endGameTimerEnded() { trackInMatch(AppTrackingEventsEnum::SUBTYPE_STUCK_TIMER_ENDED); }

// ---- The loading log ----

void UserTrackingController::logLoadingStep(std::string_view step) { UserTrackingManager::logEvent(LOADING_LOG, step, *_clock); }

// The steps with a constant of their own are logged by its sub-type, so that constant decides the
// text seen in the log.
void UserTrackingController::onAppInitStarted() {
    logLoadingStep(subTypeOf(AppTrackingEventsEnum::LOADING_LOG_TYPE_APP_INIT_STARTED));
}

// The step's text comes from the event itself, so whoever raises it chooses the wording.
void UserTrackingController::onTraceLoading(const LoadingTraceStep& trace) { logLoadingStep(trace.step); }

void UserTrackingController::onAssetsConfigLoaded() {
    logLoadingStep(subTypeOf(AppTrackingEventsEnum::LOADING_LOG_TYPE_ASSETS_CONFIG_LOADED));
}

void UserTrackingController::onAssetsLoaded() {
    logLoadingStep(subTypeOf(AppTrackingEventsEnum::LOADING_LOG_TYPE_ASSETS_LOADED));
}

void UserTrackingController::onShowLoginScreen() {
    logLoadingStep(subTypeOf(AppTrackingEventsEnum::LOADING_LOG_TYPE_LOGIN_SCREEN_SHOWN));
}

// The step is logged before the log is sent; the other way round, the lobby step would be missing
// from what goes out.
void UserTrackingController::onShowLobby() {
    logLoadingStep(subTypeOf(AppTrackingEventsEnum::LOADING_LOG_TYPE_LOBBY_SHOWN));
    endLoading();
}

void UserTrackingController::onShowTutorial() {
    // Same order as for the lobby: this step has to be in the log before it is sent.
    logLoadingStep(subTypeOf(AppTrackingEventsEnum::LOADING_LOG_TYPE_TUTORIAL_SHOWN));
    endLoading();
}

// The first lobby or tutorial closes the log; each later one still reports, with no steps.
void UserTrackingController::endLoading() {
    const AppTrackingEventsEnum& endLoading = AppTrackingEventsEnum::SUBTYPE_END_LOADING;
    // The record's type and sub-type both come from the one constant, and the log to send is
    // picked by the same name the steps were written under.
    _tracking->sendLog(endLoading.toType(), subTypeOf(endLoading), LOADING_LOG);
}

// ---- Records ----

void UserTrackingController::onSocialLogin(const SocialLogin& login) {
    // The source is optional. When it is missing the key is still sent with a JSON null, so the
    // record keeps the same shape.
    _tracking->trackEventByEnum(AppTrackingEventsEnum::SUBTYPE_FACEBOOK_CONNECTED,
                                {{"connect_source", login.source ? nlohmann::json(*login.source) : nlohmann::json(nullptr)}});
}

void UserTrackingController::onUseUndo() { trackInMatch(AppTrackingEventsEnum::SUBTYPE_USE_UNDO); }

void UserTrackingController::onUseJoker() { trackInMatch(AppTrackingEventsEnum::SUBTYPE_USE_JOKER); }

void UserTrackingController::onPurchaseFailed(const PurchaseFailure& failure) {
    // A failed back-end call carries no account of the purchase; it is recorded all the same.
    nlohmann::json params = {{"transaction_id", nullptr}, {"error_data", nullptr}};
    // Both keys start as null and are overwritten only when the failure brings a store. A store
    // without a transaction id keeps that key null but still passes on its error data.
    if (failure.store) {
        const auto& id = failure.store->transaction_id;
        params["transaction_id"] = id ? nlohmann::json(*id) : nlohmann::json(nullptr);
        params["error_data"] = failure.store->error_data;
    }
    _tracking->trackEventByEnum(AppTrackingEventsEnum::SUBTYPE_TRANSACTION_ERROR, params);
}

void UserTrackingController::onOutOfCurrency(const CurrencyShortage& shortage) {
    // Shortages of any other currency leave no record.
    if (shortage.currency != CurrencyEnum::CURRENCY_COINS) return;
    nlohmann::json params = {{"level", _stats->userStats()->level}};
    const std::string matchId = _match->matchID();
    // The match id is added only for a real match: with no match, or in practice, the key is left
    // out altogether, not sent empty.
    if (!matchId.empty() && matchId != MatchManager::MATCH_ID_PRACTICE) params["match_id"] = matchId;
    _tracking->trackEventByEnum(AppTrackingEventsEnum::SUBTYPE_OUT_OF_COINS, params);
}

void UserTrackingController::onGameScreenShown() {
    // Read now, not through a bound copy: the game screen may be ready in the very frame the location was chosen.
    const std::shared_ptr<LocationData> location = _match->location();
    if (!location) {
        _log->warn("game screen shown with no location selected: no page record");
        return;
    }
    // The location's id is appended to the sub-type, giving each location its own page name: id 7
    // adds "7" at the end.
    trackPage(subTypeOf(AppTrackingEventsEnum::PAGE_REQUEST_LOCATION) + std::to_string(location->id()));
}

void UserTrackingController::onLoginScreenShown() { trackPage(subTypeOf(AppTrackingEventsEnum::PAGE_REQUEST_LOGIN)); }

void UserTrackingController::onLobbyScreenShown() { trackPage(subTypeOf(AppTrackingEventsEnum::PAGE_REQUEST_LOBBY)); }

void UserTrackingController::onTournamentLobbyShown() { trackPage(LOBBY_TOURNAMENT_PAGE); }

void UserTrackingController::onDrawCardsNumber(const DrawCardsCount& count) {
    // The match id is the one the event carries, not the current one asked from the match, so the
    // count stays with the match it was announced for.
    _tracking->trackEventByEnum(AppTrackingEventsEnum::DRAW_DECK_STATUS,
                                {{"num_of_cards", count.num}, {"match_id", count.match_id}});
}

void UserTrackingController::onNotificationOpening(const NotificationOpening& opening) {
    _log->info("NOTIFICATION INVOCATION TRACKED!, {}", opening.u);
    // The value from the notification takes the sub-type's place in the record, next to the fixed
    // notifications type.
    _tracking->trackEvent(AppTrackingEventsEnum::TYPE_NOTIFICATIONS.toType(), opening.u);
}

// The id is read when the record is made and sent as it is, so unlike the out-of-coins record this
// one has the key even when the id is empty or that of practice.
void UserTrackingController::trackInMatch(const AppTrackingEventsEnum& constant) {
    _tracking->trackEventByEnum(constant, {{"match_id", _match->matchID()}});
}

void UserTrackingController::onPopupAdded(const PopupShown& shown) {
    // Null when there is no popup manager or it has no current popup, so each branch that reads
    // the popup checks it.
    IPopup* popup = _popups ? _popups->popup() : nullptr;
    // Classes are told apart by the address of their class object, so the event must point to the
    // very same object. Popups of other classes leave no record.
    if (shown.popupClass == &CoinStorePopup::CLASS) {
        // The event names only the class, so the view is taken from the current popup and cast. If
        // that is another popup by now, the store cannot be known and no page is recorded.
        const auto* store = popup != nullptr ? dynamic_cast<const CoinStorePopup*>(&popup->view()) : nullptr;
        if (store == nullptr) return;
        // The store's id is appended to the page name; a popup without a store is recorded under
        // the bare name.
        trackPage(subTypeOf(AppTrackingEventsEnum::PAGE_REQUEST_COINS_STORE) + (store->store() ? store->store()->id() : ""));
    } else if (shown.popupClass == &RateUsPopup::CLASS) {
        trackPage(RATE_US_PAGE);
    } else if (shown.popupClass == &DailyBonusPopup::CLASS) {
        // The coins as the popup on screen shows them.
        const auto* daily = popup != nullptr ? dynamic_cast<const DailyBonusPopup*>(&popup->view()) : nullptr;
        // Unlike the coin store, this page is recorded even when the popup cannot be read, with 0
        // coins. It calls the manager directly because the page helper takes no parameters.
        _tracking->trackEvent(AppTrackingEventsEnum::TYPE_PAGE.toType(), DAILY_BONUS_PAGE,
                              {{"coins", daily != nullptr ? daily->bonusAmount() : 0}});
    }
}

// Every page record made here shares one type, and the page name goes in as its sub-type.
void UserTrackingController::trackPage(std::string_view page) {
    _tracking->trackEvent(AppTrackingEventsEnum::TYPE_PAGE.toType(), page);
}

}  // namespace rez
