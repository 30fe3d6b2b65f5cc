/*
 * Checks how a ViewManager builds its layers on a root container, places and removes views, and
 * switches screens. The fixture holds one root and one manager, and the screen factories return
 * plain containers, so a test can read parents, child order and disposal straight from the display
 * tree. Disposal is checked apart from removal, because a view can leave the tree and still be
 * usable.
 */
#include "app/managers/ViewManager.hpp"

#include <gtest/gtest.h>

#include "engine/core/ReleasePool.hpp"
#include "engine/display/Container.hpp"
#include "platform/support/LogRecorder.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez::test {
namespace {

extern const ViewClass LOBBY;
extern const ViewClass GAME;
const ViewClass LOBBY{"tests::LobbyScreen", nullptr, false,
                      [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<Container>(); }};
// The token becomes the screen's name, so a test can see that setView handed its parameters to the
// factory.
const ViewClass GAME{"tests::GameScreen", nullptr, false, [](const ViewParams& token) -> std::shared_ptr<DisplayObject> {
                         auto screen = std::make_shared<Container>();
                         screen->setName(token.value_or("no token"));
                         return screen;
                     }};

class ViewManagerTest : public QuietLogTest {
protected:
    // The pool is drained while root and views still exist, since members are destroyed after
    // TearDown.
    void TearDown() override {
        ReleasePool::drain();
        QuietLogTest::TearDown();
    }

    std::shared_ptr<Container> root = std::make_shared<Container>();
    // Built on *root, so root has to stay declared above it.
    ViewManager views{*root};
};

TEST_F(ViewManagerTest, TheFiveLayersLieOnTopOfTheRootInTheirOrder) {
    auto root2 = std::make_shared<Container>();
    // A child that is there first shifts the layers to indices 1 to 5 and shows that they go on
    // top of it.
    root2->addChild(std::make_shared<Container>());
    ViewManager other(*root2);
    ASSERT_EQ(root2->numChildren(), 6u);
    const char* names[] = {"main_layer", "popup_layer", "tutorial_layer", "animation_layer", "error_layer"};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(root2->childAt(i + 1)->name(), names[i]);
        EXPECT_EQ(&other.layer(names[i]), root2->childAt(i + 1));
    }
}

TEST_F(ViewManagerTest, AViewIsPlacedOnceWhereverItIsAskedForAgain) {
    auto panel = std::make_shared<Container>();
    views.addView(panel, ViewManager::POPUP_LAYER);
    // The second call changes nothing: the panel keeps its popup layer until removeView takes it
    // out.
    views.addView(panel, ViewManager::ERROR_LAYER);
    EXPECT_EQ(panel->parent(), &views.layer(ViewManager::POPUP_LAYER));
    views.removeView(*panel);
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_FALSE(panel->disposed());
    auto other = std::make_shared<Container>();
    views.addView(other, ViewManager::ERROR_LAYER);
    views.addView(panel, ViewManager::ERROR_LAYER);
    EXPECT_EQ(views.layer(ViewManager::ERROR_LAYER).childAt(1), panel.get()) << "on top of the layer asked for";
    views.removeView(*panel, true);
    EXPECT_TRUE(panel->disposed());
    views.removeView(*panel);  // not placed any more: nothing happens

    LogRecorder log;
    auto lost = std::make_shared<Container>();
    views.addView(lost, "pupop_layer");
    EXPECT_EQ(lost->parent(), &views.layer(ViewManager::MAIN_LAYER));
    EXPECT_TRUE(log.contains("Attempt to add view to non exist layer: pupop_layer, view was added to main_layer"));
    EXPECT_EQ(log.count("ERROR"), 1u);
}

TEST_F(ViewManagerTest, TheCurrentScreenStaysUnderEverythingAndOutsideTheRemovals) {
    auto overlay = std::make_shared<Container>();
    views.addView(overlay);
    DisplayObject& lobby = views.setView(LOBBY);
    DisplayObject& game = views.setView(GAME, std::string("lobby token"));
    const Container& main = views.layer(ViewManager::MAIN_LAYER);
    ASSERT_EQ(main.numChildren(), 2u);
    EXPECT_EQ(main.childAt(0), &game);
    EXPECT_EQ(main.childAt(1), overlay.get());
    EXPECT_EQ(game.name(), "lobby token");
    EXPECT_EQ(lobby.parent(), nullptr);
    EXPECT_FALSE(lobby.disposed()) << "its own teardown runs as it leaves the tree";
    // Disposes the overlay but passes over the current screen, though both lie in the main layer.
    views.removeAll(true);
    EXPECT_TRUE(overlay->disposed());
    EXPECT_EQ(views.currentView(), &game);
    EXPECT_EQ(main.childAt(0), &game);
    // The third argument disposes the outgoing screen; without it, the lobby above left the tree
    // undisposed.
    views.setView(LOBBY, std::nullopt, true);
    EXPECT_TRUE(game.disposed());
}

}  // namespace
}  // namespace rez::test
