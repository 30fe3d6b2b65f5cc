#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/ViewRig.hpp"
#include "app/views/common/popups/AbstractPopup.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/display/Quad.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/IBrowser.hpp"

namespace rez::test {

/// Every layer of the view manager is the stage itself.
class StageLayers final : public IViewLayers {
public:
    explicit StageLayers(Stage& stage) : _stage(stage) {}
    DisplayObject& addView(std::shared_ptr<DisplayObject> view, std::string_view) override {
        DisplayObject& placed = *view;
        if (placed.parent() == nullptr) _stage.addChild(std::move(view));
        return placed;
    }
    void removeView(DisplayObject& view, bool dispose) override { view.removeFromParent(dispose); }

private:
    Stage& _stage;
};

/// A browser that only writes down what it was asked to open.
class RecordingBrowser final : public Wireable, public IBrowser {
public:
    bool navigateToURL(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::vector<std::string> opened;
};

/// The run-time caption atlases, drawn as the game draws them on a screen of that size and DPI.
struct CaptionAtlases {
    std::shared_ptr<TextureAtlas> texts;
    std::shared_ptr<TextureAtlas> extended;
};
inline CaptionAtlases drawCaptions(int width, int height, int dpi) {
    EventDispatcher events;
    FrameClock frames;
    WiringContainer wiring{events, frames};
    ConsoleRecorder console;
    RuntimeFacts facts;
    facts.width = width;
    facts.height = height;
    facts.dpi = dpi;
    MobileEnvironmentUtil environment(facts, console);
    NativeApp app;
    FakeAssets store;
    TextsFactory factory;
    wiring.add<IAssetsManager>("AssetsManager", store);
    wiring.add("Environment", environment);
    wiring.add(app);
    wiring.add("TextsFactory", factory);
    registerFaces();
    wiring.start();
    factory.generateAtlases();
    return {store.getTextureAtlas("texts-assets"), store.getTextureAtlas("texts-extended-assets")};
}

/// Dialog popups on the wired tablet: the fixed captions' atlas and the embedded atlas are in the store beside
/// the interface atlas, a browser records what is opened, the main popup queue shows popups on the stage, and
/// the outcomes a popup raises on itself are counted.
class DialogRig : public ViewRig {
protected:
    explicit DialogRig(int width = 1920, int height = 1080) : ViewRig(width, height) {}

    static void SetUpTestSuite() {
        savedScale = TextsFactory::scaleFactor();
        // Drawing every caption is slow: the suite shares one set, drawn as the game draws it.
        captions = drawCaptions(1920, 1080, 96).texts;
    }
    static void TearDownTestSuite() {
        captions.reset();
        TextsFactory().setScaleFactor(savedScale);
    }

    void SetUp() override {
        ViewRig::SetUp();
        assets.atlases["texts-assets"] = captions;
        assets.atlases["no-network-popup-token"] = shippedAtlas("no-network-popup", "embedded");
        assets.present.insert({"texts-assets", "no-network-popup-token"});
    }
    void wire() override {
        container.add<IBrowser>(browser);
        container.add(app);
        container.add<IViewLayers>(layers);
        container.add("PopupManager", popups);
    }

    /// Puts a popup in the middle of the screen, as its queue does, and counts its outcomes.
    std::shared_ptr<AbstractPopup> place(const std::shared_ptr<IPopup>& made) {
        auto popup = std::dynamic_pointer_cast<AbstractPopup>(made);
        popup->setPosition(960, 540);
        popup->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [this] { heard.emplace_back("confirmed"); });
        popup->listen(watcher, PlatformEvent::POPUP_DECLINED, [this] { heard.emplace_back("declined"); });
        stage->addChild(popup);
        return popup;
    }
    /// A touch that begins and ends on the middle of `target`, on the stage.
    void tap(DisplayObject& target) {
        const Rect bounds = target.bounds(stage.get());
        const Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        stage->processTouch(0, TouchPhase::Began, middle, 0);
        stage->processTouch(0, TouchPhase::Ended, middle, 0);
    }
    /// The lobby, dimmed as the queue dims it, for the pictures.
    void dimmedLobby() {
        stage->addChild(std::make_shared<Quad>(1920, 1080, 0x5A2D91));
        auto dim = std::make_shared<Quad>(1920, 1080, 0x000000);
        dim->setAlpha(0.5f);
        stage->addChild(dim);
    }

    RecordingBrowser browser;
    NativeApp app;
    StageLayers layers{*stage};
    MobilePopupManager popups;
    Owner watcher;
    std::vector<std::string> heard;

    static inline std::shared_ptr<TextureAtlas> captions;
    static inline double savedScale = 0;
};

}  // namespace rez::test
