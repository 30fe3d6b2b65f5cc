/*
 * Runs the usual tutorial steps one after another and the hints side by side, both through the
 * popup queue that the controller is wired to. A setup reads the configuration, picks the current
 * step and arms listeners; a trigger queues a popup, and the popup's completion event marks the
 * step done, saves it and arms what follows. Usual steps depend on _current and _tutorialId, while
 * hints are looked up by trigger name each time one fires. Match events run alongside: the
 * countdown's end starts the game reports, a win or loss closes them, and a finished tutorial
 * match refreshes the lobby lock before it sends the player on. Listeners are held by separate
 * owners, so one group can be dropped without touching the others.
 */
#include "app/controllers/TutorialController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

#include "app/models/IPracticeProgress.hpp"
#include "app/views/common/tutorial/ITutorialView.hpp"
#include "app/views/common/tutorial/TutorialPopupOptions.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Random.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/ConfigFeaturesEnum.hpp"
#include "platform/enums/TutorialViewClass.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/ProgressManager.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"
#include "platform/services/serverapi/ServerApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/UserAvatar.hpp"

// What the components above are wired with, complete: their wiring is instantiated wherever they are used.
#include "engine/app/NativeApp.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/device/DeviceFacts.hpp"
#include "engine/net/HttpClient.hpp"
#include "platform/features/models/BasicUserStatsModel.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IInGamePrices.hpp"
#include "platform/managers/common/I18nManager.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/managers/web/IMatchLocations.hpp"
#include "platform/managers/web/INativeSplash.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/services/serverapi/ServerApiExt.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

using Steps = TutorialsEnum;
using Tracking = AppTrackingEventsEnum;

constexpr int SECOND_GAME = 2;
// Stands both for "no current step" in currentGame() and for a step whose tutorialNumber() belongs
// to no game, so it must stay outside the real game numbers.
constexpr int NO_GAME = -1;

/// The hints armed at setup, each on its own trigger; the two collection hints go together and are armed apart.
constexpr const TutorialsEnum* HINTS[] = {&Steps::UNDO_TUTORIAL,           &Steps::MATCH_TWICE_TUTORIAL,
                                          &Steps::UNLOCK_TUTORIAL,         &Steps::COLLECT_TUTORIAL,
                                          &Steps::FTUE2_RELEASED_FIRST_GC, &Steps::FTUE2_ONE_MORE_GC_TO_GO};

// An empty key counts the same as an absent one, so a popup that returns "" does not make the next
// step open at once.
bool names(const std::optional<std::string>& key) { return key.has_value() && !key->empty(); }

/// The bot's user id as the back end gives it: a text, or a number from a back end that keeps ids as numbers.
std::optional<std::string> botId(const ServerReply& reply) {
    // A reply {d: 4711} gives "4711" and {d: "abc"} gives "abc". An empty text, a fraction, an
    // object or a missing d gives no id, which onBotId treats as no bot found.
    if (!reply.reply || !reply.reply->is_object()) return std::nullopt;
    const auto d = reply.reply->find("d");
    if (d == reply.reply->end()) return std::nullopt;
    if (d->is_string() && !d->get<std::string>().empty()) return d->get<std::string>();
    if (d->is_number_integer()) return std::to_string(d->get<std::int64_t>());
    return std::nullopt;
}

/// The first user record of a profiles reply ({d: {u: [...]}}); null when there is none.
const nlohmann::json* firstUser(const ServerReply& reply) {
    // The result points into the reply's own JSON, so it is valid only as long as the reply is;
    // onBotProfile copies the record before handing it on.
    if (!reply.reply || !reply.reply->is_object()) return nullptr;
    const auto d = reply.reply->find("d");
    if (d == reply.reply->end() || !d->is_object()) return nullptr;
    const auto users = d->find("u");
    if (users == d->end() || !users->is_array() || users->empty() || !users->front().is_object()) return nullptr;
    return &users->front();
}

}  // namespace

// The practice model is the one dependency marked as optional, so code that uses _practiceModel
// has to test it first, as matchFields() does.
TutorialController::TutorialController(TutorialPopups popups)
    : _popups(popups),
      _log(Logging::getLogger<TutorialController>()),
      _events(this),
      _random(this),
      _config(this, "ConfigManager"),
      _tutorialPopups(this, "TutorialPopupManager"),
      _matchManager(this, "MatchManager"),
      _progress(this, "ProgressManager"),
      _tracking(this, "UserTracking"),
      _api(this, "ApiService"),
      _practiceModel(this, "PracticeModel", InjectNeed::IfRegistered) {}

TutorialController::~TutorialController() = default;

void TutorialController::postConstruct() {
    // Registered before the views' own listeners: on a completion the next step is current, and on the end of a
    // countdown the game's start is handled, before anyone else hears of it.
    _events->listen(this, TutorialEvent::USUAL_TUTORIAL_COMPLETED, &TutorialController::onUsualCompleted);
    _events->listen(this, TutorialEvent::CONDITIONAL_TUTORIAL_COMPLETED, &TutorialController::onConditionalCompleted);
    _events->listen(this, AppEvent::TUTORIAL_MATCH_COMPLETED, &TutorialController::onTutorialMatchCompleted);
    _events->listen(this, AppEvent::FINISH_COUNTDOWN, &TutorialController::onFinishCountdown);
    // Win and loss share one handler here, because it only clears popups; the result itself is
    // reported by the listeners that onFinishCountdown adds.
    _events->listen(this, AppEvent::USER_WINS, &TutorialController::onMatchEnd);
    _events->listen(this, AppEvent::USER_LOST, &TutorialController::onMatchEnd);
}

// The trigger and game-end listeners belong to their own owners, so unlistening this object does
// not cover them. Their lambdas capture this and must be gone before the controller is.
void TutorialController::preDestroy() {
    _events->unlistenAll(*this);
    disarmAll();
    _events->unlistenAll(_gameEndTracking);
}

// May run again for a new account or configuration, so the position is reset and old triggers are
// dropped before anything is armed. The lobby lock comes last because it compares _tutorialId,
// which belongs to the current step chosen just before.
void TutorialController::setupTutorials() {
    _tutorialId = 0;
    readSettings();
    // Triggers armed for an earlier account or configuration would show today's steps at the wrong moment.
    disarmAll();
    if (!_enabled) {
        // Tutorials switched off since an earlier setup: nothing of them may hold the game any longer.
        _current = nullptr;
        // Only the tutorial mode is taken back; any other mode was set for another reason and
        // stays.
        if (_matchManager->gameMode() == MatchManager::TUTORIAL) _matchManager->setGameMode(std::string(MatchManager::SINGLE));
        return;
    }
    armCurrentStep(std::nullopt);
    armConditionalSteps();
    updateLobbyLock();
}

void TutorialController::readSettings() {
    // Without the feature, its settings or a "steps" entry, _enabled and _steps keep their
    // previous values. On a first setup that means tutorials stay off, since _enabled starts as
    // false.
    const std::shared_ptr<const ConfigFeature> feature = _config->getFeature(ConfigFeaturesEnum::TUTORIAL_FEATURE);
    if (!feature || !feature->settings() || !feature->settings()->is_object()) return;
    const auto found = feature->settings()->find("steps");
    if (found == feature->settings()->end()) return;
    if (!found->is_object()) {
        _log->warn("The tutorial steps are not a record of step keys: {}", found->dump());
        return;
    }
    // A copy: the configuration stays as the back end sent it.
    nlohmann::json steps = *found;
    // The merge has to come before TutorialSteps is built from the record, or progress kept on the
    // device would not count when the current step is chosen.
    mergeStoredProgress(steps);
    _enabled = feature->enabled();
    _steps = TutorialSteps(steps);
    _steps.resetUnfinishedGames();
}

void TutorialController::updateLobbyLock() {
    // The limit is inclusive: with tutorials enabled, id 7 still gives the tutorial mode and id 8
    // gives the single mode.
    const bool locked = _enabled && _tutorialId <= LOBBY_LOCK_LIMIT;
    _matchManager->setGameMode(std::string(locked ? MatchManager::TUTORIAL : MatchManager::SINGLE));
}

bool TutorialController::isEnabled(const TutorialsEnum& step) const { return _enabled && _steps.isEnabled(step); }

// Leaves _gameEndTracking alone, so a new setup during a reported game does not lose the report of
// its end.
void TutorialController::disarmAll() {
    _events->unlistenAll(_usualTriggers);
    _events->unlistenAll(_hintTriggers);
}

// Called with a popup's result after a usual step, and with nullopt when there is no such result
// and the step must wait for its own trigger. A step without a trigger gets no listener here.
void TutorialController::armCurrentStep(const std::optional<PopupResult>& completion) {
    _current = _steps.firstPending(_tutorialId);
    if (completion && names(completion->nextTutorialKey)) {
        // The step just done asks for the next one at once, whichever it names.
        showCurrentStep();
    } else if (_current != nullptr) {
        if (const std::optional<EventName> trigger = _current->toEvent(false)) {
            // Dropping the same name first keeps a single listener when this runs twice for one
            // step; otherwise one event would queue the popup twice.
            _events->unlistenName(_usualTriggers, trigger->name);
            _events->listenName(_usualTriggers, trigger->name, [this] { showCurrentStep(); });
        }
    }
    if (_current == nullptr) _events->unlistenAll(_usualTriggers);
    // Id 1 still selects the first game's layout and id 2 the second's.
    _spread = _tutorialId > SECOND_GAME_SINGLE_LOCK_LIMIT ? SECOND_GAME_SPREAD : FIRST_GAME_SPREAD;
}

void TutorialController::armConditionalSteps() {
    for (const TutorialsEnum* step : HINTS) {
        // Hints already done are not armed again, so a new setup does not bring them back.
        if (_steps.isPending(*step)) armConditional(*step);
    }
    // The album's two hints follow one another, so one without the other is never shown.
    if (_steps.isPending(Steps::EARNED_YOUR_FIRST_ITEM_TUTORIAL) &&
        _steps.isPending(Steps::COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL)) {
        armConditional(Steps::EARNED_YOUR_FIRST_ITEM_TUTORIAL);
        armConditional(Steps::COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL);
    }
}

void TutorialController::armConditional(const TutorialsEnum& step) {
    const std::optional<EventName> trigger = step.toEvent(false);
    if (!trigger) return;
    // The view copies no characters, and the listener captures it by value, so the text of the
    // trigger's name has to outlive the listener.
    const std::string_view name = trigger->name;
    // A trigger that carries cards needs a typed listener to pass them to the popup; for the
    // others the handler gets a null card list.
    if (trigger->payload != nullptr && *trigger->payload == typeid(CardList)) {
        _events->listen(_hintTriggers, Event<CardList>{name},
                        [this, name](const CardList& cards) { onConditionalTrigger(name, &cards); });
    } else {
        _events->listenName(_hintTriggers, name, [this, name] { onConditionalTrigger(name, nullptr); });
    }
}

void TutorialController::showCurrentStep() {
    // The end marker has nothing to show.
    if (_current == nullptr || _current == &Steps::EMPTY_STEP) return;
    const TutorialsEnum& step = *_current;
    // The popup is looked up before anything is announced. When there is none, no start event goes
    // out and the step stays current with its trigger still armed.
    const PopupClass* popup = _popups.popupOf(step.toViewClass());
    if (popup == nullptr) {
        _log->warn("No popup shows the tutorial step {}", step.toString());
        return;
    }
    _events->dispatch(TutorialEvent::USUAL_TUTORIAL_STARTED, TutorialStepStart{step.toString()});
    auto options = std::make_shared<TutorialPopupOptions>();
    const Tutorial* record = _steps.find(step);
    options->message = record != nullptr ? record->message() : std::optional<std::string>(NO_MESSAGE);
    options->hasBackground = false;
    // The completion event named here is the one onUsualCompleted listens for; it links the end of
    // this popup to the choice of the next step.
    _tutorialPopups->add(popup, {}, TutorialEvent::USUAL_TUTORIAL_COMPLETED, std::nullopt, USUAL_STEP_PRIORITY, true,
                         std::move(options));
    // Once the popup is queued, a repeat of the trigger must not queue the same step again.
    if (const std::optional<EventName> trigger = step.toEvent(false)) _events->unlistenName(_usualTriggers, trigger->name);
}

// Walks all step constants and queues a popup for each pending one whose trigger has this name, so
// one event can raise several hints. Also called directly by onConditionalCompleted to chain
// hints, then without cards.
void TutorialController::onConditionalTrigger(std::string_view trigger, const CardList* cards) {
    for (const TutorialsEnum* step : Steps::CONSTANTS) {
        const std::optional<EventName> stepTrigger = step->toEvent(false);
        if (!stepTrigger || stepTrigger->name != trigger || !_steps.isPending(*step)) continue;
        auto options = std::make_shared<TutorialPopupOptions>();
        options->hasBackground = false;
        options->message = _steps.find(*step)->message();
        // onConditionalCompleted tells hints apart by a key in the popup's result, as all of them
        // share one completion event.
        options->tutorialKey = step->toString();
        if (cards != nullptr) options->cards = cards->cards;
        if (step == &Steps::COLLECT_6_ITEMS_TO_COMPLETE_TUTORIAL &&
            isShown(*Steps::EARNED_YOUR_FIRST_ITEM_TUTORIAL.toViewClass())) {
            // The album has moved on to its stars: the hint about the item it showed is done.
            if (auto* view = dynamic_cast<ITutorialView*>(_tutorialPopups->popup())) view->notifyTutorialComplete();
        }
        const PopupClass* popup = _popups.popupOf(step->toViewClass());
        if (popup == nullptr) {
            _log->warn("No popup shows the tutorial hint {}", step->toString());
            // The hint stays pending, and other steps with the same trigger still get their turn.
            continue;
        }
        _tutorialPopups->add(popup, {}, TutorialEvent::CONDITIONAL_TUTORIAL_COMPLETED, std::nullopt, HINT_PRIORITY, true,
                             std::move(options));
    }
}

void TutorialController::onUsualCompleted(const PopupResult& result) {
    if (_current == nullptr) return;
    // Must run before armCurrentStep, because both the event and the fields of the report are
    // taken from the step that was just done.
    trackTutorialEvent(_current->toAppTrackingEvent());
    // Without a record nothing is marked, saved or counted, but the next step is still looked for
    // below.
    if (Tutorial* record = _steps.find(*_current)) {
        record->setCompleted(true);
        _progress->completeTutorial(*_current);
        ++_tutorialId;
    }
    armCurrentStep(result);
}

void TutorialController::onConditionalCompleted(const PopupResult& result) {
    if (!result.tutorialKey) return;
    const TutorialsEnum* step = Steps::fromString(*result.tutorialKey);
    if (step == nullptr) return;
    // Reported even for a hint that has no record; marking and saving it need the record.
    trackConditionalTutorialEvent(*step);
    Tutorial* record = _steps.find(*step);
    if (record == nullptr) return;
    if (const std::optional<EventName> trigger = step->toEvent(false)) _events->unlistenName(_hintTriggers, trigger->name);
    record->setCompleted(true);
    _progress->completeTutorial(*step);
    if (!names(result.nextTutorialKey)) return;
    if (const TutorialsEnum* next = Steps::fromString(*result.nextTutorialKey)) {
        // The next hint opens now instead of waiting for its event. It goes through the usual
        // handler, so one that is already done is skipped.
        if (const std::optional<EventName> trigger = next->toEvent(false)) onConditionalTrigger(trigger->name, nullptr);
    }
}

// The step and the game mode are brought up to date before the event goes out, so its listeners
// already see the new mode. With id 7 the player goes straight to another game, with id 8 to the
// lobby.
void TutorialController::onTutorialMatchCompleted() {
    armCurrentStep(std::nullopt);
    updateLobbyLock();
    if (_tutorialId <= LOBBY_LOCK_LIMIT) {
        _events->dispatch(PlatformEvent::PLAY_AGAIN, PopupResult{});
    } else {
        _events->dispatch(PlatformEvent::BACK_TO_LOBBY);
    }
}

void TutorialController::onFinishCountdown() {
    if (_current == &Steps::FTUE2_DISPLAYS_YOUR_OPPONENT_GC) trackTutorialEvent(Tracking::GAME_2_STEP_1);
    _isGameInSecondTutorial = currentGame() == SECOND_GAME;
    // Listeners left from an earlier countdown would report the end of this game a second time.
    _events->unlistenAll(_gameEndTracking);
    const std::shared_ptr<const ConfigFeature> feature = _config->getFeature(ConfigFeaturesEnum::TUTORIAL_FEATURE);
    if (!feature || !feature->enabled()) return;
    const int game = currentGame();
    // Turns "no game" (-1) into 0, the value with which onGameEnd reports nothing.
    _startedGame = game > 0 ? game : 0;
    if (_startedGame > 0) {
        _tracking->trackEventByEnum(Tracking::TUTORIAL_GAME_START,
                                    {{"match_id", _matchManager->matchID()}, {"tutorial_game_number", _startedGame}});
    }
    _events->listen(_gameEndTracking, AppEvent::USER_WINS, [this] { onGameEnd("win"); });
    _events->listen(_gameEndTracking, AppEvent::USER_LOST, [this] { onGameEnd("lose"); });
}

void TutorialController::onGameEnd(std::string_view result) {
    if (_startedGame == 0) return;
    // At the end of the second game its last step is usually done already, and the play-button step current.
    const int game = std::min(currentGame(), SECOND_GAME);
    nlohmann::json fields = matchFields();
    fields["game_result"] = std::string(result);
    fields["tutorial_game_number"] = game;
    _tracking->trackEventByEnum(Tracking::TUTORIAL_GAME_END, fields);
    // Clearing the number makes a further win or loss event for the same game do nothing.
    _startedGame = 0;
}

void TutorialController::onMatchEnd() { hideAllConditionTutorials(); }

void TutorialController::hideAllTutorials() {
    // The limit of 10 lies above both priorities in use, 0 and 2, so waiting steps and hints go
    // alike. The queue is emptied first, so none of them is left to follow the popup removed next.
    _tutorialPopups->clearQueue(HIDE_ALL_PRIORITY);
    _tutorialPopups->removePopup();
}

// The test looks only at the blocker popup, but when it is shown everything on the tutorial queue
// goes with it.
void TutorialController::hideAllConditionTutorials() {
    if (isShown(TutorialViewClass::BLOCKER_TUTORIAL)) hideAllTutorials();
}

// Marks the finishing step directly, without changing _current or _tutorialId. The report goes out
// in any case, while saving needs the step's record.
void TutorialController::completeSecontFTUE() {
    nlohmann::json fields = matchFields();
    fields["tutorial_game_number"] = SECOND_GAME;
    _tracking->trackEventByEnum(Tracking::GAME_2_STEP_END_GAME, fields);
    Tutorial* finished = _steps.find(Steps::FTUE2_TUTORIAL_FINISHED);
    if (finished == nullptr) return;
    finished->setCompleted(true);
    _progress->completeTutorial(Steps::FTUE2_TUTORIAL_FINISHED);
    storeProgress();
}

void TutorialController::trackTutorialEvent(const AppTrackingEventsEnum& event) {
    // The play-button step belongs to the lobby rather than to a match, so its report carries no
    // match fields.
    if (_current == &Steps::PLAY_BUTTON_TUTORIAL) {
        _tracking->trackEventByEnum(event);
        return;
    }
    nlohmann::json fields = matchFields();
    if (_current != nullptr && currentGame() <= SECOND_GAME) fields["tutorial_game_number"] = currentGame();
    _tracking->trackEventByEnum(event, fields);
}

void TutorialController::trackConditionalTutorialEvent(const TutorialsEnum& step) {
    nlohmann::json fields = matchFields();
    // Hints that belong to no game leave the number out instead of sending -1.
    if (step.tutorialNumber() != NO_GAME) fields["tutorial_game_number"] = step.tutorialNumber();
    _tracking->trackEventByEnum(step.toAppTrackingEvent(), fields);
}

// Two requests follow each other, first for a bot's id and then for its profile. Success, failure
// and an unusable reply all end in ON_RANDOM_BOT_AVATAR_READY, so whoever waits for that event is
// not left hanging by a failed request.
void TutorialController::getFakeBotAvatar() {
    _api->getRandomBot(ApiCallbacks::of(
        *this, [this](const ServerReply& reply) { onBotId(reply); }, [this](const ApiFailure&) { onBotMissing(); }));
}

void TutorialController::onBotId(const ServerReply& reply) {
    const std::optional<std::string> id = botId(reply);
    if (!id) {
        onBotMissing();
        return;
    }
    _api->getUsersAvatarsWithCallBack({*id}, ApiCallbacks::of(
                                                 *this, [this](const ServerReply& profiles) { onBotProfile(profiles); },
                                                 [this](const ApiFailure&) { onBotMissing(); }));
}

void TutorialController::onBotProfile(const ServerReply& reply) {
    const nlohmann::json* record = firstUser(reply);
    if (record == nullptr) {
        onBotMissing();
        return;
    }
    auto avatar = std::make_shared<UserAvatar>();
    _matchManager->setOpponentAvatar(avatar);
    // The record is copied because it lies inside the reply. The event follows init, so listeners
    // receive an avatar that has been filled in.
    avatar->init(std::make_shared<const nlohmann::json>(*record), *_random);
    _events->dispatch(AppEvent::ON_RANDOM_BOT_AVATAR_READY, BotAvatarReady{avatar});
}

void TutorialController::onBotMissing() {
    // The second game starts all the same, against whoever the match context has.
    _events->dispatch(AppEvent::ON_RANDOM_BOT_AVATAR_READY, BotAvatarReady{_matchManager->opponentAvatar()});
}

// A missing layout id is sent as an explicit null, whereas gc_collected is left out altogether
// when there is no practice model.
nlohmann::json TutorialController::matchFields() const {
    const std::optional<std::string>& spread = _matchManager->spreadID();
    nlohmann::json fields = {{"match_id", _matchManager->matchID()},
                             {"spread_id", spread ? nlohmann::json(*spread) : nlohmann::json(nullptr)}};
    if (_practiceModel) fields["gc_collected"] = _practiceModel->goldenCardsNum();
    return fields;
}

// False when the view has no popup class or nothing is on screen; a popup still waiting in the
// queue does not count as shown.
bool TutorialController::isShown(const ClassDescriptor& view) const {
    const PopupClass* popup = _popups.popupOf(&view);
    return popup != nullptr && _tutorialPopups->popup() != nullptr && _tutorialPopups->popupClass() == popup;
}

int TutorialController::currentGame() const { return _current != nullptr ? _current->tutorialNumber() : NO_GAME; }

}  // namespace rez
