/*
 * Stands in for everything around a live match, so that a test plays both the server and the
 * player. Calls that the live model makes outward end in fakes that write them down and answer
 * nothing by themselves. Replies travel the other way, as events that the rig's helpers dispatch,
 * such as a server message, a layout address or a loaded file. LiveEvents listens on the same
 * dispatcher and keeps what was raised. A match has to go through prepare, countdown, dealing and
 * server start in that order, which play() does in one call.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/SupervisionRig.hpp"
#include "app/models/liveModel/LiveModel.hpp"
#include "app/models/liveModel/LiveModelMulti.hpp"
#include "app/models/match/MatchFakes.hpp"
#include "app/models/tournament/TournamentFakes.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/ILiveMatchSession.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/services/serverapi/ILayoutApi.hpp"
#include "platform/utils/common/http/IURLRequestManager.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::test {

/// The match context of a live match: the mode, a location, both profiles, and the ids the live match reads
/// and writes.
class LiveSession final : public Wireable,
                          public IMatchSession,
                          public ILiveMatchSession,
                          public IMatchContext,
                          public IGameMode {
public:
    const std::string& gameMode() const override { return mode; }
    /// Sets the mode and announces it, as the match context does.
    void setMode(std::string value) {
        mode = std::move(value);
        // The announcement names the getter, so what is bound to gameMode() through this object
        // can refresh. Before wire() sets `bindings` the mode is merely stored, and writing to
        // `mode` directly announces nothing.
        if (bindings) bindings->announce(this, &IGameMode::gameMode);
    }
    std::shared_ptr<LocationData> location() const override { return place; }
    std::string matchID() const override { return match; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return user; }
    const std::shared_ptr<UserAvatar>& opponentAvatar() const override { return opponent; }
    void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) override { opponent = std::move(avatar); }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    int userLevel() const override { return 1; }
    const std::optional<std::string>& userId() const override { return uid; }
    void selectPracticeLocation() override {}
    void setSpreadID(std::optional<std::string> id) override { spreadId = std::move(id); }
    void announcePracticeModeReady() override {}
    void setMatchID(std::string id) override { match = std::move(id); }
    const std::optional<std::string>& matchingId() const override { return matching; }
    const std::optional<std::string>& opponentId() const override { return opponentUid; }
    bool isUserCanBuyGame() override { return canPay; }
    // Records the flag but does not act on it: `place` stays even for true, as do the avatars and
    // `spreadId`. Both optional ids become empty and the match id goes back to its initial
    // "practice_mode", so a later matchingId() gives nullopt until a test sets `matching` again.
    void clear(bool clearLocation) override {
        clears.push_back(clearLocation);
        matching.reset();
        opponentUid.reset();
        match = "practice_mode";
    }

    std::string mode = "multi";
    // Null until SetUp() fills it.
    std::shared_ptr<LocationData> place;
    std::shared_ptr<UserAvatar> user = std::make_shared<UserAvatar>();
    std::shared_ptr<UserAvatar> opponent = std::make_shared<UserAvatar>();
    std::optional<std::string> spreadId;
    std::string match = "practice_mode";
    std::optional<std::string> matching = std::string("mid-5");
    std::optional<std::string> opponentUid = std::string("u-2");
    bool canPay = true;
    std::vector<bool> clears;
    std::optional<std::string> uid = std::string("u-1");
    // Not owned; wire() points it at the container's registry.
    BindingRegistry* bindings = nullptr;
};

/// The back end's layout and matching calls, written down.
class LayoutApi final : public Wireable, public ILayoutApi, public IMatchingApi, public FakeTournamentApi {
public:
    // The calls return without any reply. A test that wants the layout to arrive follows up with
    // layoutAddress().
    void getLayout(const std::string& layoutId) override { layouts.push_back(layoutId); }
    void startMatching(int locationId) override { started.push_back(locationId); }
    void finishMatching(const std::string& matchingId) override { finished.push_back(matchingId); }
    std::vector<std::string> layouts;
    std::vector<int> started;
    std::vector<std::string> finished;
};

/// The download queue: the addresses asked for.
class LayoutDownloads final : public Wireable, public IURLRequestManager {
public:
    // The events passed for completion are ignored, so a download stays open until layoutFile()
    // dispatches the loaded file. A missing address is kept as an empty string, which leaves one
    // entry per call.
    void load(SharedJson, std::optional<Event<UrlLoaded>>, std::optional<Event<>>, bool,
              std::optional<std::string> url) override {
        urls.push_back(url.value_or(""));
    }
    std::vector<std::string> urls;
};

/// A game server that writes down every message, one line each ("match.step num=0 cardId=-1 ..."), and the
/// other calls; whether it is connected is the test's.
class ScriptedGameApi final : public IGameApiService {
public:
    void connect() override { calls.emplace_back("connect"); }
    void disconnect(const std::string&) override { calls.emplace_back("disconnect"); }
    void reconnect(int hostId) override { calls.push_back("reconnect " + std::to_string(hostId)); }
    void resign() override { sent.emplace_back("match.resign"); }
    // Recorded whether or not `connected` is set, as is resign(); the connection is checked in
    // sendMessage() alone.
    void endMatch(const GameApiParams& params) override { sent.push_back(line("match.end", params)); }
    void sendMessage(const GameApiRequest& message) override {
        // While disconnected the message is dropped and not queued, so setting `connected` back to
        // true does not bring it out later. A message without params is written as its bare
        // command.
        if (connected) sent.push_back(line(message.cmd, message.params.value_or(GameApiParams{})));
    }
    void matchOffer() override { calls.emplace_back("matchOffer"); }
    bool isConnected() const override { return connected; }
    // Hands out a copy of the room, so later changes to `rooms` don't reach a caller that kept the
    // result. An unknown id gives nullopt.
    std::optional<GameServerRoom> getRoomById(int id) const override {
        const auto found = rooms.find(id);
        return found != rooms.end() ? std::optional<GameServerRoom>(found->second) : std::nullopt;
    }

    /// The messages sent since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken = std::move(sent);
        // A moved-from vector has no guaranteed content, so the clear is what makes the next
        // take() start from empty.
        sent.clear();
        return taken;
    }
    // Builds the text that tests compare. A value holds one alternative at a time, so at most one
    // of the three checks adds text: an integer 0 under "num" gives " num=0" and a true flag gives
    // "=true" after its key. A value of some other alternative leaves the key with nothing after
    // the equals sign.
    static std::string line(const std::string& cmd, const GameApiParams& params) {
        std::string text = cmd;
        for (const auto& [key, value] : params) {
            text += " " + key + "=";
            if (const auto* number = std::get_if<std::int64_t>(&value)) text += std::to_string(*number);
            if (const auto* flag = std::get_if<bool>(&value)) text += *flag ? "true" : "false";
            if (const auto* word = std::get_if<std::string>(&value)) text += *word;
        }
        return text;
    }

    bool connected = true;
    std::vector<std::string> sent;
    std::vector<std::string> calls;
    /// The rooms the client knows, by id.
    std::map<int, GameServerRoom> rooms;
};

/// The live match's own events, by name, in the order raised, with the results and entrance fees.
class LiveEvents final : public Owner {
public:
    explicit LiveEvents(EventDispatcher& events) {
        for (const Event<>& event :
             {PlatformEvent::MATCH_READY, AppEvent::MATCH_READY, AppEvent::MATCH_LAYOUT_READY, AppEvent::START_COUNTDOWN,
              AppEvent::FINISH_COUNTDOWN, PlatformEvent::MATCH_START_DIDNOT_COME, PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT,
              PlatformEvent::OFFER_RECIEVED, PlatformEvent::BACK_TO_LOBBY}) {
            // The name is copied into the handler because the events in the braced list are gone
            // once the loop ends, while the handler runs much later.
            events.listen(*this, event, [this, name = std::string(event.name)] { heard.push_back(name); });
        }
        events.listen(*this, PlatformEvent::MATCH_COMPLETED, [this](const MatchCompletion& completion) {
            heard.push_back("match completed" + (completion.source ? " " + *completion.source : std::string()));
        });
        // A finish without an id is kept as "matching finished -", which sets it apart from one
        // with an empty id.
        events.listen(*this, PlatformEvent::MATCHING_FINISHED, [this](const MatchingFinished& finished) {
            heard.push_back("matching finished " + finished.mid.value_or("-"));
        });
        events.listen(*this, PlatformEvent::PLAY_AGAIN, [this] { heard.emplace_back("play again"); });
        events.listen(*this, AppEvent::REDUCE_COINS_FOR_MULTIPLAYER_GAME,
                      [this](const EntranceFee& fee) { heard.push_back("fee " + std::to_string(fee.price)); });
        // The ids follow in the order received: 3 and 4 give "opponent gold 3 4", and an empty
        // list leaves just "opponent gold".
        events.listen(*this, AppEvent::OPPONENT_GOLDEN_NUM, [this](const GoldenCards& golds) {
            std::string text = "opponent gold";
            for (const int id : golds.goldenCardsListId) text += " " + std::to_string(id);
            heard.push_back(text);
        });
        events.listen(*this, AppEvent::OPPONENT_STREAK_NUM,
                      [this](const CountUpdate& streak) { heard.push_back("opponent streak " + std::to_string(streak.num)); });
        // Winning and losing share one handler that writes the name to `heard` and the data to
        // `results`. take() empties the first list but not the second, so `results` grows over all
        // matches of a test, including those started with play().
        for (const Event<MatchEndData>& event : {AppEvent::USER_WINS, AppEvent::USER_LOST}) {
            events.listen(*this, event, [this, name = std::string(event.name)](const MatchEndData& options) {
                heard.push_back(name);
                results.push_back(options);
            });
        }
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken = std::move(heard);
        heard.clear();
        return taken;
    }
    std::vector<std::string> heard;
    std::vector<MatchEndData> results;
};

/// Four gold cards: 1 under A (10) and B (11) with 2 under 1, and 3 and 4 under C (12). The pile opens on "c-0"
/// and A, B, C play in that order, so three moves collect all four; card 13 never plays.
inline SpreadBuilder chainSpread() {
    // The list at the end of a card names the cards it covers. Card 1 is listed by both 10 and 11,
    // so moving 10 alone leaves it covered; moving 11 as well frees 1 and then 2, which makes two
    // gold cards. Moving 12 frees 3 and 4 together, for four in all.
    SpreadBuilder builder;
    builder.draw(20, "s-5").draw(21, "c-0");
    builder.gold(2).gold(1, {2}).layout(10, "h-1", {1}).layout(11, "h-2", {1});
    builder.gold(3).gold(4).layout(12, "h-3", {3, 4}).layout(13, "d-7");
    // prepare() sends this same address as the server's answer, so the spread has to carry one.
    return builder.url("https://assets.example/spreads/spread_chain.json");
}

/// The live facade and its one-against-one model on the wired tablet, with the real popup queue and catalogue,
/// connectivity and stuck controller, and fakes for the match context, the back end, the downloads, the game
/// server and the rest of what the rules engine reads. The device is online, the game server connected, the
/// game screen shown with the live countdown class known.
class LiveModelRig : public DialogRig {
protected:
    explicit LiveModelRig(int width = 1920, int height = 1080) : DialogRig(width, height) {}

    void wire() override {
        DialogRig::wire();
        container.add(container);
        // Registered under the base type, not as ManualWallClock, so code that asks for a
        // WallClock gets the clock that pass() moves. The game server below is registered by its
        // interface in the same way.
        container.add<WallClock>(wall);
        container.add(random);
        container.add("PopupProvider", provider);
        container.add("NetworkManager", network);
        container.add("ViewsProvider", views);
        container.add("ProgressManager", journal);
        container.add("MatchManager", session);
        container.add("ConfigManager", settings);
        container.add("CollectionController", collections);
        container.add("UserTrackingController", tracking);
        container.add("StatsModel", wallet);
        container.add("StoresModel", shop);
        container.add("TutorialController", tutorial);
        container.add<IGameApiService>("GameApiService", gameApi);
        container.add("StuckController", stuck);
        container.add("ApiService", api);
        container.add("UrlManager", downloads);
        container.add("LiveModel", facade);
        // From here on setMode() also announces.
        session.bindings = &container.bindings();
        settings.setEndGameTimer(20);
        // The second number is 0 throughout this table, while the end-game table below fills both.
        // Of the two, a second number above zero can therefore come from the end-game entries
        // alone.
        settings.inGame = std::make_shared<const GameActionRewards>(
            GameActionRewards{{"s5", {5, 0}}, {"gc1", {1, 0}}, {"gc2", {2, 0}}, {"gc3", {3, 0}}, {"gc4", {4, 0}}});
        settings.endGame = std::make_shared<const GameActionRewards>(
            GameActionRewards{{"deck_cards", {3, 2}}, {"gc_advantage", {10, 5}}, {"win_gc4", {4, 40}}});
    }
    void SetUp() override {
        DialogRig::SetUp();
        gameScreen = GAME_SCREEN.make();
        events.dispatch(PlatformEvent::ON_CURRENT_VIEW_CHANGED, CurrentViewChange{gameScreen});
        // The JSON is a member, not a local, because LocationData is built from its address. It
        // must be filled before the next line takes that address.
        _place =
            nlohmann::json{{"id", 3}, {"type", "multi"}, {"attributes", {{"entrance_fee", 200}, {"prize", 400}, {"tip", 10}}}};
        session.place = std::make_shared<LocationData>(&_place);
    }

    // Goes through the facade at each call, so it refers to the model the facade holds at that
    // moment.
    LiveModelMulti& model() { return *facade.model(); }

    // Dispatches straight to the listeners and does not pass through `gameApi`, so setting
    // `connected` to false does not hold these messages back. Without params the message carries
    // an empty object, not null.
    void serverSends(const std::string& cmd, nlohmann::json params = nlohmann::json::object()) {
        events.dispatch(PlatformEvent::GAME_API_MESSAGE,
                        GameApiMessage{cmd, std::make_shared<const nlohmann::json>(std::move(params)), std::nullopt});
    }
    void layoutAddress(const std::string& url) {
        // The three braces around "url" matter: the outer pair makes an array, the next an object
        // and the inner one a key with its value. The reply reads {"d": {"urls": [{"url": ...}]}};
        // with one brace less, "urls" would be an object.
        const nlohmann::json reply = {{"d", {{"urls", {{{"url", url}}}}}}};
        events.dispatch(AppEvent::LAYOUT_URL_LOADED, ServerReply{std::make_shared<const nlohmann::json>(reply)});
    }
    void layoutFile(const SpreadBuilder& spread) {
        const std::string text = rules::spreadDocumentText(spread.build());
        // Answers for the newest address in `downloads`, or for an empty one if nothing was asked
        // for. The spread's text is handed over as raw bytes, the form a finished download has.
        events.dispatch(AppEvent::LOCATION_LAYOUT_LOADED, UrlLoaded{downloads.urls.empty() ? "" : downloads.urls.back(),
                                                                    std::vector<std::uint8_t>(text.begin(), text.end())});
    }
    /// The server names the layout, which is fetched and prepared.
    void prepare(const SpreadBuilder& spread = chainSpread(), const std::string& id = "match-1") {
        // The order matters: the message names the layout, the address answers the request for it,
        // and the file comes last because layoutFile() reports the newest address requested. Every
        // call uses the id "match-1" unless told otherwise, so two matches in one test share it by
        // default.
        serverSends("match.ready", {{"lid", 77}, {"id", id}});
        layoutAddress(spread.build().url);
        layoutFile(spread);
    }
    /// Prepared, ready, counted down and dealt as the game screen deals it, and started by the server; what that
    /// sent and raised is forgotten.
    void play(const SpreadBuilder& spread = chainSpread()) {
        prepare(spread);
        events.dispatch(AnimationEvent::BETTING_ANIMATION_COMPLETE);
        serverSends("match.countdown");
        // A failed ASSERT returns from this helper alone, which keeps startMatch() from running
        // without a layout; the calling test goes on with its next line.
        ASSERT_TRUE(model().layout());
        model().startMatch(session.place);
        serverSends("match.start");
        // Only the messages and the event names are dropped. `gameApi.calls`, the lists in `api`
        // and `downloads`, `session.clears` and `live.results` keep what earlier steps added.
        gameApi.take();
        live.take();
    }
    // Null when no popup is up, so a test can compare the result with a class descriptor or with
    // nullptr.
    const ClassDescriptor* shown() const {
        return popups.popup() != nullptr ? popups.popup()->view().classDescriptor() : nullptr;
    }
    /// Lets `ms` of the wall clock pass.
    void pass(WallClock::Milliseconds ms) {
        // The clock has to move first, since runDue() runs what is due at the time it then reads.
        wall.advance(ms);
        wall.runDue();
    }

    FakeNetwork network;
    ManualWallClock wall;
    // A fixed seed, so the draws repeat from run to run.
    Random random{5};
    MobilePopupProvider provider;
    SupervisedViews views;
    FakeRewardJournal journal;
    LiveSession session;
    FakeMatchSettings settings;
    FakeStreakUnlocks collections;
    FakeMatchTracking tracking;
    FakeWallet wallet;
    FakeShop shop;
    FakeMatchTutorial tutorial;
    ScriptedGameApi gameApi;
    StuckController stuck;
    LayoutApi api;
    LayoutDownloads downloads;
    // Declared after the fakes, and so destroyed before them.
    LiveModel facade{&COUNTDOWN_POPUP};
    std::shared_ptr<DisplayObject> gameScreen;
    // This log and the next attach as the rig is constructed, before SetUp() runs, so they are
    // already listening when the game screen is announced.
    MatchEventLog told{events};
    LiveEvents live{events};
    LogRecorder log;

private:
    nlohmann::json _place;
};

}  // namespace rez::test
