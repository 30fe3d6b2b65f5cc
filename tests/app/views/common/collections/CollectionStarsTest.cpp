/*
 * Checks how a row of stars turns the share of collected items into star fills, and how a single
 * star animates its fill. Rows are built from the rig's locations and hung on the stage. Finish
 * events are heard on the row although a star sends them, which also proves that they bubble. A
 * fill has two measures here: `progress`, from 0 to 1, and `shownShare`, the part of the full
 * star's width that is uncovered.
 */
#include "app/views/common/collections/CollectionStarIcon.hpp"
#include "app/views/common/collections/CollectionStarsHolder.hpp"

#include "app/views/common/collections/CollectionRig.hpp"
#include "engine/display/Image.hpp"

namespace rez::test {
namespace {

class CollectionStarsTest : public CollectionRig {
protected:
    // Puts the row on the stage at once; `lobby` picks the tighter lobby layout.
    std::shared_ptr<CollectionStarsHolder> row(const std::shared_ptr<LocationData>& shown, bool lobby = false) {
        auto holder = std::make_shared<CollectionStarsHolder>("album", shown, lobby);
        stage->addChild(holder);
        return holder;
    }
    std::vector<double> fills(const CollectionStarsHolder& holder) {
        std::vector<double> result;
        for (std::size_t i = 0; i < holder.numStars(); ++i) result.push_back(holder.getStarIconByIndex(i)->progress());
        return result;
    }
    // Takes a display object of either kind; the tests pass the row, so one listener serves its
    // stars.
    void heard(DisplayObject& source) {
        source.listen(watcher, CollectionStarIcon::STARS_ANIMATION_FINISHED, [this] { ++finished; });
    }

    Owner watcher;
    int finished = 0;
};

TEST_F(CollectionStarsTest, EachStarIsAnEqualShareOfTheCollection) {
    struct Case {
        int items, collected, stars;
        std::vector<double> fills;
        std::vector<double> shown;  // of the full star's width
    };
    // One star stands for items / stars. With 24 items over 4 stars that is 6, so 9 collected fill
    // one star and 3 / 6 = 0.5 of the next. The shown width is 0.25 + 0.48 * progress, so 0.5
    // gives 0.49 and 1 gives 0.73, but a progress of 0 shows nothing instead of 0.25. The last two
    // rows cover no stars and no items, where a plain division would fail.
    const Case cases[] = {
        {6, 3, 4, {1, 1, 0, 0}, {0.73, 0.73, 0, 0}},
        {24, 9, 4, {1, 0.5, 0, 0}, {0.73, 0.49, 0, 0}},
        {6, 6, 4, {1, 1, 1, 1}, {0.73, 0.73, 0.73, 0.73}},
        {6, 1, 4, {0.6667, 0, 0, 0}, {0.25 + 0.48 * 2 / 3.0, 0, 0, 0}},
        {6, 3, 0, {}, {}},
        {0, 0, 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.collected << " of " << c.items << " over " << c.stars);
        auto holder = row(location(c.items, c.collected, c.stars));
        ASSERT_EQ(holder->numStars(), c.fills.size());
        for (std::size_t i = 0; i < c.fills.size(); ++i) {
            auto star = holder->getStarIconByIndex(i);
            EXPECT_NEAR(star->progress(), c.fills[i], 1e-3);
            EXPECT_NEAR(star->shownShare(), c.shown[i], 1e-3);
            // Design pixels doubled: star 0 stands at 42 and star 1 at (21 + 47) * 2 = 136.
            EXPECT_FLOAT_EQ(star->x(), static_cast<float>((21 + 47 * i) * 2));
            EXPECT_FLOAT_EQ(star->y(), 42);
        }
        // The index just past the last star gives null, also for a row without stars.
        EXPECT_EQ(holder->getStarIconByIndex(c.fills.size()), nullptr);
        holder->removeFromParent(true);
    }
}

TEST_F(CollectionStarsTest, TheLobbysRowIsTighterAndDrawnFromTheLobbysAtlas) {
    auto lobby = row(location(6, 3), true);
    auto album = row(location(6, 3));
    EXPECT_FLOAT_EQ(lobby->getStarIconByIndex(1)->x() - lobby->getStarIconByIndex(0)->x(), 35 * 2);
    // The first child of a star is its empty picture, and it is an Image, which the unchecked cast
    // relies on.
    const auto& lobbyStar = static_cast<const Image&>(*lobby->getStarIconByIndex(0)->childAt(0));
    const auto& albumStar = static_cast<const Image&>(*album->getStarIconByIndex(0)->childAt(0));
    EXPECT_EQ(lobbyStar.texture()->width(), assets.atlases["lobby-assets"]->texture("star-empty")->width());
    EXPECT_LT(lobbyStar.width(), albumStar.width());
}

TEST_F(CollectionStarsTest, AnAnimatedFillOpensItsWindowAndThenReportsOnce) {
    auto holder = row(location(6, 0));
    heard(*holder);
    auto star = holder->getStarIconByIndex(0);
    EXPECT_DOUBLE_EQ(star->shownShare(), 0) << "an empty star hides the full one";

    star->animateProgressTo(4 / 6.0);
    advance(0.5);
    EXPECT_DOUBLE_EQ(star->shownShare(), 0) << "a hidden full star stays hidden until the end";
    EXPECT_EQ(finished, 0);
    // 0.8 s in all, by which time the fill has ended and its event has been sent.
    advance(0.3);
    EXPECT_NEAR(star->progress(), 2 / 3.0, 1e-9);
    EXPECT_NEAR(star->shownShare(), 0.25 + 0.48 * 2 / 3.0, 1e-3);
    EXPECT_EQ(finished, 1) << "heard by the row, bubbling";

    // From half to beyond full: the fill is cut to a whole star, and the window grows on the way.
    auto second = holder->getStarIconByIndex(1);
    // Set without animation, so the full star already shows 0.49 of its width. Unlike the first
    // star, it is visible from the start and can widen on the way.
    second->setProgress(0.5);
    second->animateProgressTo(1.7);
    advance(0.4);
    EXPECT_GT(second->shownShare(), 0.49);
    EXPECT_LT(second->shownShare(), 0.73);
    advance(0.4);
    EXPECT_DOUBLE_EQ(second->progress(), 1);
    EXPECT_NEAR(second->shownShare(), 0.73, 1e-4);
    EXPECT_EQ(finished, 2);
}

TEST_F(CollectionStarsTest, AStarThatLeavesWhileItFillsReportsNothing) {
    auto holder = row(location(6, 2));
    heard(*holder);
    advance(0.1);
    // Taken once the row has settled and before the tween starts, so an equal count at the end
    // means that the tween was dropped.
    const std::size_t running = frames.size();
    // With 1.5 items to a star, two items leave this one at (2 - 1.5) / 1.5 = 1/3, so there is a
    // real distance to fill.
    holder->getStarIconByIndex(1)->animateProgressTo(1);
    advance(0.3);
    holder->removeFromParent();
    advance(1);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(frames.size(), running) << "its tween went with it";
}

}  // namespace
}  // namespace rez::test
