/*
 * Checks how a container connects components that are not views. Components are added by id or by
 * type, and start looks up what they need, fills in bound values and then calls postConstruct. The
 * tests cover needs that point at each other, errors that name what is missing, bound values
 * delivered once per frame, and events mapped to short-lived commands. Harbour is the source of
 * the bound values and Bell receives them; each also injects the other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/WiringContainer.hpp"

namespace rez::test {
namespace {

class ISoundManager {
public:
    virtual ~ISoundManager() = default;
    virtual void play(const std::string& sound) = 0;
};

// Registered as a SoundManager and injected as ISoundManager. The interface is a second base, so
// the lookup has to convert the pointer rather than reuse the Wireable one.
class SoundManager final : public Wireable, public ISoundManager {
public:
    void play(const std::string& sound) override { played.push_back(sound); }
    std::vector<std::string> played;
};

// Harbour and Bell refer to each other, so one of them has to be declared ahead.
class Bell;

/// The source of bound values.
class Harbour final : public Wireable {
public:
    bool asleep() const { return _asleep; }
    int ships() const { return _ships; }
    // Announces even when the value stays the same; the tests rely on such an announcement being
    // delivered too.
    void setAsleep(bool value) {
        _asleep = value;
        _bindings->announce(this, &Harbour::asleep);
    }
    void setShips(int value) {
        _ships = value;
        _bindings->announce(this, &Harbour::ships);
    }
    void postConstruct() override;

    Inject<Bell> bell{this, "Bell"};
    // Set in postConstruct if Bell's injections were already filled. Bell keeps the matching flag,
    // so whichever of the two starts first, one of the flags would show a component started too
    // early.
    bool bellWiredFirst = false;

private:
    Inject<BindingRegistry> _bindings{this};
    bool _asleep = false;
    int _ships = 3;
};

class Bell final : public Wireable {
public:
    void postConstruct() override { harbourWiredFirst = harbour->bell.get() == this; }
    void asleepChanged(const bool& value) {
        // Every injection is in place before the first change handler runs.
        EXPECT_TRUE(sounds);
        handled.push_back(value);
    }

    Inject<ISoundManager> sounds{this, "SoundManager"};
    Inject<Harbour> harbour{this, "Harbour"};
    Inject<EventDispatcher> events{this};
    Inject<FrameClock> clock{this};
    Bound<bool> asleep{this, "Harbour", &Harbour::asleep, &Bell::asleepChanged};
    // The getter returns int and the bound value is long, so delivery converts. With no handler
    // given, the new value is simply stored.
    Bound<long> ships{this, "Harbour", &Harbour::ships};
    std::vector<bool> handled;
    bool harbourWiredFirst = false;
};

// Defined after Bell because it looks inside it, which needs the complete type.
void Harbour::postConstruct() { bellWiredFirst = bell->sounds.get() != nullptr; }

class WiringContainerTest : public ::testing::Test {
protected:
    EventDispatcher events;
    FrameClock clock;
    WiringContainer container{events, clock};
    SoundManager sounds;
    Harbour harbour;
    Bell bell;

    // Bell goes in before the Harbour it needs. This works because needs are looked up at start,
    // not when a component is added.
    void registerAll() {
        container.add("SoundManager", sounds);
        container.add("Bell", bell);
        container.add("Harbour", harbour);
    }
};

TEST_F(WiringContainerTest, EveryComponentIsWiredBeforeAnyStarts) {
    registerAll();
    container.start();

    // Compares against the interface part of the object, whose address differs from that of its
    // Wireable part.
    EXPECT_EQ(bell.sounds.get(), static_cast<ISoundManager*>(&sounds)) << "by id, as an interface it implements";
    EXPECT_EQ(bell.events.get(), &events);
    EXPECT_EQ(bell.clock.get(), &clock);
    EXPECT_TRUE(harbour.bellWiredFirst);
    EXPECT_TRUE(bell.harbourWiredFirst);
    // A bound value is readable straight after start, without any announcement: 3 is the count
    // Harbour begins with.
    EXPECT_EQ(*bell.ships, 3);
    EXPECT_EQ(bell.handled, std::vector<bool>{false}) << "the change handler gets the value at wiring";
    // A lookup by id from outside gives the same interface pointer as an injection.
    EXPECT_EQ(&container.get<ISoundManager>("SoundManager"), &sounds);
}

// Each case must end in a WiringError whose text names the id asked for, or the type where there
// is no id, and the component or types involved. The rest covers needs that may stay empty and
// entries registered twice.
TEST_F(WiringContainerTest, AMissingIdOrAWrongTypeStopsStartUpNamingIt) {
    struct Needy final : public Wireable {
        explicit Needy(const char* id) : sounds(this, id) {}
        Inject<ISoundManager> sounds;
    };
    struct NeedsType final : public Wireable {
        Inject<std::string> text{this};
    };
    struct BoundToNothing final : public Wireable {
        Bound<bool> value{this, "Lighthouse", &Harbour::asleep};
    };
    struct Quiet final : public Wireable {};
    Quiet quiet;
    auto needy = std::make_shared<Needy>("Nowhere");
    auto misled = std::make_shared<Needy>("Harbour");
    auto needsType = std::make_shared<NeedsType>();
    auto unbound = std::make_shared<BoundToNothing>();
    const struct {
        std::function<void(WiringContainer&)> add;
        std::vector<std::string> named;
    } cases[] = {
        {[&](WiringContainer& c) { c.add("Needy", *needy); }, {"\"Nowhere\"", "Needy"}},
        {[&](WiringContainer& c) {
             // The id exists but belongs to a Quiet, which is no ISoundManager. The message must
             // name the id, the type found and the type wanted.
             c.add("Harbour", quiet);
             c.add("Needy", *misled);
         },
         {"\"Harbour\"", "Quiet", "ISoundManager"}},
        {[&](WiringContainer& c) { c.add(*needsType); }, {"std::"}},
        {[&](WiringContainer& c) { c.add("B", *unbound); }, {"\"Lighthouse\"", "BoundToNothing"}},
    };
    for (const auto& c : cases) {
        // A fresh dispatcher and container for each case keep a failed start from affecting the
        // next one.
        EventDispatcher otherEvents;
        WiringContainer other(otherEvents, clock);
        std::string message;
        try {
            // Adding is inside the try as well, so the error may come from either step.
            c.add(other);
            other.start();
        } catch (const WiringError& error) {
            message = error.what();
        }
        // Stops here if nothing was thrown, as the message would be empty.
        ASSERT_FALSE(message.empty()) << c.named[0];
        for (const std::string& name : c.named) EXPECT_NE(message.find(name), std::string::npos) << message;
    }

    // A need the component can do without stays empty, by id or by type, and is filled where it is there.
    struct Tolerant final : public Wireable {
        Inject<ISoundManager> byId{this, "SoundManager", InjectNeed::IfRegistered};
        Inject<std::string> byType{this, InjectNeed::IfRegistered};
    };
    for (const bool present : {false, true}) {
        EventDispatcher otherEvents;
        WiringContainer other(otherEvents, clock);
        Tolerant tolerant;
        std::string text;
        // The component is added before what it needs, in both rounds. In the second round both
        // needs must still be filled.
        other.add("Tolerant", tolerant);
        if (present) {
            other.add("SoundManager", sounds);
            other.add(text);
        }
        other.start();
        EXPECT_EQ(tolerant.byId.get(), present ? static_cast<ISoundManager*>(&sounds) : nullptr);
        EXPECT_EQ(tolerant.byType.get(), present ? &text : nullptr);
    }

    container.add("SoundManager", sounds);
    // An id can be taken once, even by an object of another type.
    EXPECT_THROW(container.add("SoundManager", harbour), WiringError);
    EXPECT_THROW(container.add(events), WiringError) << "the dispatcher is registered by type already";
}

TEST_F(WiringContainerTest, BoundValuesArriveOnTheFrameAfterEachAnnouncementChangedOrNot) {
    registerAll();
    container.start();
    BindingRegistry& bindings = container.bindings();

    harbour.setAsleep(true);
    // Announced twice before a delivery, yet the handler is to run once, with the value current at
    // that time.
    harbour.setAsleep(true);
    // Reading the bound value gives the copy from the last delivery, not what the source holds
    // now.
    EXPECT_FALSE(*bell.asleep) << "not before the next frame";
    bindings.deliverPending();
    EXPECT_TRUE(*bell.asleep);
    EXPECT_EQ(bell.handled, (std::vector<bool>{false, true})) << "two announcements before a frame are one delivery";

    harbour.setAsleep(true);  // unchanged, still delivered
    harbour.setShips(9);
    bindings.deliverPending();  // what a component asks for to have them delivered at once
    // The last true repeats the one before it, because delivery does not compare old and new
    // values.
    EXPECT_EQ(bell.handled, (std::vector<bool>{false, true, true}));
    EXPECT_EQ(*bell.ships, 9);
    EXPECT_FALSE(bindings.hasPending());

    // Removes both of Bell's bindings, asleep and ships. They were the only ones, so the registry
    // ends up empty, and Bell keeps the last value it was given.
    bindings.unbindAll(bell);
    harbour.setAsleep(false);
    bindings.deliverPending();
    EXPECT_TRUE(*bell.asleep);
    EXPECT_EQ(bindings.size(), 0u);
}

inline constexpr Event<int> CONNECTION_LOST{"connection lost"};

// A command that logs its life into a list owned by the test, which must outlive it. The
// destructor's line shows when the container lets go of it.
class LostConnection final : public Wireable {
public:
    explicit LostConnection(std::vector<std::string>& log) : _log(log) {}
    ~LostConnection() override { _log.push_back("dropped"); }
    void postConstruct() override { _log.push_back("postConstruct"); }
    void execute(const int& code) {
        // Uses the injected sound manager, so a command that was not wired before execute would
        // fail here.
        _sounds->play("alarm");
        _log.push_back("execute " + std::to_string(code));
    }

private:
    std::vector<std::string>& _log;
    Inject<ISoundManager> _sounds{this, "SoundManager"};
};

TEST_F(WiringContainerTest, AnEventMappedToACommandRunsAFreshWiredCommandEachTime) {
    std::vector<std::string> log;
    int made = 0;
    registerAll();
    // The factory counts its calls, which shows when commands are really made.
    container.mapCommand<LostConnection>(CONNECTION_LOST, [&] {
        ++made;
        return std::make_unique<LostConnection>(log);
    });
    events.dispatch(CONNECTION_LOST, 0);
    EXPECT_EQ(made, 0) << "commands are set up by start";
    container.start();

    events.dispatch(CONNECTION_LOST, 1);
    events.dispatch(CONNECTION_LOST, 2);
    EXPECT_EQ(made, 2);
    // Each command is gone before the next event is handled. There is no "postConstruct" line: a
    // command gets its injections, but that hook is not called.
    EXPECT_EQ(log, (std::vector<std::string>{"execute 1", "dropped", "execute 2", "dropped"}));
    EXPECT_EQ(sounds.played.size(), 2u);
    // Mapping the same event to the same command class again, here after start, is refused.
    EXPECT_THROW(container.mapCommand<LostConnection>(CONNECTION_LOST, [&] { return std::make_unique<LostConnection>(log); }),
                 WiringError);
}

}  // namespace
}  // namespace rez::test
