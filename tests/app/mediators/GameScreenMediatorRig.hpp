#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/controllers/IMatchCollections.hpp"
#include "app/controllers/IMatchingController.hpp"
#include "app/mediators/GameScreenMediator.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/models/match/MatchFakes.hpp"
#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/providers/popup/MobilePopupProvider.hpp"
#include "app/views/common/popups/game/ICountdownFinishes.hpp"
#include "app/views/game/GameTableRig.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/storage/AppFolders.hpp"
#include "platform/features/models/IMatchWallet.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/support/SilentSounds.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "rules/SpreadDocument.hpp"
#include "support/TempFolder.hpp"

namespace rez::test {

/// The player's coins as the game screen spends them, and what it asked of the player model.
class FakeMatchWallet final : public Wireable, public IPlayerWallet, public IAffordability, public IMatchWallet {
public:
    std::int32_t balance() const override { return coins; }
    bool isAbleToBuy(std::string_view, std::int32_t price) override { return price <= coins; }
    bool buyItem(std::string_view, std::int32_t price) override {
        if (price > coins) return false;
        coins -= price;
        charged.push_back(price);
        return true;
    }
    void updateWallet() override { ++walletUpdates; }
    void startMatch() override { ++matchStarts; }
    void enabledSynchWithServer(bool synch) override { frozen = !synch; }
    std::vector<SharedJson>& levelAwards() override { return awards; }

    std::int32_t coins = 1000;
    std::vector<std::int32_t> charged;
    int walletUpdates = 0;
    int matchStarts = 0;
    bool frozen = false;
    std::vector<SharedJson> awards;
};

/// The countdown's finish kept for it, as the events it would raise.
class KeptCountdownFinishes final : public Wireable, public ICountdownFinishes {
public:
    void raiseAfter(double, const Event<>& event) override { kept.emplace_back(event.name); }
    std::vector<std::string> kept;
};

/// The collections: nothing to win unless the test says so.
class FakeCollections final : public Wireable, public IStreakUnlocks, public IMatchCollections {
public:
    bool checkIfStreakUnlocksItem(int) const override { return false; }
    std::shared_ptr<CollectionItem> getNextItemToAchieve() const override { return next; }
    const std::shared_ptr<CollectionItem>& rewardItem() const override { return won; }
    bool isAvailableReward() const override { return false; }
    std::shared_ptr<CollectionItem> next;
    std::shared_ptr<CollectionItem> won;
};

/// The sounds asked for, as "play name", "fade name", "stop name".
class RecordingSounds final : public Wireable, public SilentSounds {
public:
    void playSound(std::string_view name, double, int, bool) override { heard.push_back("play " + std::string(name)); }
    void stopSound(std::string_view name) override { heard.push_back("stop " + std::string(name)); }
    void fadeSound(std::string_view name, double, double, bool) override { heard.push_back("fade " + std::string(name)); }
    std::vector<std::string> heard;
};

/// The live facade as the game screen leaves it: no model to play on, and how often the game server was left.
class FakeLiveModel final : public Wireable, public ILiveModel {
public:
    std::shared_ptr<MatchModel> asMatchModel() override { return nullptr; }
    void disconnectFromServers(bool) override { ++disconnects; }
    bool isCardCollectedByUserFirst(int) const override { return true; }
    bool isCardCollectedByUser(int) const override { return false; }
    bool isMatchEnded() const override { return true; }
    int disconnects = 0;
};

/// The matchings asked for, by location id.
class FakeMatching final : public Wireable, public IMatchingController {
public:
    void startMatching(int locationId) override { started.push_back(locationId); }
    std::vector<int> started;
};

/// An in-match store of the three products: cards, joker and undo at these prices, each raised by its multiplier.
inline std::shared_ptr<InGameStore> storeOf(double cards, double joker, double undo) {
    const auto product = [](const char* id, const char* classId, double price, double multiplier) {
        return nlohmann::json{{"id", id},
                              {"items", {{{"classId", classId}, {"value", 1}}}},
                              {"price", {{"value", price}, {"currency", {{"code", "coins"}}}}},
                              {"attributes", {{"multiplier", multiplier}}}};
    };
    const nlohmann::json record = {
        {"products", {product("c1", "card", cards, 2), product("j1", "joker", joker, 2), product("u1", "undo", undo, 1.5)}}};
    return std::make_shared<InGameStore>(&record);
}

/// The game screen's mediator on the real table and the real practice model, with the real popup queues and
/// catalogue, and fakes for the wallet, the journal, the configuration, the tutorials, the collections and the
/// sounds. Every stored spread is the same small one: gold cards 0-3 under card 4, free cards 5 ("d-1", plays
/// on the opening card), 6 ("s-9", does not) and 7 (a match-twice "h-2"), three draw cards.
class GameScreenMediatorRig : public GameTableRig {
protected:
    void SetUp() override {
        storeSpreads();
        shop.store = storeOf(20, 10, 5);
        GameTableRig::SetUp();
        nlohmann::json entry = locationEntry(4, "single", 0, "egypt");
        entry["attributes"]["coins_booster_multiplayer"] = 2;
        match.select(std::make_shared<LocationData>(&entry));
        container.bindings().deliverPending();
        match.mode = "single";
        for (const EventName& name :
             {EventName(AppEvent::MATCH_READY), EventName(AppEvent::SHOW_TUTORIAL), EventName(AppEvent::USER_LOST),
              EventName(AppEvent::USER_WINS), EventName(PlatformEvent::BACK_TO_LOBBY)}) {
            events.listenName(watcher, name.name, [this, name = std::string(name.name)] { heard.push_back(name); });
        }
    }
    void wire() override {
        GameTableRig::wire();
        container.add<IViewLayers>(views);
        container.add(*stage);
        container.add(nativeApp);
        container.add(folders);
        container.add("PopupProvider", provider);
        container.add("PopupManager", popups);
        container.add("EndGamePopupManager", endGamePopups);
        container.add("ProgressManager", journal);
        container.add("ConfigManager", settings);
        container.add("CollectionController", collections);
        container.add("UserTrackingController", tracking);
        container.add("StatsModel", wallet);
        container.add("StoresModel", shop);
        container.add("TutorialController", tutorial);
        wireLiveMatch();
        container.add("StuckController", stuck);
        container.add("PracticeConfigManager", practiceConfig);
        container.add("PracticeModel", practice);
        container.add("SoundManager", sounds);
        container.add("MatchingController", matching);
        container.add("CountDownMediatorMediator", finishes);
        container.add("GameScreenMediator", mediator);
    }

    /// The game server and the live match; a live table's fixture brings real ones.
    virtual void wireLiveMatch() {
        container.add<IGameApiService>("GameApiService", gameApi);
        container.add("LiveModel", live);
    }

    void storeSpreads() {
        SpreadBuilder builder;
        builder.draw(10, "s-6").draw(11, "s-7").draw(20, "c-0");
        builder.gold(0).gold(1).gold(2).gold(3).layout(4, "h-1", {0, 1, 2, 3}).layout(5, "d-1").layout(6, "s-9");
        builder.layout(7, "h-2", {}, rules::CardType::MatchTwice);
        for (const std::string_view key : MobilePracticeConfigManager::EMBEDDED_SPREAD_KEYS) {
            const auto path = app.path() / "assets" / "spreads" / (std::string(key) + ".json");
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path) << rules::spreadDocumentText(
                builder.url("https://host/spread_" + std::string(key) + ".json").build());
        }
    }

    /// The table enters the stage, as the screen switch puts it there.
    void showTable() { buildTable(); }
    /// The countdown ends, as the practice countdown's confirm event says.
    void countdownEnds() { events.dispatch(AppEvent::FINISH_COUNTDOWN); }
    /// A press on a button, as the button raises it.
    static void press(DisplayObject& button) { button.dispatchEvent(ButtonEvents::TRIGGERED, true); }
    /// Lets `ms` pass on both clocks.
    void wait(WallClock::Milliseconds ms) {
        _clock.advance(ms);
        _clock.runDue();
        advance(static_cast<double>(ms) / 1000.0);
    }
    void leaveTable() {
        table->removeFromParent();
        table.reset();
    }
    const PopupClass* shownPopup() const { return popups.popupClass(); }
    int count(std::string_view name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }

    NativeApp nativeApp;
    TempFolder app;
    AppFolders folders{app.path(), app.path()};
    MobilePopupProvider provider;
    MobilePopupManager popups;
    MobilePopupManager endGamePopups{ViewLayer::POPUP_LAYER};
    FakeRewardJournal journal;
    FakeMatchSettings settings;
    FakeCollections collections;
    FakeMatchTracking tracking;
    FakeMatchWallet wallet;
    FakeShop shop;
    FakeMatchTutorial tutorial;
    StuckStepsApi gameApi;
    StuckController stuck;
    MobilePracticeConfigManager practiceConfig;
    PracticeModel practice;
    RecordingSounds sounds;
    FakeLiveModel live;
    FakeMatching matching;
    KeptCountdownFinishes finishes;
    GameScreenMediator mediator;
    std::vector<std::string> heard;
};

}  // namespace rez::test
