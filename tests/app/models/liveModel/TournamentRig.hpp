#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "app/controllers/TournamentController.hpp"
#include "app/enums/ETournamentRound.hpp"
#include "app/models/liveModel/LiveModelRig.hpp"
#include "app/models/tournament/TournamentRoomModel.hpp"
#include "app/views/common/popups/EmptyPopup.hpp"
#include "platform/utils/common/CacheUtil.hpp"

namespace rez::test {

/// The live models and the tournament controller of a tournament on the wired tablet: the game server's rooms and
/// messages are scripted, the back end's joins and profile requests written down and answered by the test. The
/// player is "u-1" in game mode "tournament"; an invisible popup stands for the bracket map.
class TournamentRig : public LiveModelRig {
protected:
    /// `map` stands for the bracket map.
    explicit TournamentRig(const PopupClass* map = &EmptyPopup::CLASS, int width = 1920, int height = 1080)
        : LiveModelRig(width, height), controller(map) {}

    /// The eight players; "u-1" is the player.
    static inline const std::vector<std::string> PLAYERS{"u-1", "u-2", "u-3", "u-4", "u-5", "u-6", "u-7", "u-8"};

    void wire() override {
        LiveModelRig::wire();
        container.add("TournamentController", controller);
        session.mode = "tournament";
        session.matching.reset();
        session.opponentUid.reset();
    }
    void SetUp() override {
        for (const std::string& uid : PLAYERS) CacheUtil::remove(std::string(TournamentRoomModel::USER_PREFIX) + uid);
        LiveModelRig::SetUp();
        assets.present.insert({"tournament-map", "rematch-popup"});
        session.user->init(std::make_shared<const nlohmann::json>(FakeTournamentApi::record("u-1")), random);
    }
    void TearDown() override {
        for (const std::string& uid : PLAYERS) CacheUtil::remove(std::string(TournamentRoomModel::USER_PREFIX) + uid);
        LiveModelRig::TearDown();
    }

    /// Joins the tournament at location 3, as the road to the table does, and the back end and the game server say yes.
    void join(const std::string& tid = "t-1") {
        controller.joinTournament(3);
        const nlohmann::json reply{{"d", {{"tid", tid}, {"host", 1}}}};
        events.dispatch(PlatformEvent::ON_JOIN_TOURNAMENT_SUCCESS, ServerReply{std::make_shared<const nlohmann::json>(reply)});
        events.dispatch(PlatformEvent::ON_LOGIN_TO_TOURNAMENT);
    }
    static int roomId(int pos) { return 100 + pos; }
    static GameServerRoom room(int pos, const std::string& uid0, const std::string& uid1) {
        nlohmann::json variables{{"pos", pos}, {"sid", "sid-" + std::to_string(pos)}};
        if (!uid0.empty()) variables["uid0"] = uid0;
        if (!uid1.empty()) variables["uid1"] = uid1;
        return GameServerRoom{roomId(pos), std::make_shared<const nlohmann::json>(std::move(variables))};
    }
    /// The client is joined to the room at `pos` with these seats, as the server seats or shows it.
    void joinRoom(int pos, const std::string& uid0, const std::string& uid1) {
        const GameServerRoom made = room(pos, uid0, uid1);
        gameApi.rooms[made.id] = made;
        events.dispatch(PlatformEvent::ON_JOINROOM_IN_TOURNAMENT, TournamentRoomJoin{made});
    }
    /// The quarter-finals: the player against "u-2" in room 0, the others two by two; every profile answered.
    void seatQuarterFinals() {
        for (int pos = 0; pos < 4; ++pos) joinRoom(pos, PLAYERS[2 * pos], PLAYERS[2 * pos + 1]);
        for (int pos = 4; pos < 7; ++pos) joinRoom(pos, "", "");
        api.answerAll();
    }
    /// A message of the room at `pos`.
    void roomSends(int pos, const std::string& cmd, nlohmann::json params = nlohmann::json::object()) {
        events.dispatch(PlatformEvent::GAME_API_MESSAGE,
                        GameApiMessage{cmd, std::make_shared<const nlohmann::json>(std::move(params)), roomId(pos)});
    }
    std::shared_ptr<TournamentRoomModel> roomAt(int pos) const { return controller.getRoomModelBySFSIdRoot(roomId(pos)); }
    const PopupClass* current() const { return popups.popupClass(); }
    /// Bound users take what was announced, as at the start of the next frame.
    void nextFrame() { container.bindings().deliverPending(); }

    TournamentController controller;
};

}  // namespace rez::test
