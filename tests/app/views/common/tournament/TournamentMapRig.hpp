#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/mediators/popups/TournamentMapMediator.hpp"
#include "app/models/liveModel/TournamentRig.hpp"
#include "app/views/common/popups/tournament/TournamentMapPopup.hpp"
#include "app/views/common/tournament/FinalPanel.hpp"
#include "app/views/common/tournament/QuarterFinalPanel.hpp"
#include "app/views/common/tournament/SemiFinalPanel.hpp"
#include "app/views/common/tournament/UserAvatarView.hpp"
#include "engine/net/HttpClient.hpp"
#include "engine/net/LoopbackHttpServer.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/managers/common/RemoteAvatarManager.hpp"
#include "platform/utils/common/CacheUtil.hpp"

namespace rez::test {

/// The bracket map in the wired tournament: the real map and its mediator, the built "tournament-map",
/// "rematch-popup" and interface atlases at the screen's density, and the players' faces hosted on loopback. The
/// game server's rooms and messages are scripted as in the tournament's own tests; the player is "u-1".
class TournamentMapRig : public TournamentRig {
protected:
    explicit TournamentMapRig(int width = 1920, int height = 1080) : TournamentRig(&TournamentMapPopup::CLASS, width, height) {}

    void wire() override {
        TournamentRig::wire();
        container.add(transport);
        container.add("RemoteAvatarManager", avatars);
        container.add("TournamentMapMediator", mediator);
    }
    void SetUp() override {
        for (int face = 1; face <= 4; ++face) {
            const std::string file = "bot-avatar-" + std::to_string(face) + ".png";
            host.routes().Get("/" + file, [file](const httplib::Request&, httplib::Response& response) {
                std::ifstream in(AppFolders::programFolder() / "assets" / "pictures" / file, std::ios::binary);
                response.set_content(std::string{std::istreambuf_iterator<char>(in), {}}, "image/png");
            });
        }
        host.start();
        TournamentRig::SetUp();
        for (const char* name : {"permanent-assets", "tournament-map", "rematch-popup"}) {
            assets.atlases[name] = atlasOfTheScreen(name);
            assets.present.insert(name);
        }
        nextFrame();
    }
    void TearDown() override {
        TournamentRig::TearDown();
        for (int number = 1; number <= 4; ++number) CacheUtil::remove(face(number));
        host.stop();
    }

    std::string face(int number) const { return host.url("/bot-avatar-" + std::to_string(number) + ".png"); }
    /// The back end's record of player `uid`, with one of the four faces.
    nlohmann::json withFace(const std::string& uid) const {
        nlohmann::json record = FakeTournamentApi::record(uid);
        record["avatar"] = face(std::stoi(uid.substr(2)) % 4 + 1);
        return record;
    }
    /// Answers every open profile request with faces.
    void answerWithFaces() {
        for (const std::string& uid : PLAYERS) {
            while (api.isOpen(uid)) api.answer(uid, nlohmann::json::array({withFace(uid)}));
        }
    }
    /// Lets the faces in until none is on its way, within a generous bound.
    void loadFaces() {
        for (int i = 0; i < 200; ++i) {
            transport.waitForActivity(20);
            transport.poll();
            if (i > 20 && !transport.busy()) break;
        }
    }
    /// A user enters the room at `pos`, as the server shows it to the client.
    void enterRoom(int pos, const std::string& uid0, const std::string& uid1, const std::string& entering) {
        const GameServerRoom made = room(pos, uid0, uid1);
        events.dispatch(PlatformEvent::ON_USER_ENTER_ROOM_IN_TOURNAMENT,
                        TournamentRoomUser{
                            made, GameServerUser{7, std::make_shared<const nlohmann::json>(nlohmann::json{{"uid", entering}})}});
    }
    void exitRoom(int pos, const std::string& uid0, const std::string& uid1, const std::string& leaving) {
        const GameServerRoom made = room(pos, uid0, uid1);
        events.dispatch(PlatformEvent::ON_USER_EXIT_ROOM_IN_TOURNAMENT,
                        TournamentRoomUser{
                            made, GameServerUser{7, std::make_shared<const nlohmann::json>(nlohmann::json{{"uid", leaving}})}});
    }

    TournamentMapPopup* map() const {
        return dynamic_cast<TournamentMapPopup*>(popups.popup() ? &popups.popup()->view() : nullptr);
    }
    QuarterFinalPanel& quarter(int i) const { return *map()->quaterFinalPanels()[static_cast<std::size_t>(i)]; }
    SemiFinalPanel& semi(int i) const { return *map()->semiFinalPanels()[static_cast<std::size_t>(i)]; }
    FinalPanel& final() const { return *map()->finalPanel(); }
    /// Both clocks move on together, in steps of a frame.
    void play(double seconds) {
        for (double done = 0; done < seconds - 1e-9; done += 0.05) {
            pass(50);
            frames.advanceTime(0.05);
        }
    }

    LoopbackHttpServer host;
    HttpClient transport;
    RemoteAvatarManager avatars;
    TournamentMapMediator mediator;
};

}  // namespace rez::test
