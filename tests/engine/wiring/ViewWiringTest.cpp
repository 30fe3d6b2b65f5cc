/*
 * Checks how a container wires display objects as they enter and leave a stage. A view entering
 * the tree gets its injections and current bound values, then postConstruct, and after that the
 * mediators for its class are told. On leaving, mediators hear first, then preDestroy runs and its
 * bound values stop. Views and mediators write into one shared Journal, so the tests compare the
 * exact order of these steps. The container has to be started before views are wired.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Stage.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/ClassDescriptor.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez::test {
namespace {

/// What the views and mediators report, in order.
class Journal final : public Wireable {
public:
    double scale() const { return _scale; }
    // Stores the value and announces its getter. Bound views hear of it at the next
    // deliverPending, so a test has to call that before it reads the lines. The registry is
    // injected, so the journal must be wired before this is called.
    void setScale(double value) {
        _scale = value;
        _bindings->announce(this, &Journal::scale);
    }
    void write(std::string line) { lines.push_back(std::move(line)); }
    // Hands over the lines and leaves the list empty, so each check sees just what happened since
    // the one before.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;

private:
    Inject<BindingRegistry> _bindings{this};
    double _scale = 1;
};

// The default title applies when a panel is made through its descriptor without options. It
// differs from the constructor's own default, "panel", so a test can tell the two ways apart.
struct PanelOptions {
    std::string title = "untitled";
};

// The view under test. It logs the points of its life, and onBuilt lets a test change the tree
// while the panel is still being wired.
class Panel : public Container {
public:
    // Declared here and defined below the class, because its maker function calls
    // make_shared<Panel>, which needs the complete type.
    static const TypedClassDescriptor<Panel, PanelOptions> CLASS;

    explicit Panel(std::string title = "panel") : title(std::move(title)) {}
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }

    void postConstruct() override {
        journal->write(title + " built");
        if (onBuilt) onBuilt(*this);
    }
    void preDestroy() override { journal->write(title + " torn down"); }
    // Also runs once at wiring, before postConstruct, with the current value. It writes to the
    // injected journal, which must therefore be filled in before bound values arrive.
    void scaleChanged(const double& value) { journal->write(title + " scale " + std::to_string(static_cast<int>(value))); }

    std::string title;
    std::function<void(Panel&)> onBuilt;
    Inject<Journal> journal{this, "Journal"};
    Bound<double> scale{this, "Journal", &Journal::scale, &Panel::scaleChanged};
};

inline constexpr TypedClassDescriptor<Panel, PanelOptions> Panel::CLASS{
    "Panel", nullptr, true, [](const PanelOptions& options) { return std::make_shared<Panel>(options.title); }};

/// Classes one and two levels below the mediated one, and one that mediators do not see.
class TabletPanel : public Panel {
public:
    static constexpr ClassDescriptor CLASS{"TabletPanel", &Panel::CLASS, true};
    using Panel::Panel;
    // Each subclass overrides this, since a class that left it out would report its parent's
    // descriptor.
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};
class WideTabletPanel final : public TabletPanel {
public:
    static constexpr ClassDescriptor CLASS{"WideTabletPanel", &TabletPanel::CLASS, true};
    using TabletPanel::TabletPanel;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};
class PlainPanel final : public Panel {
public:
    // The last argument, false, is what hides this class from mediators, although it sits directly
    // below Panel.
    static constexpr ClassDescriptor CLASS{"PlainPanel", &Panel::CLASS, false};
    using Panel::Panel;
    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

// Follows two classes at once. A WideTabletPanel is two levels below Panel, so the wide mediation
// reports it and the Panel one does not.
class PanelMediator final : public Wireable {
public:
    void added(Panel& view) { journal->write("mediator saw " + view.title); }
    void removed(Panel& view) { journal->write("mediator lost " + view.title); }
    void wideAdded(WideTabletPanel& view) { journal->write("wide mediator saw " + view.title); }
    void wideRemoved(WideTabletPanel&) {}

    Inject<Journal> journal{this, "Journal"};
    Mediation<Panel> panels{this, Panel::CLASS, &PanelMediator::added, &PanelMediator::removed};
    Mediation<WideTabletPanel> wide{this, WideTabletPanel::CLASS, &PanelMediator::wideAdded, &PanelMediator::wideRemoved};
};

// Registers the journal and the mediator and attaches the stage, but leaves start to each test, so
// that a test can add components first.
class ViewWiringTest : public ::testing::Test {
protected:
    void SetUp() override {
        container.add("Journal", journal);
        container.add("PanelMediator", mediator);
        container.attach(stage);
    }
    // Drops views still held by the pool while the fixture's journal and container exist.
    void TearDown() override { ReleasePool::drain(); }

    EventDispatcher events;
    FrameClock clock;
    Stage stage{64, 64};
    WiringContainer container{events, clock};
    Journal journal;
    PanelMediator mediator;
};

TEST_F(ViewWiringTest, AViewIsWiredEachTimeItEntersTheTreeAndTornDownEachTimeItLeaves) {
    container.start();
    auto panel = Panel::CLASS.make({"lobby"});
    auto brought = std::make_shared<Panel>("brought");
    panel->addChild(brought);  // added before its parent joined the tree: wired when the parent is
    // Adding a child to a panel already in the tree wires the child on the spot, inside the
    // parent's postConstruct. That is why the mediator sees "built" before "lobby".
    panel->onBuilt = [](Panel& self) { self.addChild(std::make_shared<Panel>("built")); };

    stage.addChild(panel);
    EXPECT_EQ(journal.take(),
              (std::vector<std::string>{"lobby scale 1", "lobby built", "built scale 1", "built built", "mediator saw built",
                                        "mediator saw lobby", "brought scale 1", "brought built", "mediator saw brought"}));

    journal.setScale(2);
    container.bindings().deliverPending();
    // Delivery follows the order in which the views were bound.
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"lobby scale 2", "built scale 2", "brought scale 2"}));

    stage.removeChild(panel.get());
    // Children go in the order they were added: "brought" came before the stage did, "built"
    // during wiring.
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"mediator lost lobby", "lobby torn down", "mediator lost brought",
                                                        "brought torn down", "mediator lost built", "built torn down"}))
        << "the object removed first, then what it holds";
    // The value is stored though no view hears of it; the panels read 3 when they are wired again.
    journal.setScale(3);
    container.bindings().deliverPending();
    EXPECT_TRUE(journal.take().empty()) << "the bound values of a removed tree stop";

    // Without this the second wiring would add another "built" child. The first one is still held
    // by the panel.
    panel->onBuilt = nullptr;
    stage.addChild(panel);
    EXPECT_EQ(journal.take(),
              (std::vector<std::string>{"lobby scale 3", "lobby built", "mediator saw lobby", "brought scale 3", "brought built",
                                        "mediator saw brought", "built scale 3", "built built", "mediator saw built"}))
        << "wired anew, from the current values";
}

TEST_F(ViewWiringTest, MediatorsSeeTheirClassAndItsDirectSubclassesOnly) {
    container.start();
    stage.addChild(std::make_shared<TabletPanel>("tablet"));
    stage.addChild(std::make_shared<WideTabletPanel>("wide"));
    stage.addChild(std::make_shared<PlainPanel>("plain"));
    auto lines = journal.take();
    // Drops the panels' own lines, so what is left is what the two mediations reported.
    std::erase_if(lines, [](const std::string& line) { return line.find("mediator") == std::string::npos; });
    EXPECT_EQ(lines, (std::vector<std::string>{"mediator saw tablet", "wide mediator saw wide"}));

    // isA follows the parent chain to any depth shown here, unlike mediation, which stops one
    // level down.
    EXPECT_TRUE(WideTabletPanel::CLASS.isA(Panel::CLASS));
    EXPECT_FALSE(Panel::CLASS.isA(TabletPanel::CLASS));
    EXPECT_FALSE(TabletPanel::CLASS == Panel::CLASS);
    EXPECT_EQ(Panel::CLASS.make()->title, "untitled");
}

TEST_F(ViewWiringTest, ViewsThatEnterWhileTheContainerStartsAreWiredOnceItHasStarted) {
    // Changes the stage from its own postConstruct, while start is still running. "brief" comes
    // and goes within that call, so it must leave no lines at all.
    struct Screens final : public Wireable {
        void postConstruct() override {
            stage->addChild(std::make_shared<Panel>("loading"));
            auto brief = std::make_shared<Panel>("brief");
            stage->addChild(brief);
            stage->removeChild(brief.get());
        }
        Stage* stage = nullptr;
    } screens;
    // The container does not fill this plain pointer, so it has to be set before start.
    screens.stage = &stage;
    container.add("Screens", screens);
    container.start();
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"loading scale 1", "loading built", "mediator saw loading"}));
}

TEST_F(ViewWiringTest, AViewThatRemovesItselfWhileBeingWiredIsTornDownOnce) {
    container.start();
    auto popup = std::make_shared<Panel>("popup");
    // The panel leaves the tree inside its own postConstruct. Wiring must notice this before
    // telling mediators, and must not tear the panel down a second time.
    popup->onBuilt = [](Panel& self) { self.removeFromParent(); };
    stage.addChild(popup);
    EXPECT_EQ(journal.take(), (std::vector<std::string>{"popup scale 1", "popup built", "popup torn down"}))
        << "no mediator hears of a view that has gone again";

    // Removed and dropped by its mediator's listener: alive until the frame ends.
    class Closer final : public Wireable {
    public:
        // Removes the view from within the call that announces it, so the removal runs nested
        // inside the wiring.
        void added(Panel& view) { view.removeFromParent(true); }
        // Writes through the view's own injected journal, which works because mediators hear of a
        // removal before the view is torn down.
        void removed(Panel& view) { view.journal->write("closer lost " + view.title); }
        Mediation<Panel> panels{this, Panel::CLASS, &Closer::added, &Closer::removed};
    };
    EventDispatcher otherEvents;
    Stage otherStage(64, 64);
    WiringContainer other(otherEvents, clock);
    Closer closer;
    other.add("Journal", journal);
    other.add("Closer", closer);
    other.attach(otherStage);
    other.start();
    std::weak_ptr<Panel> watch;
    {
        auto dropped = std::make_shared<Panel>("dropped");
        // A weak pointer watches the panel without keeping it alive. The local owner ends with the
        // block.
        watch = dropped;
        otherStage.addChild(dropped);
    }
    EXPECT_EQ(journal.take(),
              (std::vector<std::string>{"dropped scale 1", "dropped built", "closer lost dropped", "dropped torn down"}));
    // No owner is left in the test, so the release pool is what keeps the panel until it is
    // drained.
    EXPECT_FALSE(watch.expired());
    ReleasePool::drain();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace rez::test
