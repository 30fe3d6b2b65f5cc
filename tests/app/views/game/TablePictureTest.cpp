/*
 * Takes a table through the start of a match, has its picture taken at three moments and then
 * checks that the cards lie inside the screen. The single test fills the profiles, shows the
 * widgets, hands over a spread and waits for both avatars before it moves the time on with
 * advance. Each picture shows what the calls and the time before it have led to, so moving a step
 * or changing a duration changes the pictures after it.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>

#include "app/views/common/gamescreen/BuyJokerButton.hpp"
#include "app/views/common/gamescreen/BuyUndoButton.hpp"
#include "app/views/common/gamescreen/PriceButton.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/common/widgets/UserPic.hpp"
#include "app/views/game/GameTableRig.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "rules/SpreadDocument.hpp"

namespace rez::test {
namespace {

struct Screen {
    int width;
    int height;
    // Ends the picture's name, as in table-dealt-1024x768, while kind names the test instance.
    const char* name;
    const char* kind;
};

/// The table as players see it all the time, dealt with a shipped spread, on a tablet, a 4:3 tablet and a phone.
class TablePictureTest : public GameTableRig, public ::testing::WithParamInterface<Screen> {
protected:
    TablePictureTest() : GameTableRig(GetParam().width, GetParam().height) {}

    /// A shipped spread from the source tree, else one laid out here.
    static rules::Spread shippedSpread(const char* file) {
        // An unset variable skips the file. A file that cannot be opened leaves the text empty,
        // and a reading that tests false falls through to the spread below.
        if (const char* source = std::getenv("REZ_SOURCE_DIR")) {
            std::ifstream in(std::filesystem::path(source) / "assets" / "spreads" / file);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // The spread is moved out, as the reading is a local that ends with this block.
            if (rules::SpreadReading reading = rules::readSpread(text)) return std::move(*reading.spread);
        }
        return spreadOf({"h-1", "c-7", "s-12", "d-4", "h-9"},
                        {placed(1, "h-5", -200, -60), placed(2, "c-6", 0, -60, {}), placed(3, "s-3", 200, -60),
                         placed(4, "d-10", -100, 20, {1, 2}), placed(5, "c-12", 100, 20, {2, 3})});
    }
};

TEST_P(TablePictureTest, Picture) {
    buildTable();
    // A match as it starts: both players shown, the purchases offered, the gauge on.
    int arrived = 0;
    // The tuples must all have one type to form the list, so both profiles come as the same
    // pointer type.
    for (const auto& [profile, path, level] : {std::tuple{table->userProfileDisplay(), "/face.png", 7},
                                               std::tuple{table->opponentProfileDisplay(), "/other.png", 12}}) {
        profile->setAvatar(player(path, level));
        // The listener goes on after setAvatar, so it counts only a success that comes later; one
        // sent during that call would be missed, and the wait for two would not be met.
        profile->userAvatar()->listen(watcher, PlatformEvent::REMOTE_AVATAR_SUCCESS, [&arrived] { ++arrived; });
    }
    table->setGameHolderVisible(true);
    table->setPlayersWidgetsVisible(true);
    table->streakMeter()->setVisible(true);
    // Both buttons are cast to their common base so that one braced list can hold them.
    for (const auto& button : {std::static_pointer_cast<PriceButton>(table->buyUndoBtn()),
                               std::static_pointer_cast<PriceButton>(table->buyJokerBtn())}) {
        button->setEnabled(true);
        button->setPrice("10");
    }
    table->undoBtn()->setEnabled(true);
    table->setLayout(shippedSpread("spread_555dc325d7932803f4308aaf.json"));
    events.dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{1});
    // Both avatars are in before the first picture, so the pictures do not depend on how fast they
    // load.
    runUntil([&] { return arrived >= 2; });
    // Short enough to catch the deal under way; with the 4 that follow, 4.8 have passed when the
    // deal must have finished, exactly once.
    advance(0.8);
    picture(std::string("table-dealing-") + GetParam().name);
    advance(4);
    EXPECT_EQ(dealsFinished, 1);
    table->moveUserGoldenCard(0, false);
    advance(2.6);
    picture(std::string("table-dealt-") + GetParam().name);
    // Stuck: the end-game banner comes down between the two shelves.
    table->showEndGameTimer(20);
    advance(0.6);
    picture(std::string("table-stuck-") + GetParam().name);

    // Every card on the table lies on the screen, none off it.
    for (const auto& [id, view] : *table->scene().cards) {
        // Cards held anywhere else, such as those in neither the layout nor the pile, are not
        // measured.
        if (view->parent() != table->scene().layoutHolder.get() && view->parent() != table->scene().pileHolder.get()) continue;
        // The limits are the screen's, so the bounds must not be in the holder's own coordinates.
        // On a 1920 wide screen a card 100 wide at x 1850 would end at 1950 and fail.
        const Rect bounds = view->bounds(nullptr);
        EXPECT_GE(bounds.x, 0) << id;
        EXPECT_GE(bounds.y, 0) << id;
        EXPECT_LE(bounds.x + bounds.width, static_cast<float>(screenWidth)) << id;
        EXPECT_LE(bounds.y + bounds.height, static_cast<float>(screenHeight)) << id;
    }
}

// The phone has nearly the shape of the first tablet, 1.775 against 1.778, but far fewer pixels;
// the middle one differs in shape.
INSTANTIATE_TEST_SUITE_P(Screens, TablePictureTest,
                         ::testing::Values(Screen{1920, 1080, "1920x1080", "Tablet"},
                                           Screen{1024, 768, "1024x768", "SquareTablet"}, Screen{1136, 640, "1136x640", "Phone"}),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.kind); });

}  // namespace
}  // namespace rez::test
