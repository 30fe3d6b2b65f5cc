#pragma once

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/managers/ViewManager.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/views/ViewRig.hpp"
#include "app/views/lobby/LobbyScreenView.hpp"
#include "engine/core/Random.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/web/IForeground.hpp"
#include "platform/ui/TextsFactory.hpp"

namespace rez::test {

/// A screen catalogue that holds only what a test puts in.
class LobbyViewsStub final : public IViewsProvider {
public:
    const ViewClass* viewClass(ViewRole role) const override {
        const auto found = classes.find(role);
        return found != classes.end() ? found->second : nullptr;
    }
    std::map<ViewRole, const ViewClass*> classes;
};

/// The foreground flag the lobby follows, moved by the test.
class ForegroundFlag final : public IForeground {
public:
    bool isActive() const override { return active; }
    bool active = true;
};

/// A lobby screen on a wired screen, with the built lobby, location and unlock atlases and both backgrounds in the
/// store, and what the view raises on itself written down.
class LobbyRig : public ViewRig {
protected:
    explicit LobbyRig(int width = 1920, int height = 1080, int dpi = 96) : ViewRig(width, height, dpi) {}

    void SetUp() override {
        ViewRig::SetUp();
        _savedScale = TextsFactory::scaleFactor();
        TextsFactory().setScaleFactor(environment->scaleFactor());
        for (const char* atlas : {"lobby-assets", "locations-assets", "location-unlock-animation"}) {
            assets.atlases[atlas] = atlasOfTheScreen(atlas);
            assets.present.insert(atlas);
        }
        assets.fonts["end-game-font"] = shippedFont("end-game-font", textureScale());
        auto bubbles = std::make_shared<pugi::xml_document>();
        EXPECT_TRUE(bubbles->load_file(
            (AppFolders::programFolder() / "assets" / "textures" / "en" / "xhdpi" / "notification-bubbles.pex").c_str()));
        assets.xmls["notification-bubbles"] = bubbles;
        assets.textures["lobby-screen-background-v2"] = shippedTexture("lobby-screen-background-v2");
        assets.textures["lobby_tournaments_bg"] = shippedTexture("lobby_tournaments_bg");
    }
    void TearDown() override {
        ViewRig::TearDown();
        TextsFactory().setScaleFactor(_savedScale);
    }
    void wire() override {
        container.add(viewManager);
        container.add<IViewsProvider>("ViewsProvider", views);
        container.add(random);
        container.add<IForeground>("ActivityManager", foreground);
    }
    /// The game goes to the background or comes back; the lobby hears it on the next frame.
    void setForeground(bool active) {
        foreground.active = active;
        container.bindings().announce(&foreground, &IForeground::isActive);
        container.bindings().deliverPending();
    }

    /// Puts a lobby of that class on the stage and listens to it.
    template <class View>
    std::shared_ptr<View> show(const ViewClass& viewClass) {
        auto screen = std::dynamic_pointer_cast<View>(viewClass.make());
        stage->addChild(screen);
        screen->listen(ear, AppEvent::LOCATION_SWAP,
                       [this](const LocationChoice& choice) { swaps.push_back(choice.newLocation->id()); });
        screen->listen(ear, AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION, [this] { ++finished; });
        screen->listen(ear, AppEvent::LOCATION_TRIGGERED,
                       [this](const std::shared_ptr<LocationData>& location) { taps.push_back(location->id()); });
        return screen;
    }

    /// A configuration entry of the development server's kind: ids from 1, the tokens of the built icons; no XP
    /// multiplier when `xp` is none.
    static nlohmann::json entry(int id, int level, const std::string& type = "multi", int fee = 0, std::optional<double> xp = 1) {
        static const char* const TOKENS[] = {"egypt", "greek", "botticelli", "monet", "van-gogh"};
        static const char* const CUPS[] = {"sphinx-cup", "olympus-cup"};
        const std::string token = type == "tournament" ? CUPS[(id - 1) % 2] : TOKENS[(id - 1) % 5];
        nlohmann::json attributes = {{"icon", "locations-assets"},
                                     {"background", token + "-background"},
                                     {"entrance_fee", fee > 0 ? fee : 100 * id},
                                     {"prize", fee > 0 ? 2 * fee : 180 * id},
                                     {"token", token}};
        if (xp) attributes["xp_multiplayer"] = *xp;
        return {{"id", id}, {"name", token}, {"type", type}, {"level", level}, {"attributes", std::move(attributes)}};
    }
    /// A location of that entry.
    static std::shared_ptr<LocationData> location(int id, int level, bool locked, const std::string& type = "multi",
                                                  double xp = 1, int fee = 0) {
        const nlohmann::json record = entry(id, level, type, fee, xp);
        auto location = std::make_shared<LocationData>(&record);
        if (!locked) location->unlock();
        return location;
    }
    /// `count` locations, open up to `open` of them.
    static std::vector<std::shared_ptr<LocationData>> locations(int count, int open, const std::string& type = "multi") {
        std::vector<std::shared_ptr<LocationData>> list;
        for (int id = 1; id <= count; ++id) list.push_back(location(id, 3 * id, id > open, type));
        return list;
    }

    /// Lets every scroll and animation run out.
    void settle(double seconds = 6) { advance(seconds); }

    /// A touch that begins and ends on the middle of `target`.
    void tap(const DisplayObject& target) { tapAt(middleOf(target)); }
    void tapAt(Point point) {
        stage->processTouch(0, TouchPhase::Began, point, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, point, frames.elapsed());
    }
    Point middleOf(const DisplayObject& target) const {
        const Rect bounds = target.bounds(stage.get());
        return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    }

    std::shared_ptr<Container> root = std::make_shared<Container>();
    ViewManager viewManager{*root};
    LobbyViewsStub views;
    Random random{7};
    ForegroundFlag foreground;
    Owner ear;
    std::vector<int> swaps;
    std::vector<int> taps;
    int finished = 0;

private:
    double _savedScale = 0;
};

}  // namespace rez::test
