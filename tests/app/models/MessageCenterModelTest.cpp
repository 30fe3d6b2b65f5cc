#include "app/models/MessageCenterModel.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/FriendsController.hpp"
#include "app/controllers/IGameStartTutorial.hpp"
#include "app/controllers/ISocialLoginBonus.hpp"
#include "app/controllers/SocialRig.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "engine/display/Container.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/features/events/MessageCenterEvent.hpp"
#include "platform/features/events/StoreEvent.hpp"
#include "platform/managers/common/IUploadedImages.hpp"
#include "platform/managers/common/UserTrackingManager.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/managers/web/IConnectivity.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"
#include "platform/support/FakeAssets.hpp"
#include "platform/ui/IViewLayers.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {
namespace {

using nlohmann::json;
using Trace = std::vector<std::string>;

/// The main layer, off any stage: popups put on it are made but never wired.
class Layers final : public IViewLayers {
public:
    DisplayObject& addView(std::shared_ptr<DisplayObject> view, std::string_view) override {
        DisplayObject& placed = *view;
        if (placed.parent() == nullptr) layer->addChild(std::move(view));
        return placed;
    }
    void removeView(DisplayObject& view, bool dispose) override { view.removeFromParent(dispose); }

    std::shared_ptr<Container> layer = std::make_shared<Container>();
};

class Connectivity final : public Wireable, public IConnectivity {
public:
    bool isConnected() const override { return connected; }
    void set(bool value) {
        connected = value;
        _bindings->announce(this, &IConnectivity::isConnected);
    }
    bool connected = true;

private:
    Inject<BindingRegistry> _bindings{this};
};

class Tutorial final : public Wireable, public IGameStartTutorial {
public:
    const TutorialsEnum* currentTutorialKey() const override { return step; }
    void getFakeBotAvatar() override {}
    const TutorialsEnum* step = nullptr;
};

/// The match context, whose selected location's fee the test says can or cannot be paid.
class FeeCheck final : public Wireable, public IMatchContext, public IMatchStartCheck {
public:
    std::shared_ptr<LocationData> location() const override { return nullptr; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "practice_mode"; }
    int userLevel() const override { return 1; }
    void selectPracticeLocation() override {}
    const std::optional<std::string>& matchingId() const override { return _none; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _none; }
    bool isUserCanBuyGame() override { return canPay; }
    const std::string& gameMode() const override { return _mode; }
    bool canPay = true;

private:
    std::string _mode = "multi";
    std::optional<std::string> _none;
    std::shared_ptr<UserAvatar> _avatar = std::make_shared<UserAvatar>();
};

class NoImages final : public Wireable, public IUploadedImages {
public:
    std::optional<std::string> getImageURLFor(std::string_view) const override { return std::nullopt; }
};

/// The social-login benefits offer, which notes in the trace that it was asked for.
class Benefits final : public Wireable, public ISocialLoginBonus {
public:
    int facebookLoginBonus() const override { return 0; }
    void showBenefitsPopup() override { trace->push_back("benefits"); }
    Trace* trace = nullptr;
};

/// One player's run of the model. `script` lists what happens, in order; `trace` what the player then saw: each
/// lobby-shown asking adds its answer ("yes" or "no"), and each popup that opened adds its name ("center", "ask",
/// "benefits").
struct Row {
    const char* name;
    Trace script;
    Trace trace;
    bool guest = false;
    bool messaging = true;
    /// Seconds since the last daily popup as the device stored it; none when nothing is stored.
    std::optional<std::int64_t> lastShownAgo;
    /// Whether the run stored its own time as the last showing.
    bool storesTime = false;
};

constexpr std::int64_t DAY = 1440 * 60;

class MessageCenterModelTest : public test::SocialRig, public ::testing::WithParamInterface<Row> {
protected:
    void addSocialComponents(WiringContainer& wiring) override {
        // The popups' atlases are at hand, so that a queued popup is made at once.
        _assets.addTextureAtlas("message-center", nullptr);
        _assets.addTextureAtlas("countdown-popup", nullptr);
        _benefits.trace = &trace;
        wiring.add<IViewLayers>(_layers);
        wiring.add<IAssetsManager>("AssetsManager", _assets);
        wiring.add("NetworkManager", network);
        wiring.add("UserTracking", _tracking);
        wiring.add("TutorialController", tutorial);
        wiring.add("UploadedImagesManager", _images);
        wiring.add("MatchManager", match);
        wiring.add("BenefitsOfFacebookController", _benefits);
        wiring.add("PopupProvider", _popupRoles);
        wiring.add("PopupManager", popups);
        wiring.add("FriendsController", _friends);
        wiring.add("MessageCenter", model);
    }

    void configure(bool guest, bool messaging) {
        json d = {{"uid", "42"},
                  {"s", "s1"},
                  {"config",
                   {{"features", {{{"id", "messaging"}, {"enabled", messaging}, {"settings", json::object()}}}},
                    {"game_actions", json::array()}}}};
        if (guest) d["token"] = "guest-42";
        config.setConfig(ServerReply{std::make_shared<const json>(json{{"d", d}})},
                         guest ? AppConfigManager::Login::Guest : AppConfigManager::Login::Service);
        nextFrame();
    }
    std::int64_t now() const { return _clock.epochMs() / 1000; }
    std::optional<json> stored() const { return SharedObjectUtil::read(MessageCenterModel::LAST_SHOW_IN_LOBBY_KEY); }

    /// Notes the popup that opened, if one did, and lets it go at once.
    void notePopup() {
        const PopupClass* shown = popups.popupClass();
        if (shown == nullptr) return;
        if (shown == &_popupRoles.messageCenterPopup()) trace.emplace_back("center");
        if (shown == &_popupRoles.askCoinsPopup()) trace.emplace_back("ask");
        popups.removePopup(std::nullopt, {}, 0);
    }
    void run(const std::string& step) {
        if (step == "ask") {
            trace.emplace_back(model.tryRunOnLobbyShownAction() ? "yes" : "no");
        } else if (step.starts_with("push:")) {
            events.dispatch(PlatformEvent::APP_INVOKED_FROM_NOTIFICATION, NotificationOpening{step.substr(5)});
        } else if (step == "offline" || step == "online") {
            network.set(step == "online");
            nextFrame();
        } else if (step == "play button step" || step == "no step") {
            tutorial.step = step == "no step" ? nullptr : &TutorialsEnum::PLAY_BUTTON_TUTORIAL;
        } else if (step == "short of coins") {
            match.canPay = false;
            events.dispatch(StoreEvent::FETCH_LOW_COINS_STORE, StoreInvocation{"lobby"});
        } else if (step == "can pay") {
            match.canPay = true;
        } else if (step == "low coins store closed") {
            events.dispatch(StoreEvent::LOW_COINS_STORE_CLOSED, PopupResult{});
        } else if (step == "coin store closed") {
            events.dispatch(StoreEvent::COIN_STORE_CLOSED, PopupResult{});
        } else if (step == "free coins closed") {
            events.dispatch(AppEvent::ON_COIN_BONUS_CONFIRMED, PopupResult{});
        } else if (step == "gift button") {
            model.onGiftButton();
        } else if (step == "friends updated") {
            events.dispatch(MessageCenterEvent::MESSAGE_CENTER_FRIENDS_UPDATED);
        } else {
            ADD_FAILURE() << "no such step: " << step;
        }
        notePopup();
    }

    Connectivity network;
    Tutorial tutorial;
    FeeCheck match;
    MobilePopupManager popups;
    MessageCenterModel model{"https://graph.example.test/default/picture"};
    Trace trace;

private:
    Layers _layers;
    test::FakeAssets _assets;
    UserTrackingManager _tracking;
    NoImages _images;
    Benefits _benefits;
    AbstractPopupProvider _popupRoles;
    FriendsController _friends;
};

TEST_P(MessageCenterModelTest, TheLobbyPushesAndTheShortBalanceOpenWhatTheyShould) {
    const Row& row = GetParam();
    if (row.lastShownAgo) SharedObjectUtil::write(MessageCenterModel::LAST_SHOW_IN_LOBBY_KEY, now() - *row.lastShownAgo);
    const std::optional<json> before = stored();
    ASSERT_NO_FATAL_FAILURE(configure(row.guest, row.messaging));
    for (const std::string& step : row.script) run(step);
    EXPECT_EQ(trace, row.trace);
    EXPECT_EQ(stored(), row.storesTime ? std::optional<json>(now()) : before);
}

const Row ROWS[] = {
    // The daily ask-coins popup: once a run, for a player logged in with "messaging", after the interval.
    {"daily ask once a run", {"ask", "ask"}, {"yes", "ask", "no"}, false, true, std::nullopt, true},
    {"daily ask one second early", {"ask"}, {"no"}, false, true, DAY - 1},
    {"daily ask when the interval is up", {"ask"}, {"yes", "ask"}, false, true, DAY, true},
    {"no daily ask for a guest", {"ask"}, {"no"}, true},
    {"no daily ask without messaging", {"ask"}, {"no"}, false, false},
    // Each push marker opens the message center at the next asking, one marker an asking.
    {"send push", {"push:message_center_send", "ask", "ask"}, {"yes", "center", "yes", "ask"}, false, true, std::nullopt, true},
    {"request push", {"push:message_center_request", "ask", "ask"}, {"yes", "center", "no"}, false, true, std::nullopt, true},
    {"request-response push",
     {"push:message_center_requestresponse", "ask", "ask"},
     {"yes", "center", "no"},
     false,
     true,
     std::nullopt,
     true},
    {"two markers, two askings",
     {"push:message_center_send message_center_request", "ask", "ask", "ask"},
     {"yes", "center", "yes", "center", "no"},
     false,
     true,
     std::nullopt,
     true},
    {"a push without a marker", {"push:", "push:coins_bonus", "ask"}, {"no"}, false, true, DAY - 1},
    {"a guest's push", {"push:message_center_send", "ask", "ask"}, {"yes", "center", "no"}, true},
    {"a push without messaging", {"push:message_center_request", "ask"}, {"yes", "center"}, false, false, std::nullopt, true},
    // Offline, or at the play-button step, nothing opens and the marker waits for a later asking.
    {"offline keeps the marker",
     {"offline", "push:message_center_send", "ask", "online", "ask"},
     {"no", "yes", "center"},
     false,
     true,
     DAY - 1},
    {"the play-button step keeps the marker",
     {"play button step", "push:message_center_request", "ask", "ask", "no step", "ask"},
     {"no", "no", "yes", "center"},
     false,
     true,
     std::nullopt,
     true},
    // Short of coins: the first store closing while the fee is still out of reach waits for the free-coins popup.
    {"short of coins, logged in",
     {"short of coins", "low coins store closed", "coin store closed", "free coins closed", "free coins closed"},
     {"ask"}},
    {"short of coins, from the coin store", {"short of coins", "coin store closed", "free coins closed"}, {"ask"}},
    {"short of coins, then paid", {"short of coins", "low coins store closed", "can pay", "free coins closed"}, {}},
    {"short of coins, paid in the store", {"short of coins", "can pay", "low coins store closed", "free coins closed"}, {}},
    {"short of coins, a guest", {"short of coins", "low coins store closed", "free coins closed"}, {}, true},
    {"a free-coins popup without a short balance", {"free coins closed"}, {}},
    // The gift button: the ask-coins popup, or for a guest the social-login offer and the ask-coins popup once
    // the friends come.
    {"gift button", {"gift button", "friends updated"}, {"ask"}},
    {"gift button, a guest", {"gift button", "friends updated", "friends updated"}, {"benefits", "ask"}, true},
};

INSTANTIATE_TEST_SUITE_P(Runs, MessageCenterModelTest, ::testing::ValuesIn(ROWS), [](const auto& info) {
    std::string name;
    for (const char c : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace rez
