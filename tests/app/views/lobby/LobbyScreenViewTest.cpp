/*
 * Drives the lobby screens as their mediator would and checks what they show and raise. Most tests
 * put a tablet lobby on the rig's stage, hand it a list with `updateLocations`, then tap, scroll
 * or switch the controls and let time pass with `settle` or `advance`. The rig's listeners write
 * down swaps, taps and finished sequences by location id, and the tests compare those records with
 * the view's own state. Ids start at 1 and list indexes at 0, while the carousel's data has a
 * blank entry at either end, so index 2 is id 3 and carousel entry 3.
 */
#include "app/views/lobby/LobbyScreenView.hpp"

#include <string>
#include <vector>

#include "app/views/lobby/CollectionButton.hpp"
#include "app/views/lobby/FreeCoinsButton.hpp"
#include "app/views/lobby/LobbyOneVsOneScreenView.hpp"
#include "app/views/lobby/LobbyRig.hpp"
#include "app/views/lobby/LobbyTournamentScreenView.hpp"
#include "app/views/lobby/LocationIcon.hpp"
#include "app/views/lobby/TournamentEntranceFee.hpp"
#include "app/views/lobby/UnlockAtTextField.hpp"
#include "app/views/phone/PhoneLobbyScreenView.hpp"
#include "app/views/tablet/TabletLobbyScreenView.hpp"
#include "app/views/tablet/TabletLobbyTournamentScreenView.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez::test {
namespace {

using Locations = std::vector<std::shared_ptr<LocationData>>;
using Ids = std::vector<int>;

/// A settings panel of the size of the real one, for the rule that hides it.
const ViewClass PANEL_CLASS{"tests::Panel", nullptr, false, [](const ViewParams&) -> std::shared_ptr<DisplayObject> {
                                // Makes a new quad on each call and ignores the parameters, so no
                                // panel is shared between views.
                                return std::make_shared<Quad>(300, 400, 0x6A2FA8);
                            }};

class LobbyScreenViewTest : public LobbyRig {
protected:
    std::shared_ptr<LobbyOneVsOneScreenView> lobby() { return show<LobbyOneVsOneScreenView>(TabletLobbyScreenView::CLASS); }
    /// The icon in the middle slot.
    LocationIcon* centreIcon(const LobbyScreenView& view) const {
        // The blank entry in front shifts the icons by one: centre index 2 is renderer 3. The
        // result is null when that slot has no location icon, so callers check it before use.
        return dynamic_cast<LocationIcon*>(view.carousel()->rendererFor(static_cast<std::size_t>(view.centreIndex() + 1)));
    }
};

TEST_F(LobbyScreenViewTest, AnAbsentEmptyOrUnchangedListLeavesTheCarouselAsItIs) {
    auto view = lobby();
    view->updateLocations(nullptr, nullptr, nullptr);
    const Locations none;
    view->updateLocations(&none, nullptr, nullptr);
    EXPECT_TRUE(view->carousel()->data().empty());
    EXPECT_FALSE(view->location());
    EXPECT_TRUE(swaps.empty());

    const Locations list = locations(5, 5);
    view->updateLocations(&list, nullptr, nullptr, 2);
    EXPECT_EQ(view->carousel()->data().size(), 7u) << "a blank entry at either end";
    EXPECT_EQ(swaps, Ids{3});
    // With `false` the centre moves at once; the next line reads it without a frame having passed.
    view->setLocation(*list[4], false);
    ASSERT_EQ(view->location(), list[4]);

    // The same locations again, as the mediator passes them on each announcement: nothing moves or is raised.
    swaps.clear();
    // Asks for index 0, so a list wrongly taken as new would show up as a jump from the fifth
    // location to the first.
    view->updateLocations(&list, nullptr, nullptr, 0);
    EXPECT_EQ(view->location(), list[4]);
    EXPECT_EQ(view->carousel()->data()[1]->locationData(), list[0]);
    EXPECT_TRUE(swaps.empty());
}

TEST_F(LobbyScreenViewTest, AnIndexPastTheEndCentresTheLastLocationAndRaisesOneSwap) {
    auto view = lobby();
    const Locations list = locations(5, 5);
    // Index 7 of five locations is clamped to 4, whose id is 5. The single swap shows that the
    // clamping happens before anything is announced.
    view->updateLocations(&list, nullptr, nullptr, 7);
    EXPECT_EQ(view->location(), list[4]);
    EXPECT_EQ(view->centreIndex(), 4);
    EXPECT_EQ(swaps, Ids{5});
    EXPECT_TRUE(view->playBtn()->visible());
}

TEST_F(LobbyScreenViewTest, TheForegroundFlagIsLoggedAndItsReturnLaysTheCarouselOutAgain) {
    auto view = lobby();
    const Locations list = locations(5, 5);
    view->updateLocations(&list, nullptr, nullptr, 2);
    // Renderer 3 is the centred icon: index 2 plus the leading blank.
    DisplayObject* icon = view->carousel()->rendererFor(3);
    ASSERT_NE(icon, nullptr);
    const Point laidOut{icon->x(), icon->y()};

    // Counts how often a text occurs in the whole log, resuming one character after each match.
    const auto count = [](std::string_view line) {
        const std::string log = Logging::getLogString();
        int found = 0;
        for (auto at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++found;
        return found;
    };
    // The log may already hold this text by now, so only the increase after the return is checked.
    const int returns = count("isActive true");

    setForeground(false);
    EXPECT_EQ(count("isActive false"), 1);
    // Moving the icon by hand makes a new layout visible: its position can only return to
    // `laidOut` if the carousel places it again.
    icon->setPosition(laidOut.x + 500, laidOut.y + 500);
    setForeground(false);
    EXPECT_FLOAT_EQ(icon->x(), laidOut.x + 500) << "nothing is laid out while away";
    setForeground(true);
    EXPECT_EQ(count("isActive true"), returns + 1);
    EXPECT_FLOAT_EQ(icon->x(), laidOut.x);
    EXPECT_FLOAT_EQ(icon->y(), laidOut.y);
}

TEST_F(LobbyScreenViewTest, TheFreeCoinsHaloRisesOverTheButtonWhileAnythingIsReady) {
    auto view = lobby();
    const auto& button = view->freeCoinsBtn();
    ASSERT_NE(button, nullptr);
    const auto& halo = button->halo();
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->parent(), &button->overlay()) << "above the body, in the overlay that takes no touches";
    EXPECT_FALSE(halo->touchable());
    // The topmost child is the number's label if there is one and the badge itself otherwise. The
    // cast gives both branches of the conditional a common pointer type.
    const DisplayObject* count =
        button->badgeNumber() ? static_cast<const DisplayObject*>(button->badgeNumber().get()) : button->badge().get();
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(button->overlay().childAt(button->overlay().numChildren() - 1), count) << "the count stays on top";
    EXPECT_FALSE(halo->visible());
    // The two sources of readiness are kept apart and the halo shows while either is on; a single
    // shared flag would go dark when the adverts' one is cleared below.
    view->updateFreeCoinsButtonAdv(true);
    EXPECT_TRUE(halo->visible());
    view->updateFreeCoinsButtonCoinBonus(true);
    view->updateFreeCoinsButtonAdv(false);
    EXPECT_TRUE(halo->visible()) << "the coin bonus is still ready";
    view->updateFreeCoinsButtonCoinBonus(false);
    EXPECT_FALSE(halo->visible());
}

TEST_F(LobbyScreenViewTest, ScrollButtonsShowWhereThereIsSomewhereToGo) {
    auto view = lobby();
    const Locations one = locations(1, 1);
    view->updateLocations(&one, nullptr, nullptr);
    EXPECT_FALSE(view->scrollLeftBtn()->visible());
    EXPECT_FALSE(view->scrollRightBtn()->visible());

    const Locations five = locations(5, 5);
    view->updateLocations(&five, nullptr, nullptr, 2);
    // Drops the swaps raised by the two rebuilds, so that the final comparison covers the taps
    // alone.
    swaps.clear();
    EXPECT_TRUE(view->scrollLeftBtn()->visible());
    EXPECT_TRUE(view->scrollRightBtn()->visible());

    // From index 2 two taps reach index 4, the end, where the right button goes. One tap back
    // gives index 3, hence the ids 4, 5, 4.
    tap(*view->scrollRightBtn());
    settle(1);
    EXPECT_EQ(view->location(), five[3]);
    tap(*view->scrollRightBtn());
    settle(1);
    EXPECT_EQ(view->location(), five[4]);
    EXPECT_TRUE(view->scrollLeftBtn()->visible());
    EXPECT_FALSE(view->scrollRightBtn()->visible());
    EXPECT_TRUE(view->carousel()->touchable());

    tap(*view->scrollLeftBtn());
    settle(1);
    EXPECT_EQ(view->location(), five[3]);
    EXPECT_EQ(swaps, (Ids{4, 5, 4}));
}

TEST_F(LobbyScreenViewTest, ALockedCentredLocationShowsItsLevelInPlaceOfThePlayButton) {
    auto view = lobby();
    Locations list = locations(5, 2);
    // Spells out the level the caption must show; the helper's three levels per id give 12 for id
    // 4 as well.
    list[3] = location(4, 12, true);
    view->updateLocations(&list, nullptr, nullptr, 3);
    EXPECT_TRUE(view->unlockFrame()->visible());
    ASSERT_TRUE(view->unlockCaption());
    EXPECT_TRUE(view->unlockCaption()->visible());
    EXPECT_EQ(view->unlockCaption()->text(), "UNLOCKS AT LEVEL 12");
    EXPECT_FALSE(view->playBtn()->visible());

    view->setLocation(*list[1], false);
    EXPECT_FALSE(view->unlockFrame()->visible());
    EXPECT_FALSE(view->unlockCaption()->visible());
    EXPECT_TRUE(view->playBtn()->visible());
    // PLAY needs both an open location and the controls on. Here the location stays open and only
    // the controls change.
    view->setAccessiblityForControls(false);
    EXPECT_FALSE(view->playBtn()->visible());
    view->setAccessiblityForControls(true);
    EXPECT_TRUE(view->playBtn()->visible());
}

// The player's level arrives after the first rebuild and opens the centred location in its record: the next rebuild
// shows PLAY in place of the caption although the same record stays in the middle.
TEST_F(LobbyScreenViewTest, ARebuildShowsTheCentredLocationOpenedInPlace) {
    auto view = lobby();
    Locations list = locations(3, 0);
    list[0] = location(1, 1, true);
    view->updateLocations(&list, nullptr, nullptr, 0);
    ASSERT_TRUE(view->unlockCaption()->visible());
    list[0]->unlock();
    // The list holds the same records, yet it is not skipped like the unchanged list in the first
    // test: the opened lock makes it count as changed, so a second swap for id 1 is raised.
    view->updateLocations(&list, nullptr, nullptr, 0);
    EXPECT_FALSE(view->unlockCaption()->visible());
    EXPECT_FALSE(view->unlockFrame()->visible());
    EXPECT_TRUE(view->playBtn()->visible());
    EXPECT_EQ(swaps, (Ids{1, 1})) << "one swap for each rebuild, none from the refresh";
}

TEST_F(LobbyScreenViewTest, TheSequencePlaysEveryUnlockThenEveryUpgradeEachListFromItsEnd) {
    auto view = lobby();
    const Locations first = locations(5, 1);
    view->updateLocations(&first, nullptr, nullptr, 0);
    std::vector<int> stops;
    // Notes the centred location at the end of each scroll, which gives the order in which the
    // sequence visits its stops. The first list is already in place, so its layout is not
    // recorded.
    view->carousel()->listen(ear, ScrollEvents::SCROLL_COMPLETE, [&] { stops.push_back(view->location()->id()); });

    // The level-up opened 3 and 5 and raised the fee of 2.
    Locations after = locations(5, 1);
    // Raises the fee of id 2 from 200 to 450 and its prize from 360 to 900. The location itself
    // stays locked, which matters for PLAY at the end.
    after[1]->upgradeLocation(*location(2, 6, true, "multi", 1, 450));
    after[2]->unlock();
    after[4]->unlock();
    view->setAccessiblityForControls(false);
    const Ids upgraded{2};
    const Ids unlocked{3, 5};
    view->updateLocations(&after, &upgraded, &unlocked, 0);
    bool playShown = false;
    // At most 400 steps of 0.05 s, or 20 s, so a sequence that never finishes fails the checks
    // below instead of hanging. The small steps also catch PLAY if it shows only briefly between
    // two stops.
    for (int step = 0; step < 400 && finished == 0; ++step) {
        advance(0.05);
        playShown = playShown || view->playBtn()->visible();
    }
    // The unlocks {3, 5} are taken from the back as 5 and 3, and only then comes the upgrade of 2.
    EXPECT_EQ(stops, (Ids{5, 3, 2}));
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(playShown);
    EXPECT_FALSE(view->carousel()->touchable()) << "the step's action holds the carousel until the controls come back";
    // Entries 1 to 5 are the locations; 0 and 6 are the blanks. A mark left standing would still
    // ask for its animation after the sequence is over.
    for (std::size_t k = 1; k <= 5; ++k) {
        EXPECT_FALSE(view->carousel()->data()[k]->isUnlockAnimation()) << k;
        EXPECT_FALSE(view->carousel()->data()[k]->isUgraded()) << k;
    }

    // The controls come back; the centred location, upgraded but locked, starts nothing.
    EXPECT_EQ(view->location(), after[1]);
    view->setAccessiblityForControls(true);
    EXPECT_FALSE(view->playBtn()->visible());
    EXPECT_TRUE(view->carousel()->touchable());
}

TEST_F(LobbyScreenViewTest, ASequenceOnTheCentredLocationStillPlaysAndLeavesItCentred) {
    auto view = lobby();
    const Locations list = locations(5, 5);
    view->setAccessiblityForControls(false);
    // Id 1 is already in the middle at index 0, so the sequence has nowhere to scroll and cannot
    // rely on the end of a scroll to start its step.
    const Ids unlocked{1};
    view->updateLocations(&list, nullptr, &unlocked, 0);
    settle();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(view->carousel()->data()[1]->isUnlockAnimation());
    ASSERT_EQ(view->location(), list[0]) << "the centre is known although nothing scrolled";
    view->setAccessiblityForControls(true);
    EXPECT_TRUE(view->playBtn()->visible());
}

TEST_F(LobbyScreenViewTest, OnlyAnOpenLocationsIconTellsTheViewOfATap) {
    auto view = lobby();
    const Locations list = locations(5, 2);
    // Index 2 is id 3, the first locked one when two of five are open.
    view->updateLocations(&list, nullptr, nullptr, 2);
    settle(0.5);
    LocationIcon* locked = centreIcon(*view);
    ASSERT_NE(locked, nullptr);
    tap(*locked->symbol());
    EXPECT_TRUE(taps.empty());

    view->setLocation(*list[1], false);
    settle(0.5);
    LocationIcon* open = centreIcon(*view);
    ASSERT_NE(open, nullptr);
    tap(*open->symbol());
    EXPECT_EQ(taps, Ids{2});
}

TEST_F(LobbyScreenViewTest, TheSettingsPanelClosesOnATouchThatEndsElsewhere) {
    // Has to come before `lobby()`: the view already holds its panel when it is returned, and an
    // empty catalogue gives it no class to make one from.
    views.classes[ViewRole::LobbySettings] = &PANEL_CLASS;
    auto view = lobby();
    ASSERT_TRUE(view->settingsPanel());
    EXPECT_FALSE(view->settingsPanel()->visible());
    view->toggleSettingsWidget();
    ASSERT_TRUE(view->settingsPanel()->visible());
    EXPECT_EQ(view->settingsPanel()->x(), view->settingsButton()->x() - 40 * environment->scaleFactor());

    tap(*view->settingsPanel());
    EXPECT_TRUE(view->settingsPanel()->visible());
    // If the view closed the panel on this touch as well, the toggle set off by the button would
    // open it straight away again.
    tap(*view->settingsButton());
    EXPECT_TRUE(view->settingsPanel()->visible()) << "the button toggles it through the mediator";
    // Ten pixels in from the top right corner, away from both the panel and its button.
    tapAt({static_cast<float>(screenWidth) - 10, 10});
    EXPECT_FALSE(view->settingsPanel()->visible());

    view->toggleSettingsWidget();
    view->toggleSettingsWidget();
    EXPECT_FALSE(view->settingsPanel()->visible());
}

TEST_F(LobbyScreenViewTest, TheMessageBadgeShowsTheCountAndGoesAtZero) {
    auto view = lobby();
    view->updateMessagesNumber(12);
    ASSERT_TRUE(view->messagesBadge());
    EXPECT_TRUE(view->messagesBadge()->visible());
    ASSERT_TRUE(view->messagesNumber());
    // The digits are drawn as pictures, so a label wider than it is high stands in for reading the
    // number.
    EXPECT_GT(view->messagesNumber()->width(), view->messagesNumber()->height()) << "two digits";
    view->updateMessagesNumber(0);
    EXPECT_FALSE(view->messagesBadge()->visible());
    // At zero the number is removed altogether, while the badge is only hidden and can be shown
    // again.
    EXPECT_FALSE(view->messagesNumber());
}

TEST_F(LobbyScreenViewTest, TheXpMultiplierShowsForAnOpenLocationWhileTheControlsAreOn) {
    auto view = lobby();
    view->updatePrizeValue(*location(1, 1, false, "multi", 1.5));
    EXPECT_EQ(view->xpValueText(), "x1.5");
    ASSERT_TRUE(view->xpCaption());
    EXPECT_TRUE(view->xpValue()->visible());
    EXPECT_LT(view->xpCaption()->y(), view->xpValue()->y());
    // A whole multiplier is written without decimals: 1 gives `x1`, not `x1.0`.
    view->updatePrizeValue(*location(2, 1, false, "multi", 1));
    EXPECT_EQ(view->xpValueText(), "x1");

    view->setAccessiblityForControls(false);
    EXPECT_FALSE(view->xpValue()->visible());
    EXPECT_FALSE(view->xpCaption()->visible());
    view->setAccessiblityForControls(true);
    EXPECT_TRUE(view->xpValue()->visible());
    // The controls are on again here, so it is the lock alone that hides the multiplier and its
    // caption.
    view->updatePrizeValue(*location(3, 9, true));
    EXPECT_FALSE(view->xpValue()->visible());
    EXPECT_FALSE(view->xpCaption()->visible());
}

TEST_F(LobbyScreenViewTest, TheCollectionButtonFollowsTheControlsAndEndsEnabledAfterItsText) {
    auto view = lobby();
    CollectionButton& button = *view->collectionsBtn();
    EXPECT_FALSE(button.visible());
    view->setAccessiblityForControls(true);
    EXPECT_TRUE(button.visible());
    view->setAccessiblityForControls(false);
    EXPECT_FALSE(button.visible());

    // Disabled first, to show that setting the text is what enables the button.
    button.setEnabled(false);
    button.setText("3/24");
    EXPECT_TRUE(button.enabled());
    EXPECT_EQ(button.text(), "3/24");
    ASSERT_TRUE(button.upLabel());
    EXPECT_TRUE(button.upLabel()->visible());
    EXPECT_FALSE(button.downLabel()->visible());
    EXPECT_GT(button.upLabel()->width(), button.downLabel()->width()) << "the pressed picture's letters are smaller";
}

// Adds nothing to the rig; it only gives the tournament lobby's test a suite of its own.
class TournamentLobbyTest : public LobbyRig {};

TEST_F(TournamentLobbyTest, TheFeeLineFollowsTheCentreAndStartsOverWithEveryRebuild) {
    auto view = show<LobbyTournamentScreenView>(TabletLobbyTournamentScreenView::CLASS);
    TournamentEntranceFee& fee = *view->entranceFee();
    // A fee may be announced before any list has come. The line then has no labels to choose from
    // and must stay empty.
    view->updateEntranceFee(location(1, 1, false, "tournament"));
    EXPECT_FALSE(fee.currentLabel()) << "no labels before the first locations";

    const Locations list = locations(2, 2, "tournament");
    view->updateLocations(&list, nullptr, nullptr, 1);
    // Labels are looked up by location id, so index 1 is label 2.
    EXPECT_EQ(fee.currentLabel(), fee.labelOf(2));
    // Moves only the fee line, by a fade; the carousel keeps id 2 in the middle, which is why the
    // line goes back to label 2 after the rebuild.
    view->updateEntranceFee(list[0]);
    EXPECT_TRUE(fee.fading());
    settle(1);

    // The same list again skips the carousel but not the line, which shows the centre's label at once.
    view->updateLocations(&list, nullptr, nullptr, 1);
    EXPECT_FALSE(fee.fading());
    ASSERT_TRUE(fee.currentLabel());
    EXPECT_EQ(fee.currentLabel(), fee.labelOf(2));
    EXPECT_EQ(fee.currentLabel()->alpha(), 1);
}

}  // namespace
}  // namespace rez::test
