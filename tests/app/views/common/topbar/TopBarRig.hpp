#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/PlayerStateFakes.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/views/common/topbar/BalanceWidget.hpp"
#include "app/views/common/topbar/TopBar.hpp"
#include "app/views/common/topbar/TopBarAndStreamsView.hpp"
#include "app/views/common/topbar/XpWidget.hpp"
#include "app/views/common/widgets/AvatarRig.hpp"
#include "engine/core/Random.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/features/models/IPlayerStats.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/common/IFeatureSettings.hpp"
#include "platform/managers/web/IMatchStartCheck.hpp"
#include "platform/vo/Stats.hpp"

namespace rez::test {

/// The player's shown stats and coins, announced as the player model announces them.
class FakeShownPlayer final : public Wireable, public IPlayerStats, public IPlayerWallet {
public:
    std::shared_ptr<Stats> userStats() const override { return _stats; }
    std::int32_t balance() const override { return _coins; }

    void setStats(int xp, int level, int prevLimit, int limit, int nextLevel) {
        auto stats = std::make_shared<Stats>();
        stats->xp = xp;
        stats->level = level;
        stats->xpPrevLimit = prevLimit;
        stats->xpLimit = limit;
        stats->nextLevel = nextLevel;
        _stats = std::move(stats);
        _bindings->announce(this, &IPlayerStats::userStats);
    }
    void setCoins(std::int32_t coins) {
        _coins = coins;
        _bindings->announce(this, &IPlayerWallet::balance);
    }

private:
    std::shared_ptr<Stats> _stats;
    std::int32_t _coins = 0;
    Inject<BindingRegistry> _bindings{this};
};

/// The match context as the top bar sees it: the player's profile, the game mode and the entrance-fee check.
class FakeMatchEntry final : public Wireable, public IMatchContext, public IMatchStartCheck {
public:
    std::shared_ptr<LocationData> location() const override { return nullptr; }
    std::optional<std::vector<std::string>> opponentCollectionItems() const override { return std::nullopt; }
    std::string matchID() const override { return "practice_mode"; }
    int userLevel() const override { return 1; }
    const std::optional<std::string>& matchingId() const override { return _matchingId; }
    const std::shared_ptr<UserAvatar>& userAvatar() const override { return _avatar; }
    const std::optional<std::string>& userId() const override { return _userId; }
    void selectPracticeLocation() override {}
    const std::string& gameMode() const override { return mode; }
    bool isUserCanBuyGame() override {
        ++feeChecks;
        return canPay;
    }

    void setAvatar(std::shared_ptr<UserAvatar> avatar) {
        _avatar = std::move(avatar);
        _bindings->announce(this, &IMatchContext::userAvatar);
    }

    std::string mode = "multi";
    bool canPay = true;
    int feeChecks = 0;

private:
    std::optional<std::string> _userId;
    std::optional<std::string> _matchingId;
    std::shared_ptr<UserAvatar> _avatar;
    Inject<BindingRegistry> _bindings{this};
};

/// The configuration's enabled features and their settings.
class FakeFeatures final : public Wireable, public IFeatureSettings {
public:
    const nlohmann::json* enabledFeatureSettings(std::string_view featureId) const override {
        const auto found = enabled.find(std::string(featureId));
        return found == enabled.end() ? nullptr : &found->second;
    }
    std::map<std::string, nlohmann::json> enabled;
};

/// A lobby's class and a screen that says it is one.
inline std::shared_ptr<DisplayObject> makeNothing(const ViewParams&) { return nullptr; }
inline const ViewClass LOBBY_SCREEN{"tests::LobbyScreen", nullptr, false, &makeNothing};
inline const ViewClass GAME_SCREEN{"tests::GameScreen", nullptr, false, &makeNothing};

class FakeScreen final : public Container {
public:
    explicit FakeScreen(const ClassDescriptor& kind) : _kind(kind) {}
    const ClassDescriptor* classDescriptor() const override { return &_kind; }

private:
    const ClassDescriptor& _kind;
};

class FakeViewsProvider final : public Wireable, public IViewsProvider {
public:
    const ViewClass* viewClass(ViewRole role) const override {
        return role == ViewRole::LobbyOneVsOneScreen ? &LOBBY_SCREEN : nullptr;
    }
};

/// The application controller's screens: the current one and the overlay.
class FakeScreens final : public Wireable, public IAppScreens {
public:
    std::weak_ptr<DisplayObject> currentView() const override { return _current; }
    std::shared_ptr<TopBarAndStreamsView> topBarAndStreams() const override { return overlay; }
    void show(std::shared_ptr<DisplayObject> screen) {
        _current = std::move(screen);
        _bindings->announce(this, &IAppScreens::currentView);
    }
    std::shared_ptr<TopBarAndStreamsView> overlay;

private:
    std::weak_ptr<DisplayObject> _current;
    Inject<BindingRegistry> _bindings{this};
};

/// The top bar's overlay on the main layer of a real view manager, with the built art and fonts, the player's
/// stats and coins, and the player's picture from the loopback host.
class TopBarRig : public AvatarRig {
protected:
    TopBarRig() = default;
    TopBarRig(int width, int height) : AvatarRig(width, height) {}

    void SetUp() override {
        AvatarRig::SetUp();
        // The large art, at the screen's own scale.
        assets.atlases["permanent-assets"] = shippedAtlas("permanent-assets", "textures/en", textureScale());
        for (const char* font : {"balance-font", "topbar-font"}) assets.fonts[font] = shippedFont(font, textureScale());
        XpWidget::setUpdateWithAnimation(true);
    }
    void TearDown() override {
        XpWidget::setUpdateWithAnimation(true);
        AvatarRig::TearDown();
    }
    void wire() override {
        AvatarRig::wire();
        container.add(views);
        container.add(random);
        container.add("StatsModel", player);
        container.add("MatchManager", match);
    }

    /// Builds the overlay on the main layer, as the application does with its first screen.
    std::shared_ptr<TopBarAndStreamsView> placeOverlay() {
        auto overlay = std::make_shared<TopBarAndStreamsView>();
        views.addView(overlay);
        return overlay;
    }
    /// Bound users take what was announced, as at the start of the next frame.
    void nextFrame() { container.bindings().deliverPending(); }
    /// A touch that begins and ends on the middle of `target`, and the frames of a button's release.
    void tap(DisplayObject& target) {
        const Rect bounds = target.bounds(stage.get());
        const Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        stage->processTouch(0, TouchPhase::Began, middle, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, middle, frames.elapsed());
        advance(0.1);
    }
    static std::string shownBalance(const BalanceWidget& widget) {
        return widget.balanceText() ? widget.balanceText()->text() : std::string("(none)");
    }

    ViewManager views{*stage};
    Random random{7};
    FakeShownPlayer player;
    FakeMatchEntry match;
};

}  // namespace rez::test
