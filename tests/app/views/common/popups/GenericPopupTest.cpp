/*
 * Tests message popups and the empty placeholder, first placed straight on the stage and then
 * shown by the real popup queue. A popup reports its outcome as an event on itself: the first
 * fixture records these in `heard`, while the queue tests count the closing event that the queue
 * sends on in answer. Time moves only through `advance`, so delays are checked just before and
 * just after they run out.
 */
#include "app/views/common/popups/GenericPopup.hpp"

#include "app/managers/ViewManager.hpp"
#include "app/views/ViewRig.hpp"
#include "app/views/common/popups/EmptyPopup.hpp"
#include "engine/app/NativeApp.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/Quad.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/mobile/MobilePopupManager.hpp"

namespace rez::test {
namespace {

// Without a delay the popup stays until something closes it, which is different from a delay of
// zero.
std::shared_ptr<GenericPopupOptions> message(std::optional<double> delay = std::nullopt) {
    auto options = std::make_shared<GenericPopupOptions>();
    options->title = "Loading";
    options->text = "It will take several seconds";
    options->delay = delay;
    return options;
}

/// Popups placed at the middle of the screen, with their outcomes counted.
class GenericPopupTest : public ViewRig {
protected:
    // The cast is unchecked, so only popups that derive from `AbstractPopup` may be passed in.
    std::shared_ptr<AbstractPopup> place(std::shared_ptr<IPopup> made) {
        auto popup = std::static_pointer_cast<AbstractPopup>(std::shared_ptr<IPopup>(made));
        popup->setPosition(960, 540);
        popup->listen(watcher, PlatformEvent::POPUP_CONFIRMED, [this] { heard.emplace_back("confirmed"); });
        popup->listen(watcher, PlatformEvent::POPUP_DECLINED, [this] { heard.emplace_back("declined"); });
        stage->addChild(popup);
        return popup;
    }

    Owner watcher;
    std::vector<std::string> heard;
};

TEST_F(GenericPopupTest, AMessageIsAPanelAsWideAsTheLayoutAndAsTallAsItsTexts) {
    auto popup = place(GenericPopup::CLASS.make(message()));
    // The panel has to be the popup's first child, as the cast does not check it. The factor 2 is
    // the scale of the test's screen.
    const auto& panel = static_cast<const NineSlice&>(*popup->childAt(0));
    EXPECT_FLOAT_EQ(panel.width(), 543 * 2);
    EXPECT_GT(panel.height(), 130 * 2);
    EXPECT_EQ(popup->numChildren(), 6u);
    EXPECT_FALSE(assets.dynamicAssets[std::string(GenericPopup::CLASS.name())].empty()) << "its texts are the popup's own";
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(5);
    EXPECT_TRUE(heard.empty()) << "Back does nothing, and without a delay it stays";
}

TEST_F(GenericPopupTest, ADelayedMessageConfirmsItselfOnceUnlessItWentFirst) {
    // With a delay of 2 the popup is silent at 1.9 seconds and has confirmed by 2.1.
    place(GenericPopup::CLASS.make(message(2)));
    advance(1.9);
    EXPECT_TRUE(heard.empty());
    advance(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"confirmed"});

    // The confirmed popup stays on the stage, so if it confirmed again during the later steps, the
    // lists checked there would show it.
    heard.clear();
    // Zero is a real delay: the popup confirms within the next 0.05 seconds instead of staying
    // open.
    place(GenericPopup::CLASS.make(message(0)));
    advance(0.05);
    EXPECT_EQ(heard, std::vector<std::string>{"confirmed"});

    heard.clear();
    auto gone = place(GenericPopup::CLASS.make(message(2)));
    advance(1);
    // Removed halfway through its delay; the clock then runs to 3 seconds, past the moment it
    // would have confirmed.
    gone->removeFromParent(true);
    advance(2);
    EXPECT_TRUE(heard.empty());
}

TEST_F(GenericPopupTest, BackDeclinesAPlaceholderWhichIsNeverSentBack) {
    auto placeholder = place(EmptyPopup::CLASS.make(nullptr));
    EXPECT_FALSE(placeholder->canStoreInQueue());
    EXPECT_EQ(placeholder->numChildren(), 0u);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(heard, std::vector<std::string>{"declined"});
    // Tearing the placeholder down must also end its listening for Back, or the second press would
    // add another outcome.
    placeholder->removeFromParent(true);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_EQ(heard.size(), 1u) << "not heard once torn down";
}

/// Messages shown by the main popup queue on the view manager's layers.
class GenericPopupQueueTest : public GenericPopupTest {
protected:
    void wire() override {
        container.add(app);
        container.add<IViewLayers>(views);
        container.add("PopupManager", popups);
    }

    NativeApp app;
    ViewManager views{*stage};
    MobilePopupManager popups;
};

TEST_F(GenericPopupQueueTest, ShowingAndClosingMessagesOftenLeavesNothingBehind) {
    constexpr Event<PopupResult> CLOSED{"test message closed"};
    int closed = 0;
    events.listen(watcher, CLOSED, [&] { ++closed; });
    const std::string token(GenericPopup::CLASS.name());
    // One that confirms itself, one taken away halfway through its delay, one pre-empted by a higher one.
    const auto round = [&] {
        // The delay of 0.5 runs out within the 0.9 seconds that follow, leaving time for the popup
        // to close before the next is added.
        popups.add(&GenericPopup::CLASS, {"permanent-assets"}, CLOSED, std::nullopt, 0, true, message(0.5));
        advance(0.9);
        popups.add(&GenericPopup::CLASS, {"permanent-assets"}, CLOSED, std::nullopt, 0, true, message(0.5));
        advance(0.2);
        // Taken away after 0.2 of its 0.5 seconds. The 0.6 that follow pass the end of the delay,
        // so a confirmation left pending would raise the count.
        popups.removePopup();
        advance(0.6);
        popups.add(&GenericPopup::CLASS, {"permanent-assets"}, CLOSED, std::nullopt, 0, true, message());
        // The placeholder's 19 outranks the message's 0 and takes its place. Its closing event is
        // in the fourth position, for declining, because Back declines it, whereas the messages
        // carry theirs in the third, for confirming.
        popups.add(&EmptyPopup::CLASS, {}, std::nullopt, CLOSED, 19);
        advance(0.3);
        events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
        advance(0.3);
        ASSERT_EQ(popups.popupClass(), &GenericPopup::CLASS) << "sent back and built anew";
        // This message has no delay, so it is confirmed by hand; otherwise it would stay open into
        // the next round.
        popups.popup()->view().dispatchEvent(PlatformEvent::POPUP_CONFIRMED, PopupResult{});
        advance(0.3);
    };
    // One round runs before the counts are taken, so anything set up once on first use is not
    // mistaken for a leak.
    round();
    const std::size_t listeners = events.listenerCount();
    const std::size_t animations = frames.size();
    const std::size_t onMainLayer = views.layer(ViewManager::MAIN_LAYER).numChildren();
    for (int i = 0; i < 5; ++i) round();
    // Each of the 1 + 5 rounds closes three popups with an event: the delayed message, the
    // placeholder and the message that returns. The one taken away adds none, which gives 18.
    EXPECT_EQ(closed, 6 * 3);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(events.listenerCount(), listeners);
    EXPECT_EQ(frames.size(), animations);
    EXPECT_EQ(views.layer(ViewManager::MAIN_LAYER).numChildren(), onMainLayer) << "no popup and no dim layer stay";
    // Comparing with the first round alone would miss something left by that round and never added
    // to, so the layer must also be empty outright.
    EXPECT_EQ(onMainLayer, 0u);
    EXPECT_TRUE(assets.dynamicAssets[token].empty()) << "the texts went with each popup";
}

// A message popup over a dim screen, into build/test/showcase/generic-popup.png.
TEST_F(GenericPopupTest, Picture) {
    // Children are drawn in the order they are added: backdrop, then the half-transparent dim,
    // then the popup at full brightness.
    auto backdrop = std::make_shared<Quad>(1920, 1080, 0x5A2D91);
    stage->addChild(backdrop);
    auto dim = std::make_shared<Quad>(1920, 1080, 0x000000);
    dim->setAlpha(0.5f);
    stage->addChild(dim);
    auto options = message();
    options->title = "Connection Error!";
    options->text = "Could not connect to Rezavovov Tindel. Please check your internet connection and try again.";
    place(GenericPopup::CLASS.make(options));
    picture("generic-popup");
}

}  // namespace
}  // namespace rez::test
