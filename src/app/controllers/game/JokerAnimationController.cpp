/*
 * Runs an idle timer during a multiplayer match and raises ANIMATE_JOKER when it expires while the
 * wallet covers the joker's price. The countdown's end opens a watch if the settings and the game
 * mode allow it, and five match events then restart the timer through rearm(). Listeners that last
 * as long as the controller belong to `this`, those of one match to `_match`, so onMatchEnd() can
 * drop the second group alone.
 */
#include "app/controllers/game/JokerAnimationController.hpp"

#include <nlohmann/json.hpp>

#include "app/models/StoresModel.hpp"
#include "app/models/vo/InGameProduct.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/MatchManager.hpp"

namespace rez {

namespace {

constexpr std::string_view GENERAL_FEATURE = "general";
constexpr std::string_view JOKER_ANIMATION = "joker_animation";
constexpr std::string_view IDLE_DURATION = "idle_duration";
constexpr std::string_view PULSE_AMOUNT = "pulse_amount";

/// Replaces `value` by the whole part of the number under `key`, when there is one.
void takeWhole(const nlohmann::json& settings, std::string_view key, int& value) {
    const auto found = settings.find(key);
    // A missing or non-numeric entry leaves `value` as it was; a fraction is cut, so 7.9 gives 7.
    if (found != settings.end() && found->is_number()) value = truncateToInt(found->get<double>());
}

}  // namespace

JokerAnimationController::JokerAnimationController()
    : _dispatcher(this),
      _juggler(this),
      _config(this, "ConfigManager"),
      _matchContext(this, "MatchManager"),
      _wallet(this, "StatsModel"),
      _inGameStore(this, "StoresModel", &StoresModel::inGameStore) {}

JokerAnimationController::~JokerAnimationController() = default;

void JokerAnimationController::postConstruct() {
    _dispatcher->listen(this, AppEvent::FINISH_COUNTDOWN, &JokerAnimationController::onMatchStart);
    _dispatcher->listen(this, AppEvent::USER_WINS, &JokerAnimationController::onMatchEnd);
    _dispatcher->listen(this, AppEvent::USER_LOST, &JokerAnimationController::onMatchEnd);
}

void JokerAnimationController::preDestroy() {
    _dispatcher->unlistenAll(*this);
    // A match may still be running here; its timer and its listeners capture `this` and must go
    // too.
    onMatchEnd();
}

void JokerAnimationController::onMatchStart() {
    // A live match left without an end (back to the lobby, a lost connection) stops watching here, so that the
    // hint never comes in the matches that have none.
    onMatchEnd();
    const nlohmann::json* general = _config->enabledFeatureSettings(GENERAL_FEATURE);
    if (general == nullptr || !general->is_object() || _matchContext->gameMode() != MatchManager::MULTI) return;
    const auto settings = general->find(JOKER_ANIMATION);
    if (settings == general->end() || !settings->is_object()) return;

    EventDispatcher& events = *_dispatcher;
    events.listen(_match, AppEvent::TOUCHABLE_CARDS_ARE_AVAILABLE, [this] { rearm(); });
    events.listen(_match, AppEvent::PILE_CARD_IS_AVAILABLE, [this] { rearm(); });
    events.listen(_match, AppEvent::USE_UNDO, [this] { rearm(); });
    events.listen(_match, AppEvent::DRAW_JOKER, [this] { rearm(); });
    events.listen(_match, AppEvent::USE_JOKER, [this] { rearm(); });
    // Where a key is missing or not a number the member keeps its present value: 5 seconds and 2
    // cycles until some configuration has given others.
    takeWhole(*settings, IDLE_DURATION, _idleSeconds);
    takeWhole(*settings, PULSE_AMOUNT, _pulseCycles);
    // Must be set before rearm(), which does nothing while it is false.
    _watching = true;
    rearm();
}

void JokerAnimationController::onMatchEnd() {
    _dispatcher->unlistenAll(_match);
    _juggler->remove(_idleTimer);
    _idleTimer = {};
    _watching = false;
}

void JokerAnimationController::rearm() {
    if (!_watching) return;
    // Dropping the pending call first keeps a single timer, so an action moves the hint a full
    // idle time away: with 5 seconds, an action at second 3 puts it at second 8.
    _juggler->remove(_idleTimer);
    _idleTimer = _juggler->delayCall(_match, _idleSeconds, [this] { onIdle(); });
}

void JokerAnimationController::onIdle() {
    const std::shared_ptr<InGameStore> store = *_inGameStore;
    const auto joker = store ? store->joker() : nullptr;
    // The wallet is charged whole coins.
    if (!joker || !_wallet->isAbleToBuy(joker->currency(), truncateToInt(joker->price()))) return;
    _dispatcher->dispatch(AppEvent::ANIMATE_JOKER, JokerPulse{_pulseCycles});
    // Sets up the next reminder. The early return above skips this, so after a check that finds no
    // joker or too few coins the restart is left to the match events.
    rearm();
}

}  // namespace rez
