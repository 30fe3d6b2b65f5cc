/*
 * Resolves game server messages to room models, then plays them or records them for the map. In
 * the player's room the ready message resets the match's state and leads to the layout request; a
 * countdown and a start that arrive before the layout is prepared are held in two flags and
 * replayed, in that order, from onLayoutPrepared. forgetPending drops the flags and the request
 * timer before a new match, on disconnect and on destruction, so nothing held for one match
 * reaches the next. The award adds up across matches until a quarter-final resets it.
 */
#include "app/models/liveModel/LiveModelTournament.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/controllers/TournamentController.hpp"
#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/enums/ETournamentRound.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/tournament/TournamentRoomModel.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Random.hpp"
#include "platform/enums/MatchMessagesEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/ILiveMatchSession.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr double MS_PER_SECOND = 1000;

std::shared_ptr<ILogger> logger() {
    static const std::shared_ptr<ILogger> log = Logging::getLogger<LiveModelTournament>();
    return log;
}

const nlohmann::json& emptyObject() {
    static const nlohmann::json empty = nlohmann::json::object();
    return empty;
}

// Null for an absent key and for a record that is no object; a key holding JSON null still gives a
// pointer, to that null. The pointer reaches into `record`, so it must not outlive it.
const nlohmann::json* field(const nlohmann::json& record, const char* key) {
    if (!record.is_object()) return nullptr;
    const auto found = record.find(key);
    return found != record.end() ? &*found : nullptr;
}

std::optional<std::string> roomText(const GameServerRoom& room, const char* name) {
    return room.variables ? ObjectUtil::asText(field(*room.variables, name)) : std::nullopt;
}

/// A stuck value: a flag, or a text that reads "true" in any letter case.
bool stuckValue(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Other types count as not stuck, so a number 1 gives false while "TRUE" gives true.
    if (!value.is_string()) return false;
    std::string text = value.get<std::string>();
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

}  // namespace

LiveModelTournament::LiveModelTournament(const ClassDescriptor* liveCountdown)
    : LiveModelMulti(liveCountdown), _tournament(this, "TournamentController"), _random(this) {}

LiveModelTournament::~LiveModelTournament() = default;

void LiveModelTournament::preDestroy() {
    forgetPending();
    LiveModelMulti::preDestroy();
}

void LiveModelTournament::disconnectFromServers(bool clearLocation) {
    forgetPending();
    LiveModelMulti::disconnectFromServers(clearLocation);
}

// A countdown flag left set would replay the old countdown as soon as the next layout is prepared.
// Also runs when no timer is pending, with an empty handle.
void LiveModelTournament::forgetPending() {
    wallClock().cancel(_layoutRequest);
    _layoutRequest = {};
    _countdownHeld = false;
    _startHeld = false;
}

// Sorting the messages.

void LiveModelTournament::onGameMessage(const GameApiMessage& message) {
    // An object message names no command and drives nothing: it is not taken for a room's message gone astray.
    if (!message.cmd) return;
    std::shared_ptr<TournamentRoomModel> roomModel;
    std::optional<GameServerRoom> room;
    bool own = false;
    if (message.sourceRoom) {
        room = gameApi() != nullptr ? gameApi()->getRoomById(*message.sourceRoom) : std::nullopt;
        // Without a game server the lookup is empty as well, so the message is dropped here.
        if (!Assert::assertTrue(room.has_value(), "Something is wrong  20160404140833")) return;
        roomModel = _tournament->getRoomModelBySFSIdRoot(room->id);
        // The controller's room id decides, not _ownRoom, which is set only after a ready message
        // has passed this test.
        own = *message.sourceRoom == _tournament->currentPlayerSFSRoomID();
    } else {
        Assert::assertTrue(false, "Something is wrong  20160304101025");
    }
    // Drops messages without a source room and those whose room the controller has no model for.
    if (!roomModel) return;
    const std::string& cmd = *message.cmd;
    const JsonReader params(message.params ? *message.params : emptyObject(), "tournament's " + cmd);
    if (own) {
        onOwnRoomMessage(cmd, params, *room, *roomModel);
    } else {
        onOtherRoomMessage(cmd, params, *roomModel);
    }
}

// The player's own room.

void LiveModelTournament::onOwnRoomMessage(const std::string& cmd, const JsonReader& params, const GameServerRoom& room,
                                           TournamentRoomModel& roomModel) {
    // Statuses are compared by address, as each is a single object. Once the room is finished
    // every command is dropped, a late step or a second match end included.
    if (&roomModel.status() == &ETournamentRoomStatus::MATCH_FINISHED) {
        Assert::assertSilent(
            false, "Smartfox sent command in room, where match already ended! room.pos=" + std::to_string(roomModel.pos()) +
                       " SFSRoom.id=" + std::to_string(room.id) + " data.cmd=" + cmd);
        return;
    }
    if (cmd == MatchMessagesEnum::MESSAGE_MATCH_READY) {
        onOwnMatchReady(params, room, roomModel);
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_COUNTDOWN) {
        // Stops the time-out even when the countdown itself is then held, since the match has been
        // found either way.
        stopMatchingTimeout();
        if (!isLayoutPrepared()) {
            // Dealt now, the table would get no layout (the first match) or the last one's; it waits for this one's.
            logger()->info("the countdown waits for the layout {}", _currentSpreadId);
            _countdownHeld = true;
            return;
        }
        startCountdown();
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_START) {
        // Passed on now, FINISH_COUNTDOWN would go out before the held START_COUNTDOWN.
        if (_countdownHeld) {
            _startHeld = true;
            return;
        }
        beginOwnMatch(roomModel);
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_STEP) {
        onServerStep(params);
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_END) {
        analyzeServerMatchEnd(params);
    }
}

// Opens a match. The old timer and flags must go before the new request is scheduled, so a
// repeated ready message replaces the earlier request instead of adding a second one.
void LiveModelTournament::onOwnMatchReady(const JsonReader& params, const GameServerRoom& room, TournamentRoomModel& roomModel) {
    _ownRoom = _tournament->getRoomModelBySFSIdRoot(room.id);
    forgetPending();
    // The first-collected test of this match starts afresh, as in a one-against-one match.
    opponent().clearCollectedFirst();
    armMatchPrepared();
    // The quarter-final opens a new sum; later rounds keep adding to the one they find.
    if (roomModel.roundType() == &ETournamentRound::QUATER_FINAL) _tournamentAward = MatchAward();
    takeOpponent(room, roomModel);
    if (const std::optional<std::string> id = ObjectUtil::asText(field(params.value(), "id"))) {
        _matchID = *id;
        liveSession().setMatchID(*id);
    }
    // A room without "sid" gives an empty id, which is still passed to getMatchLayout.
    _currentSpreadId = roomText(room, "sid").value_or("");
    const double wait = _tournament->roomAnimationTimeInSec();
    if (wait <= 0) {
        getMatchLayout(_currentSpreadId);
        return;
    }
    // The map plays the players' arrival first; the layout's download would make it stutter.
    _layoutRequest = wallClock().setTimeout(*this, static_cast<WallClock::Milliseconds>(std::llround(wait * MS_PER_SECOND)),
                                            [this, sid = _currentSpreadId] {
                                                // The timer has fired, so its handle is cleared
                                                // first and forgetPending will not cancel a spent
                                                // one.
                                                _layoutRequest = {};
                                                getMatchLayout(sid);
                                            });
}

void LiveModelTournament::takeOpponent(const GameServerRoom& room, TournamentRoomModel& roomModel) {
    // The seats say who the opponent is, whether or not their profiles have come.
    const std::string own = settings().userId().value_or("");
    const std::string uid0 = roomText(room, "uid0").value_or("");
    // With own id "7", seats "9" and "7" give seat 0, while seats "7" and "9" give seat 1. An
    // empty seat 0 also leads to seat 1, whose id may itself be missing. The avatar is read from
    // the same seat, so id and profile belong together.
    const bool seat0 = !uid0.empty() && uid0 != own;
    _opponentUid = seat0 ? uid0 : roomText(room, "uid1");
    std::shared_ptr<UserAvatar> avatar = seat0 ? roomModel.uid0Avatar() : roomModel.uid1Avatar();
    if (!avatar) {
        logger()->warn("the opponent's profile has not come yet: a guest stands in for {}", _opponentUid.value_or("nobody"));
        avatar = std::make_shared<UserAvatar>();
        avatar->initStandIn(*_random);
    }
    liveSession().setOpponentAvatar(std::move(avatar));
}

// _startHeld is set only while the countdown is held, so the early return can miss no start. In
// that case the countdown is still to come and will find the layout prepared.
void LiveModelTournament::onLayoutPrepared() {
    if (!_countdownHeld) return;
    _countdownHeld = false;
    startCountdown();
    if (!_startHeld) return;
    _startHeld = false;
    // The room is held weakly; if its model is gone, the held start is dropped.
    if (const std::shared_ptr<TournamentRoomModel> room = _ownRoom.lock()) beginOwnMatch(*room);
}

void LiveModelTournament::startCountdown() {
    events().dispatch(AppEvent::START_COUNTDOWN);
    _tournament->onStartCountDown();
}

void LiveModelTournament::beginOwnMatch(TournamentRoomModel& roomModel) {
    // The room model is updated before the event, so listeners find the match already started.
    roomModel.updateMatchStart();
    events().dispatch(AppEvent::FINISH_COUNTDOWN);
}

// Set by each ready message and not cleared at the match's end, so the last opponent stays
// readable until the next match.
std::optional<std::string> LiveModelTournament::opponentId() const { return _opponentUid; }

// The other rooms.

void LiveModelTournament::onOtherRoomMessage(const std::string& cmd, const JsonReader& params, TournamentRoomModel& roomModel) {
    if (cmd == MatchMessagesEnum::MESSAGE_MATCH_START) {
        roomModel.updateMatchStart();
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_STEP) {
        // A step proves that the match is running, so a room still waiting is started first, even
        // if the step then turns out to have no uid.
        if (&roomModel.status() == &ETournamentRoomStatus::READY_FOR_MATCH) roomModel.updateMatchStart();
        const nlohmann::json& step = params.value();
        const std::optional<std::string> uid = ObjectUtil::asText(field(step, "uid"));
        if (!uid) {
            Assert::assertTrue(false, "match.step without uid!!!");
            return;
        }
        // The gold count wins over "stuck" when a step has both. A goldenCardsNum of 3 is passed
        // on as 3, one that is no integer as 0, and a step with neither field also reports 0.
        if (const nlohmann::json* gold = field(step, "goldenCardsNum")) {
            roomModel.updateGoldenCardNum(*uid, gold->is_number_integer() ? gold->get<int>() : 0);
        } else if (const nlohmann::json* stuck = field(step, "stuck")) {
            roomModel.updatePlayerStuck(*uid, stuckValue(*stuck));
        } else {
            Assert::assertSilent(false, "No goldenCardsNum in step!!!! _currentSpreadId=" + _currentSpreadId);
            roomModel.updateGoldenCardNum(*uid, 0);
        }
    } else if (cmd == MatchMessagesEnum::MESSAGE_MATCH_END) {
        analyzeServerMatchEndOpponentRoom(params, roomModel);
    }
}

void LiveModelTournament::analyzeServerMatchEndOpponentRoom(const JsonReader& params, TournamentRoomModel& roomModel) {
    logger()->info("room {} match.end mer={}", roomModel.pos(), params.get<int>("mer", 0));
    // Only "wuid" drives the room; "mer" is just logged. The call is made without a winner too.
    roomModel.updateWinner(ObjectUtil::asText(field(params.value(), "wuid")));
}

// The tournament's results.

const ETournamentRound& LiveModelTournament::ownRound() const {
    // The room's own round: the controller moves its round on some time after a win, and a message in between
    // must not be counted for the next round.
    if (const std::shared_ptr<TournamentRoomModel> room = _ownRoom.lock()) {
        if (const ETournamentRound* round = room->roundType()) return *round;
    }
    return _tournament->tournamentRound();
}

std::int32_t LiveModelTournament::countCoinsForMatchAward() const {
    return &ownRound() == &ETournamentRound::FINAL ? LiveModelMulti::countCoinsForMatchAward() : 0;
}

// Every call adds to the sum, so it must run once per match; a second call would count the same
// award twice.
MatchAward LiveModelTournament::shownAward(const MatchAward& matchAward) {
    _tournamentAward.incrementAward(matchAward);
    return _tournamentAward;
}

void LiveModelTournament::analyzeServerMatchEnd(const JsonReader& params) {
    if (params.has("wt")) {
        LiveModelMulti::analyzeServerMatchEnd(params);
        return;
    }
    logger()->info("match.end mer={}", params.get<int>("mer", LiveModel::REASON_UNKNOWN));
    // Marked before the event and the reconnect, so whatever these trigger already sees the match
    // as ended. Without a "hid" the connection stays as it is.
    markMatchEnded();
    events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    if (const std::optional<int> host = params.get<int>("hid"); host && gameApi() != nullptr) gameApi()->reconnect(*host);
}

void LiveModelTournament::resign() {
    const std::shared_ptr<TournamentRoomModel> room = _tournament->getCurrentPlayerRoomModel();
    // Before the match starts and after it ends there is no result to give up, so the player
    // leaves instead. The lobby event goes out even without a game server.
    if (room && &room->status() == &ETournamentRoomStatus::MATCH_IN_PROGRESS) {
        LiveModelMulti::resign();
        return;
    }
    if (gameApi() != nullptr) gameApi()->disconnect("Resign from tournament");
    events().dispatch(PlatformEvent::BACK_TO_LOBBY);
}

}  // namespace rez
