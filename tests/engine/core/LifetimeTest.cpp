// What game code counts on when its callbacks add, remove or drop the very things that are calling them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/ReleasePool.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Stage.hpp"

namespace rez::test {
namespace {

inline constexpr Event<int> PING{"ping"};
inline constexpr Event<> TRIGGERED{"triggered"};

/// A listener that writes down what it hears.
class Ear : public Owner {
public:
    explicit Ear(std::vector<std::string>& heard, std::string name) : _heard(heard), _name(std::move(name)) {}
    void hear(const int& value) { _heard.push_back(_name + std::to_string(value)); }
    void hearOther(const int& value) { _heard.push_back(_name + "'" + std::to_string(value)); }

private:
    std::vector<std::string>& _heard;
    std::string _name;
};

TEST(LifetimeTest, ListenersAddedDuringADispatchMissItAndRemovedOnesAreNotCalled) {
    EventDispatcher events;
    std::vector<std::string> heard;
    Ear a(heard, "a"), b(heard, "b"), c(heard, "c");
    events.listen(&a, PING, &Ear::hear);
    events.listen(a, PING, [&](const int&) {
        events.unlisten(&b, PING, &Ear::hear);  // b comes later in this very dispatch
        events.listen(&c, PING, &Ear::hear);
        events.unlisten(&a, PING, &Ear::hear);  // a has been called already
    });
    events.listen(&b, PING, &Ear::hear);

    events.dispatch(PING, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"a1"});
    heard.clear();
    events.dispatch(PING, 2);
    EXPECT_EQ(heard, std::vector<std::string>{"c2"});
}

TEST(LifetimeTest, TheSameOwnerAndMemberCountOnce) {
    EventDispatcher events;
    std::vector<std::string> heard;
    Ear a(heard, "a");
    events.listen(&a, PING, &Ear::hear);
    events.listen(&a, PING, &Ear::hear);
    events.listen(&a, PING, &Ear::hearOther);
    EXPECT_EQ(events.listenerCount(), 2u);
    events.dispatch(PING, 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "a'1"}));
    events.unlisten(&a, PING, &Ear::hear);
    events.listen(&a, PING, &Ear::hear);  // once removed, it may come back, at the end
    heard.clear();
    events.dispatch(PING, 2);
    EXPECT_EQ(heard, (std::vector<std::string>{"a'2", "a2"}));
}

/// Hears a name whatever its payload, and where it came from.
class TargetEar : public Owner {
public:
    void hear(EventContext& context) { targets.push_back(context.target()); }
    std::vector<const DisplayObject*> targets;
};

TEST(LifetimeTest, AListenerForEveryShapeOfANameHearsEachWithItsTarget) {
    Stage stage(100, 100);
    auto button = std::make_shared<Container>();
    stage.addChild(button);
    TargetEar ear;
    stage.listen(&ear, TRIGGERED, &TargetEar::hear);
    stage.listen(&ear, TRIGGERED, &TargetEar::hear);
    button->dispatchEvent(TRIGGERED, true);
    button->dispatchEvent(Event<int>{"triggered"}, 7, true);
    EXPECT_EQ(ear.targets, (std::vector<const DisplayObject*>{button.get(), button.get()}));
}

/// Hears every shape of "triggered" and reads the number only from the shape that carries one.
class NumberEar : public Owner {
public:
    void hear(const int* value, EventContext&) { heard.push_back(value != nullptr ? *value : -1); }
    std::vector<int> heard;
};

TEST(LifetimeTest, AListenerOfOneShapeAmongManyGetsThePayloadOnlyFromThatShape) {
    Stage stage(100, 100);
    auto button = std::make_shared<Container>();
    stage.addChild(button);
    NumberEar ear;
    stage.listen(&ear, Event<int>{"triggered"}, &NumberEar::hear);
    button->dispatchEvent(TRIGGERED, true);
    button->dispatchEvent(Event<int>{"triggered"}, 7, true);
    button->dispatchEvent(Event<std::string>{"triggered"}, std::string("7"), true);
    EXPECT_EQ(ear.heard, (std::vector<int>{-1, 7, -1}));
}

TEST(LifetimeTest, AListenerWhoseOwnerIsDestroyedDuringADispatchIsSkipped) {
    EventDispatcher events;
    std::vector<std::string> heard;
    auto doomed = std::make_unique<Ear>(heard, "d");
    Ear killer(heard, "k");
    events.listen(killer, PING, [&](const int&) { doomed.reset(); });
    events.listen(doomed.get(), PING, &Ear::hear);
    events.listen(&killer, PING, &Ear::hear);
    events.dispatch(PING, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"k1"});
    EXPECT_EQ(events.listenerCount(), 2u);
}

TEST(LifetimeTest, AListenerMayDestroyTheDispatcherThatCallsIt) {
    auto events = std::make_unique<EventDispatcher>();
    std::vector<std::string> heard;
    Ear ear(heard, "e");
    // Nested too: the inner dispatch destroys it, and the outer one must not go on either.
    events->listen(ear, TRIGGERED, [&] { events->dispatch(PING, 2); });
    events->listen(ear, PING, [&](const int&) { events.reset(); });
    events->listen(&ear, PING, &Ear::hear);
    events->listen(ear, TRIGGERED, [&] { heard.emplace_back("late"); });
    events->dispatch(TRIGGERED);
    EXPECT_EQ(events, nullptr);
    EXPECT_TRUE(heard.empty()) << "nobody hears a dispatcher that is gone";
}

TEST(LifetimeTest, CallsOnTheFrameClockWhoseOwnerHasGoneDoNotRun) {
    FrameClock clock;
    Owner keeper;
    auto doomed = std::make_unique<Owner>();
    auto sprite = std::make_shared<Container>();
    int calls = 0;
    // Both are due on the same frame; the first one ends the second's owner and the tween's target.
    clock.delayCall(keeper, 0.1, [&] {
        doomed.reset();
        sprite->dispose();
    });
    clock.delayCall(*doomed, 0.1, [&] { ++calls; });
    clock.repeatCall(*doomed, 0.05, 0, [&] { ++calls; });
    clock.tween(*sprite, 0.1).to(props::X, 10).onComplete(keeper, [&] { ++calls; });
    clock.advanceTime(0.1);
    clock.advanceTime(0.1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(clock.idle());
}

TEST(LifetimeTest, TweensAndCallsMayRemoveThemselvesAndDropTheirTargetFromTheirOwnCalls) {
    FrameClock clock;
    Owner owner;
    auto sprite = std::make_shared<Container>();
    auto* target = sprite.get();
    int updates = 0;
    clock.tween(*sprite, 1.0).to(props::X, 10).to(props::Y, 10).onUpdate(owner, [&] {
        ++updates;
        clock.removeByTarget(target);
        sprite.reset();  // not in any tree: it is destroyed here, while its tween is running
    });
    int ticks = 0;
    ClockHandle ticker;
    ticker = clock.repeatCall(owner, 0.1, 0, [&] {
        ++ticks;
        clock.remove(ticker);
    });
    for (int frame = 0; frame < 5; ++frame) clock.advanceTime(0.1);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(clock.size(), 0u);
}

TEST(LifetimeTest, AnObjectRemovedAndDroppedInItsOwnListenerLivesUntilTheFrameEnds) {
    Stage stage(64, 64);
    auto popup = std::make_shared<Container>();
    auto button = std::make_shared<Container>();
    popup->addChild(button);
    stage.addChild(popup);
    std::weak_ptr<Container> watch = popup;
    std::vector<std::string> heard;
    Owner screen;

    // The button closes its own popup, disposing it, and the event goes on bubbling past it.
    button->listen(screen, TRIGGERED, [&] {
        heard.push_back("button");
        popup->removeFromParent(true);
        popup.reset();
        button.reset();
    });
    watch.lock()->listen(screen, TRIGGERED, [&] { heard.push_back("popup"); });
    stage.listen(screen, TRIGGERED, [&] { heard.push_back("stage"); });

    watch.lock()->childAt(0)->dispatchEvent(TRIGGERED, true);
    EXPECT_EQ(heard, (std::vector<std::string>{"button", "stage"})) << "the disposed popup hears nothing more";
    EXPECT_EQ(stage.numChildren(), 0u);
    EXPECT_FALSE(watch.expired()) << "kept until the frame ends";
    ReleasePool::drain();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace rez::test
