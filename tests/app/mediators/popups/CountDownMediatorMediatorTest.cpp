/*
 * Runs the practice countdown through the popup queue and its mediator on a clock the tests move
 * by hand, and checks which words, pictures and app events come out at which second. show() queues
 * a popup with one event for a confirmed end and one for a declined end; advance() moves the
 * clock, and nextFrame() hands changed match values to whoever is bound to them. Both listeners
 * write into one list, so a test sees order and repeats as well as presence. A second fixture puts
 * the same wiring on several screens and saves pictures.
 */
#include "app/mediators/popups/CountDownMediatorMediator.hpp"

#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/managers/web/configs/AppConfigManager.hpp"

namespace rez::test {
namespace {

/// A countdown whose finish must come even once it has gone, as the second tutorial game's does.
class LastingCountdown final : public PracticeCountdownPopup {
public:
    // The queue takes a popup by the address of its class record, so this variant needs one of its
    // own; the constructor hands it to the base so that the popup does not pass for a plain
    // practice countdown.
    static const PopupClass CLASS;
    explicit LastingCountdown(const SharedPopupOptions& options = nullptr) : PracticeCountdownPopup(CLASS, options) {}

protected:
    // show() also passes this event as the confirm event, but that one is lost when the popup is
    // declined; returning it here is what makes it come after a decline too.
    std::optional<Event<>> lastingFinish() const override { return AppEvent::FINISH_COUNTDOWN; }
};
const PopupClass LastingCountdown::CLASS{"tests::LastingCountdown", &PracticeCountdownPopup::CLASS, true,
                                         &makePopup<LastingCountdown>};

/// The countdowns as the game shows them: queued on the main popup queue, started by their mediator.
class CountDownMediatorMediatorTest : public MatchDialogRig {
protected:
    void wire() override {
        MatchDialogRig::wire();
        container.add("ConfigManager", config);
        container.add("CountDownMediatorMediator", mediator);
    }
    void SetUp() override {
        MatchDialogRig::SetUp();
        events.listen(watcher, AppEvent::FINISH_COUNTDOWN, [this] { raised.emplace_back("finish countdown"); });
        events.listen(watcher, PlatformEvent::BACK_TO_LOBBY, [this] { raised.emplace_back("back to lobby"); });
    }
    /// Queued as the game screen queues the practice countdown.
    PracticeCountdownPopup* show(const PopupClass& popupClass = PracticeCountdownPopup::CLASS) {
        // The first event belongs to a confirmed end, the second to a declined one. The cast below
        // reads the popup now showing, so an earlier one must have left before show() is called
        // again; a popup of another type gives null.
        popups.add(&popupClass, {}, AppEvent::FINISH_COUNTDOWN, PlatformEvent::BACK_TO_LOBBY);
        return dynamic_cast<PracticeCountdownPopup*>(popups.popup());
    }
    void nextFrame() { container.bindings().deliverPending(); }

    AppConfigManager config{console};
    CountDownMediatorMediator mediator;
    std::vector<std::string> raised;
};

TEST_F(CountDownMediatorMediatorTest, CountsThreeTwoOneStartAndStartsPlayFourSecondsIn) {
    PracticeCountdownPopup* popup = show();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(mediator.popup(), popup);
    // Each number is the wait since the previous check, so the checks fall at 0, 0.75, 1.5, 2.25
    // and 3.25 s. The start word is listed twice: as it appears, and a second later, when its
    // shrinking is over and the scale can be read.
    const std::vector<std::pair<double, std::string>> words{
        {0, "countdown-3"}, {0.75, "countdown-2"}, {0.75, "countdown-1"}, {0.75, "countdown-start"}, {1, "countdown-start"}};
    for (const auto& [after, key] : words) {
        advance(after);
        ASSERT_TRUE(popup->textKey()) << frames.elapsed();
        EXPECT_EQ(*popup->textKey(), key) << frames.elapsed();
        EXPECT_TRUE(popup->text()->visible());
    }
    EXPECT_NEAR(popup->text()->scaleX(), 1, 1e-6) << "each word shrinks from 1.5 to 1";
    EXPECT_TRUE(raised.empty()) << "at 3.25 s";
    // 3.25 + 0.8 = 4.05 s, just past the confirmation; the next 0.25 s reach 4.3 s, by when the
    // fade is over and the confirm event has been raised.
    advance(0.8);
    EXPECT_TRUE(raised.empty()) << "confirmed at 4 s, fading out";
    advance(0.25);
    EXPECT_EQ(raised, std::vector<std::string>{"finish countdown"});
    EXPECT_EQ(mediator.popup(), nullptr);
}

TEST_F(CountDownMediatorMediatorTest, BackLeadsToTheLobbyAndThePracticeFinishThenChangesNothing) {
    show();
    advance(2);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    // Runs to 6 s, well past the 4.3 s by which an undisturbed countdown has raised its finish, so
    // a timer left running would show up as a second entry.
    advance(4);
    EXPECT_EQ(raised, std::vector<std::string>{"back to lobby"});
}

TEST_F(CountDownMediatorMediatorTest, ALastingFinishComesAlthoughItsPopupWasDeclined) {
    show(LastingCountdown::CLASS);
    advance(2);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(1);
    EXPECT_EQ(raised, std::vector<std::string>{"back to lobby"});
    // 2 + 1 + 1.1 = 4.1 s, just past the 4 s mark: the lasting finish keeps the time of the full
    // countdown and is not brought forward by the decline at 2 s.
    advance(1.1);
    EXPECT_EQ(raised, (std::vector<std::string>{"back to lobby", "finish countdown"}));
}

TEST_F(CountDownMediatorMediatorTest, ThePlayersPictureComesWhenKnownAndAsSoonAsItIs) {
    const auto ann = player("Ann", "bot-avatar-1");
    match.setUser(ann);
    nextFrame();
    PracticeCountdownPopup* popup = show();
    ASSERT_TRUE(popup->userPic());
    EXPECT_EQ(popup->userPic()->avatar(), ann) << "known before: right after the start";
    popup->decline();
    // Lets the declined popup fade out and leave, so that the next show() returns a new popup and
    // not this one.
    advance(0.3);

    const auto bob = player("Bob", "bot-avatar-2");
    popup = show();
    match.setUser(bob);
    EXPECT_EQ(popup->userPic()->avatar(), ann) << "not before the next frame's delivery";
    nextFrame();
    EXPECT_EQ(popup->userPic()->avatar(), bob);
}

TEST_F(CountDownMediatorMediatorTest, OnlyARealOpponentWithAPictureReachesACountdownAndOnlyItsOwn) {
    auto faceless = player("Faceless", "bot-avatar-3");
    // Blanks only the picture, so that a refusal of this user cannot be put down to anything else;
    // the next one, set up from no data, covers the made-up case.
    faceless->setAvatar(std::string());
    auto madeUp = std::make_shared<UserAvatar>();
    madeUp->init(nullptr, random);
    ASSERT_TRUE(madeUp->isFake());
    const auto carl = player("Carl", "bot-avatar-4");

    // Each gets a frame of its own: set within one frame, the second could replace the first
    // before delivery, and the first would go untested.
    for (const auto& refused : {faceless, madeUp}) {
        match.setOpponent(refused);
        nextFrame();
    }
    PracticeCountdownPopup* popup = show();
    EXPECT_EQ(popup->opponentAvatar(), nullptr);
    match.setOpponent(carl);
    nextFrame();
    EXPECT_EQ(popup->opponentAvatar(), carl);
    popup->decline();
    advance(0.3);

    popup = show();
    EXPECT_EQ(popup->opponentAvatar(), nullptr) << "the last popup's opponent went with it";
    popup->decline();
    advance(0.3);

    // Set again because the opponent went with the popup before. This time it is delivered while
    // no countdown is open and has to wait for the next one's start.
    match.setOpponent(carl);
    nextFrame();
    popup = show();
    EXPECT_EQ(popup->opponentAvatar(), carl) << "one that came before the popup is handed over at its start";
}

class CountdownPicture : public MatchDialogPictures {
protected:
    void wire() override {
        MatchDialogPictures::wire();
        container.add("ConfigManager", config);
        container.add("CountDownMediatorMediator", mediator);
    }
    AppConfigManager config{console};
    CountDownMediatorMediator mediator;
};

// The practice countdown at "3" and at "Start!", into build/test/showcase/practice-countdown-<screen>.png and
// practice-countdown-start-<screen>.png.
TEST_P(CountdownPicture, Picture) {
    table(false);
    match.setUser(player("Ann", "bot-avatar-1"));
    container.bindings().deliverPending();
    popups.add(&PracticeCountdownPopup::CLASS, {}, AppEvent::FINISH_COUNTDOWN, PlatformEvent::BACK_TO_LOBBY);
    advance(0.3);
    picture(shot("practice-countdown"));
    // 0.3 + 2.3 = 2.6 s, after the start word appears at 2.25 s and before the confirmation at 4
    // s. The first shot, at 0.3 s, falls before the 3 gives way at 0.75 s.
    advance(2.3);
    picture(shot("practice-countdown-start"));
}

INSTANTIATE_TEST_SUITE_P(Screens, CountdownPicture, ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test
