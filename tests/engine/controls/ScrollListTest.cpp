/*
 * Drives a list of ten numbers through touches, wheel steps and direct calls, and checks its
 * position, its reused cells and its scroll events. Input enters at the stage, in stage
 * coordinates, and reaches the list or its cells from there; timed movement goes on only when the
 * test advances the clock. Touch timestamps are a separate count kept by the fixture. The recorded
 * event names and the number of cells made accumulate over a test, so later checks include what
 * earlier steps caused, unless the test resets them.
 */
#include "engine/controls/ScrollList.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

namespace rez::test {
namespace {

/// A 100 x 100 cell that shows a number and counts the taps that end on it.
class Cell : public ItemRenderer<int> {
public:
    // The quad gives the cell an area that touches can hit.
    Cell() {
        addChild(std::make_shared<Quad>(100, 100));
        listen(this, DisplayEvents::TOUCH, &Cell::onTouch);
    }
    void setData(const int& item, std::size_t) override {
        shown = item;
        ++binds;
    }
    // -1 is outside the test data, so a cleared cell cannot pass for a bound one.
    void clearData() override { shown = -1; }
    void onTouch(const TouchEvent& event) {
        if (event.touch(*this, TouchPhase::Ended)) ++taps;
    }

    int shown = -1;
    int binds = 0;
    int taps = 0;
};

class ScrollListTest : public ::testing::Test {
protected:
    void SetUp() override { make(ScrollDirection::Horizontal); }
    // The pool is reached through a static call, so it is emptied here and not left for the next
    // test.
    void TearDown() override { ReleasePool::drain(); }

    /// A list whose viewport holds three cells, over ten numbers.
    void make(ScrollDirection direction) {
        // Lets a test call make again for another direction; the old list is disposed, not just
        // taken off the stage.
        if (list) list->removeFromParent(true);
        list = std::make_shared<ScrollList<int>>(clock, direction);
        // Touches must allow for this offset: stage x 260 is 210 inside the list, which is cell 2
        // while the list is unscrolled.
        list->setPosition(50, 50);
        list->setItemSize(100, 100);
        direction == ScrollDirection::Horizontal ? list->setViewSize(300, 100) : list->setViewSize(100, 300);
        // Registered under owner, so ending the owner's registrations also ends the factory.
        list->setRendererFactory(owner, [this] {
            ++made;
            return std::make_shared<Cell>();
        });
        std::vector<int> numbers(10);
        std::iota(numbers.begin(), numbers.end(), 0);
        list->setData(numbers);
        stage->addChild(list);
        for (const auto& event : {ScrollEvents::SCROLL_START, ScrollEvents::SCROLL, ScrollEvents::SCROLL_COMPLETE}) {
            list->listen(owner, event, [this, name = event.name] { events.emplace_back(name); });
        }
    }
    // Gives null for an entry without a renderer. The cast holds because the factory makes nothing
    // but Cell.
    Cell* cell(std::size_t index) const { return static_cast<Cell*>(list->rendererFor(index)); }
    // Compares whole names, so "scroll" does not count "scroll start".
    int count(std::string_view name) const { return static_cast<int>(std::count(events.begin(), events.end(), name)); }

    /// Drags the mouse from one stage point to another in `steps` moves of `seconds` each, then lets go.
    void drag(Point from, Point to, int steps, double seconds) {
        stage->processTouch(0, TouchPhase::Began, from, time);
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            // Time keeps growing across drags, so a second drag in the same test is later than the
            // first.
            time += seconds;
            stage->processTouch(0, TouchPhase::Moved, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, time);
        }
        // The release shares the last move's time, so the drag speed is distance over steps times
        // seconds: 100 pixels in 5 x 0.01 s is 2000 a second.
        stage->processTouch(0, TouchPhase::Ended, to, time);
    }
    void advance(double seconds) {
        // The small tolerance absorbs rounding in the sum of sixtieths, so half a second is 30
        // frames and not 31.
        for (double done = 0; done < seconds - 1e-9; done += 1.0 / 60) clock.advanceTime(1.0 / 60);
    }

    // Declared ahead of the stage and the list, so it is destroyed after them.
    FrameClock clock;
    Owner owner;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(400, 400);
    std::shared_ptr<ScrollList<int>> list;
    std::vector<std::string> events;
    int made = 0;
    double time = 0;
};

TEST_F(ScrollListTest, OnlyTheEntriesInViewHaveRenderersAndScrolledOutOnesAreReused) {
    EXPECT_EQ(made, 3);
    EXPECT_EQ(cell(2)->shown, 2);
    EXPECT_EQ(cell(3), nullptr);

    list->scrollToPosition(50);  // four cells show a part
    EXPECT_EQ(made, 4);
    // Its slot starts at 300, less the 50 scrolled.
    EXPECT_EQ(cell(3)->x(), 250);

    // Positions 600 to 900 show entries 6, 7 and 8, so one of the four cells is kept as a spare.
    list->scrollToPosition(600);
    EXPECT_EQ(made, 4) << "the cells that scrolled out were handed the entries that scrolled in";
    EXPECT_EQ(list->rendererCount(), 4u);
    for (std::size_t i = 6; i <= 8; ++i) EXPECT_EQ(cell(i)->shown, static_cast<int>(i));
    EXPECT_EQ(cell(6)->x(), 0);

    list->setData({100, 101, 102, 103, 104, 105, 106, 107, 108, 109});
    EXPECT_EQ(cell(7)->shown, 107) << "new data reaches the cells in view at once";
    // Two cells are 200 wide in a 300 viewport, so there is nothing left to scroll.
    list->setData({1, 2});
    EXPECT_EQ(list->scrollPosition(), 0) << "the position stays within the shorter content";
    EXPECT_EQ(cell(1)->shown, 2);
    EXPECT_EQ(made, 4);
}

TEST_F(ScrollListTest, RenderersPivotedAtTheirFootStandInTheirSlotsByTheAnchor) {
    // The anchor is added to the slot's corner: slot 3 is at 250 after scrolling, and 250 + 50
    // gives x 300, with y 100.
    list->setRendererAnchor({50, 100});
    list->scrollToPosition(50);
    EXPECT_EQ(cell(3)->x(), 300);
    EXPECT_EQ(cell(3)->y(), 100);
    // A cell that scales about its foot stays standing on the slot's bottom edge.
    cell(3)->setPivot(50, 100);
    cell(3)->setScale(0.5f);
    // At half scale the 100 x 100 cell becomes 50 x 50, spanning 275 to 325 across and 50 to 100
    // down.
    const Rect box = cell(3)->boundsInParent();
    EXPECT_FLOAT_EQ(box.y + box.height, 100);
    EXPECT_FLOAT_EQ(box.x + box.width / 2, 300);
}

TEST_F(ScrollListTest, ADragScrollsAndIsNeverATap) {
    drag({260, 100}, {256, 100}, 2, 0.05);  // a few pixels: still a tap
    EXPECT_EQ(cell(2)->taps, 1);
    EXPECT_TRUE(events.empty());

    drag({260, 100}, {160, 100}, 10, 0.1);  // slowly: no fling
    // The full 100 pixels count, including the first few that could still have been a tap.
    EXPECT_EQ(list->scrollPosition(), 100);
    EXPECT_EQ(cell(2)->taps, 1) << "the cell the drag began on never saw it end";
    EXPECT_EQ(count("scroll start"), 1);
    EXPECT_GE(count("scroll"), 5);
    EXPECT_EQ(count("scroll complete"), 1);
    EXPECT_EQ(events.back(), "scroll complete");
}

TEST_F(ScrollListTest, AFlingCarriesOnAndSlowsDown) {
    drag({300, 100}, {200, 100}, 5, 0.01);
    // At release the list is just where the finger left it; the fling adds its distance as the
    // clock runs.
    ASSERT_EQ(list->scrollPosition(), 100);
    EXPECT_TRUE(list->scrolling());
    std::vector<float> steps;
    float last = list->scrollPosition();
    // The limit of 200 frames ends the loop even if the list does not come to rest.
    for (int frame = 0; frame < 200 && list->scrolling(); ++frame) {
        clock.advanceTime(1.0 / 60);
        steps.push_back(list->scrollPosition() - last);
        last = list->scrollPosition();
    }
    EXPECT_FALSE(list->scrolling());
    EXPECT_GT(list->scrollPosition(), 300);
    EXPECT_LE(list->scrollPosition(), list->maxScrollPosition());
    ASSERT_GT(steps.size(), 3u);
    EXPECT_GT(steps.front(), steps[steps.size() / 2]) << "it decelerates";
    EXPECT_EQ(count("scroll complete"), 1);
}

TEST_F(ScrollListTest, ReleasedDragsSnapToPagesOfTheirOwnWidth) {
    list->setPageSize(80.0f);
    list->setSnapToPages(true);
    // Pages start at 0, 80 and so on up to 640, and 700 is the tenth.
    EXPECT_EQ(list->pageCount(), 10u) << "700 pixels of scrolling in pages of 80, the last one shorter";

    // 130 / 80 is 1.6, which rounds to page 2 at 160.
    drag({300, 100}, {170, 100}, 13, 0.1);  // 130 pixels, slowly: the nearest page
    advance(0.5);
    EXPECT_EQ(list->scrollPosition(), 160);
    EXPECT_EQ(list->pageIndex(), 2u);

    // 175 / 80 is 2.2 and would round back to page 2, so it is the speed, 15 pixels in 0.03 s,
    // that picks page 3.
    drag({300, 100}, {285, 100}, 3, 0.01);  // a short flick forwards: the next page
    advance(0.5);
    EXPECT_EQ(list->pageIndex(), 3u);
    EXPECT_EQ(list->scrollPosition(), 240);
    EXPECT_EQ(count("scroll start"), 2);
    EXPECT_EQ(count("scroll complete"), 2);
}

TEST_F(ScrollListTest, AScrollToAPageTakesItsTimeAndAScrollToTheCurrentPageStillCompletes) {
    list->setSnapToPages(true);  // pages as wide as the viewport
    list->scrollToPage(2, 0.7);
    EXPECT_EQ(count("scroll start"), 1);
    advance(0.35);
    // Halfway through the time the list is already past half of the 600 pixels, so the movement is
    // faster at the start.
    EXPECT_GT(list->scrollPosition(), 300);
    EXPECT_LT(list->scrollPosition(), 600);
    EXPECT_EQ(count("scroll complete"), 0);
    advance(0.35);
    EXPECT_EQ(list->scrollPosition(), 600);
    EXPECT_EQ(count("scroll complete"), 1);

    events.clear();
    list->scrollToPage(2, 0.7);
    EXPECT_EQ(events, (std::vector<std::string>{"scroll start", "scroll complete"})) << "at once, without the clock";
    list->scrollToPage(99, 0);
    EXPECT_EQ(list->scrollPosition(), list->maxScrollPosition()) << "a page past the end is the last";
}

TEST_F(ScrollListTest, TheWheelScrollsAVerticalListByLinesOrByPages) {
    make(ScrollDirection::Vertical);
    stage->processWheel({100, 100}, 0, -2);  // towards the player: onwards
    // Each wheel line moves 40 pixels, and a negative step moves onwards.
    EXPECT_EQ(list->scrollPosition(), 80);
    stage->processWheel({100, 100}, 0, 1);
    EXPECT_EQ(list->scrollPosition(), 40);
    EXPECT_EQ(count("scroll complete"), 2);

    list->setPageSize(100.0f);
    list->setSnapToPages(true);
    list->scrollToPage(1);
    stage->processWheel({100, 100}, 0, -1);
    // This step counts from the page the first one is heading for: 1, then 2, then 3, which is
    // position 300.
    stage->processWheel({100, 100}, 0, -1);  // while the first turn still scrolls
    advance(0.25);
    EXPECT_EQ(list->scrollPosition(), 300);
    // The vertical list covers x 50 to 150, so x 300 misses it.
    stage->processWheel({300, 300}, 0, -1);  // off the list
    EXPECT_EQ(list->scrollPosition(), 300);
}

TEST_F(ScrollListTest, TheScrollBarFollowsTheListAndDraggingItsThumbScrollsIt) {
    make(ScrollDirection::Vertical);
    auto thumb = std::make_shared<Quad>(8, 20);
    list->setScrollBar(std::make_shared<ScrollBar>(ScrollDirection::Vertical, std::make_shared<Quad>(10, 10), thumb));
    ScrollBar& bar = *list->scrollBar();
    EXPECT_EQ(bar.x(), 90) << "along the right edge";
    // Ten rows of 100 less the 300 in view.
    EXPECT_EQ(bar.maximum(), 700);
    EXPECT_EQ(thumb->height(), 90) << "three of ten rows in view";

    list->scrollToPosition(350);
    EXPECT_EQ(thumb->y(), 105) << "half way along the free 210 pixels";

    const Point thumbCentre = thumb->localToGlobal({4, 10});  // the thumb is stretched from 20 to 90
    // From the middle only 105 pixels of travel are left, so the drag runs past the end and the
    // position is held at 700.
    drag(thumbCentre, {thumbCentre.x, thumbCentre.y + 210}, 5, 0.1);
    EXPECT_EQ(list->scrollPosition(), 700);
    EXPECT_EQ(events.back(), "scroll complete");
}

TEST_F(ScrollListTest, ItKeepsWorkingAfterLeavingTheStageInTheMiddleOfADrag) {
    stage->processTouch(0, TouchPhase::Began, {260, 100}, time);
    stage->processTouch(0, TouchPhase::Moved, {200, 100}, time += 0.5);
    list->removeFromParent();
    stage->processTouch(0, TouchPhase::Ended, {200, 100}, time += 0.5);  // never reaches the list
    stage->addChild(list);
    // Drops the list's own listeners, so the drag below shows that it still reacts to touches
    // after being added again.
    list->endRegistrations();  // as when a view's registrations end on leaving the tree

    drag({260, 100}, {160, 100}, 10, 0.1);
    EXPECT_EQ(list->scrollPosition(), 60 + 100) << "on from where the first drag left it";
    EXPECT_EQ(count("scroll start"), 2);
    EXPECT_EQ(count("scroll complete"), 2) << "the abandoned drag came to rest too";
}

TEST_F(ScrollListTest, TheListEndsWithItsOwnerAndItsRenderers) {
    list->scrollToPage(2, 1.0);
    list->removeFromParent(true);
    advance(1);
    EXPECT_TRUE(clock.idle());
    EXPECT_EQ(count("scroll complete"), 0) << "a disposed list tells nothing more";

    make(ScrollDirection::Horizontal);
    // make has just built three cells, so the count restarts to show that no more are made.
    made = 0;
    owner.endRegistrations();
    list->setData({1, 2, 3, 4, 5});
    // 200 is the furthest position for five entries: 500 less the 300 in view.
    list->scrollToPosition(200);
    EXPECT_EQ(made, 0) << "the factory ended with its owner";
}

}  // namespace
}  // namespace rez::test
