/*
 * Keeps one bracket room's two seats in step with the game server and turns each change into an
 * event. A room update compares the seat ids with the held ones, and a newly seated player's
 * profile comes from the cache at once or later from a service answer. Answers carry the seat
 * index and the user id, so they are matched against the current occupant on arrival. The status
 * also acts as a latch: once the match is in progress or finished, seats are no longer freed by
 * leavers and room updates stop touching the title.
 */
#include "app/models/tournament/TournamentRoomModel.hpp"

#include <nlohmann/json.hpp>

#include "app/enums/ETournamentRoomStatus.hpp"
#include "app/enums/ETournamentRound.hpp"
#include "engine/core/Random.hpp"
#include "platform/services/serverapi/ITournamentApi.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/CacheUtil.hpp"
#include "platform/utils/common/ObjectUtil.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

constexpr WallClock::Milliseconds MS_PER_SECOND = 1000;
constexpr std::string_view NAME_PLACEHOLDER = "{X}";

// Null when the room has no variables, when they are not an object, or when the name is absent, so
// callers need a single check.
const nlohmann::json* variable(const GameServerRoom& room, const char* name) {
    if (!room.variables || !room.variables->is_object()) return nullptr;
    const auto found = room.variables->find(name);
    return found != room.variables->end() ? &*found : nullptr;
}

/// A seat's user id: the room variable's text, empty for a free seat.
std::string seatUid(const GameServerRoom& room, const char* name) {
    return ObjectUtil::asText(variable(room, name)).value_or("");
}

/// The first user record of a "gua" reply, or none.
const nlohmann::json* firstRecord(const ServerReply& reply) {
    // Walks reply.d.u[0], checking each level's type before going deeper. The pointer leads into
    // the reply itself, so it is good only while the reply lives.
    if (!reply.reply || !reply.reply->is_object()) return nullptr;
    const auto d = reply.reply->find("d");
    if (d == reply.reply->end() || !d->is_object()) return nullptr;
    const auto users = d->find("u");
    if (users == d->end() || !users->is_array() || users->empty() || !(*users)[0].is_object()) return nullptr;
    return &(*users)[0];
}

}  // namespace

TournamentRoomModel::TournamentRoomModel(int pPos, ITournamentApi& pService, const WallClock& clock, Random& random)
    : _pos(pPos),
      _service(pService),
      _clock(clock),
      _random(random),
      _log(Logging::getLogger<TournamentRoomModel>()),
      _status(&ETournamentRoomStatus::WAITING_FOR_OPPONENT) {}

TournamentRoomModel::~TournamentRoomModel() = default;

const ETournamentRound* TournamentRoomModel::roundType() const { return ETournamentRound::fromRoomPosition(_pos); }

// The room's players.

void TournamentRoomModel::updateRoom(const GameServerRoom& pSFSRoom) {
    const nlohmann::json* pos = variable(pSFSRoom, "pos");
    // The type is tested before get<int>, so a position sent as text is ignored instead of
    // converted.
    if (pos == nullptr || !pos->is_number_integer() || pos->get<int>() != _pos) return;
    _SFSRoom = pSFSRoom;
    // A profile taken from the cache or dropped with its player: the panels draw the seats again.
    bool profilesChanged = false;
    // Seats are compared one by one, so a player who stays keeps the profile and the request under
    // way while the other seat changes.
    for (std::size_t i = 0; i < _seats.size(); ++i) {
        Seat& seat = _seats[i];
        std::string uid = seatUid(pSFSRoom, i == 0 ? "uid0" : "uid1");
        if (uid != seat.uid) {
            // Someone else sits here now: the old player's profile, and any answer still due for it, are not theirs.
            profilesChanged = profilesChanged || seat.avatar != nullptr;
            seat.avatar.reset();
            // Clearing the flag lets the newcomer's own request go out even while the old player's
            // is still unanswered.
            seat.requestSent = false;
            seat.uid = std::move(uid);
        }
        // findProfile stands first in the || because it must run for this seat even when the flag
        // is already true. Only a cache hit counts as a change here; a requested profile raises
        // its own event on arrival.
        if (!seat.uid.empty() && !seat.avatar && !seat.requestSent) profilesChanged = findProfile(i) || profilesChanged;
    }
    // Once its match has begun a room keeps its status and title: a user entering later changes neither.
    if (!hasStarted()) {
        const bool full = !_seats[0].uid.empty() && !_seats[1].uid.empty();
        _title = std::string(full ? ROOM_TITLE_READY_TO_START : ROOM_TITLE_WAITING_FOR_OPPONENT);
        if (full) _status = &ETournamentRoomStatus::READY_FOR_MATCH;
    }
    // Raised for each accepted update, even when title and status stay the same; the seats event
    // follows only if a profile appeared or went.
    _dispatcher.dispatch(ON_ROOM_HEADER_UPDATED);
    if (profilesChanged) _dispatcher.dispatch(ON_ROOM_UPDATED);
}

bool TournamentRoomModel::findProfile(std::size_t seatIndex) {
    Seat& seat = _seats[seatIndex];
    // The round is compared by address, since each round is one shared object. With the clock at
    // 10000 ms, a quarter-final seat's window ends at 11000 and another round's at 14000.
    const int window =
        roundType() == &ETournamentRound::QUATER_FINAL ? QUARTER_FINAL_FADEIN_DURATION_SEC : FADEIN_ANIMATION_DURATION_SEC;
    seat.animationEndTime = _clock.msSinceStart() + window * MS_PER_SECOND;
    const std::string key = std::string(USER_PREFIX) + seat.uid;
    // A cached record fills the seat before this call returns, so no event is raised here; the
    // true result leaves that to updateRoom.
    if (const std::shared_ptr<const nlohmann::json> cached = CacheUtil::read<const nlohmann::json>(key)) {
        seat.avatar = std::make_shared<UserAvatar>();
        seat.avatar->init(cached, _random);
        return true;
    }
    // Set before the call goes out, so further room updates do not ask again while the answer is
    // due.
    seat.requestSent = true;
    // Copied because the seat's id may change before the answer comes; the callbacks compare this
    // copy with whoever sits there then.
    const std::string uid = seat.uid;
    _service.getUsersAvatarsForTournament(
        {uid}, ApiCallbacks::of(
                   *this, [this, seatIndex, uid](const ServerReply& reply) { onProfile(seatIndex, uid, firstRecord(reply)); },
                   [this, seatIndex, uid](const ApiFailure&) { onProfileFailed(seatIndex, uid); }));
    return false;
}

void TournamentRoomModel::onProfile(std::size_t seatIndex, const std::string& uid, const nlohmann::json* record) {
    Seat& seat = _seats[seatIndex];
    // An answer for a player who has left the seat meanwhile belongs to nobody here.
    if (seat.uid != uid) return;
    seat.requestSent = false;
    seat.avatar = std::make_shared<UserAvatar>();
    if (record != nullptr) {
        // The record belongs to the reply, so a copy is made that the avatar and the cache share.
        // The move into the cache comes last, after the avatar has been given its pointer.
        auto kept = std::make_shared<const nlohmann::json>(*record);
        seat.avatar->init(kept, _random);
        CacheUtil::write(std::string(USER_PREFIX) + uid, std::move(kept));
    } else {
        // The back end knows nothing of the player: the seat shows a guest rather than nobody.
        _log->warn("no user record for tournament player {}", uid);
        seat.avatar->initStandIn(_random);
    }
    _dispatcher.dispatch(ON_ROOM_UPDATED);
}

void TournamentRoomModel::onProfileFailed(std::size_t seatIndex, const std::string& uid) {
    Seat& seat = _seats[seatIndex];
    if (seat.uid != uid) return;
    // The next update of the room asks again.
    seat.requestSent = false;
    _log->warn("the profile of tournament player {} could not be had", uid);
}

void TournamentRoomModel::onUserExitRoom(const std::string& pleaverUid) {
    // After the start the ids must stay, because the winner, the gold cards and the stuck flag are
    // all matched to a seat by id.
    if (hasStarted()) return;
    bool freed = false;
    for (Seat& seat : _seats) {
        // Free seats are skipped, so an empty leaver id frees nothing and raises no event.
        if (seat.uid.empty() || seat.uid != pleaverUid) continue;
        // An answer still due for the leaver is not waited for: it would be dropped, as it names nobody here.
        seat.uid.clear();
        seat.avatar.reset();
        seat.requestSent = false;
        freed = true;
    }
    if (freed) _dispatcher.dispatch(ON_ROOM_UPDATED);
}

// The room's match.

void TournamentRoomModel::updateMatchStart() {
    _title = std::string(ROOM_TITLE_MATCH_STARTED);
    _status = &ETournamentRoomStatus::MATCH_IN_PROGRESS;
    _dispatcher.dispatch(ON_ROOM_HEADER_UPDATED);
}

// The name falls back to the unknown-winner text when the id matches no seat, or when the winner's
// profile has not arrived. The id is kept either way; if it matches neither seat, both winner
// readings stay false.
void TournamentRoomModel::updateWinner(const std::optional<std::string>& pWinnerId) {
    _winnerUID = pWinnerId.value_or("");
    _status = &ETournamentRoomStatus::MATCH_FINISHED;
    const Seat* winner = _winnerUID.empty() ? nullptr : seatOf(_winnerUID);
    std::string name(UNKNOWN_WINNER);
    if (winner == nullptr) {
        Assert::assertSilent(false, "Wrong winner id for this room! roomPos=" + describe("pWinnerId", _winnerUID));
    } else if (winner->avatar) {
        name = winner->avatar->name();
    }
    _title = std::string(ROOM_TITLE_MATCH_ENDED);
    // The title was just reset from its template, so the placeholder is there to be found. With
    // the name "Ann" it becomes "Player Ann Wins".
    _title.replace(_title.find(NAME_PLACEHOLDER), NAME_PLACEHOLDER.size(), name);
    _dispatcher.dispatch(ON_ROOM_HEADER_UPDATED);
}

void TournamentRoomModel::updateGoldenCardNum(const std::string& pUid, int pGoldenCardsNum) {
    Seat* seat = seatOf(pUid);
    if (seat == nullptr) {
        Assert::assertSilent(
            false, "Attempt to set goldenCardNum, but wrong player id for this room! roomPos=" + describe("pUid", pUid));
        return;
    }
    // An unchanged count raises no event, so repeated reports of the same number cost the map
    // nothing.
    if (seat->goldenCards == pGoldenCardsNum) return;
    seat->goldenCards = pGoldenCardsNum;
    _dispatcher.dispatch(ON_ROOM_PLAYER_STATUS_UPDATED);
}

void TournamentRoomModel::updatePlayerStuck(const std::string& pUid, bool pIsStuck) {
    if (Seat* seat = seatOf(pUid)) {
        seat->stuck = pIsStuck;
    } else {
        Assert::assertSilent(false,
                             "Attempt to set STUCK status, but wrong player id for this room! roomPos=" + describe("pUid", pUid));
    }
    _dispatcher.dispatch(ON_ROOM_PLAYER_STATUS_UPDATED);
}

// Readings.

TournamentRoomModel::Seat* TournamentRoomModel::seatOf(const std::string& uid) {
    // Free seats have an empty id, so an empty argument must not match them and gives null.
    for (Seat& seat : _seats) {
        if (!seat.uid.empty() && seat.uid == uid) return &seat;
    }
    return nullptr;
}

double TournamentRoomModel::secondsLeft(const Seat& seat) const {
    // An end time of 5000 ms read at 3500 gives 1.5 seconds. A seat that never had a window has
    // end time 0 and so reads 0.
    const WallClock::Milliseconds left = seat.animationEndTime - _clock.msSinceStart();
    return left > 0 ? static_cast<double>(left) / MS_PER_SECOND : 0;
}

// Without the empty check, a free seat would count as the winner while no winner is known.
bool TournamentRoomModel::isWinner(const Seat& seat) const { return !_winnerUID.empty() && _winnerUID == seat.uid; }

bool TournamentRoomModel::hasStarted() const {
    return _status == &ETournamentRoomStatus::MATCH_IN_PROGRESS || _status == &ETournamentRoomStatus::MATCH_FINISHED;
}

// For position 3 with no room applied yet, it gives text such as "3 SFSRoomID=null pUid=42
// roomUIDs=[7,9]".
std::string TournamentRoomModel::describe(std::string_view argument, const std::string& value) const {
    return std::to_string(_pos) + " SFSRoomID=" + (_SFSRoom ? std::to_string(_SFSRoom->id) : std::string("null")) + " " +
           std::string(argument) + "=" + value + " roomUIDs=[" + _seats[0].uid + "," + _seats[1].uid + "]";
}

}  // namespace rez
