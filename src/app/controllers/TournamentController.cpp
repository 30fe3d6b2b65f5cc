/*
 * Follows the player through a tournament, from joining to the final. Joining builds a fresh set
 * of room models, which the room events then look up by their "pos" variable and keep up to date.
 * The room that holds the player's own id is remembered, and a win is recorded in it. Each win
 * also starts two delayed calls, one that shows the map and one that moves the round on or, after
 * the final, closes the map. Joining again, going back to the lobby and teardown all cancel these
 * calls.
 */
#include "app/controllers/TournamentController.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "app/enums/ETournamentRound.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/models/tournament/TournamentRoomModel.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/game/BettingCountdownOptions.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/services/serverapi/ITournamentApi.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

/// The countdown's play-again form, as a text: the opponent is shown at once and nobody is searched for.
constexpr std::string_view PLAY_AGAIN_FORM = "true";

// Null when there are no variables, when they are no object or when the name is missing. The
// pointer leads into the shared JSON, so it must not outlive it.
const nlohmann::json* variable(const SharedJson& variables, const char* name) {
    if (!variables || !variables->is_object()) return nullptr;
    const auto found = variables->find(name);
    return found != variables->end() ? &*found : nullptr;
}

}  // namespace

// The last two members reach the same registered "MatchManager" through two interfaces, one for
// the user's id and one for the game mode. The map's class may be null; showTournamentMap then
// only logs a warning.
TournamentController::TournamentController(const PopupClass* tournamentMap)
    : _tournamentMap(tournamentMap),
      _log(Logging::getLogger<TournamentController>()),
      _currentTournamentRound(&ETournamentRound::QUATER_FINAL),
      _events(this),
      _juggler(this),
      _clock(this),
      _random(this),
      _service(this, "ApiService"),
      _popupManager(this, "PopupManager"),
      _popupProvider(this, "PopupProvider"),
      _match(this, "MatchManager"),
      _gameMode(this, "MatchManager") {}

TournamentController::~TournamentController() = default;

void TournamentController::postConstruct() {
    EventDispatcher& events = *_events;
    events.listen(this, PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS, &TournamentController::onJoinTournamentSuccess);
    events.listen(this, PlatformEvent::ON_JOIN_TOURNAMENT_FAILED, &TournamentController::onJoinTournamentFailed);
    events.listen(this, PlatformEvent::ON_LOGIN_TO_TOURNAMENT, &TournamentController::showTournamentMap);
    events.listen(this, PlatformEvent::ON_JOINROOM_IN_TOURNAMENT, &TournamentController::onJoinRoom);
    events.listen(this, PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT, &TournamentController::onUserEnterRoom);
    events.listen(this, PlatformEvent::ON_USER_EXIT_ROOM_IN_TOURNAMENT, &TournamentController::onUserExitRoom);
    events.listen(this, AppEvent::USER_WINS, &TournamentController::onUserWins);
    events.listen(this, PlatformEvent::BACK_TO_LOBBY, &TournamentController::onBackToLobby);
}

// The delayed calls capture this object and so must not outlive it.
void TournamentController::preDestroy() {
    if (_events) _events->unlistenAll(*this);
    cancelAfterWin();
}

// Joining.

void TournamentController::joinTournament(int pLocationId) {
    // What was due after a win of the tournament left behind would show its map over the new one.
    cancelAfterWin();
    // A new tournament starts from the first round again, however far the last one got.
    _currentTournamentRound = &ETournamentRound::QUATER_FINAL;
    _rooms.clear();
    // The models exist before the server is asked, so a room event finds its model by position
    // from the start. Positions run from 0 to TOTAL_ROOMS_AMOUNT - 1.
    for (int pos = 0; pos < TOTAL_ROOMS_AMOUNT; ++pos) {
        _rooms.push_back(std::make_shared<TournamentRoomModel>(pos, *_service, *_clock, *_random));
    }
    _service->joinTournament(pLocationId, {});
}

void TournamentController::onJoinTournamentSuccess(const ServerReply& reply) {
    // The payload is expected under "d"; a reply without it is reported and changes nothing.
    const nlohmann::json* d =
        reply.reply && reply.reply->is_object() && reply.reply->contains("d") ? &reply.reply->at("d") : nullptr;
    if (!Assert::assertTrue(d != nullptr, "Something is wrong  20160229110118")) return;
    // A payload without "tid" sets the id to empty text, so the id of an earlier tournament does
    // not linger.
    _tournamentId = ObjectUtil::asText(d->is_object() && d->contains("tid") ? &d->at("tid") : nullptr).value_or("");
    _log->info("joined tournament {}", _tournamentId);
}

void TournamentController::onJoinTournamentFailed() {
    // No map and no match will come: the table would stand empty with nothing to press.
    _log->warn("the tournament could not be joined");
    _events->dispatch(PlatformEvent::BACK_TO_LOBBY);
}

void TournamentController::showTournamentMap() {
    if (_tournamentMap == nullptr) {
        _log->warn("no tournament map to show");
        return;
    }
    auto options = std::make_shared<PopupOptions>();
    options->hasBackground = false;
    // The map is queued without a confirm or close event; after a final it is recognised by its
    // class when it has to be removed.
    _popupManager->add(_tournamentMap, {std::string(AtlasEnum::TOURNAMENT_MAP), std::string(AtlasEnum::REMATCH_POPUP)},
                       std::nullopt, std::nullopt, PopupPriorityEnum::USUAL_POPUP, true, std::move(options));
}

void TournamentController::onStartCountDown() {
    _popupManager->add(&_popupProvider->bettingLiveCountdownPopup(), {}, std::nullopt, std::nullopt,
                       PopupPriorityEnum::USUAL_POPUP, true,
                       std::make_shared<BettingCountdownOptions>(std::string(PLAY_AGAIN_FORM)));
}

// The rooms' events.

int TournamentController::getRoomPos(const GameServerRoom& room) const {
    const nlohmann::json* pos = variable(room.variables, "pos");
    // Only a JSON integer counts: the text "2" or the number 2.0 is refused like a missing
    // variable. The answer is then -1, which matches no model because positions begin at 0, so
    // callers get a null model.
    if (pos == nullptr || !pos->is_number_integer()) {
        Assert::assertTrue(false, "Can't faind variable 'pos' in room with id:" + std::to_string(room.id));
        return -1;
    }
    return pos->get<int>();
}

// Null for a position that no model has, and for any position before the first joinTournament.
std::shared_ptr<TournamentRoomModel> TournamentController::getRoomModelByPos(int pos) const {
    const auto found = std::find_if(_rooms.begin(), _rooms.end(), [pos](const auto& room) { return room->pos() == pos; });
    return found != _rooms.end() ? *found : nullptr;
}

void TournamentController::onJoinRoom(const TournamentRoomJoin& joined) {
    const int pos = getRoomPos(joined.room);
    const std::shared_ptr<TournamentRoomModel> model = getRoomModelByPos(pos);
    if (!Assert::assertTrue(model != nullptr, "Can't faind room with pos:" + std::to_string(pos))) return;
    // The model takes in the room before its two user ids are compared, so that the comparison is
    // made against the room just joined.
    model->updateRoom(joined.room);
    const std::optional<std::string>& userId = _match->userId();
    // An empty user id is turned away, as it would equal the id of a seat that is empty too. Joins
    // of rooms without the player leave the remembered room as it is.
    if (userId && !userId->empty() && (model->uid0() == *userId || model->uid1() == *userId)) {
        _currentPlayerSFSRoomID = joined.room.id;
        _log->info("currentPlayerSFSRoomID={}", _currentPlayerSFSRoomID);
    }
}

void TournamentController::onUserEnterRoom(const TournamentRoomUser& entered) {
    // Checked before the position is read, since getRoomPos reports an assertion for a room that
    // has no "pos".
    if (!isTournamentMode()) return;
    if (const std::shared_ptr<TournamentRoomModel> model = getRoomModelByPos(getRoomPos(entered.room))) {
        model->updateRoom(entered.room);
    }
}

void TournamentController::onUserExitRoom(const TournamentRoomUser& left) {
    const std::optional<std::string> uid = ObjectUtil::asText(variable(left.user.variables, "uid"));
    const std::shared_ptr<TournamentRoomModel> model = getRoomModelByPos(getRoomPos(left.room));
    // Needs both the leaving user's id and a model for the room; if either is missing the exit is
    // ignored.
    if (uid && model) model->onUserExitRoom(*uid);
}

// The player's own win.

void TournamentController::onUserWins(const MatchEndData&) {
    // Wins outside a tournament touch neither the rooms nor the round.
    if (!isTournamentMode()) return;
    if (const std::shared_ptr<TournamentRoomModel> room = getCurrentPlayerRoomModel()) {
        room->updateWinner(_match->userId());
    } else {
        Assert::assertTrue(false, "Something is wrong  20160304154300");
    }
    // Read now and handed to the delayed call by value, so the decision rests on the round in
    // which the win happened.
    const bool finalWon = isFinalRound();
    // A further win replaces the calls still pending from the one before, so the round cannot move
    // on twice.
    cancelAfterWin();
    _showMapAfterWin = _juggler->delayCall(*this, SHOW_MAP_AFTER_WIN_S, [this] {
        // The handle is emptied once its call has run, leaving cancelAfterWin nothing outdated to
        // remove.
        _showMapAfterWin = {};
        showTournamentMap();
    });
    // This handle covers two steps in turn, the long delay and then the extra frame, so a
    // cancellation between them still keeps the round from moving.
    _nextRoundAfterWin = _juggler->delayCall(*this, NEXT_ROUND_AFTER_WIN_S, [this, finalWon] {
        _nextRoundAfterWin = {};
        if (finalWon) {
            const PopupClass* shown = _popupManager->popupClass();
            // Only the map is closed; if another popup has taken its place by now, that one stays.
            // The round remains at the final.
            if (shown != nullptr && shown == _tournamentMap)
                _popupManager->removePopup(std::nullopt, {}, MAP_FADE_OUT_AFTER_FINAL_S);
            return;
        }
        // The table chooses its result scene by the round at this same moment, in a call made after this one: the
        // round moves on a frame later, so that a semi-final's win is never taken for the final's.
        _nextRoundAfterWin = _juggler->delayCall(*this, 0, [this] {
            _nextRoundAfterWin = {};
            // Moves one round forward, and stays where it is when there is no next round.
            if (const ETournamentRound* next = _currentTournamentRound->getNext()) _currentTournamentRound = next;
        });
    });
}

void TournamentController::onBackToLobby() { cancelAfterWin(); }

// Handles are emptied after removal, so calling this twice or with nothing pending changes
// nothing. The first test covers a teardown in which the juggler is not available.
void TournamentController::cancelAfterWin() {
    if (!_juggler) return;
    _juggler->remove(_showMapAfterWin);
    _juggler->remove(_nextRoundAfterWin);
    _showMapAfterWin = {};
    _nextRoundAfterWin = {};
}

// Readings.

std::vector<std::shared_ptr<ITournamentRoomModel>> TournamentController::rooms() const { return {_rooms.begin(), _rooms.end()}; }

// Gives outside callers the interface; the Root variant keeps the concrete type, which is needed
// here to record a winner.
std::shared_ptr<ITournamentRoomModel> TournamentController::getRoomModelBySFSId(int pRoomSFSId) const {
    return getRoomModelBySFSIdRoot(pRoomSFSId);
}

std::shared_ptr<TournamentRoomModel> TournamentController::getRoomModelBySFSIdRoot(int pRoomSFSId) const {
    const auto found = std::find_if(_rooms.begin(), _rooms.end(), [pRoomSFSId](const auto& room) {
        // A model that has not yet been given a server room is skipped, as it has no id to
        // compare.
        return room->SFSRoom().has_value() && room->SFSRoom()->id == pRoomSFSId;
    });
    return found != _rooms.end() ? *found : nullptr;
}

// Null when no model carries the remembered room id, a case onUserWins reports instead of
// recording a winner.
std::shared_ptr<TournamentRoomModel> TournamentController::getCurrentPlayerRoomModel() const {
    return getRoomModelBySFSIdRoot(_currentPlayerSFSRoomID);
}

// Rounds are compared by address, so _currentTournamentRound has to point at the shared round
// objects and not at copies.
bool TournamentController::isFinalRound() const { return _currentTournamentRound == &ETournamentRound::FINAL; }

// The longest time left over both seats of all rooms: with 1.2 and 0 in one room and 3.5 and 2 in
// another, the result is 3.5. Without rooms it is 0, and it never falls below that.
double TournamentController::roomAnimationTimeInSec() const {
    double longest = 0;
    for (const auto& room : _rooms)
        longest = std::max({longest, room->uid0AnimationSeconsLeft(), room->uid1AnimationSeconsLeft()});
    return longest;
}

bool TournamentController::isTournamentMode() const { return _gameMode->gameMode() == MatchManager::TOURNAMENT; }

}  // namespace rez
