/*
 * Drives the quit question in two ways. Most tests place it directly through the dialog rig and
 * read its outcome from the rig's list, where the close button and Keep Playing give "declined"
 * while Quit and Back give "confirmed". The queue test adds it to the popup queue instead, with
 * the application exit as the event to raise, and follows one Back press that asks and a second
 * that answers.
 */
#include "app/views/common/popups/QuitConfirmationPopup.hpp"

#include <functional>

#include "app/views/common/popups/DialogRig.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

using QuitConfirmationPopupTest = DialogRig;

// Gives null when the popup is of another class, so a caller that dereferences the result relies
// on having placed a quit question.
std::shared_ptr<QuitConfirmationPopup> asQuit(const std::shared_ptr<AbstractPopup>& popup) {
    return std::dynamic_pointer_cast<QuitConfirmationPopup>(popup);
}

TEST_F(QuitConfirmationPopupTest, EachAnswerEndsTheQuestionItsOwnWay) {
    struct Case {
        const char* name;
        std::function<void(QuitConfirmationPopup&)> act;
        std::string outcome;
    };
    const std::vector<Case> cases{
        {"close button", [this](auto& popup) { tap(*popup.closeButton()); }, "declined"},
        {"Keep Playing", [this](auto& popup) { tap(*popup.keepPlayingButton()); }, "declined"},
        {"Quit", [this](auto& popup) { tap(*popup.quitButton()); }, "confirmed"},
        {"Back", [this](auto&) { events.dispatch(PlatformEvent::KEY_BACK_PRESSED); }, "confirmed"},
    };
    for (const Case& c : cases) {
        heard.clear();
        auto popup = asQuit(place(QuitConfirmationPopup::CLASS.make()));
        c.act(*popup);
        EXPECT_EQ(heard, std::vector<std::string>{c.outcome}) << c.name;
        // A popup listens for Back while it is in place, so one left over from an earlier case
        // could add its own answer to the list of the Back case.
        popup->removeFromParent(true);
    }
}

TEST_F(QuitConfirmationPopupTest, ShowsTheQuestionOverTwoAnswersAndHearsNoOtherButton) {
    auto popup = asQuit(place(QuitConfirmationPopup::CLASS.make()));
    ASSERT_TRUE(popup->quitButton() && popup->keepPlayingButton() && popup->closeButton());
    EXPECT_LT(popup->keepPlayingButton()->x(), popup->quitButton()->x()) << "Keep Playing on the left";
    EXPECT_FLOAT_EQ(popup->keepPlayingButton()->y(), popup->quitButton()->y());
    EXPECT_GT(popup->closeButton()->x(), popup->quitButton()->x());
    EXPECT_LT(popup->closeButton()->y(), 0) << "at the top right";

    // A button of some other part that happens to lie inside the popup.
    auto stranger = std::make_shared<Quad>(10, 10);
    popup->addChild(stranger);
    stranger->dispatchEvent(ButtonEvents::TRIGGERED, true);
    EXPECT_TRUE(heard.empty());

    // The class name is the key under which the popup's own assets are filed, and the same key
    // removes them.
    const std::string token(QuitConfirmationPopup::CLASS.name());
    EXPECT_FALSE(assets.dynamicAssets[token].empty()) << "its panel and labels are its own";
    popup->removeFromParent(true);
    assets.removeAssets(token);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    EXPECT_TRUE(heard.empty()) << "not heard once torn down";
}

// As the lobby asks it: queued on a Back press, which it does not hear itself; the next Back leaves the game once
// the question has faded out.
TEST_F(QuitConfirmationPopupTest, TheBackThatAsksIsNotTheAnswerTheNextOneQuitsAfterTheFade) {
    int exits = 0;
    events.listen(watcher, PlatformEvent::PROCESS_APPLICATION_EXIT, [&exits] { ++exits; });
    events.listen(watcher, PlatformEvent::KEY_BACK_PRESSED, [this] {
        // The second Back reaches this listener too. The guard keeps it from queueing another
        // question while the first is showing or waiting.
        if (popups.popupClass() == nullptr && popups.queueLength() == 0)
            popups.add(&QuitConfirmationPopup::CLASS, {}, PlatformEvent::PROCESS_APPLICATION_EXIT);
    });
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    ASSERT_NE(dynamic_cast<QuitConfirmationPopup*>(popups.popup()), nullptr);
    advance(1);
    EXPECT_EQ(exits, 0);

    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    // The two steps bracket the end of the fade: no exit at 0.2 s after the answer, exactly one by
    // 0.3 s.
    advance(0.2);
    EXPECT_EQ(exits, 0) << "not before the fade has ended";
    advance(0.1);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(popups.popup(), nullptr);
}

// The question over a dim lobby, into build/test/showcase/quit-confirmation-popup.png.
TEST_F(QuitConfirmationPopupTest, Picture) {
    dimmedLobby();
    place(QuitConfirmationPopup::CLASS.make());
    picture("quit-confirmation-popup");
}

}  // namespace
}  // namespace rez::test
