/*
 * Exercises the scrolling grid of friends: rows of up to three records are bound to a few cells
 * that are reused as the list moves. The check boxes, frames, pictures and names of a cell stand
 * in layers of the grid, so the tests check that they move, hide and go together with their cell.
 * Pictures load from a loopback host that can hold one back, which lets a friend change or the
 * grid close while a request is under way.
 */
#include "app/views/common/popups/messagecenter/FriendSelectionGrid.hpp"

#include <algorithm>

#include "app/models/vo/UserFriendVO.hpp"
#include "app/views/common/popups/messagecenter/EnergyRequestPage.hpp"
#include "app/views/common/popups/messagecenter/FriendRequestItem.hpp"
#include "app/views/common/widgets/AvatarRig.hpp"
#include "engine/display/Image.hpp"
#include "engine/text/BitmapFontTextField.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez::test {
namespace {

/// The grid as the ask-coins popup places it, 675 design pixels wide, on the avatar rig's loopback picture host.
class FriendSelectionGridTest : public AvatarRig {
protected:
    // The base comes first, since the atlas and the font go into its assets and the grid is made
    // from them. At scale 2 the 1350 pixels are the 675 design pixels. The grid has to be on the
    // stage for the taps to find it.
    void SetUp() override {
        AvatarRig::SetUp();
        assets.addTextureAtlas("message-center", shippedAtlas("message-center"));
        assets.fonts["facebookNames"] = shippedFont("facebookNames");
        grid = FriendSelectionGrid::make("grid", frames, *assets.atlases.at("message-center"), 2, 1350);
        grid->setPosition(285, 300);
        grid->listen(ear, ButtonEvents::TRIGGERED, [this] { ++triggered; });
        stage->addChild(grid);
    }

    static std::shared_ptr<UserFriendVO> friendNamed(const std::string& name, std::optional<std::string> picture = std::nullopt,
                                                     bool fake = false) {
        auto made = std::make_shared<UserFriendVO>();
        made->name = name;
        made->userAvatar = std::move(picture);
        made->isFake = fake;
        return made;
    }
    // Starts a new row at every third friend, so four friends give a row of three and a row of
    // one, and no friends give no rows. The records are new at each call, and so start chosen
    // again whatever was tapped before.
    static std::vector<EnergyRequestRow> rowsOf(const std::vector<std::shared_ptr<UserFriendVO>>& friends) {
        std::vector<EnergyRequestRow> rows;
        for (std::size_t i = 0; i < friends.size(); ++i) {
            if (i % 3 == 0) rows.emplace_back();
            rows.back().push_back(std::make_shared<EnergyRequestFriendVO>(friends[i]));
        }
        return rows;
    }
    std::vector<FriendRequestItem*> cellsInView() const {
        std::vector<FriendRequestItem*> cells;
        for (EnergyRequestPage* page : grid->pagesInView())
            for (const auto& cell : page->friendRequestItems()) cells.push_back(cell.get());
        return cells;
    }
    // The row must be in view, as only such rows have a renderer. The reference is good until the
    // list rebinds: after scrolling or setRows() the same cell may show another friend, so tests
    // fetch it again.
    FriendRequestItem& cell(std::size_t row, std::size_t column) const {
        auto* page = dynamic_cast<EnergyRequestPage*>(grid->list()->rendererFor(row));
        EXPECT_NE(page, nullptr) << "row " << row << " is not in view";
        return *page->friendRequestItems().at(column);
    }
    // Both phases use the same touch and the same moment, so the finger has not moved and the list
    // takes no drag from it.
    void tapAt(Point point) {
        stage->processTouch(0, TouchPhase::Began, point, frames.elapsed());
        stage->processTouch(0, TouchPhase::Ended, point, frames.elapsed());
    }
    // Bounds without a target space, whose middle can be handed to the stage as a touch point.
    static Point middleOf(const DisplayObject& object) {
        const Rect area = object.bounds(nullptr);
        return {area.x + area.width / 2, area.y + area.height / 2};
    }

    std::shared_ptr<FriendSelectionGrid> grid;
    Owner ear;
    int triggered = 0;
};

TEST_F(FriendSelectionGridTest, AThousandFriendsScrollThroughAHandfulOfCellsThatFollowTheirRows) {
    std::vector<std::shared_ptr<UserFriendVO>> friends;
    for (int i = 0; i < 1000; ++i) friends.push_back(friendNamed("Friend " + std::to_string(i)));
    grid->setRows(rowsOf(friends));
    // 1000 friends at three to a row: 333 full rows and one for the last friend.
    ASSERT_EQ(grid->rows().size(), 334u);
    EXPECT_EQ(grid->list()->rendererCount(), 4u) << "four rows in view";
    // Half of a 120-pixel row, so the first row is cut at the top and a fifth shows at the bottom.
    // That is the most the view can need, and so the bound for the rest of the test.
    grid->list()->scrollToPosition(60);
    const std::size_t renderers = grid->list()->rendererCount();
    EXPECT_EQ(renderers, 5u) << "and one more while rows are cut by the edges";
    const std::size_t pieces = grid->avatarBgLayer()->numChildren();
    // Five rows of three cells with three pieces each: 45.
    EXPECT_EQ(pieces, renderers * 3 * 3) << "a frame and two check boxes a cell";

    // Far jumps down and one back up, some on a row's edge and some within a row. Where the edges
    // meet four rows are enough, hence "at most" in the checks.
    for (const float position : {6000.0f, 23030.0f, 39600.0f, 120.0f}) {
        grid->list()->scrollToPosition(position);
        EXPECT_LE(grid->list()->rendererCount(), renderers) << "scrolling rebinds, it makes nothing";
        EXPECT_LE(grid->avatarBgLayer()->numChildren(), pieces);
        // The first row in view, with the part scrolled away cut off: 23030 / 120 is 191.9, so row
        // 191, whose middle cell shows friend 191 * 3 + 1 = 574.
        const auto first = static_cast<std::size_t>(position / 120);
        FriendRequestItem& shown = cell(first, 1);
        EXPECT_EQ(shown.name()->text(), "Friend\n" + std::to_string(first * 3 + 1));
        // Each piece stands where its cell now is, in the layers' space (the grid's own).
        const Rect background = shown.normalBackground()->bounds(grid.get());
        EXPECT_NEAR(shown.checkOff()->x(), background.x + 50, 0.01);
        EXPECT_NEAR(shown.checkOff()->y(), background.y + background.height / 2, 0.01);
        EXPECT_NEAR(shown.frame()->x(), background.x + 84.6, 0.01);
        EXPECT_NEAR(shown.pictureHolder()->y(), background.y + 60.6, 0.01);
        EXPECT_NEAR(shown.name()->x(), background.x + 206, 0.01);
    }
    // Row 333, whose first cell holds friend 333 * 3 = 999 and whose other two have nobody.
    const auto last = grid->rows().size() - 1;
    grid->list()->scrollToPosition(grid->list()->maxScrollPosition());
    EXPECT_EQ(cell(last, 0).name()->text(), "Friend\n999");
    EXPECT_FALSE(cell(last, 1).visible()) << "the last row holds one friend";
}

TEST_F(FriendSelectionGridTest, AShortRowHidesItsSpareCellWithEveryPieceOfIt) {
    grid->setRows(rowsOf({friendNamed("Ann Lee", url("/face.png")), friendNamed("Bob")}));
    FriendRequestItem& spare = cell(0, 2);
    EXPECT_FALSE(spare.visible());
    // The pieces are children of the grid's layers, not of the cell, so hiding the cell alone
    // would leave them standing on the screen.
    for (const DisplayObject* piece : std::vector<const DisplayObject*>{
             spare.checkOff().get(), spare.checkOn().get(), spare.frame().get(), spare.pictureHolder().get(), spare.name().get()})
        EXPECT_FALSE(piece->visible());
    EXPECT_TRUE(cell(0, 1).checkOn()->visible()) << "every friend starts chosen";
    EXPECT_TRUE(cell(0, 1).frame()->visible()) << "a friend without a picture keeps an empty frame";
    EXPECT_EQ(cell(0, 1).pictureHolder()->numChildren(), 0u);
}

TEST_F(FriendSelectionGridTest, NamesShowTheirFirstTwoWordsAndFitTheirBoxWhateverTheScript) {
    // Six names fill two rows, so the long, the Arabic and the blank name are cells 0 to 2 of the
    // second.
    grid->setRows(rowsOf({friendNamed("Mary Ann Smith"), friendNamed("Zoë"), friendNamed("Анастасия Ковальчук"),
                          friendNamed("Maximilianus-Bartholomäus von Hohenzollern-Sigmaringen"), friendNamed("محمد عبد الرحمن"),
                          friendNamed("  ")}));
    EXPECT_EQ(cell(0, 0).name()->text(), "Mary\nAnn");
    EXPECT_EQ(cell(0, 1).name()->text(), "Zoë");
    EXPECT_EQ(cell(0, 2).name()->text(), "Анастасия\nКовальчук") << "the names' font holds Cyrillic";
    const FriendRequestItem& longName = cell(1, 0);
    // Exactly two lines, within the box but for half a pixel of rounding, and with the ellipsis
    // that shows the name was cut and not merely made smaller.
    EXPECT_EQ(longName.name()->layout().lineCount, 2) << "a long word is shortened, never broken onto a third line";
    EXPECT_LE(longName.name()->textBounds().right(), longName.name()->boxWidth() + 0.5f);
    EXPECT_NE(longName.name()->text().find("\u2026"), std::string::npos);
    const FriendRequestItem& arabic = cell(1, 1);
    ASSERT_TRUE(arabic.scriptName()) << "a script the bitmap font lacks is drawn as a picture";
    // The text field is emptied when the picture takes over, or the name would be drawn twice.
    EXPECT_EQ(arabic.name()->text(), "");
    EXPECT_LE(arabic.scriptName()->width(), 200.5f);
    EXPECT_TRUE(arabic.scriptName()->visible());
    EXPECT_EQ(cell(1, 2).name()->text(), "");

    // A cell handed a Latin name after the Arabic one lets the picture go.
    std::vector<std::shared_ptr<UserFriendVO>> next{friendNamed("A"), friendNamed("B"), friendNamed("C"), friendNamed("Dan Ek")};
    grid->setRows(rowsOf(next));
    EXPECT_FALSE(cell(1, 0).scriptName());
    EXPECT_EQ(cell(1, 0).name()->text(), "Dan\nEk");
}

TEST_F(FriendSelectionGridTest, ATapTogglesTheChoiceAndATouchLeftElsewhereDoesNot) {
    grid->setRows(rowsOf({friendNamed("Ann Lee"), friendNamed("Bob Ray")}));
    FriendRequestItem& first = cell(0, 0);
    // The record is held apart from the cell: the choice lives in the record, and the check boxes
    // only show it.
    const auto record = first.record();
    tapAt(middleOf(*first.normalBackground()));
    EXPECT_FALSE(record->checked());
    EXPECT_FALSE(first.checkOn()->visible());
    EXPECT_TRUE(first.checkOff()->visible());
    tapAt(middleOf(*first.normalBackground()));
    EXPECT_TRUE(record->checked());
    // One event for each change of choice, and none for anything else, which the counts below rely
    // on.
    EXPECT_EQ(triggered, 2);

    // Begins on one friend and ends on the next. Neither may be toggled, so no event comes from
    // either cell.
    stage->processTouch(0, TouchPhase::Began, middleOf(*first.normalBackground()), frames.elapsed());
    stage->processTouch(0, TouchPhase::Ended, middleOf(*cell(0, 1).normalBackground()), frames.elapsed());
    EXPECT_TRUE(record->checked());
    EXPECT_EQ(triggered, 2);
    tapAt(middleOf(*cell(0, 2).normalBackground()));
    EXPECT_EQ(triggered, 2) << "the hidden cell takes no taps";
}

TEST_F(FriendSelectionGridTest, PlaceholderFriendsShowTheirPictureOfACellOnceAndGiveWayToARealFriend) {
    // A placeholder's picture is a token that names a texture in the message center's atlas, not
    // an address to load.
    const auto fake = [](const char* token) { return friendNamed("Somebody FakeName", std::string(token), true); };
    grid->setRows(rowsOf({fake("fake-1"), fake("fake-2")}));
    FriendRequestItem& placeholder = cell(0, 0);
    ASSERT_TRUE(placeholder.fakeBackground());
    EXPECT_EQ(placeholder.fakeBackground()->texture(), assets.atlases.at("message-center")->find("fake-1"));
    EXPECT_FALSE(placeholder.normalBackground()->visible());
    // Counted before the cell is bound to another placeholder: a background added without removing
    // the old one would make the number grow.
    const std::size_t children = placeholder.numChildren();
    grid->setRows(rowsOf({fake("fake-2"), fake("fake-1")}));
    EXPECT_EQ(cell(0, 0).numChildren(), children) << "one placeholder at a time";
    EXPECT_EQ(cell(0, 0).fakeBackground()->texture(), assets.atlases.at("message-center")->find("fake-2"));
    // The holder is for loaded pictures, so it stays empty while the placeholder covers the cell.
    EXPECT_EQ(cell(0, 0).pictureHolder()->numChildren(), 0u);
    // Bound to a real friend, the same cell has to drop the placeholder and show its normal
    // background again.
    grid->setRows(rowsOf({friendNamed("Ann Lee")}));
    EXPECT_FALSE(cell(0, 0).fakeBackground());
    EXPECT_TRUE(cell(0, 0).normalBackground()->visible());
}

TEST_F(FriendSelectionGridTest, PicturesLandOnlyInTheCellOfTheirFriend) {
    grid->setRows(rowsOf({friendNamed("Ann Lee", url("/face.png")), friendNamed("Late Comer", url("/late.png"))}));
    // Waits for the first picture alone; the host keeps the second back until release(), so its
    // request is still open when the rows change.
    ASSERT_TRUE(runUntil([this] { return cell(0, 0).pictureHolder()->numChildren() == 1; }));
    const float side = cell(0, 0).pictureHolder()->childAt(0)->width();
    EXPECT_NEAR(side, 92 * 0.89, 0.5) << "46 design pixels, at 0.89";

    // The late picture's friend scrolls away before it comes: the cell now shows another friend's.
    grid->setRows(rowsOf({friendNamed("Ann Lee", url("/face.png")), friendNamed("Other One", url("/other.png"))}));
    EXPECT_EQ(cell(0, 0).pictureHolder()->numChildren(), 1u) << "a cached picture shows at once";
    // The late answer may come only now, when its cell already belongs to another friend.
    host.release();
    ASSERT_TRUE(runUntil([this] { return cell(0, 1).pictureHolder()->numChildren() == 1; }));
    // Ten more rounds of polling after the right picture has landed, so a stale one that still
    // arrived would have time to be added.
    for (int i = 0; i < 10; ++i) {
        transport.waitForActivity(20);
        transport.poll();
    }
    EXPECT_EQ(cell(0, 1).pictureHolder()->numChildren(), 1u) << "never two pictures, never the earlier friend's";
    auto* shown = dynamic_cast<Image*>(cell(0, 1).pictureHolder()->childAt(0));
    ASSERT_NE(shown, nullptr);
    // The count alone could not tell whose picture it is, so the texture is compared with the
    // cached one of the friend now shown.
    EXPECT_EQ(shown->texture(), CacheUtil::readPicture(url("/other.png")));
}

TEST_F(FriendSelectionGridTest, APictureThatCannotBeLoadedIsLoggedAndLeavesAWorkingCell) {
    grid->setRows(rowsOf({friendNamed("Gone Away", url("/gone.png"))}));
    const std::string line = "userpic failed " + url("/gone.png");
    // The failure arrives through polling, so the test waits for its line in the log; only then
    // does an empty holder mean a failed load and not a pending one.
    ASSERT_TRUE(runUntil([&] { return Logging::getLogString().find(line) != std::string::npos; })) << line;
    EXPECT_EQ(cell(0, 0).pictureHolder()->numChildren(), 0u) << "the frame stays empty";
    tapAt(middleOf(*cell(0, 0).normalBackground()));
    EXPECT_EQ(triggered, 1);
}

TEST_F(FriendSelectionGridTest, ClosingWhileAPictureWaitsDropsItsRequest) {
    // The held-back picture comes first, so the request for the second waits behind it when the
    // grid is closed.
    grid->setRows(rowsOf({friendNamed("Late Comer", url("/late.png")), friendNamed("Ann Lee", url("/face.png"))}));
    stage->removeChild(grid.get());
    // Lets go of what removal put off until the pool is drained. The test's own pointer keeps the
    // grid itself alive, so its layers can still be counted.
    ReleasePool::drain();
    EXPECT_EQ(grid->avatarBgLayer()->numChildren(), 0u) << "the cells took their pieces with them";
    // Frees the first request only after the grid is closed. The rounds that follow would let a
    // surviving second request load its picture and put it in the cache.
    host.release();
    for (int i = 0; i < 20; ++i) {
        transport.waitForActivity(20);
        transport.poll();
    }
    EXPECT_FALSE(CacheUtil::has(url("/face.png"))) << "the waiting request was dropped, not loaded";
}

}  // namespace
}  // namespace rez::test
