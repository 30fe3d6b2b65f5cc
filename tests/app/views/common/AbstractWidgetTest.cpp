/*
 * Exercises the life of widgets on a live stage: building when placed, drawing under a token, and
 * teardown when the widget or an ancestor is removed. Badge counts its builds and adds its name to
 * the shared tornDown list, from which the tests read the teardown order. ViewRig's SetUp has
 * already started the container, so a widget added to the stage is built at once.
 */
#include "app/views/common/AbstractWidget.hpp"

#include "app/managers/ViewManager.hpp"
#include "app/views/ViewRig.hpp"
#include "app/views/common/AbstractScreenView.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Quad.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez::test {
namespace {

std::vector<std::string> tornDown;

/// A widget that draws a texture of its own when it is built and says when it is torn down.
class Badge : public AbstractWidget {
public:
    Badge(std::string token, std::string name) : AbstractWidget(std::move(token)), _name(std::move(name)) {}
    void postConstruct() override {
        AbstractWidget::postConstruct();
        ++builds;
        addChild(std::make_shared<Image>(_textureUtil->createTexture(20, 20, {0xFFFFFF})));
    }
    /// Every path that reaches a widget calls this; the teardown itself (which empties it) happens once.
    void preDestroy() override {
        // A built badge holds at least its image, and the base call below empties it, so a
        // repeated call finds no children and adds no second entry. The name goes in before the
        // base call, which is why an outer badge is listed ahead of one nested in it.
        if (numChildren() > 0) tornDown.push_back(_name);
        AbstractWidget::preDestroy();
    }
    int builds = 0;

private:
    std::string _name;
};

// Declared ahead because the descriptors store these addresses, while the bodies need the screen
// classes, which in turn return the descriptors.
std::shared_ptr<DisplayObject> makeScreen(const ViewParams&);
std::shared_ptr<DisplayObject> makeTabletScreen(const ViewParams&);
const ViewClass SCREEN{"tests::LobbyScreen", nullptr, false, &makeScreen};
const ViewClass TABLET_SCREEN{"tests::TabletLobbyScreen", &SCREEN, false, &makeTabletScreen};

class Screen : public AbstractScreenView {
public:
    const ClassDescriptor* classDescriptor() const override { return &SCREEN; }
};
class TabletScreen final : public Screen {
public:
    const ClassDescriptor* classDescriptor() const override { return &TABLET_SCREEN; }
};
std::shared_ptr<DisplayObject> makeScreen(const ViewParams&) { return std::make_shared<Screen>(); }
std::shared_ptr<DisplayObject> makeTabletScreen(const ViewParams&) { return std::make_shared<TabletScreen>(); }

class AbstractWidgetTest : public ViewRig {
protected:
    void SetUp() override {
        ViewRig::SetUp();
        // The list outlives a fixture, and clearing the stage in an earlier test's TearDown can
        // add names to it, so it is emptied for each test.
        tornDown.clear();
    }
    void wire() override { container.add(views); }

    std::shared_ptr<Container> root = std::make_shared<Container>();
    // Initialised from *root, so root must stay declared above it.
    ViewManager views{*root};
};

TEST_F(AbstractWidgetTest, AScreenIsKnownByItsOwnClass) {
    EXPECT_EQ(TabletScreen().viewToken(), "tests::TabletLobbyScreen");
    EXPECT_EQ(Screen().viewToken(), "tests::LobbyScreen");
}

TEST_F(AbstractWidgetTest, TeardownReachesEveryNestedWidgetOnceLastFirst) {
    auto screen = std::make_shared<TabletScreen>();
    stage->addChild(screen);
    auto first = std::make_shared<Badge>(screen->viewToken(), "first");
    auto holder = std::make_shared<Container>();
    auto nested = std::make_shared<Badge>(screen->viewToken(), "in a container");
    auto leaf = std::make_shared<Quad>(10, 10);
    screen->addChild(first);
    screen->addChild(holder);
    holder->addChild(nested);
    screen->addChild(leaf);
    auto inner = std::make_shared<Badge>(screen->viewToken(), "in a widget");
    nested->addChild(inner);
    EXPECT_EQ(nested->builds, 1);
    EXPECT_EQ(inner->builds, 1);

    // Children go from the last: leaf is no Badge and leaves no name, then holder leads to nested,
    // which lists itself before inner, and first comes at the end.
    screen->removeFromParent();
    EXPECT_EQ(tornDown, (std::vector<std::string>{"in a container", "in a widget", "first"}));
    EXPECT_TRUE(leaf->disposed());
    EXPECT_TRUE(screen->disposed());
    EXPECT_EQ(screen->numChildren(), 0u);
}

TEST_F(AbstractWidgetTest, AWidgetDrawsForItsOwnersTokenAndIsBuiltAnewWhenPlacedAgain) {
    auto popup = std::make_shared<Container>();
    stage->addChild(popup);
    auto badge = std::make_shared<Badge>("tests::Popup", "badge");
    popup->addChild(badge);
    EXPECT_EQ(assets.dynamicAssets["tests::Popup"].size(), 1u);
    // Dropping the token's assets releases the texture even while the badge still holds the image
    // that shows it.
    assets.removeAssets("tests::Popup");
    EXPECT_TRUE(static_cast<Image*>(badge->childAt(0))->texture()->released());

    badge->removeFromParent();
    EXPECT_EQ(badge->numChildren(), 0u);
    popup->addChild(badge);
    EXPECT_EQ(badge->builds, 2);
    EXPECT_EQ(badge->numChildren(), 1u);
    EXPECT_EQ(tornDown, std::vector<std::string>{"badge"});
}

}  // namespace
}  // namespace rez::test
