/*
 * Keeps track of who is stuck and drives the end-game timer from it. The match model calls in:
 * prepareMatch() attaches it, checkIfPlayerStuck() works out the player's state and
 * setOpponentStuck() takes the opponent's. A change of either state goes through onStateChanged(),
 * which starts or hides the timer and then announces the change. When the timer runs out, the
 * stuck flags stay as they are and only the handle is cleared, so that stuck together with
 * isTimeOut() means that time is up.
 */
#include "app/models/match/StuckController.hpp"

#include <nlohmann/json.hpp>

#include "app/controllers/IMatchTracking.hpp"
#include "app/models/IInGameShop.hpp"
#include "app/models/match/MatchModel.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr std::string_view GAME_TIMERS = "game_timers";
constexpr std::string_view END_GAME_TIMER = "endGameTimer";
constexpr std::string_view MATCH_STEP = "match.step";

}  // namespace

StuckController::StuckController()
    : _log(Logging::getLogger<StuckController>()),
      _events(this),
      _juggler(this),
      _config(this, "ConfigManager"),
      _match(this, "MatchManager"),
      _gameApi(this, "GameApiService", InjectNeed::IfRegistered),
      _wallet(this, "StatsModel"),
      _stores(this, "StoresModel"),
      _tracking(this, "UserTrackingController") {}

StuckController::~StuckController() = default;

void StuckController::postConstruct() {
    _events->listen(this, AppEvent::SHOW_PLAYER_STUCK_RIBBON, &StuckController::onShowPlayerStuckRibbon);
}

// The listener and the timer's callback both lead back to this object, so neither may outlive it.
void StuckController::preDestroy() {
    _events->unlisten(this, AppEvent::SHOW_PLAYER_STUCK_RIBBON, &StuckController::onShowPlayerStuckRibbon);
    _juggler->remove(_stuckTimer);
}

void StuckController::prepareMatch(MatchModel& matchModel) {
    _playerStuck = false;
    _opponentStuck = false;
    _noMovesPopupWasAlreadyShown = false;
    _matchModel = &matchModel;
    // The link tells whether the model still lives, so that matchModel() can answer null instead
    // of a dangling pointer.
    _matchModelLife = OwnerLink(matchModel);
    // A timer of the last match would end this one before it began.
    _juggler->remove(_stuckTimer);
}

void StuckController::startMatch() {
    _events->dispatch(AppEvent::UPDATE_PLAYER_STUCK_RIBBON, StuckRibbon{false});
    _events->dispatch(AppEvent::UPDATE_OPPONENT_STUCK_RIBBON, StuckRibbon{false});
    _events->dispatch(AppEvent::HIDE_END_GAME_TIMER);
}

void StuckController::releaseMatch(const MatchModel& matchModel) {
    // A new match may have been prepared before the old model lets go; that late release must not
    // stop the new match's timer.
    if (_matchModel != &matchModel) return;
    _juggler->remove(_stuckTimer);
    _matchModel = nullptr;
    _matchModelLife = OwnerLink();
}

bool StuckController::checkIfPlayerStuck() {
    MatchModel* model = matchModel();
    // Without a living model the player counts as not stuck.
    const bool stuck = model != nullptr && model->drawCards().empty() && model->getPossibleMoves().empty() &&
                       model->goldenCardsNum() < model->goldenCardsTotal();
    const bool affordable = canBuyPlusFiveCards();
    _log->info("checkIfPlayerStuck: isStuck {}  canBuyPlusFiveCards {}", stuck, affordable);
    if (stuck == _playerStuck) return stuck;
    // Stored before anything is sent. The events below can lead listeners back into this method,
    // and the nested call then finds no change and returns instead of repeating it all.
    _playerStuck = stuck;
    // The service is injected only if registered, so it is tested before use.
    if (isLiveMode() && _gameApi) _gameApi->sendMessage(GameApiRequest{std::string(MATCH_STEP), GameApiParams{{"stuck", stuck}}});
    // The first time a player who can pay gets stuck, the popup takes the ribbon's place; the
    // ribbon follows if SHOW_PLAYER_STUCK_RIBBON comes. Getting stuck again in the same match goes
    // straight to the ribbon. The timer is updated below in either case.
    if (stuck && affordable) {
        if (!_noMovesPopupWasAlreadyShown) {
            _noMovesPopupWasAlreadyShown = true;
            _events->dispatch(AppEvent::SHOW_NO_MOVES_POPUP);
        } else {
            _events->dispatch(AppEvent::UPDATE_PLAYER_STUCK_RIBBON, StuckRibbon{true});
        }
    } else {
        _events->dispatch(AppEvent::UPDATE_PLAYER_STUCK_RIBBON, StuckRibbon{stuck});
    }
    onStateChanged();
    _tracking->playerStuckChanged(stuck);
    return stuck;
}

void StuckController::setOpponentStuck(bool stuck) {
    _log->info("isOpponentStuck {}", stuck);
    if (stuck == _opponentStuck) return;
    _opponentStuck = stuck;
    _events->dispatch(AppEvent::UPDATE_OPPONENT_STUCK_RIBBON, StuckRibbon{stuck});
    onStateChanged();
}

bool StuckController::canBuyPlusFiveCards() {
    const std::shared_ptr<InGameStore>& store = _stores->inGameStore();
    const std::shared_ptr<InGameProduct> cards = store ? store->cards() : nullptr;
    if (!cards) return false;
    return _wallet->isAbleToBuy(cards->currency(), truncateToInt(cards->price()));
}

// Any other mode counts as practice, where the player's state alone decides about the timer.
bool StuckController::isLiveMode() const {
    const std::string& mode = _match->gameMode();
    return mode == "multi" || mode == "tournament";
}

void StuckController::onShowPlayerStuckRibbon() { _events->dispatch(AppEvent::UPDATE_PLAYER_STUCK_RIBBON, StuckRibbon{true}); }

void StuckController::onStateChanged() {
    updateEndGameTimer();
    _events->dispatch(AppEvent::STUCK_STATE_CHANGED);
}

void StuckController::updateEndGameTimer() {
    // In live play a stuck player facing an opponent who can still move gets no timer; in practice
    // the same player gets one.
    const bool needed = isLiveMode() ? _playerStuck && _opponentStuck : _playerStuck;
    _log->info("isNeedToShowEndGameTimer {}", needed);
    if (needed) {
        showEndGameTimer();
    } else {
        // This also runs when no timer was active, so the hide event and the paused report can go
        // out without a timer having been shown.
        hideEndGameTimer(true);
    }
}

void StuckController::showEndGameTimer() {
    _tracking->endGameTimerStarted();
    const int seconds = endGameTimerSeconds();
    _log->info("showEndGameTimer: time to complete {}", seconds);
    // A timer still running is replaced, so the countdown starts again at full length and two
    // callbacks never compete.
    _juggler->remove(_stuckTimer);
    _stuckTimer = _juggler->delayCall(*this, seconds, [this] { onTimerComplete(); });
    _events->dispatch(AppEvent::SHOW_END_GAME_TIMER, EndGameTimer{seconds});
}

// A missing feature gives 30 seconds, but a feature without settings gives 0. A negative setting
// is raised to 0, so -5 becomes 0.
int StuckController::endGameTimerSeconds() const {
    const std::shared_ptr<const ConfigFeature> timers = _config->getFeature(GAME_TIMERS);
    if (!timers) {
        _log->warn("no \"game_timers\" feature: the end-game timer runs {} s", DEFAULT_END_GAME_TIMER_S);
        return DEFAULT_END_GAME_TIMER_S;
    }
    if (!timers->settings()) return 0;
    return std::max(JsonReader(*timers->settings(), "game_timers").get<int>(END_GAME_TIMER, 0), 0);
}

// Leaves the player marked as stuck. The hide event then leads the practice model to check the
// match again, and it finds a stuck player with no timer running: a loss.
void StuckController::onTimerComplete() {
    _stuckTimer = {};
    _log->info("onTimerComplete");
    hideEndGameTimer(false);
}

void StuckController::hideEndGameTimer(bool paused) {
    _log->info("hideEndGameTimer:  paused {}", paused);
    if (paused) {
        _tracking->endGameTimerPaused();
    } else {
        _tracking->endGameTimerEnded();
    }
    // The handle is cleared before the event goes out, because listeners may ask isTimeOut() while
    // they handle it.
    _juggler->remove(_stuckTimer);
    _stuckTimer = {};
    _events->dispatch(AppEvent::HIDE_END_GAME_TIMER);
}

MatchModel* StuckController::matchModel() const { return _matchModelLife.alive() ? _matchModel : nullptr; }

}  // namespace rez
