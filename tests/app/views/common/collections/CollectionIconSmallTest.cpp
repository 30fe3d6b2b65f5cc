/*
 * Checks which picture a small collection icon shows, what it logs when it cannot draw, and how it
 * fades away. The icon() helper places each new icon on the stage, where it is built, so its
 * children can be read at once. The tests look at child visibility, textures and the log, and move
 * time on with advance().
 */
#include "app/views/common/collections/CollectionIconSmall.hpp"

#include "app/views/common/collections/CollectionRig.hpp"
#include "engine/display/Image.hpp"
#include "platform/support/LogRecorder.hpp"

namespace rez::test {
namespace {

class CollectionIconSmallTest : public CollectionRig {
protected:
    std::shared_ptr<CollectionIconSmall> icon(std::shared_ptr<const CollectionItem> shown, bool reward = false) {
        auto made = std::make_shared<CollectionIconSmall>("album", std::move(shown), reward);
        stage->addChild(made);
        return made;
    }
    /// The pictures shown, by their region's size: the collected look is drawn in the same box as the other.
    static std::vector<bool> visibility(const CollectionIconSmall& shown) {
        // Child 0 is the look of an item not held and child 1 the collected one, so {false, true}
        // reads as collected; the reward form has a single child.
        std::vector<bool> result;
        for (std::size_t i = 0; i < shown.numChildren(); ++i) result.push_back(shown.childAt(i)->visible());
        return result;
    }
};

TEST_F(CollectionIconSmallTest, ShowsTheLookOfWhetherTheItemIsHeldAndTheRewardFormOnlyTheCollectedOne) {
    auto held = icon(item(2, true));
    auto missing = icon(item(3, false));
    auto reward = icon(item(4, false), true);
    EXPECT_EQ(visibility(*held), (std::vector<bool>{false, true})) << "the collected look lies on top";
    EXPECT_EQ(visibility(*missing), (std::vector<bool>{true, false}));
    EXPECT_EQ(visibility(*reward), (std::vector<bool>{true}));
    EXPECT_TRUE(held->enabled());
    EXPECT_FALSE(missing->enabled());
    EXPECT_TRUE(reward->enabled());
    const auto& look = static_cast<const Image&>(*held->childAt(1));
    // The theme egypt picks the atlas, and the collected look is the region whose name ends in
    // _on.
    EXPECT_EQ(look.texture(), assets.atlases["collections-egypt-small"]->find("egypt-item-2_on"));
    EXPECT_FLOAT_EQ(look.pivotX(), look.texture()->width() / 2);

    missing->setEnabled(true);
    EXPECT_EQ(visibility(*missing), (std::vector<bool>{false, true}));
    held->setEnabled(false);
    EXPECT_EQ(visibility(*held), (std::vector<bool>{true, false}));
    reward->setEnabled(false);
    EXPECT_EQ(visibility(*reward), (std::vector<bool>{true})) << "the reward form keeps its look";
}

TEST_F(CollectionIconSmallTest, AnItemWithoutPicturesOrNoItemAtAllIsLoggedAndShowsNothing) {
    LogRecorder log;
    auto aztec = item(1, true, "aztec");  // its theme's atlas is loaded, so it draws
    EXPECT_EQ(icon(aztec)->numChildren(), 2u);
    EXPECT_TRUE(log.lines().empty()) << log.all();

    // The egypt atlas is loaded but gives no picture for lamp, while monet below already fails for
    // want of an atlas; both leave the icon without children.
    auto unknown = std::make_shared<CollectionItem>(nlohmann::json{{"id", "x7"}, {"image_token", "lamp"}}, "egypt");
    EXPECT_EQ(icon(unknown)->numChildren(), 0u);
    EXPECT_TRUE(
        log.contains("Wrong collection icon image token for icon id x7  imageToken lamp   atlasName collections-egypt-small"))
        << log.all();
    EXPECT_EQ(icon(item(1, true, "monet"))->numChildren(), 0u) << "no atlas of that theme";
    EXPECT_TRUE(log.contains("atlasName collections-monet-small"));
    EXPECT_EQ(icon(nullptr)->numChildren(), 0u);
    EXPECT_TRUE(log.contains("_collectionItem is NULL"));
}

TEST_F(CollectionIconSmallTest, HidingFadesOutOverASecondAndThenLeaves) {
    auto shown = icon(item(5, false), true);
    shown->hideWithAnimation();
    advance(0.5);
    // Ten steps of 0.05 bring alpha near 0.5, and the tolerance of 0.06 allows for being one step
    // off. The next eleven reach 1.05 seconds, just past the end of the fade.
    EXPECT_NEAR(shown->alpha(), 0.5, 0.06);
    EXPECT_EQ(shown->parent(), stage.get());
    advance(0.55);
    // The local pointer keeps the icon alive after it has left the stage, so its parent can still
    // be asked for.
    EXPECT_EQ(shown->parent(), nullptr);
}

}  // namespace
}  // namespace rez::test
