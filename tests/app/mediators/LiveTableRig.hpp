#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "app/mediators/GameScreenMediatorRig.hpp"
#include "app/models/liveModel/LiveModelRig.hpp"
#include "app/views/common/popups/game/BettingLiveCountdownPopup.hpp"
#include "app/views/game/PhoneGameScreenView.hpp"

namespace rez::test {

/// The screen catalogue as the live match reads it: the table is the game screen.
class TableViews final : public Wireable, public IViewsProvider {
public:
    const ViewClass* viewClass(ViewRole role) const override {
        return role == ViewRole::GameScreen ? &PhoneGameScreenView::CLASS : nullptr;
    }
};

/// The game screen's mediator on the real table with the real live facade and its one-against-one model in mode
/// "multi": a matching is under way against "u-2", the device is online and a scripted game server connected.
/// The server's messages, the layout's address and file come as the client would hear them. The spread is the
/// chain of four gold cards: "h-1" (10), "h-2" (11) and "h-3" (12) play in turn on the opening "c-0" and free
/// all four; 13 ("d-7") never plays.
class LiveTableRig : public GameScreenMediatorRig {
protected:
    void SetUp() override {
        GameScreenMediatorRig::SetUp();
        match.mode = "multi";
        match.setMatchingId("mid-5");
        match.setOpponentId("u-2");
        settings.user = "u-1";
    }
    void wireLiveMatch() override {
        container.add(container);
        container.add<IGameApiService>("GameApiService", server);
        container.add("ApiService", api);
        container.add("UrlManager", downloads);
        container.add("ViewsProvider", screens);
        container.add("NetworkManager", network);
        container.add("LiveModel", liveModel);
    }

    /// The table arrives, and the game knows it as the current screen.
    void showLiveTable() {
        showTable();
        events.dispatch(PlatformEvent::ON_CURRENT_VIEW_CHANGED, CurrentViewChange{table});
    }
    void serverSends(const std::string& cmd, nlohmann::json params = nlohmann::json::object()) {
        events.dispatch(PlatformEvent::GAME_API_MESSAGE,
                        GameApiMessage{cmd, std::make_shared<const nlohmann::json>(std::move(params)), std::nullopt});
    }
    /// The server names the layout, the client fetches and prepares it, and the countdown's betting animation
    /// ends: the client tells the server it is ready.
    void prepared(const std::string& matchId = "match-1") {
        serverSends("match.ready", {{"lid", 77}, {"id", matchId}});
        const SpreadBuilder spread = chainSpread();
        const nlohmann::json reply = {{"d", {{"urls", {{{"url", spread.build().url}}}}}}};
        events.dispatch(AppEvent::LAYOUT_URL_LOADED, ServerReply{std::make_shared<const nlohmann::json>(reply)});
        const std::string text = rules::spreadDocumentText(spread.build());
        events.dispatch(AppEvent::LOCATION_LAYOUT_LOADED,
                        UrlLoaded{downloads.urls.back(), std::vector<std::uint8_t>(text.begin(), text.end())});
        events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
    }
    /// Prepared, counted down, dealt and started by the server, the deal run out; what the server was sent is
    /// forgotten.
    void started() {
        prepared();
        serverSends("match.countdown");
        serverSends("match.start");
        advance(5);
        server.take();
    }
    /// The opponent's step as the server relays it.
    void opponentPlays(int cardId, int goldenCards, int streak = 1) {
        serverSends("match.step", {{"num", 0}, {"cardId", cardId}, {"streakNum", streak}, {"goldenCardsNum", goldenCards}});
    }
    /// The player's table sends a card to the pile, as a touch does.
    void touch(int cardId) { stage->dispatchEvent(AppEvent::CARD_IN_LAYOUT_TOUCHED, CardItem{cardId}); }
    LiveModelMulti& model() { return *liveModel.model(); }

    ScriptedGameApi server;
    LayoutApi api;
    LayoutDownloads downloads;
    TableViews screens;
    FakeNetwork network;
    LiveModel liveModel{&BettingLiveCountdownPopup::CLASS};
};

}  // namespace rez::test
