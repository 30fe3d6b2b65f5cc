/*
 * Drives the no-moves offer, a popup that ends as "confirmed" when the player pays to play on, or
 * "declined" on close, Back or a time-out. The fixture places the popup straight on the rig's
 * stage, where its answers land in heard and time moves only through advance(). One test goes
 * through the popup queue instead, where the same answers come out as app events after a fade. The
 * picture tests share the popup but not the fixture.
 */
#include "app/views/common/popups/game/NoMovesPopup.hpp"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "app/views/common/popups/GenericPopup.hpp"
#include "app/views/common/popups/MatchDialogRig.hpp"
#include "app/views/common/popups/game/NoMovesPopupOptions.hpp"
#include "engine/display/Image.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez::test {
namespace {

class NoMovesPopupTest : public MatchDialogRig {
protected:
    // Without arguments the price is 20 and no time-out is given, so the popup falls back to its
    // seven seconds. A test that needs the time-out out of the way, or close by, passes its own.
    std::shared_ptr<NoMovesPopup> offer(double price = 20, std::optional<double> timeout = std::nullopt) {
        return place<NoMovesPopup>(NoMovesPopup::CLASS.make(std::make_shared<NoMovesPopupOptions>(price, timeout)));
    }
};

TEST_F(NoMovesPopupTest, ATimeOutThatIsMissingOrNoUseWaitsSevenSeconds) {
    // Zero, a negative and a NaN count as no time-out at all, while any positive value is taken as
    // it stands: 2.5 stays 2.5, neither rounded nor raised to 7. The NaN needs a case of its own
    // because comparisons with it are false, so a check such as "at or below zero" would let it
    // through.
    const std::vector<std::pair<std::optional<double>, double>> cases{{std::nullopt, 7}, {0.0, 7},   {std::nan(""), 7},
                                                                      {-3.0, 7},         {12.0, 12}, {2.5, 2.5}};
    for (const auto& [given, taken] : cases) {
        EXPECT_EQ(NoMovesPopupOptions(20, given).timeout(), taken) << (given ? std::to_string(*given) : "none");
    }
}

TEST_F(NoMovesPopupTest, OnlyItsOwnOptionsMakeIt) {
    // Both ways to get it wrong: no options at all, and options of another popup type. Each must
    // throw before a popup exists, with the same message.
    for (const SharedPopupOptions& options :
         {SharedPopupOptions{}, SharedPopupOptions{std::make_shared<GenericPopupOptions>()}}) {
        try {
            NoMovesPopup::CLASS.make(options);
            ADD_FAILURE() << "made without its options";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "options must be NoMovesPopupOptions");
        }
    }
}

TEST_F(NoMovesPopupTest, PlayOnShowsThePriceGoingAndConfirmsWhenItHasRisen) {
    // The time-out of 1 s is close behind the end of the rise, so a time-out left running would
    // show up as a second answer within the test.
    auto popup = offer(7.5, 1);
    ASSERT_TRUE(popup->playOnButton());
    tap(*popup->playOnButton());
    ASSERT_TRUE(popup->risingPrice()) << "-7.5 Coins on its way up";
    const float start = popup->risingPrice()->y();
    // Both buttons go dead as soon as Play on is pressed, though "confirmed" is heard only when
    // the price has risen.
    EXPECT_FALSE(popup->playOnButton()->touchable());
    EXPECT_FALSE(popup->closeButton()->touchable());

    advance(0.7);
    EXPECT_TRUE(heard.empty()) << "neither the rise's end nor the time-out of 1 s yet";
    EXPECT_LT(popup->risingPrice()->y(), start);
    // At 0.85 s in all the rise is over, still short of the 1 s time-out, so this "confirmed" can
    // only come from the rise.
    advance(0.15);
    EXPECT_EQ(heard, std::vector<std::string>{"confirmed"});
    EXPECT_FALSE(popup->risingPrice());
    // Goes on to 2.85 s, well past the moment when the time-out would have fired.
    advance(2);
    EXPECT_EQ(heard, std::vector<std::string>{"confirmed"}) << "the time-out was cancelled";
}

TEST_F(NoMovesPopupTest, TheFirstAnswerIsTheOnlyOne) {
    struct Case {
        const char* name;
        std::function<void(NoMovesPopup&)> first;
        std::function<void(NoMovesPopup&)> then;
        std::string outcome;
    };
    const auto playOn = [this](NoMovesPopup& popup) { tap(*popup.playOnButton()); };
    const auto close = [this](NoMovesPopup& popup) { tap(*popup.closeButton()); };
    const auto back = [this](NoMovesPopup&) { events.dispatch(PlatformEvent::KEY_BACK_PRESSED); };
    // Just over the default seven seconds, which offer() leaves in force here.
    const auto waitOut = [this](NoMovesPopup&) { advance(7.05); };
    const std::vector<Case> cases{
        {"close, then Play on", close, playOn, "declined"},          {"Back, then Play on", back, playOn, "declined"},
        {"the time-out, then Play on", waitOut, playOn, "declined"}, {"Play on twice", playOn, playOn, "confirmed"},
        {"Play on, then Back", playOn, back, "confirmed"},           {"Play on, then the time-out", playOn, waitOut, "confirmed"},
    };
    for (const Case& c : cases) {
        heard.clear();
        auto popup = offer();
        c.first(*popup);
        c.then(*popup);
        // A confirmation is held back until the price has risen, which takes less than 0.85 s. The
        // extra second lets it arrive, and gives a wrong second answer time to be heard in the
        // declined cases too.
        advance(1);
        EXPECT_EQ(heard, std::vector<std::string>{c.outcome}) << c.name;
        popup->removeFromParent(true);
    }
}

TEST_F(NoMovesPopupTest, ItsPressesDoNotReachTheScreenBelow) {
    int heardByScreen = 0;
    // Listens on the stage, above the popup, so a press that travelled up out of the popup would
    // be counted.
    stage->listen(watcher, ButtonEvents::TRIGGERED, [&heardByScreen] { ++heardByScreen; });
    auto popup = offer();
    tap(*popup->closeButton());
    popup->removeFromParent(true);
    // A fresh offer, since the first one has been answered and would ignore Play on.
    popup = offer();
    tap(*popup->playOnButton());
    EXPECT_EQ(heardByScreen, 0);
}

// As the game screen asks for it: buying comes as "more cards confirmed", turning it down as the stuck ribbon,
// each once the band has faded.
TEST_F(NoMovesPopupTest, TheQueueTurnsItsAnswersIntoTheScreensEvents) {
    int bought = 0;
    int ribbons = 0;
    events.listen(watcher, AppEvent::MORE_CARDS_CONFIRMED, [&bought] { ++bought; });
    events.listen(watcher, AppEvent::SHOW_PLAYER_STUCK_RIBBON, [&ribbons] { ++ribbons; });
    const auto ask = [this] {
        // The first event stands for "confirmed", the second for "declined". The cast gives null
        // when the queue shows nothing or another popup, which the assertions after each ask()
        // catch.
        popups.add(&NoMovesPopup::CLASS, {}, AppEvent::MORE_CARDS_CONFIRMED, AppEvent::SHOW_PLAYER_STUCK_RIBBON, 0, true,
                   std::make_shared<NoMovesPopupOptions>(20, 12));
        return dynamic_cast<NoMovesPopup*>(popups.popup());
    };
    NoMovesPopup* popup = ask();
    ASSERT_NE(popup, nullptr);
    tap(*popup->playOnButton());
    // The rise has ended by now but the band is still fading. The event follows between 1 s and
    // 1.3 s after the press.
    advance(1);
    EXPECT_EQ(bought, 0) << "not before the fade";
    advance(0.3);
    EXPECT_EQ(bought, 1);

    popup = ask();
    ASSERT_NE(popup, nullptr);
    // The 12 s time-out plus 0.3 s for the fade. The default of seven seconds would pass this
    // check as well, so it proves the ribbon comes, and the count of bought proves that nothing
    // was sold.
    advance(12.3);
    EXPECT_EQ(ribbons, 1) << "the configured time-out";
    EXPECT_EQ(bought, 1);
}

class NoMovesPopupPicture : public MatchDialogPictures {};

// The offer over a dim table, and its price on the way up, into build/test/showcase/no-moves-popup-<screen>.png.
TEST_P(NoMovesPopupPicture, Picture) {
    table();
    auto popup = place<NoMovesPopup>(NoMovesPopup::CLASS.make(std::make_shared<NoMovesPopupOptions>(20)));
    picture(shot("no-moves-popup"));
    tap(*popup->playOnButton());
    // Halfway up: the rise is known to be still running at 0.7 s, so the price is in the picture.
    advance(0.4);
    picture(shot("no-moves-popup-buying"));
}

INSTANTIATE_TEST_SUITE_P(Screens, NoMovesPopupPicture, ::testing::Values(TABLET_SCREEN, SQUARER_TABLET_SCREEN, PHONE_SCREEN),
                         screenName);

}  // namespace
}  // namespace rez::test
