/*
 * Plays a live match between the player's table, the game server and the back end. Server commands
 * enter through onGameMessage(): ready loads the layout, countdown starts two watches, start
 * cancels them, steps feed _opponent and the end becomes a result. The player's moves go out as
 * numbered steps, queued while the connection is down. _isMatchEnded is shared by the ends seen
 * here and those the server tells, and startMatch() lowers it. postConstruct() has to run before a
 * match, since it registers the handlers and makes the loader.
 */
#include "app/models/liveModel/LiveModelMulti.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/controllers/IMatchTutorial.hpp"
#include "app/models/liveModel/LiveLayoutLoader.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/enums/MatchMessagesEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/helpers/PromiseHelper.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/ILiveMatchSession.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ILayoutApi.hpp"
#include "platform/services/serverapi/IMatchingApi.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/http/IURLRequestManager.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

/// "match.start" later than this after "match.countdown" shows the "Connecting" notice.
constexpr WallClock::Milliseconds MATCH_START_WATCH_MS = 8000;
// Holds when the "general" feature is missing or disabled, or when its game settings name no other
// value.
constexpr int DEFAULT_MATCH_START_FAILED_TIMEOUT_S = 21;
/// The proposed result leaves this long after the end was seen, so that "match completed" is handled first.
constexpr WallClock::Milliseconds END_MESSAGE_DELAY_MS = 100;
constexpr WallClock::Milliseconds TICK_MS = 1000;
constexpr int OPPONENT_LEFT_POPUP_PRIORITY = 100;
/// Queued requests below it go when the opponent leaves before the start.
constexpr int OPPONENT_LEFT_CLEAR_PRIORITY = 1;
constexpr double OPPONENT_LEFT_POPUP_DELAY_S = 1.5;
constexpr std::string_view OPPONENT_LEFT_TITLE = "Opponent\nDisconnected";
constexpr std::string_view OPPONENT_LEFT_TEXT = "Finding you a new opponent to play with";

std::shared_ptr<ILogger> logger() {
    static const std::shared_ptr<ILogger> log = Logging::getLogger<LiveModelMulti>();
    return log;
}

// Stands in for absent parameters, so that the handlers read defaults instead of testing for null.
// It is static because a reference to it is handed out.
const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// A scalar field as text: a text as it is, a number or a flag as JSON writes it; none for anything else.
std::optional<std::string> scalarText(const JsonReader& params, std::string_view key) {
    // The key is looked up before at(), which throws on a missing one. A "lid" of 17 and one of
    // "17" both give the text 17; null, an array or an object gives none.
    if (!params.isObject() || !params.has(key)) return std::nullopt;
    const nlohmann::json& value = params.value().at(std::string(key));
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number() || value.is_boolean()) return value.dump();
    return std::nullopt;
}

/// A stuck value: a flag, or a text that reads "true" in any letter case.
bool stuckValue(const nlohmann::json& value) {
    // The flag true and the texts "true" and "TRUE" count as stuck; a number such as 1, or null,
    // does not.
    if (value.is_boolean()) return value.get<bool>();
    return value.is_string() && lowerCase(value.get<std::string>()) == "true";
}

}  // namespace

// _layoutApi and _matchingApi name the same component, "ApiService", and see it through two
// interfaces. _isConnected is both a value to read and a binding that calls setConnected().
LiveModelMulti::LiveModelMulti(const ClassDescriptor* liveCountdown)
    : _liveCountdown(liveCountdown),
      // Without a game server, as in builds that play no live match, every message counts as not sent.
      _gameApi(this, "GameApiService", InjectNeed::IfRegistered),
      _layoutApi(this, "ApiService"),
      _matchingApi(this, "ApiService"),
      _urlManager(this, "UrlManager"),
      _session(this, "MatchManager"),
      _tutorials(this, "TutorialController"),
      _popupProvider(this, "PopupProvider"),
      _popupManager(this, "PopupManager"),
      _views(this, "ViewsProvider"),
      _wallClock(this),
      _isConnected(this, "NetworkManager", &IConnectivity::isConnected, &LiveModelMulti::setConnected) {}

LiveModelMulti::~LiveModelMulti() = default;

void LiveModelMulti::postConstruct() {
    EventDispatcher& dispatcher = events();
    dispatcher.listen(this, PlatformEvent::GAMESERVER_CONNECTION_RESUMED, &LiveModelMulti::onConnectionResumed);
    dispatcher.listen(this, PlatformEvent::GAME_API_MESSAGE, &LiveModelMulti::onGameMessage);
    dispatcher.listen(this, AnimationEvent::BETTING_ANIMATION_COMPLETE, &LiveModelMulti::onBettingAnimComplete);
    // A failed start or finish of the matching starts the offer time-out; a successful finish or
    // the end of the matching stops it.
    dispatcher.listen(this, PlatformEvent::START_MATCHING_FAILED, &LiveModelMulti::startMatchingTimeout);
    dispatcher.listen(this, PlatformEvent::FINISH_MATCHING_FAILED, &LiveModelMulti::startMatchingTimeout);
    dispatcher.listen(this, PlatformEvent::FINISH_MATCHING_SUCCESS, &LiveModelMulti::stopMatchingTimeout);
    dispatcher.listen(this, PlatformEvent::MATCHING_FINISHED, &LiveModelMulti::stopMatchingTimeout);
    dispatcher.listen(this, PlatformEvent::SUITABLE_MATCHING_FOUND, &LiveModelMulti::onSuitableMatchingFound);
    dispatcher.listen(this, PlatformEvent::OPPONENT_LEFT_ROOM, &LiveModelMulti::onOpponentLeftRoom);
    dispatcher.listen(this, AppEvent::INITIATE_MATCH, &LiveModelMulti::onMatchInitiated);
    dispatcher.listen(this, AppEvent::BETTING_COUNTDOWN_CLOSED, &LiveModelMulti::onBettingPopupClosed);
    dispatcher.listen(this, PlatformEvent::ON_CURRENT_VIEW_CHANGED, &LiveModelMulti::onCurrentViewChanged);
    // The loader takes plain references to injected services, so it cannot be made in the
    // constructor. Its callbacks hold this; preDestroy() resets the loader, after which neither
    // can be called.
    _loader = std::make_unique<LiveLayoutLoader>(
        dispatcher, *_layoutApi, *_urlManager, matchSession(),
        [this](rules::Spread spread) { onLayoutLoaded(std::move(spread)); },
        [this](const std::string& reason) { failMatchStart(reason); });

    // The default is set first, so each level missing from the settings below simply leaves it in
    // place.
    _matchStartFailedTimeout = DEFAULT_MATCH_START_FAILED_TIMEOUT_S;
    const std::shared_ptr<const ConfigFeature> general = settings().getFeature("general");
    if (general && general->enabled() && general->settings()) {
        const JsonReader reader(*general->settings(), "general settings");
        if (const auto gameSettings = reader.has("game_settings") ? reader.object("game_settings") : std::nullopt) {
            _matchStartFailedTimeout = gameSettings->get<int>("match_start_failed_timeout", _matchStartFailedTimeout);
        }
    }
}

void LiveModelMulti::preDestroy() {
    dropWaiter();
    // These callbacks hold this, so none may fire once the model is given up. The handles are
    // emptied too, just as the one-shot timers empty theirs when they fire.
    for (TimerHandle* timer : {&_matchTimer, &_matchingTimeout, &_startWatch, &_startFailure, &_endMessage}) {
        _wallClock->cancel(*timer);
        *timer = {};
    }
    _stepQueue.reset();
    _loader.reset();
    MatchModel::preDestroy();
    events().unlistenAll(*this);
    // What is left of the model, its tick and time-outs among them, ends here: a replaced model hears nothing more.
    endRegistrations();
}

// Hands out a copy. It is empty from the server's ready message until onLayoutLoaded() has stored
// the spread.
std::optional<rules::Spread> LiveModelMulti::layout() {
    if (!_layout) logger()->warn("the countdown came before the layout {} was prepared", _loader->layoutId());
    return _layout;
}

void LiveModelMulti::startMatch(const std::shared_ptr<LocationData>& location) {
    MatchModel::startMatch(location);
    _opponent.startMatch();
    _stepTime = 0;
    // An empty queue is not the same as none: sendStep() keeps unsent steps only while a queue
    // exists. Making it anew also discards whatever was waiting before.
    _stepQueue.emplace();
    // Opens the match for checkMatchEnd(), which returns at once while this flag is up.
    _isMatchEnded = false;
    events().dispatch(AppEvent::OPPONENT_STREAK_NUM, CountUpdate{0});
}

void LiveModelMulti::moveCard(int cardId) {
    // The move is made before the step is sent, because sendStep() reads the streak and gold
    // counts as they stand after it.
    MatchModel::moveCard(cardId);
    sendStep(cardId);
    checkMatchEnd();
}

void LiveModelMulti::doPile() {
    MatchModel::doPile();
    // No card is named here, so the step carries the default id; its counts still tell of the
    // change the pile made.
    sendStep();
}

void LiveModelMulti::undo() {
    MatchModel::undo();
    sendStep();
}

void LiveModelMulti::resign() {
    // Raised before anything is dispatched, so that a checkMatchEnd() set off by a listener
    // returns at once.
    _isMatchEnded = true;
    // With no connection no answer can come. The match is then completed without a tag, and the
    // way to the lobby and the end of the countdown are told from here.
    if (!isGameServerConnected()) {
        events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
        events().dispatch(PlatformEvent::BACK_TO_LOBBY);
        events().dispatch(AppEvent::FINISH_COUNTDOWN);
        return;
    }
    // Tagged as an end the client saw, so that the wait for the server's answer runs as after any other end.
    events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{std::string(CLIENT_DETECTED_MATCH_END)});
    _gameApi->resign();
}

// Does the same clean-up as onMatchCompleted(), without announcing a completion itself: tick, step
// queue and start watches end before the base model does its part.
void LiveModelMulti::endMatchSilently() {
    _isMatchEnded = true;
    stopTimer();
    cancelStartTimers();
    MatchModel::endMatchSilently();
}

void LiveModelMulti::disconnectFromServers(bool clearLocation) {
    // A layout still on its way belongs to the match being left: neither it nor its failure counts any more.
    if (_loader) _loader->abandon();
    // Read before clear(), because both the disconnect reason and finishMatching() use it. With no
    // matching the id is an empty text, and the calls are made all the same.
    const std::string matchingId = _session->matchingId().value_or("");
    if (_gameApi) _gameApi->disconnect("LiveModelMulti.disconnectFromServers matchingId=" + matchingId);
    _matchingApi->finishMatching(matchingId);
    _session->clear(clearLocation);
}

// The client's half of the exchange. The server uses the same command name, and that message is
// handled in onServerMatchReady().
void LiveModelMulti::notifyMatchReady() {
    if (_gameApi) _gameApi->sendMessage({std::string(MatchMessagesEnum::MESSAGE_MATCH_READY), std::nullopt});
}

std::optional<std::string> LiveModelMulti::opponentId() const { return _session->opponentId(); }

// False without a game service as well, so callers that got true may use _gameApi without a null
// test of their own.
bool LiveModelMulti::isGameServerConnected() const { return _gameApi && _gameApi->isConnected(); }

// The match's end.

void LiveModelMulti::onMatchCompleted(const MatchCompletion& completion) {
    // Whatever ended it (the player, the server, an idle connection), the match is over for connection handling.
    _isMatchEnded = true;
    stopTimer();
    // A match that is over no longer waits for its start: a late warning would cover its result.
    cancelStartTimers();
    MatchModel::onMatchCompleted(completion);
    // Both wishes concern the rematch after an earlier match. A new offer from the server or a new
    // initiation sets them again.
    _isCurrPlayerWantPlayAgain = false;
    _isOpponentWantPlayAgain = false;
}

void LiveModelMulti::checkMatchEnd() {
    // An end is seen once: a gold card credited to the opponent afterwards changes nothing.
    if (_isMatchEnded) return;
    StuckController& stuck = stuckController();
    if (!stuck.isPlayerStuck()) {
        const bool nowStuck = stuck.checkIfPlayerStuck();
        // A change of the stuck state hides the end-game timer, whose hiding runs this check once more.
        if (_isMatchEnded) return;
        // The run that first finds the player stuck goes no further while gold is missing, since
        // the opponent may still play on. An end by both being stuck is left to a run that finds
        // isPlayerStuck() already true.
        if (nowStuck && goldenCardsNum() < goldenCardsTotal()) return;
    }
    const int own = goldenCardsNum();
    const int theirs = _opponent.goldenCardsNum();
    // With 3 gold cards in all, 3 against 1 ends the match as the player's win. At 1 against 2 it
    // ends only if both are stuck, as the opponent's win; at 1 against 1 with both stuck it is a
    // tie.
    const bool over =
        own == goldenCardsTotal() || theirs == goldenCardsTotal() || (stuck.isPlayerStuck() && stuck.isOpponentStuck());
    if (!over) return;
    GameApiParams params{{"mer", std::int64_t{LiveModel::REASON_NORMAL}}};
    // A tie names no winner at all, whereas a winner whose id is not known goes out as an empty
    // text.
    if (own != theirs) {
        const std::optional<std::string> winner = own > theirs ? settings().userId() : opponentId();
        params["wuid"] = winner.value_or("");
    }
    params["wt"] = std::int64_t{own == theirs ? LiveModel::WIN_STATUS_TIE : LiveModel::WIN_STATUS_NORMAL};
    // Has to precede the dispatch: it raises _isMatchEnded, so listeners of the completion cannot
    // bring about a second end.
    sendEndMatch(std::move(params));
    events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{std::string(CLIENT_DETECTED_MATCH_END)});
}

// Replaces a proposal still waiting, so at most one is pending. The parameters move into the
// callback because they must outlive this call, and preDestroy() cancels the timer because the
// callback holds this.
void LiveModelMulti::sendEndMatch(GameApiParams params) {
    _isMatchEnded = true;
    _wallClock->cancel(_endMessage);
    _endMessage = _wallClock->setTimeout(*this, END_MESSAGE_DELAY_MS, [this, params = std::move(params)] {
        _endMessage = {};
        if (_gameApi) {
            _gameApi->endMatch(params);
        } else {
            logger()->warn("no game server to send the end of the match to");
        }
    });
}

// Does not ask whether the match has already ended here: an end the client saw is only a proposal,
// and the result shown comes from this message. A missing "mer" reads as REASON_UNKNOWN.
void LiveModelMulti::analyzeServerMatchEnd(const JsonReader& params) {
    const int reason = params.get<int>("mer", LiveModel::REASON_UNKNOWN);
    logger()->info("match.end mer={}", reason);
    _isMatchEnded = true;
    if (!params.has("wt")) {
        // No result to show: the table would stay frozen, so the supervision takes the player back to the lobby.
        // The way back leaves the game server, so a host named beside it is not moved to: its login could only fail.
        events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{std::string(SERVER_END_WITHOUT_RESULT)});
        logger()->warn("match end has no parameter 'wt'!");
        return;
    }
    events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    if (params.has("hid")) {
        if (const auto host = params.get<int>("hid"); host && _gameApi) _gameApi->reconnect(*host);
    }
    const int winType = params.get<int>("wt", LiveModel::WIN_STATUS_NORMAL);
    const std::optional<std::string> winner = scalarText(params, "wuid");
    // The test for a value matters: two empty optionals compare equal, so without it a result
    // naming no winner would be won by a player who has no id.
    const bool won = winner.has_value() && winner == settings().userId();

    auto options = std::make_shared<MatchEndOptions>();
    options->type = winType;
    options->reason = reason;
    options->award = shownAward(countMatchAward(winner, _opponent.goldenCardsNum()));
    if (winType == LiveModel::WIN_STATUS_TIE) {
        options->isTie = true;
    } else {
        // Only a decided match changes the avatars, and the session must hold both, as both are
        // dereferenced. A winner at 4 match wins and 10 wins goes to 5 and 11, and the loser's
        // losses grow by one.
        const std::shared_ptr<UserAvatar>& user = matchSession().userAvatar();
        const std::shared_ptr<UserAvatar>& rival = matchSession().opponentAvatar();
        UserAvatar& winnerAvatar = won ? *user : *rival;
        UserAvatar& loserAvatar = won ? *rival : *user;
        winnerAvatar.setMatchWins(winnerAvatar.matchWins() + 1);
        winnerAvatar.setWins(winnerAvatar.wins() + 1);
        loserAvatar.setLosses(loserAvatar.losses() + 1);
        options->isWin = won;
    }
    // A tie is told as a loss with `isTie`.
    events().dispatch(won ? AppEvent::USER_WINS : AppEvent::USER_LOST, MatchEndData{options});
}

// The server's messages.

void LiveModelMulti::onGameMessage(const GameApiMessage& message) {
    // Only the server's extension responses name a command; an object message from anyone drives nothing.
    if (!message.cmd) return;
    const std::string& cmd = *message.cmd;
    // The reader works on an empty object when the message has no parameters, so each handler gets
    // its defaults.
    const JsonReader params(message.params ? *message.params : emptyObject(), "game server's " + cmd);
    // A command that matches none of these names falls through the chain and changes nothing.
    if (cmd == MatchMessagesEnum::MESSAGE_MATCH_OFFER) {
        _isOpponentWantPlayAgain = true;
        events().dispatch(PlatformEvent::OFFER_RECIEVED);
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_READY) {
        onServerMatchReady(params);
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_COUNTDOWN) {
        onServerCountdown();
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_START) {
        onServerMatchStart();
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_STEP) {
        onServerStep(params);
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_END) {
        analyzeServerMatchEnd(params);
    }
}

// Starts a new attempt. _bettingAnimationComplete is left as it is, so an animation that ended
// before the server's ready message still counts.
void LiveModelMulti::armMatchPrepared() {
    // A layout prepared for an attempt that was given up is not this match's.
    _layoutReady = false;
    _layout.reset();
    events().dispatch(PlatformEvent::MATCH_READY);
    dropWaiter();
    // The waiter has to listen before the layout is requested and the countdown arrives, as those
    // two events are what it collects. It completes with the MATCH_READY of AppEvent, not the one
    // of PlatformEvent dispatched above.
    PromiseHelper::Setup waiter;
    waiter.successCarriers = {AppEvent::START_COUNTDOWN, AppEvent::MATCH_LAYOUT_READY};
    waiter.onCompleteCarrier = AppEvent::MATCH_READY;
    waiter.debugInfo = "LiveModelMulti match_ready";
    _checkMatchPreparedPromise = std::make_unique<PromiseHelper>(events(), *this, std::move(waiter));
    _checkMatchPreparedPromise->start();
}

void LiveModelMulti::onServerMatchReady(const JsonReader& params) {
    stopMatchingTimeout();
    _opponent.clearCollectedFirst();
    // Must come before getMatchLayout(), because it clears the layout and its ready flag.
    armMatchPrepared();
    const std::optional<std::string> lid = scalarText(params, "lid");
    if (const std::optional<std::string> id = scalarText(params, "id")) {
        _matchID = *id;
        _session->setMatchID(*id);
    }
    // A repeated ready message would otherwise overwrite the handle of a tick still running, which
    // could then no longer be cancelled.
    stopTimer();
    startTimer();
    if (lid) {
        getMatchLayout(*lid);
    } else {
        failMatchStart("match.ready names no layout");
    }
}

void LiveModelMulti::onServerCountdown() {
    events().dispatch(AppEvent::START_COUNTDOWN);
    // Kept so that onServerMatchStart() can tell how late the start came.
    _receiveCountDownTime = _wallClock->msSinceStart();
    // A second countdown starts both watches afresh instead of leaving the earlier pair running.
    cancelStartTimers();
    _startWatch = _wallClock->setTimeout(*this, MATCH_START_WATCH_MS, [this] {
        _startWatch = {};
        events().dispatch(PlatformEvent::MATCH_START_DIDNOT_COME);
    });
    // With the default, a countdown received at 100000 ms has its notice at 108000 and its failure
    // at 121000. The callback keeps its own copy of the seconds, so the log names the wait that
    // was really used.
    const int seconds = _matchStartFailedTimeout;
    _startFailure = _wallClock->setTimeout(*this, WallClock::Milliseconds{seconds} * 1000, [this, seconds] {
        _startFailure = {};
        logger()->error("MATCH_START_FAILED_BY_TIMEOUT (match.start din't income more than {} second after match.countdown)",
                        seconds);
        events().dispatch(PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT);
    });
}

void LiveModelMulti::onServerMatchStart() {
    cancelStartTimers();
    events().dispatch(AppEvent::FINISH_COUNTDOWN);
    const std::shared_ptr<LocationData> location = matchSession().location();
    // The fee is told when the match starts, not when it is found; without a location it is 0.
    events().dispatch(AppEvent::REDUCE_COINS_FOR_MULTIPLAYER_GAME, EntranceFee{location ? location->gameCostCoins() : 0});
    // Only the log depends on this: a start after 9500 ms is logged as 9.5 seconds late and still
    // goes ahead, while one after 7999 ms is not logged.
    const WallClock::Milliseconds late = _wallClock->msSinceStart() - _receiveCountDownTime;
    if (late >= MATCH_START_WATCH_MS) {
        logger()->error("match.start income more than {} second after match.countdown !!!", static_cast<double>(late) / 1000);
    }
}

void LiveModelMulti::onServerStep(const JsonReader& params) {
    // A step with a "stuck" field is a notice and not a move: its other fields are not read.
    if (params.isObject() && params.has("stuck")) {
        stuckController().setOpponentStuck(stuckValue(params.value().at("stuck")));
        return;
    }
    analyzeOpponentStep(params);
}

void LiveModelMulti::analyzeOpponentStep(const JsonReader& step) {
    // Missing fields fall back to values that report nothing new: -1 for the card, and the gold
    // and streak already known. With 2 gold cards known, a step without "goldenCardsNum" reports 2
    // again.
    const int cardId = step.get<int>("cardId", -1);
    const int reportedGold = step.get<int>("goldenCardsNum", _opponent.goldenCardsNum());
    const int streak = step.get<int>("streakNum", _opponent.streakNum());
    OpponentProgress::StepOutcome outcome = _opponent.analyzeStep(cardId, reportedGold, streak, collectedGoldenCardIds());
    if (outcome.streak) events().dispatch(AppEvent::OPPONENT_STREAK_NUM, CountUpdate{*outcome.streak});
    if (outcome.unexplainedGold) Assert::assertSilent(false, *outcome.unexplainedGold);
    // The end is checked only after a credit, since nothing else in this step raises the
    // opponent's gold. The credit is dispatched first, so it is told before an end it may bring.
    if (outcome.credited.empty()) return;
    events().dispatch(AppEvent::OPPONENT_GOLDEN_NUM, GoldenCards{std::move(outcome.credited)});
    checkMatchEnd();
}

// Steps.

void LiveModelMulti::sendStep(int id) {
    // Built in full before the connection is looked at, so a queued step keeps the number and
    // counts of its own moment. Steps 4 and 5 made offline go out later as 4 and 5, each with the
    // gold it had then.
    GameApiRequest step{std::string(MatchMessagesEnum::MESSAGE_MATCH_STEP),
                        GameApiParams{{"num", std::int64_t{_stepNum}},
                                      {"cardId", std::int64_t{id}},
                                      {"streakNum", std::int64_t{streakNum()}},
                                      {"goldenCardsNum", std::int64_t{goldenCardsNum()}}}};
    ++_stepNum;
    if (isGameServerConnected()) {
        _gameApi->sendMessage(step);
    } else if (_stepQueue) {
        _stepQueue->push_back(std::move(step));
    }
    // A queued step resets the idle count as well, since the count measures the player's steps and
    // not the traffic.
    _stepTime = 0;
}

void LiveModelMulti::onConnectionResumed() {
    if (!_stepQueue) return;
    // Only what waits now goes; a step queued meanwhile waits its turn.
    for (std::size_t waiting = _stepQueue->size(); waiting > 0 && _stepQueue && !_stepQueue->empty() && isGameServerConnected();
         --waiting) {
        // Copied and removed before it is sent: a reference would not survive the erase, and the
        // queue may change during the send. The front is the oldest step, so the numbers go out in
        // rising order.
        const GameApiRequest step = _stepQueue->front();
        _stepQueue->erase(_stepQueue->begin());
        _gameApi->sendMessage(step);
    }
}

void LiveModelMulti::startTimer() {
    _matchTimer = _wallClock->setInterval(*this, TICK_MS, [this] { onTimerEvent(); });
}

// Also drops the steps not yet sent. From here until the next startMatch() nothing is queued.
void LiveModelMulti::stopTimer() {
    _wallClock->cancel(_matchTimer);
    _matchTimer = {};
    _stepQueue.reset();
}

void LiveModelMulti::onTimerEvent() {
    // A step sets the count to 0, so the tenth tick without another one sends the ping and the
    // count starts over.
    ++_stepTime;
    if (_stepTime < LiveModel::IDLE_TIME) return;
    // The count is not reset here, so the first tick after the connection is back sends a ping at
    // once.
    if (!isGameServerConnected()) {
        logger()->info("no ping: the game server is not connected");
        return;
    }
    _gameApi->sendMessage({std::string(MatchMessagesEnum::MESSAGE_MATCH_PING), GameApiParams{}});
    _stepTime = 0;
}

// The two watches are armed together at the countdown and always go together: at the start, at a
// new countdown and at the match's end.
void LiveModelMulti::cancelStartTimers() {
    _wallClock->cancel(_startWatch);
    _wallClock->cancel(_startFailure);
    _startWatch = {};
    _startFailure = {};
}

// The layout.

void LiveModelMulti::getMatchLayout(const std::string& lid) { _loader->load(lid); }

void LiveModelMulti::onLayoutLoaded(rules::Spread spread) {
    // The opponent gets a clone, taken before prepareMatch() works on the spread, so that the two
    // sides do not track one match on the same object.
    _opponent.setLayout(spread.clone());
    prepareMatch(spread);
    // Stored before MATCH_LAYOUT_READY goes out, because a listener may ask layout() straight
    // away. It is moved, so spread must not be used below.
    _layout = std::move(spread);
    events().dispatch(AppEvent::MATCH_LAYOUT_READY);
    _layoutReady = true;
    tryMatchReady();
    onLayoutPrepared();
}

// A missing layout id and a failed load share the event of the start time-out, so listeners have
// one kind of failed start to handle.
void LiveModelMulti::failMatchStart(const std::string& reason) {
    logger()->error("the live match cannot start: {}", reason);
    events().dispatch(PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT);
}

void LiveModelMulti::onBettingAnimComplete() {
    _bettingAnimationComplete = true;
    tryMatchReady();
}

void LiveModelMulti::tryMatchReady() {
    // The layout and the betting animation finish in either order, and each calls this when done.
    // If the animation ends first, that call returns here and the one from onLayoutLoaded() sends
    // the message.
    if (!_layoutReady || !_bettingAnimationComplete) return;
    // Both flags are used up before sending, so one pair gives one ready message and the next
    // match needs both anew.
    _layoutReady = false;
    _bettingAnimationComplete = false;
    notifyMatchReady();
}

void LiveModelMulti::dropWaiter() {
    // Disposed before it is released, so that a waiter of an abandoned attempt cannot still
    // complete.
    if (_checkMatchPreparedPromise) _checkMatchPreparedPromise->dispose();
    _checkMatchPreparedPromise.reset();
}

// Matching.

void LiveModelMulti::startMatchingTimeout() {
    // A running time-out is not extended: a second failure 3 seconds in still lets it end at 7
    // seconds, counted from the first.
    if (_wallClock->pending(_matchingTimeout)) return;
    _matchingTimeout = _wallClock->setTimeout(*this, LiveModel::OFFER_TIMEOUT, [this] { onMatchingTimeoutComplete(); });
}

void LiveModelMulti::stopMatchingTimeout() {
    _wallClock->cancel(_matchingTimeout);
    _matchingTimeout = {};
}

void LiveModelMulti::onSuitableMatchingFound() {
    if (_wallClock->pending(_matchingTimeout)) {
        stopMatchingTimeout();
    } else {
        startMatchingTimeout();
    }
}

void LiveModelMulti::onMatchingTimeoutComplete() {
    // Emptied first, because startMatchingTimeout() does nothing while it takes a time-out to be
    // pending.
    _matchingTimeout = {};
    // Gives up only when the network is there but the game server is not. Offline, or with the
    // game server connected, it waits another 7 seconds and asks again.
    if (!*_isConnected || isGameServerConnected()) {
        startMatchingTimeout();
        return;
    }
    events().dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{_session->matchingId(), nullptr});
}

void LiveModelMulti::setConnected(bool connected) {
    // A network that comes back ends the wait, so a time-out begun earlier does not give up the
    // matching.
    if (connected) stopMatchingTimeout();
}

void LiveModelMulti::onOpponentLeftRoom() {
    // During play, or without a matching, only the opponent's wish for a rematch is forgotten;
    // leaving a running match is not handled here.
    if (!isPlaying() && _session->matchingId()) {
        events().dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{_session->matchingId(), nullptr});
        // Both wishes are read before the opponent's is cleared at the end. An agreed rematch also
        // needs a player who can pay for the game.
        const bool rematchAgreed = _isCurrPlayerWantPlayAgain && _isOpponentWantPlayAgain && _session->isUserCanBuyGame();
        // The notice is for a player who is waiting on the game screen, in the countdown or for an
        // agreed rematch. In any other case the matching ends without a popup.
        if (isGameScreen() && (isLiveCountdownOnScreen() || rematchAgreed)) {
            _popupManager->removePopup(std::nullopt, {}, 0);
            auto options = std::make_shared<GenericPopupOptions>();
            options->title = std::string(OPPONENT_LEFT_TITLE);
            options->text = std::string(OPPONENT_LEFT_TEXT);
            options->delay = OPPONENT_LEFT_POPUP_DELAY_S;
            _popupManager->add(&_popupProvider->genericPopup(), {}, PlatformEvent::PLAY_AGAIN, std::nullopt,
                               OPPONENT_LEFT_POPUP_PRIORITY, false, std::move(options));
            // The notice just added has priority 100 and so survives this clearing of requests
            // below 1.
            _popupManager->clearQueue(OPPONENT_LEFT_CLEAR_PRIORITY);
        }
        if (_gameApi) _gameApi->disconnect("LiveModelMulti.onOpponentLeftRoom");
        // Comes last because the event above and the checks for the popup still read the session.
        // The location is kept, since false is passed for it.
        _session->clear(false);
    }
    _isOpponentWantPlayAgain = false;
}

void LiveModelMulti::onMatchInitiated(const MatchInitiation& initiation) {
    // An initiation that does not mention a rematch counts as none.
    _isCurrPlayerWantPlayAgain = initiation.playAgain.value_or(false);
    // Numbering starts again with each initiated match, so its first step goes out as number 0.
    _stepNum = 0;
}

void LiveModelMulti::onBettingPopupClosed() {
    struct Trigger {
        const TutorialsEnum& step;
        const Event<CardList>& event;
        bool (*shows)(const rules::Card&);
    };
    // Each row pairs a tutorial with its event and a test for the cards it explains. The tests
    // capture nothing, which is what lets them be plain function pointers.
    const Trigger triggers[] = {
        {TutorialsEnum::MATCH_TWICE_TUTORIAL, TutorialEvent::SHOW_MATCH_TWICE_TUTORIAL,
         [](const rules::Card& card) { return card.isMatchedTwice; }},
        {TutorialsEnum::UNLOCK_TUTORIAL, TutorialEvent::SHOW_UNLOCK_TUTORIAL,
         [](const rules::Card& card) {
             return card.type == rules::CardType::LockSingle || card.type == rules::CardType::KeySingle;
         }},
        {TutorialsEnum::COLLECT_TUTORIAL, TutorialEvent::SHOW_COLLECT_TUTORIAL,
         [](const rules::Card& card) {
             return card.type == rules::CardType::LockGroup || card.type == rules::CardType::KeyGroup;
         }},
    };
    for (const Trigger& trigger : triggers) {
        // Each enabled tutorial is handled on its own, so one closing may dispatch several events.
        // With the unlock tutorial enabled and cards 7 (LockSingle) and 12 (KeySingle) in the
        // layout, its event carries both ids; with no fitting card it is not sent.
        if (!_tutorials->isEnabled(trigger.step)) continue;
        CardList cards;
        for (const rules::CardPtr& card : layoutCards()) {
            if (trigger.shows(*card)) cards.cards.push_back(card->id);
        }
        if (!cards.cards.empty()) events().dispatch(trigger.event, cards);
    }
}

// The view is held weakly, so remembering it does not keep a closed screen alive; isGameScreen()
// has to lock it for each question.
void LiveModelMulti::onCurrentViewChanged(const CurrentViewChange& change) { _currentView = change.view; }

bool LiveModelMulti::isGameScreen() const { return isOfClass(_currentView.lock().get(), _views->GameScreen()); }

bool LiveModelMulti::isLiveCountdownOnScreen() const {
    IPopup* popup = _popupManager->popup();
    // The popup is recognised by the class given to the constructor, so this file needs no
    // knowledge of the countdown's own type.
    return popup != nullptr && isOfClass(&popup->view(), _liveCountdown);
}

}  // namespace rez
