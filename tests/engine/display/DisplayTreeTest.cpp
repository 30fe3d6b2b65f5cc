/*
 * Exercises the display tree without rendering: sizes, coordinate conversion, child order, stage
 * reports and object lifetime. Geometry is computed on request from positions, scales, pivots and
 * rotations along the parent chain, so the tests compare plain numbers. The lifetime tests rely on
 * removed objects being held by a release pool until it is drained.
 */
#include <gtest/gtest.h>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/Quad.hpp"
#include "engine/display/Stage.hpp"

namespace rez {
namespace {

std::shared_ptr<Quad> quad(float w, float h) { return std::make_shared<Quad>(w, h); }

// Compares with a tolerance because rotations through floating-point sines and cosines do not land
// on exact values.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

TEST(DisplayTree, SizeComesFromBoundsAtOnceAndCountsHiddenChildren) {
    auto box = std::make_shared<Container>();
    auto a = quad(10, 10);
    auto b = quad(20, 5);
    // This child spans 30 to 50 across and 40 to 45 down. It sets the right and bottom edges
    // although it is hidden, and the fully transparent one sets the left edge at -6.
    b->setPosition(30, 40);
    b->setVisible(false);
    auto c = quad(4, 4);
    c->setPosition(-6, 0);
    c->setAlpha(0);
    box->addChild(a);
    box->addChild(b);
    box->addChild(c);
    EXPECT_FLOAT_EQ(box->width(), 56);   // from -6 to 50
    EXPECT_FLOAT_EQ(box->height(), 45);  // from 0 to 45
    expectRect(box->boundsInParent(), -6, 0, 56, 45);
}

TEST(DisplayTree, SettingASizeScalesAndAMirroredObjectKeepsItsWidth) {
    auto q = quad(10, 20);
    // A size is stored as a scale: 30 over the unscaled width of 10 gives 3.
    q->setWidth(30);
    EXPECT_FLOAT_EQ(q->scaleX(), 3);
    EXPECT_FLOAT_EQ(q->width(), 30);
    // Width is the extent, never negative. Mirroring about the origin moves the quad to the range
    // -10 to 0, which shows in its bounds instead.
    q->setScaleX(-1);
    EXPECT_FLOAT_EQ(q->width(), 10);
    expectRect(q->boundsInParent(), -10, 0, 10, 20);
    auto empty = std::make_shared<Container>();
    // An empty container has no extent to divide by, so the request leaves the width at zero.
    empty->setWidth(50);  // nothing to scale
    EXPECT_FLOAT_EQ(empty->width(), 0);
}

TEST(DisplayTree, PointsTravelBetweenSpacesThroughPivotScaleAndRotation) {
    auto stage = std::make_shared<Stage>(100, 100);
    auto outer = std::make_shared<Container>();
    outer->setPosition(50, 50);
    outer->setScale(2);
    auto inner = quad(10, 10);
    inner->setPivot(5, 5);
    inner->setRotation(PI / 2);
    inner->setPosition(10, 0);
    stage->addChild(outer);
    outer->addChild(inner);
    // Outer space maps to the stage as 50 + 2 * value, so (10, 0) becomes (70, 50).
    const Point global = inner->localToGlobal({5, 5});  // the pivot sits at (10, 0) in outer space
    EXPECT_NEAR(global.x, 70, 1e-3);
    EXPECT_NEAR(global.y, 50, 1e-3);
    // This point is 5 to the right of the pivot. Turned, it is 5 below it, at (10, 5) in outer
    // space and (70, 60) on the stage.
    const Point corner = inner->localToGlobal({10, 5});  // a quarter turn sends +x to +y
    EXPECT_NEAR(corner.x, 70, 1e-3);
    EXPECT_NEAR(corner.y, 60, 1e-3);
    const Point back = inner->globalToLocal(corner);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // The pivot is the quad's centre, so doubling 10 x 10 gives a 20 x 20 box around (70, 50). A
    // quarter turn of a square leaves that box unchanged.
    expectRect(inner->bounds(stage.get()), 60, 40, 20, 20);
}

TEST(DisplayTree, ReAddingLiftsAndAddingElsewhereReparents) {
    auto first = std::make_shared<Container>();
    auto second = std::make_shared<Container>();
    auto a = quad(1, 1), b = quad(1, 1), c = quad(1, 1);
    first->addChild(a);
    first->addChild(b);
    first->addChild(c);
    // Adding a child again moves it to the end: a, b, c becomes b, c, a. Inserting c at 0 then
    // gives c, b, a, and the swap gives a, b, c.
    first->addChild(a);
    EXPECT_EQ(first->childAt(2), a.get());
    first->addChildAt(c, 0);
    EXPECT_EQ(first->childAt(0), c.get());
    first->swapChildren(c.get(), a.get());
    EXPECT_EQ(first->childAt(0), a.get());
    EXPECT_EQ(first->childAt(2), c.get());
    // Taking b into another container removes it from the first, so a child has one parent at a
    // time and the old one no longer finds its index.
    second->addChild(b);
    EXPECT_EQ(b->parent(), second.get());
    EXPECT_EQ(first->numChildren(), 2u);
    EXPECT_FALSE(first->childIndex(b.get()));
}

/// Records what the stage reports joining and leaving its tree.
class Recorder final : public TreeObserver {
public:
    void objectAdded(DisplayObject& object) override { added.push_back(object.name()); }
    void objectRemoved(DisplayObject& object) override { removed.push_back(object.name()); }
    std::vector<std::string> added;
    std::vector<std::string> removed;
};

TEST(DisplayTree, TheStageReportsOnlyTheObjectAddedOrRemovedNotItsChildren) {
    auto stage = std::make_shared<Stage>(10, 10);
    Recorder recorder;
    stage->setTreeObserver(&recorder);
    auto view = std::make_shared<Container>();
    view->setName("view");
    auto child = quad(1, 1);
    child->setName("built before");
    view->addChild(child);
    // The child already inside arrives with the view and gets no report of its own; an observer
    // that needs it must walk the subtree.
    stage->addChild(view);
    auto late = quad(1, 1);
    late->setName("built after");
    view->addChild(late);
    view->addChild(late);  // a lift is no new arrival
    EXPECT_EQ(recorder.added, (std::vector<std::string>{"view", "built after"}));
    view->removeFromParent();
    EXPECT_EQ(recorder.removed, (std::vector<std::string>{"view"}));
    view->addChild(quad(1, 1));  // off the stage: nobody is told
    EXPECT_EQ(recorder.added.size(), 2u);
}

TEST(DisplayTree, RemovedObjectsLiveUntilTheFrameEndsAndDisposingTwiceIsHarmless) {
    auto box = std::make_shared<Container>();
    std::weak_ptr<Quad> watch;
    {
        auto q = quad(1, 1);
        watch = q;
        box->addChild(q);
    }
    // Passing true also disposes the child. Its memory outlasts the removal because the release
    // pool keeps a hold, so code still running on the object in this frame does not lose it.
    box->removeChildAt(0, true);
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(watch.lock()->disposed());
    watch.lock()->dispose();
    ReleasePool::drain();
    EXPECT_TRUE(watch.expired());
}

TEST(DisplayTree, DisposalEndsTheObjectsListeners) {
    auto q = quad(1, 1);
    Owner owner;
    int heard = 0;
    static constexpr Event<int> PING{"ping"};
    q->listen(owner, PING, [&heard](const int& value) { heard += value; });
    q->dispatchEvent(PING, 2);
    q->dispose();
    // Were the listener still attached, the sum would be 2 + 5 = 7.
    q->dispatchEvent(PING, 5);
    EXPECT_EQ(heard, 2);
}

}  // namespace
}  // namespace rez
