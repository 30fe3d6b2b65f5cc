/*
 * Sets up everything a message center popup needs, so that a test only has to fill `model`, call
 * `open()` and `tap()`. Captions are drawn once per suite and handed to the assets before each
 * test, while the model and the random source go into the container for the popup to find. What
 * the popup then reports is collected in `heard`.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/views/common/popups/AbstractPopup.hpp"
#include "app/views/common/popups/DialogRig.hpp"
#include "app/views/common/popups/messagecenter/FakeMessageCenter.hpp"
#include "app/views/common/widgets/AvatarRig.hpp"
#include "engine/core/Random.hpp"
#include "platform/events/PlatformEvent.hpp"

namespace rez::test {

/// The message center's popups on the wired tablet, with their atlases, the names' font, the run-time captions,
/// the real picture loader and a message center made to order.
class MessageCenterRig : public AvatarRig {
protected:
    // The text scale is shared state outside the fixture, so it is saved before the captions are
    // drawn and put back in the teardown; otherwise the next suite would start with this one's
    // scale.
    static void SetUpTestSuite() {
        savedScale = TextsFactory::scaleFactor();
        captions = drawCaptions(1920, 1080, 96);
    }
    static void TearDownTestSuite() {
        captions = {};
        TextsFactory().setScaleFactor(savedScale);
    }
    void SetUp() override {
        AvatarRig::SetUp();
        assets.addTextureAtlas("message-center", shippedAtlas("message-center"));
        assets.addTextureAtlas("texts-assets", captions.texts);
        assets.addTextureAtlas("texts-extended-assets", captions.extended);
        assets.fonts["facebookNames"] = shippedFont("facebookNames");
    }
    void wire() override {
        AvatarRig::wire();
        container.add("MessageCenter", model);
        container.add(random);
    }

    template <class P>
    std::shared_ptr<P> open() {
        auto popup = std::make_shared<P>();
        popup->setPosition(960, 540);
        // Listening starts before the popup joins the stage, so an event sent while it is being
        // added is recorded too.
        popup->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [this] { heard.emplace_back("confirmed"); });
        popup->listen(watcher, PlatformEvent::POPUP_DECLINED, [this] { heard.emplace_back("declined"); });
        stage->addChild(popup);
        return popup;
    }
    void tap(const DisplayObject& target) {
        // Bounds are taken in stage coordinates, as touches are: a target at x 100 and 60 wide is
        // pressed at x 130. Beginning and ending at one point makes it a tap, not a drag.
        const Rect bounds = target.bounds(stage.get());
        const Point middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
        stage->processTouch(0, TouchPhase::Began, middle, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, middle, frames.elapsed());
    }

    FakeMessageCenter model;
    // The same starting value for every test keeps random choices repeatable.
    Random random{7};
    Owner watcher;
    std::vector<std::string> heard;
    // Static, so one copy serves the tests of every suite derived from this rig; the teardown
    // empties it.
    static inline CaptionAtlases captions;
    static inline double savedScale = 0;
};

}  // namespace rez::test
