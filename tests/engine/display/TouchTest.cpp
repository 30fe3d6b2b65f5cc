/*
 * Sends touches and hovers to a stage without any window or renderer and checks which objects hear
 * them, in what order and in what phase. The fixture's touch() feeds the stage, which finds the
 * target and dispatches an event that bubbles up through the ancestors. Listeners installed by
 * record() turn that event into entries in one shared list, which a test compares as a whole.
 * Order therefore matters, both between objects and between phases. The remaining tests look at
 * hit testing, claimed touches and the pointer shape.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

namespace rez::test {
namespace {

/// What one object heard: the phase of the touch that involves it, or "out" when the event no longer does.
struct Heard {
    std::string object;
    std::string phase;
    // Lets a whole list of entries be compared with one EXPECT_EQ.
    bool operator==(const Heard&) const = default;
};

// Looks up the touch that involves the object. A null result means that the event reached the
// object although no touch lies on it any more, as happens when a pointer leaves or a touch is
// claimed.
std::string phaseName(const TouchEvent& event, const DisplayObject& object) {
    const Touch* touch = event.touch(object);
    if (touch == nullptr) return "out";
    switch (touch->phase) {
        case TouchPhase::Began: return "began";
        case TouchPhase::Moved: return "moved";
        case TouchPhase::Stationary: return "stationary";
        case TouchPhase::Hover: return "hover";
        case TouchPhase::Ended: return "ended";
    }
    // Reached for a phase value that the switch does not list.
    return "?";
}

// Adds a named quad to the parent and returns it for further setup. The name is what hit tests and
// recorded entries are compared by.
std::shared_ptr<Quad> quad(Container& parent, const std::string& name, Rect rect) {
    auto object = std::make_shared<Quad>(rect.width, rect.height);
    object->setPosition(rect.x, rect.y);
    object->setName(name);
    parent.addChild(object);
    return object;
}

class TouchTest : public ::testing::Test {
protected:
    // The pool is shared by the whole program, so it is emptied before the next test starts.
    void TearDown() override { ReleasePool::drain(); }

    // Appends an entry whenever the object hears a touch event. The phase is worked out at that
    // moment, so changes made by listeners that ran earlier show in the entry. The object is
    // captured by reference and has to outlive the listener.
    void record(DisplayObject& object) {
        object.listen(owner, DisplayEvents::TOUCH, [this, &object](const TouchEvent& event) {
            heard.push_back({object.name(), phaseName(event, object)});
        });
    }
    // Time moves on by one second with each call, so no two touches share a time stamp; the first
    // comes at 1.0.
    void touch(int id, TouchPhase phase, float x, float y) { stage->processTouch(id, phase, {x, y}, time += 1.0); }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(100, 100);
    Owner owner;
    std::vector<Heard> heard;
    double time = 0;
};

// Each case builds a small tree on a fresh stage and names the object expected at one point. Where
// nothing else is hit, the stage itself is the answer.
TEST_F(TouchTest, HitTestingFindsTheTopmostTouchableObject) {
    struct Case {
        const char* what;
        std::function<void(Stage&)> build;
        Point point;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"the later sibling lies on top",
         [](Stage& root) {
             quad(root, "first", {0, 0, 50, 50});
             quad(root, "second", {0, 0, 50, 50});
         },
         {10, 10},
         "second"},
        {"an object at alpha 0 is still hit",
         [](Stage& root) {
             // Alpha affects what is drawn, not what is touched; visibility, in the next case,
             // affects both.
             quad(root, "clear", {0, 0, 50, 50})->setAlpha(0);
         },
         {10, 10},
         "clear"},
        {"an invisible object is passed through",
         [](Stage& root) {
             quad(root, "below", {0, 0, 50, 50});
             quad(root, "hidden", {0, 0, 50, 50})->setVisible(false);
         },
         {10, 10},
         "below"},
        {"an untouchable container hides its whole subtree",
         [](Stage& root) {
             quad(root, "below", {0, 0, 50, 50});
             auto group = std::make_shared<Container>();
             group->setTouchable(false);
             quad(*group, "inner", {0, 0, 50, 50});
             root.addChild(group);
         },
         {10, 10},
         "below"},
        {"a touch group reports itself for any child",
         [](Stage& root) {
             auto group = std::make_shared<Container>();
             group->setName("group");
             // The quad inside is what lies under the point, but the group is reported in its
             // place.
             group->setTouchGroup(true);
             quad(*group, "inner", {0, 0, 50, 50});
             root.addChild(group);
         },
         {10, 10},
         "group"},
        {"a clip rectangle cuts off touches outside it",
         [](Stage& root) {
             auto clipped = std::make_shared<Container>();
             // The quad reaches to 50, so 30, 30 lies on it but outside the clip. The next case
             // probes the same tree at 10, 10.
             clipped->setClipRect(Rect{0, 0, 20, 20});
             quad(*clipped, "inner", {0, 0, 50, 50});
             root.addChild(clipped);
         },
         {30, 30},
         "stage"},
        {"inside the clip rectangle the child is hit",
         [](Stage& root) {
             auto clipped = std::make_shared<Container>();
             clipped->setClipRect(Rect{0, 0, 20, 20});
             quad(*clipped, "inner", {0, 0, 50, 50});
             root.addChild(clipped);
         },
         {10, 10},
         "inner"},
        {"a child squashed to scale 0 covers nothing",
         [](Stage& root) {
             // At full scale the quad would cover -20 to 30 and take the touch at 20, 20. At scale
             // 0 it has no area, so the stage is hit.
             quad(root, "flat", {-20, -20, 50, 50})->setScale(0);
         },
         {20, 20},
         "stage"},
        {"the overlay lies above the tree",
         [](Stage& root) {
             quad(root, "tree", {0, 0, 50, 50});
             quad(root.overlay(), "overlay", {0, 0, 50, 50});
         },
         {10, 10},
         "overlay"},
    };
    for (const Case& c : cases) {
        // A new stage per case keeps the trees apart.
        stage = std::make_shared<Stage>(100, 100);
        stage->setName("stage");
        c.build(*stage);
        DisplayObject* hit = stage->hitTest(c.point);
        // Has to stop the test on null, since the next line reads the name through the pointer.
        ASSERT_NE(hit, nullptr) << c.what;
        EXPECT_EQ(hit->name(), c.expected) << c.what;
    }
}

// A finger belongs to the object it began on until it ends, wherever it moves. Events go to the
// object of the finger that changed, which is why the end of finger 2 adds nothing to what a
// hears.
TEST_F(TouchTest, SeveralFingersEachStayWithTheirOwnObject) {
    auto a = quad(*stage, "a", {0, 0, 40, 40});
    auto b = quad(*stage, "b", {50, 50, 40, 40});
    record(*a);
    record(*b);
    std::vector<std::string> phasesSeenByA;
    a->listen(owner, DisplayEvents::TOUCH, [&](const TouchEvent& event) {
        // Holds for a single event, the move of finger 1 while finger 2 is down. When a began, and
        // again when it ended, one finger was active.
        if (event.touches.size() == 2) phasesSeenByA.push_back(phaseName(event, *b));
    });

    touch(1, TouchPhase::Began, 10, 10);
    touch(2, TouchPhase::Began, 60, 60);
    touch(1, TouchPhase::Moved, 70, 70);  // over b, but it began on a
    touch(2, TouchPhase::Ended, 60, 60);
    EXPECT_EQ(stage->activeTouches(), 1u);
    touch(1, TouchPhase::Ended, 70, 70);

    const std::vector<Heard> expected = {{"a", "began"}, {"b", "began"}, {"a", "moved"}, {"b", "ended"}, {"a", "ended"}};
    EXPECT_EQ(heard, expected);
    EXPECT_EQ(phasesSeenByA, std::vector<std::string>{"stationary"}) << "the other finger rides along, standing still";
    EXPECT_EQ(stage->activeTouches(), 0u);
}

// Crossing from one object to another is a single event sent along both paths. The object left
// behind finds no touch of its own in it and records "out" before the new one records "hover".
TEST_F(TouchTest, TheHoveredObjectHearsWhenThePointerLeaves) {
    auto a = quad(*stage, "a", {0, 0, 40, 40});
    auto b = quad(*stage, "b", {50, 50, 40, 40});
    record(*a);
    record(*b);
    int stageHeard = 0;
    stage->listen(owner, DisplayEvents::TOUCH, [&] { ++stageHeard; });

    touch(0, TouchPhase::Hover, 10, 10);
    touch(0, TouchPhase::Hover, 12, 12);
    // Clears the count from the first two hovers so that the crossing is measured alone.
    stageHeard = 0;
    touch(0, TouchPhase::Hover, 60, 60);
    EXPECT_EQ(stageHeard, 1) << "both paths bubble to the stage, which hears the event once";
    touch(0, TouchPhase::Hover, -1, -1);  // out of the window

    const std::vector<Heard> expected = {{"a", "hover"}, {"a", "hover"}, {"a", "out"}, {"b", "hover"}, {"b", "out"}};
    EXPECT_EQ(heard, expected);
}

TEST_F(TouchTest, StoppingEndsTheBubblingAndStoppingImmediatelyAlsoTheOtherListeners) {
    struct Case {
        bool immediately;
        std::vector<std::string> expected;
    };
    // Stopping the propagation still lets the second listener of the child run, but neither the
    // parent nor the stage. Stopping immediately cuts off the second listener as well.
    for (const Case& c : {Case{false, {"child 1", "child 2"}}, Case{true, {"child 1"}}}) {
        // The listeners capture variables of one round by reference, so the next round starts with
        // a new stage.
        stage = std::make_shared<Stage>(100, 100);
        auto parent = std::make_shared<Container>();
        stage->addChild(parent);
        auto child = quad(*parent, "child", {0, 0, 40, 40});
        std::vector<std::string> calls;
        child->listen(owner, DisplayEvents::TOUCH, [&](const TouchEvent&, EventContext& context) {
            calls.push_back("child 1");
            c.immediately ? context.stopImmediatePropagation() : context.stopPropagation();
        });
        child->listen(owner, DisplayEvents::TOUCH, [&] { calls.push_back("child 2"); });
        parent->listen(owner, DisplayEvents::TOUCH, [&] { calls.push_back("parent"); });
        stage->listen(owner, DisplayEvents::TOUCH, [&] { calls.push_back("stage"); });

        touch(1, TouchPhase::Began, 10, 10);
        EXPECT_EQ(calls, c.expected) << (c.immediately ? "immediately" : "propagation");
    }
}

TEST_F(TouchTest, AListenerMayRemoveTheObjectItWasTouchedOn) {
    auto parent = std::make_shared<Container>();
    parent->setName("parent");
    stage->addChild(parent);
    std::weak_ptr<DisplayObject> gone;
    {
        // The shared pointer ends with this block, so the test holds the button only weakly and
        // can see it go.
        auto button = quad(*parent, "button", {0, 0, 40, 40});
        gone = button;
        // The listener takes a raw pointer, because a shared one would make the button own itself.
        button->listen(owner, DisplayEvents::TOUCH, [raw = button.get()](const TouchEvent& event) {
            if (event.touch(*raw, TouchPhase::Began)) raw->removeFromParent(true);
        });
    }
    // The button's listener runs first and removes it, so by the time the parent hears the event
    // the touch is no longer inside the parent and the entry reads "out".
    record(*parent);

    touch(1, TouchPhase::Began, 10, 10);
    EXPECT_EQ(heard, (std::vector<Heard>{{"parent", "out"}}))
        << "the path was fixed when the event started, though the touch no longer lies inside the parent";
    // The removed button is checked after the pool has been emptied, not right after the event.
    ReleasePool::drain();
    EXPECT_TRUE(gone.expired());
    touch(1, TouchPhase::Moved, 12, 12);
    touch(1, TouchPhase::Ended, 12, 12);
    EXPECT_EQ(heard.size(), 1u) << "a touch whose object has gone goes nowhere";
    EXPECT_EQ(stage->activeTouches(), 0u);
}

// The item hears the first move before it bubbles to the list, which then claims the touch. The
// item gets a last event without the touch, recorded as "out", and the later phases go to the
// list.
TEST_F(TouchTest, AClaimedTouchLeavesItsObjectWithoutAnEnd) {
    auto list = std::make_shared<Container>();
    list->setName("list");
    stage->addChild(list);
    auto item = quad(*list, "item", {0, 0, 40, 40});
    record(*item);
    list->listen(owner, DisplayEvents::TOUCH, [&](const TouchEvent& event) {
        // Runs for the second move too. Claiming a touch that the list already holds sends the
        // item no further notice.
        if (const Touch* moved = event.touch(*list, TouchPhase::Moved)) stage->claimTouch(moved->id, *list);
        if (event.touch(*list, TouchPhase::Ended)) heard.push_back({"list", "ended"});
    });

    int stageHeard = 0;
    stage->listen(owner, DisplayEvents::TOUCH, [&] { ++stageHeard; });

    touch(1, TouchPhase::Began, 10, 10);
    touch(1, TouchPhase::Moved, 30, 10);
    touch(1, TouchPhase::Moved, 35, 10);
    touch(1, TouchPhase::Ended, 35, 10);

    const std::vector<Heard> expected = {{"item", "began"}, {"item", "moved"}, {"item", "out"}, {"list", "ended"}};
    EXPECT_EQ(heard, expected);
    // The four are one began, two moves and one end.
    EXPECT_EQ(stageHeard, 4) << "the notice to the item stops below the list that claimed the touch";
}

TEST_F(TouchTest, TheHandPointerFollowsTheObjectThatAsksForIt) {
    auto button = std::make_shared<Container>();
    button->setHandCursor(true);
    stage->addChild(button);
    quad(*button, "face", {0, 0, 40, 40});
    quad(*stage, "plain", {50, 50, 40, 40});

    touch(0, TouchPhase::Hover, 10, 10);
    EXPECT_EQ(stage->cursor(), Cursor::Hand) << "asked for by an ancestor of the hovered face";
    touch(0, TouchPhase::Hover, 60, 60);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow);
    touch(0, TouchPhase::Hover, 10, 10);
    touch(0, TouchPhase::Began, 10, 10);
    touch(0, TouchPhase::Moved, 60, 60);
    EXPECT_EQ(stage->cursor(), Cursor::Hand) << "a press stays with the button it began on";
    touch(0, TouchPhase::Ended, 10, 10);
    // Puts the pointer back over the button after the press. No touch is sent from here on, so the
    // changes below come from the state of the button alone.
    touch(0, TouchPhase::Hover, 10, 10);
    button->setVisible(false);
    EXPECT_EQ(stage->cursor(), Cursor::Arrow) << "a hidden button asks for nothing";
    button->setVisible(true);
    EXPECT_EQ(stage->cursor(), Cursor::Hand);
    button->removeFromParent();
    EXPECT_EQ(stage->cursor(), Cursor::Arrow) << "the shape goes with the object, without the pointer moving";
}

}  // namespace
}  // namespace rez::test
