/*
 * Checks the dialogs that lead a player through the tutorial games: the offer, the end of the
 * first round and the end of the second. The first two wait for their button, while the last ends
 * the game by its delay or when the lobby shows, whichever comes first. The dialogs go through the
 * popup queue, and two counters fed by app events tell how often the tutorial moved on. Separate
 * tests check how the texts are read from the settings and draw each dialog on several screens.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/tutorial/EndFirstRoundPopup.hpp"
#include "app/views/common/popups/tutorial/EndSecondRoundPopup.hpp"
#include "app/views/common/popups/tutorial/PlayFirstTimePopup.hpp"
#include "app/views/common/popups/tutorial/TutorialDialogOptions.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/web/configs/ConfigFeature.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

// A text can be left out in two ways, `nullopt` or an empty string, and the dialogs draw their
// default for both; callers pass either one to test that.
std::shared_ptr<TutorialDialogOptions> texts(std::optional<std::string> title, std::optional<std::string> subTitle,
                                             std::optional<std::string> button, std::optional<double> delay = std::nullopt) {
    auto options = std::make_shared<TutorialDialogOptions>();
    options->title = std::move(title);
    options->subTitle = std::move(subTitle);
    options->button = std::move(button);
    options->delay = delay;
    return options;
}

/// The dialogs queued on the main queue as the game queues them; "tutorial match completed" and the offer's
/// confirmation are counted.
class TutorialGameDialogsTest : public MatchDialogRig {
protected:
    // The screen is a parameter so that the picture fixture below can pass its own; plain tests
    // run on the tablet.
    explicit TutorialGameDialogsTest(const DialogScreen& screen = TABLET_SCREEN) : MatchDialogRig(screen) {}

    void SetUp() override {
        MatchDialogRig::SetUp();
        events.listen(watcher, AppEvent::TUTORIAL_MATCH_COMPLETED, [this] { ++completed; });
        events.listen(watcher, AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED, [this] { ++offerTaken; });
    }
    // No confirm or decline event is given to the queue, so a rise in `completed` must come from
    // the dialog itself.
    void showSecondEnd(SharedPopupOptions options) {
        popups.add(&EndSecondRoundPopup::CLASS, {}, std::nullopt, std::nullopt, 0, true, std::move(options));
    }

    int completed = 0;
    int offerTaken = 0;
};

TEST_F(TutorialGameDialogsTest, TheOfferAndTheFirstEndDialogGoOnlyByTheirButtonAndDrawDefaultsForTextsLeftOut) {
    struct Case {
        const char* what;
        const PopupClass* dialog;
        EventName confirm;
        SharedPopupOptions options;
        std::string title, subTitle, button;
    };
    // The first case mixes a given title, a missing subtitle and an empty button text; the second
    // passes no options at all. Between them they reach each way of falling back to a default.
    const std::vector<Case> cases{
        {"the offer with a title of its own", &PlayFirstTimePopup::CLASS, AppEvent::PLAY_FIRST_TIME_POPUP_CONFIRMED,
         texts("Welcome!", std::nullopt, ""), "Welcome!", "Play tutorial game", "Play"},
        {"the first end dialog without texts", &EndFirstRoundPopup::CLASS, AppEvent::TUTORIAL_MATCH_COMPLETED, nullptr,
         "Greate Job!", "Let's try something a little harder", "PLAY!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so the counters start again from zero for each.
        completed = offerTaken = 0;
        popups.add(c.dialog, {}, c.confirm, std::nullopt, 0, true, c.options);
        auto* dialog = dynamic_cast<TutorialGameDialog*>(popups.popup());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->title(), c.title);
        EXPECT_EQ(dialog->subTitle(), c.subTitle);
        EXPECT_EQ(dialog->buttonLabel(), c.button);
        // A full second follows the key press, so a dialog that closed with an animation would be
        // gone by the time it is checked.
        events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
        advance(1);
        EXPECT_EQ(popups.popup(), dialog) << "Back leaves it: nothing else leads on from here";
        ASSERT_TRUE(dialog->button());
        tap(*dialog->button());
        advance(0.3);
        EXPECT_EQ(popups.popup(), nullptr);
        // The queue was given one event for this case, so the sum must be 1: a second
        // confirmation, or the other dialog's event, would make it 2.
        EXPECT_EQ(completed + offerTaken, 1);
    }
}

TEST_F(TutorialGameDialogsTest, TheSecondEndDialogEndsTheGameOnceAfterItsDelayOrWhenTheLobbyShowsFirst) {
    // `delay` is what the dialog is given, `lobbyAt` the time at which the test shows the lobby,
    // and `backAtOnce` presses Back right after opening. An empty `lobbyAt` means the lobby stays
    // away until the end of the case.
    struct Case {
        const char* what;
        std::optional<double> delay;
        std::optional<double> lobbyAt;
        bool backAtOnce;
    };
    for (const Case& c : {Case{"the lobby shows before the delay runs out", 1.0, 0.4, false},
                          Case{"the delay runs out, the dialog waits for the lobby", 1.0, std::nullopt, false},
                          Case{"Back takes it away; the game still ends at its time", 1.0, std::nullopt, true},
                          Case{"no delay: the game ends on the next frame", std::nullopt, std::nullopt, false}}) {
        SCOPED_TRACE(c.what);
        completed = 0;
        showSecondEnd(texts(std::nullopt, std::nullopt, std::nullopt, c.delay));
        // Kept as a bare pointer and used only while the dialog is up; after Back the code looks
        // at the queue and the counter instead.
        auto* dialog = dynamic_cast<EndSecondRoundPopup*>(popups.popup());
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->canStoreInQueue());
        EXPECT_FALSE(dialog->button()) << "\"Loading...\" stands in its place";
        EXPECT_EQ(dialog->title(), "You got it!");
        double elapsed = 0;
        if (c.backAtOnce) {
            events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
            advance(0.3);
            // The time spent closing counts towards the delay, so it is remembered and taken off
            // the wait further down.
            elapsed = 0.3;
            EXPECT_EQ(popups.popup(), nullptr);
        }
        // Without a delay the game must not end inside the call that queues the dialog, but a
        // single short step is enough.
        if (!c.delay) {
            EXPECT_EQ(completed, 0) << "not while the queue puts it up";
            advance(0.05);
            EXPECT_EQ(completed, 1);
        }
        // The lobby shows at 0.4 s, before the delay of 1 s. The count must rise within the
        // dispatch itself, with no time passing.
        if (c.lobbyAt) {
            advance(*c.lobbyAt);
            EXPECT_EQ(completed, 0);
            events.dispatch(AppEvent::SHOW_LOBBY);
            EXPECT_EQ(completed, 1) << "at once, when the lobby shows";
            advance(0.3);
            EXPECT_EQ(popups.popup(), nullptr) << "it closed itself";
        } else if (c.delay) {
            // Stops 0.1 s short of the delay, then goes 0.1 s past it. With a delay of 1 s and
            // Back pressed, 0.3 s are already gone, so the wait is 1 - 0.1 - 0.3 = 0.6, which
            // reaches 0.9 s; the next 0.2 reaches 1.1 s.
            advance(*c.delay - 0.1 - elapsed);
            EXPECT_EQ(completed, 0);
            advance(0.2);
            EXPECT_EQ(completed, 1);
        }
        // Long enough for the 1 s timer to fire again in the case where the lobby had already
        // ended the game.
        advance(2);
        EXPECT_EQ(completed, 1) << "never twice";
        // A dialog that neither Back nor the lobby has closed is still up here and has already
        // ended the game; showing the lobby now must close it without counting again.
        if (popups.popup() != nullptr) {
            events.dispatch(AppEvent::SHOW_LOBBY);
            EXPECT_EQ(completed, 1) << "the lobby only closes it now";
            advance(0.3);
            EXPECT_EQ(popups.popup(), nullptr);
        }
    }
}

TEST(TutorialDialogOptionsTest, TheTextsComeFromTheTutorialSettingsOnlyWhileTheFeatureIsOn) {
    const nlohmann::json settings{{"tutorial_start_title", ""},
                                  {"tutorial_start_subtitle", "A quick round"},
                                  {"tutorial_first_title", "Nice!"},
                                  {"tutorial_second_title", "Done!"}};
    // Both features carry the same settings and differ only in the enabled flag, so a difference
    // in the texts can come only from that flag.
    const ConfigFeature on({{"id", "tutorial"}, {"enabled", true}, {"settings", settings}});
    const ConfigFeature off({{"id", "tutorial"}, {"enabled", false}, {"settings", settings}});

    const auto offer = TutorialDialogOptions::offer(&on);
    EXPECT_EQ(offer->title, "Let's practice!") << "an empty setting keeps the default";
    EXPECT_EQ(offer->subTitle, "A quick round");
    EXPECT_EQ(offer->button, "Play");
    EXPECT_EQ(TutorialDialogOptions::offer(&off)->subTitle, "Play tutorial game");

    const auto first = TutorialDialogOptions::firstRoundEnd(&on);
    EXPECT_EQ(first->title, "Nice!");
    // This stays empty instead of being filled in here, unlike the offer's button, which already
    // has its default in the options.
    EXPECT_EQ(first->button, std::nullopt) << "as the settings stand; the dialog draws its default";
    // No feature at all gives the default title, just as a disabled one gives default texts.
    EXPECT_EQ(TutorialDialogOptions::firstRoundEnd(nullptr)->title, "Greate Job!");

    const auto second = TutorialDialogOptions::secondRoundEnd(&on);
    EXPECT_EQ(second->title, "Done!");
    EXPECT_EQ(second->delay, 1.0) << "no \"popup_timeout\": the usual delay";
    // Works on a copy, so the settings without a timeout remain as they were. The whole number 3
    // is read as the delay 3.0.
    nlohmann::json timed = settings;
    timed["popup_timeout"] = 3;
    const ConfigFeature timedOn({{"id", "tutorial"}, {"enabled", true}, {"settings", timed}});
    EXPECT_EQ(TutorialDialogOptions::secondRoundEnd(&timedOn)->delay, 3.0);
    EXPECT_EQ(TutorialDialogOptions::secondRoundEnd(&off)->subTitle, "Now let's go find you someon to play against");
}

/// Each dialog over the table, with the game's own texts, into build/test/showcase/.
class TutorialGameDialogPictures : public TutorialGameDialogsTest, public ::testing::WithParamInterface<DialogScreen> {
protected:
    // `GetParam()` is static, so it can be called here, before the base fixture is built with the
    // screen it returns.
    TutorialGameDialogPictures() : TutorialGameDialogsTest(GetParam()) {}
};

TEST_P(TutorialGameDialogPictures, OfferFirstEndAndSecondEnd) {
    table();
    popups.add(&PlayFirstTimePopup::CLASS, {}, std::nullopt, std::nullopt, 0, true, TutorialDialogOptions::offer(nullptr));
    // Half a second lets the dialog settle before it is drawn.
    advance(0.5);
    picture(shot("tutorial-offer"));
    // Each dialog is taken off the queue before the next is added, so that the next one can come
    // up and be drawn alone.
    popups.removePopup(std::nullopt, {}, 0);
    popups.add(&EndFirstRoundPopup::CLASS, {}, std::nullopt, std::nullopt, 0, true,
               TutorialDialogOptions::firstRoundEnd(nullptr));
    advance(0.5);
    picture(shot("tutorial-first-end"));
    popups.removePopup(std::nullopt, {}, 0);
    showSecondEnd(TutorialDialogOptions::secondRoundEnd(nullptr));
    advance(0.5);
    picture(shot("tutorial-second-end"));
}

// Three screens with three dialogs each give nine pictures.
INSTANTIATE_TEST_SUITE_P(Screens, TutorialGameDialogPictures, ::testing::Values(TABLET_SCREEN, SMALL_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test
