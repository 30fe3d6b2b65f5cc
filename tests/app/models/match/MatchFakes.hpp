#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/controllers/IMatchTracking.hpp"
#include "app/controllers/IMatchTutorial.hpp"
#include "app/controllers/IStreakUnlocks.hpp"
#include "app/models/IInGameShop.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/models/vo/InGameStore.hpp"
#include "app/models/vo/LocationData.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/features/models/IAffordability.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/IRewardJournal.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/support/QuietLogTest.hpp"
#include "platform/vo/UserAvatar.hpp"
#include "rules/Spread.hpp"

namespace rez::test {

/// Writes down the game actions booked, one "name" or "name xN" a claim, and the sends.
class FakeRewardJournal final : public Wireable, public IRewardJournal {
public:
    void claimReward(const std::optional<std::string>& matchID, const std::vector<ClaimedAction>& actions, std::int32_t timestamp,
                     std::int32_t locID) override {
        for (const ClaimedAction& action : actions) {
            // Presence of the count decides, not its value: a claim of 7 deck cards reads
            // "deck_cards x7", a count of zero would read "x0", and a claim without a count is the
            // bare name.
            claims.push_back(action.count ? action.action + " x" + std::to_string(*action.count) : action.action);
        }
        lastMatchId = matchID;
        lastTimestamp = timestamp;
        lastLocation = locID;
    }
    void buyItem(const std::optional<std::string>& matchID, std::int32_t timestamp, const std::string& productId, double price,
                 const std::string& storeID, const std::string& storeSlotID, const std::string& storeSort,
                 std::int32_t locID) override {
        // std::to_string prints a double with six decimals, so a price of 20 is written as
        // "20.000000"; expected strings must spell it that way.
        purchases.push_back(productId + " " + std::to_string(price) + " " + storeID + "/" + storeSlotID + "/" + storeSort + " @" +
                            std::to_string(locID));
        lastMatchId = matchID;
        lastTimestamp = timestamp;
    }
    void sendProgress() override { ++sends; }

    std::vector<std::string> claims;
    /// "product price store/slot/sort @location" for each purchase booked.
    std::vector<std::string> purchases;
    // The match id and timestamp are overwritten by claims and purchases alike, so they tell of
    // the latest booking of either kind.
    std::optional<std::string> lastMatchId;
    std::int32_t lastTimestamp = 0;
    // Set by claims alone; a purchase carries its location in its own string. It stays -1 until
    // the first claim.
    std::int32_t lastLocation = -1;
    int sends = 0;
};

/// The match context: the mode, a location, both profiles, the spread id told and the practice readiness.
class FakeMatchSession final : public Wireable, public IMatchSession {
public:
    const std::string& gameMode() const override { return mode; }
    std::shared_ptr<LocationData> location() const override { return place; }
    std::string matchID() const override { return "m-7"; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return user; }
    // Both avatars are returned as references to the fields, so a test that puts another avatar in
    // the field changes what the next call sees, without wiring anything again.
    const std::shared_ptr<UserAvatar>& opponentAvatar() const override { return opponent; }
    void setSpreadID(std::optional<std::string> id) override { spreadId = std::move(id); }
    void announcePracticeModeReady() override { ++practiceReady; }

    std::string mode = "single";
    // Null until a test assigns one, usually from MatchTest::location().
    std::shared_ptr<LocationData> place;
    std::shared_ptr<UserAvatar> user = std::make_shared<UserAvatar>();
    std::shared_ptr<UserAvatar> opponent = std::make_shared<UserAvatar>();
    // Holds the last id told; being told nullopt empties it again, which looks the same as never
    // having been told.
    std::optional<std::string> spreadId;
    int practiceReady = 0;
};

/// The configuration: the player's id, the action tables and the features, each set by the test.
class FakeMatchSettings final : public Wireable, public IMatchSettings {
public:
    const std::optional<std::string>& userId() const override { return user; }
    const std::shared_ptr<const GameActionRewards>& inGameActions() const override { return inGame; }
    const std::shared_ptr<const GameActionRewards>& endGameActions() const override { return endGame; }
    std::shared_ptr<const ConfigFeature> getFeature(std::string_view featureId) const override {
        // The map compares std::string keys, so the view has to become a string for the lookup. An
        // id that was never set gives null, which stands for a feature the configuration lacks.
        const auto found = features.find(std::string(featureId));
        return found == features.end() ? nullptr : found->second;
    }
    bool isDebug() const override { return debug; }
    void setFeature(const nlohmann::json& entry) {
        // An entry without an "id" throws here. A second entry with the same id replaces the
        // pointer, and whoever still holds the earlier feature keeps that object unchanged.
        features[entry.at("id").get<std::string>()] = std::make_shared<ConfigFeature>(entry);
    }
    /// "game_timers" with that end-game timer, in seconds.
    void setEndGameTimer(int seconds) {
        setFeature({{"id", "game_timers"}, {"enabled", true}, {"settings", {{"endGameTimer", seconds}}}});
    }

    // The player's side in the tests: an award counted for "u-1" is a win, for another id a loss.
    std::optional<std::string> user = std::string("u-1");
    // Both action tables are null here; MatchTest fills them in its constructor, and a test may
    // replace them.
    std::shared_ptr<const GameActionRewards> inGame;
    std::shared_ptr<const GameActionRewards> endGame;
    std::map<std::string, std::shared_ptr<const ConfigFeature>> features;
    bool debug = false;
};

/// A collection whose next item the listed streaks win.
class FakeStreakUnlocks final : public Wireable, public IStreakUnlocks {
public:
    bool checkIfStreakUnlocksItem(int streakNum) const override { return unlocking.count(streakNum) > 0; }
    std::set<int> unlocking;
};

// Writes stuck changes and timer changes into one list, so a test can check their order against
// each other as well as their number.
class FakeMatchTracking final : public Wireable, public IMatchTracking {
public:
    void playerStuckChanged(bool stuck) override { tracked.emplace_back(stuck ? "stuck" : "unstuck"); }
    void endGameTimerStarted() override { tracked.emplace_back("timer started"); }
    void endGameTimerPaused() override { tracked.emplace_back("timer paused"); }
    void endGameTimerEnded() override { tracked.emplace_back("timer ended"); }
    std::vector<std::string> tracked;
};

/// The shown wallet: a balance, and whether prices can be paid.
class FakeWallet final : public Wireable, public IPlayerWallet, public IAffordability {
public:
    std::int32_t balance() const override { return coins; }
    bool isAbleToBuy(std::string_view currency, std::int32_t price) override {
        asked.push_back(std::string(currency) + " " + std::to_string(price));
        // A price equal to the balance can be paid. The currency is written down but plays no part
        // in the answer, and nothing is taken from the balance.
        return price <= coins;
    }
    std::int32_t coins = 1000;
    std::vector<std::string> asked;
};

/// The in-match store: the cards at 20 coins unless a test replaces it.
class FakeShop final : public Wireable, public IInGameShop {
public:
    FakeShop() {
        // The doubled braces matter: nlohmann reads a list of pairs that start with a string as an
        // object, so the outer pair makes "products" and "items" arrays of one object each.
        const nlohmann::json record = {{"products",
                                        {{{"id", "c1"},
                                          {"items", {{{"classId", "card"}, {"value", 5}}}},
                                          {"price", {{"value", 20}, {"currency", {{"code", "coins"}}}}},
                                          {"attributes", {{"multiplier", 2}}}}}}};
        store = std::make_shared<InGameStore>(&record);
    }
    // Returns the field itself, so a test that assigns another store is heard at the next call.
    const std::shared_ptr<InGameStore>& inGameStore() const override { return store; }
    std::shared_ptr<InGameStore> store;
};

/// The tutorials, as the test sets them.
class FakeMatchTutorial final : public Wireable, public IMatchTutorial {
public:
    bool enabled() const override { return on; }
    int tutorialId() const override { return sortingId; }
    // A view into spreadId: it must not be kept across a change of that field.
    std::string_view spread() const override { return spreadId; }
    const TutorialsEnum* currentTutorialKey() const override { return current; }
    // Both conditions are needed: a step listed in enabledSteps stays disabled while the tutorials
    // as a whole are off. Steps are told apart by address, so the set must hold pointers to the
    // very objects the engine asks about.
    bool isEnabled(const TutorialsEnum& step) const override { return on && enabledSteps.count(&step) > 0; }
    bool isGameInSecondTutorial() const override { return secondGame; }
    // Keeps the address of the event, not a copy, so tests compare pointers and the event has to
    // outlive the list.
    void trackTutorialEvent(const AppTrackingEventsEnum& event) override { tracked.push_back(&event); }
    void completeSecontFTUE() override { ++secondCompleted; }
    void setJokerBtnPosition(Point position) override { jokerPosition = position; }
    void getFakeBotAvatar() override { ++botAvatarsAsked; }

    bool on = false;
    int sortingId = 9;
    std::string spreadId;
    const TutorialsEnum* current = nullptr;
    std::set<const TutorialsEnum*> enabledSteps;
    bool secondGame = false;
    std::vector<const AppTrackingEventsEnum*> tracked;
    int secondCompleted = 0;
    Point jokerPosition;
    int botAvatarsAsked = 0;
};

/// A game server that keeps the stuck steps it is sent.
class StuckStepsApi final : public IGameApiService {
public:
    void connect() override {}
    void disconnect(const std::string&) override {}
    void reconnect(int) override {}
    void resign() override {}
    void endMatch(const GameApiParams&) override {}
    void sendMessage(const GameApiRequest& message) override {
        // Without parameters this is an empty iterator that must not be compared. The condition
        // below therefore tests the parameters before it looks at end(), and that order has to
        // stay. A "stuck" value that is not a bool makes std::get throw and fails the test loudly.
        const auto stuck = message.params ? message.params->find("stuck") : GameApiParams::const_iterator{};
        if (message.cmd == "match.step" && message.params && stuck != message.params->end())
            steps.push_back(std::get<bool>(stuck->second));
    }
    void matchOffer() override {}
    // The server counts as connected from the start, so no test has to call connect() first.
    bool isConnected() const override { return true; }
    std::optional<GameServerRoom> getRoomById(int) const override { return std::nullopt; }
    std::vector<bool> steps;
};

/// Every event of the card game by name, in the order raised, with the payloads the tests read.
class MatchEventLog final : public Owner {
public:
    // Names and payloads are recorded separately: one listener per name fills the common list, and
    // the typed listeners below add the payloads. An event such as STREAK_NUM_UPDATE therefore
    // shows up in both.
    explicit MatchEventLog(EventDispatcher& events) {
        for (const EventName& name : AppEvent::ALL) hearName(events, name.name);
        for (const EventName& name : TutorialEvent::ALL) hearName(events, name.name);
        // These two come from the platform's events, of which only the ones named here are heard;
        // another one needs its own line.
        hearName(events, PlatformEvent::MATCH_COMPLETED.name);
        hearName(events, PlatformEvent::BACK_TO_LOBBY.name);
        events.listen(*this, AppEvent::STREAK_NUM_UPDATE, [this](const StreakUpdate& update) {
            // Reads "3" for a plain update and "3 text" when a message comes along.
            streaks.push_back(std::to_string(update.num) + (update.message ? " " + *update.message : ""));
        });
        events.listen(*this, AppEvent::GOLDEN_CARD_IS_AVAILABLE,
                      [this](const GoldenCards& golds) { goldenCards.push_back(golds.goldenCardsListId); });
        events.listen(*this, AppEvent::OPPONENT_GOLDEN_NUM,
                      [this](const GoldenCards& golds) { opponentGoldenCards.push_back(golds.goldenCardsListId); });
        events.listen(*this, AppEvent::COVERED_CARDS_ARE_AVAILABLE,
                      [this](const CardList& cards) { covered.push_back(cards.cards); });
        events.listen(*this, AppEvent::TOUCHABLE_CARDS_ARE_AVAILABLE,
                      [this](const TouchableCards& cards) { touchable.push_back(cards.items); });
        events.listen(*this, AppEvent::DRAW_CARDS_NUM_UPDATE,
                      [this](const DrawCardsCount& count) { drawCounts.push_back(count.num); });
        events.listen(*this, AppEvent::UNDO_NUM_UPDATE, [this](const CountUpdate& count) { undoCounts.push_back(count.num); });
        events.listen(*this, AppEvent::USER_WINS, [this](const MatchEndData& options) { wins.push_back(options); });
        events.listen(*this, AppEvent::SHOW_END_GAME_TIMER,
                      [this](const EndGameTimer& timer) { timers.push_back(timer.seconds); });
        events.listen(*this, AppEvent::UPDATE_PLAYER_STUCK_RIBBON,
                      [this](const StuckRibbon& ribbon) { playerRibbons.push_back(ribbon.stuck); });
    }

    /// How many times the event came.
    int count(std::string_view name) const {
        int total = 0;
        // Compares the full name, so an event whose name merely begins the same is not counted.
        for (const std::string& each : names) total += each == name ? 1 : 0;
        return total;
    }
    // Forgets what was heard but goes on listening, so a test can drop the noise of the deal and
    // check a single move. A new list has to be emptied here too, or it carries entries over.
    void clear() {
        names.clear();
        streaks.clear();
        goldenCards.clear();
        opponentGoldenCards.clear();
        covered.clear();
        touchable.clear();
        drawCounts.clear();
        undoCounts.clear();
        wins.clear();
        timers.clear();
        playerRibbons.clear();
    }

    std::vector<std::string> names;
    std::vector<std::string> streaks;
    std::vector<std::vector<int>> goldenCards;
    std::vector<std::vector<int>> opponentGoldenCards;
    std::vector<std::vector<int>> covered;
    std::vector<std::vector<int>> touchable;
    std::vector<int> drawCounts;
    std::vector<int> undoCounts;
    std::vector<MatchEndData> wins;
    std::vector<int> timers;
    std::vector<bool> playerRibbons;

private:
    void hearName(EventDispatcher& events, std::string_view name) {
        // The callback runs long after this call, when the view's characters may be gone, so it
        // keeps a string of its own.
        events.listenName(*this, name, [this, name = std::string(name)] { names.push_back(name); });
    }
};

/// Builds a spread in code. Layout cards are listed bottom first and name the cards they lie on; the builder
/// fills in who covers whom and deals covered cards face down.
class SpreadBuilder {
public:
    /// Draw cards, bottom first; the last opens the pile.
    SpreadBuilder& draw(int id, const std::string& value) {
        // The value is taken as written, for example "s-1"; unlike a layout card, a draw card
        // covers nothing and its facing is left as the card type sets it.
        auto card = std::make_shared<rules::Card>();
        card->id = id;
        card->value = value;
        _spread.drawPileCards.push_back(card);
        return *this;
    }
    SpreadBuilder& layout(int id, std::optional<std::string> value, std::vector<int> covers = {},
                          rules::CardType type = rules::CardType::Standard) {
        auto card = std::make_shared<rules::Card>();
        card->id = id;
        card->value = std::move(value);
        card->type = type;
        card->blocks = std::move(covers);
        // Only cards added earlier are found, which is why the bottom ones come first. With
        // gold(0).gold(1).layout(2, "h-1", {0, 1}), cards 0 and 1 each get 2 in blockedBy and turn
        // face down, while card 2 keeps {0, 1} in blocks. An id not yet added stays in blocks but
        // marks no card.
        for (const int below : card->blocks) {
            for (const rules::CardPtr& other : _spread.layoutCards) {
                if (other->id == below) {
                    other->blockedBy.push_back(id);
                    other->faceDown = true;
                }
            }
        }
        _spread.layoutCards.push_back(card);
        return *this;
    }
    SpreadBuilder& gold(int id, std::vector<int> covers = {}) {
        // A gold card carries no value, so it is told apart by its type alone; it can cover other
        // cards like any layout card.
        return layout(id, std::nullopt, std::move(covers), rules::CardType::Gold);
    }
    SpreadBuilder& url(std::string address) {
        _spread.url = std::move(address);
        return *this;
    }
    // Returned by value and without resetting the builder, which can be extended and built again.
    rules::Spread build() const { return _spread; }

private:
    rules::Spread _spread;
};

/// The engine's collaborators stood in for, with the real stuck controller, on a container of their own.
class MatchTest : public QuietLogTest {
protected:
    MatchTest() {
        // Registered under the base type, because the engine asks for a WallClock and not for the
        // manual one; the game server below is registered under its interface for the same reason.
        _container.add<WallClock>(wall);
        _container.add(random);
        _container.add("ProgressManager", journal);
        _container.add("MatchManager", session);
        _container.add("ConfigManager", settings);
        _container.add("CollectionController", collections);
        _container.add("UserTrackingController", tracking);
        _container.add("StatsModel", wallet);
        _container.add("StoresModel", shop);
        _container.add("TutorialController", tutorial);
        _container.add<IGameApiService>("GameApiService", gameApi);
        _container.add("StuckController", stuck);
        // Each pair is XP, then coins, so these in-game actions earn XP and no coins.
        settings.inGame = std::make_shared<const GameActionRewards>(GameActionRewards{{"s5", {5, 0}},
                                                                                      {"s10", {10, 0}},
                                                                                      {"s15", {15, 0}},
                                                                                      {"s20", {20, 0}},
                                                                                      {"gc1", {1, 0}},
                                                                                      {"gc2", {2, 0}},
                                                                                      {"gc3", {3, 0}},
                                                                                      {"gc4", {4, 0}}});
        // MatchAwardTest relies on these rates: one deck card gives 2 coins and an advantage of
        // three gives 15. Changing them changes its expected awards.
        settings.endGame = std::make_shared<const GameActionRewards>(GameActionRewards{{"deck_cards", {3, 2}},
                                                                                       {"gc_advantage", {10, 5}},
                                                                                       {"win_gc1", {1, 10}},
                                                                                       {"win_gc2", {2, 20}},
                                                                                       {"win_gc3", {3, 30}},
                                                                                       {"win_gc4", {4, 40}}});
        settings.setEndGameTimer(20);
    }

    // Kept apart from the constructor because whatever is to be wired with the fakes has to be in
    // the container by now.
    void start() { _container.start(); }
    /// Lets `ms` of game time pass, on both clocks.
    void advance(WallClock::Milliseconds ms) {
        // The wall clock moves first and its due callbacks run before the frame clock takes its
        // step. The frame clock counts in seconds: 250 ms arrive there as 0.25. One call is one
        // step, however long, so a test that needs several frames must call it several times.
        wall.advance(ms);
        wall.runDue();
        frames.advanceTime(static_cast<double>(ms) / 1000.0);
    }
    /// A location with that prize, tip and XP multiplier.
    std::shared_ptr<LocationData> location(int prize, int tip, double xpMultiplier = 1) {
        // LocationData is given a bare pointer to the entry, so the fixture owns the JSON. Each
        // entry has its own allocation and keeps its address when the vector grows with further
        // locations.
        _locationEntries.push_back(std::make_unique<nlohmann::json>(nlohmann::json{
            {"id", 3}, {"type", "single"}, {"attributes", {{"prize", prize}, {"tip", tip}, {"xp_multiplayer", xpMultiplier}}}}));
        return std::make_shared<LocationData>(_locationEntries.back().get());
    }

    EventDispatcher events;
    FrameClock frames;
    // Takes both the dispatcher and the frame clock, so they have to be declared above it.
    WiringContainer _container{events, frames};
    ManualWallClock wall;
    // A fixed seed, so that each run draws the same sequence.
    Random random{11};
    FakeRewardJournal journal;
    FakeMatchSession session;
    FakeMatchSettings settings;
    FakeStreakUnlocks collections;
    FakeMatchTracking tracking;
    FakeWallet wallet;
    FakeShop shop;
    FakeMatchTutorial tutorial;
    StuckStepsApi gameApi;
    StuckController stuck;
    // Listens from construction, so events raised while the container starts are in the lists too;
    // clear() drops them where a test wants only what follows.
    MatchEventLog heard{events};

private:
    std::vector<std::unique_ptr<nlohmann::json>> _locationEntries;
};

}  // namespace rez::test
