#include "app/controllers/lobbyShownEventController/LobbyShownEventController.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/controllers/lobbyShownEventController/ILobbyShownEventHandler.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/WiringContainer.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/support/QuietLogTest.hpp"

namespace rez {
namespace {

/// An action that shows something when told to, and writes each asking into the shared journal.
class FakeAction final : public Wireable, public ILobbyShownEventHandler {
public:
    FakeAction(std::string name, std::vector<std::string>& journal) : _name(std::move(name)), _journal(journal) {}

    bool tryRunOnLobbyShownAction() override {
        _journal.push_back(_name);
        return shows;
    }
    void setOnLobbyShownActionFinish(std::function<void()> callback) override { _finish = std::move(callback); }
    void finish() { _finish(); }

    bool shows = false;

private:
    std::string _name;
    std::vector<std::string>& _journal;
    std::function<void()> _finish;
};

class LobbyShownEventControllerTest : public test::QuietLogTest {
protected:
    void SetUp() override {
        QuietLogTest::SetUp();
        _container.add("MessageCenter", messages);
        _container.add("RateUsController", rating);
        _container.add("DailyBonusController", daily);
        _container.add("LobbyShownEventController", chain);
        _container.start();
    }

    std::vector<std::string> asked() { return std::exchange(journal, {}); }
    void showLobby() { _events.dispatch(AppEvent::SHOW_LOBBY); }
    void push() { _events.dispatch(PlatformEvent::APP_INVOKED_FROM_NOTIFICATION_LAST_EVENT, NotificationOpening{"u"}); }

    using Asked = std::vector<std::string>;
    EventDispatcher _events;
    FrameClock _frames;
    WiringContainer _container{_events, _frames};
    std::vector<std::string> journal;
    FakeAction messages{"messages", journal};
    FakeAction rating{"rating", journal};
    FakeAction daily{"daily", journal};
    LobbyShownEventController chain;
};

// Nothing to show: each action is asked once, in order, and the run is over; a push then starts a new run at once.
TEST_F(LobbyShownEventControllerTest, ActionsWithNothingToShowAreEachAskedOnceInOrder) {
    showLobby();
    EXPECT_EQ(asked(), (Asked{"messages", "rating", "daily"}));
    EXPECT_TRUE(chain.isAllHandlersDone());
    push();
    EXPECT_EQ(asked(), (Asked{"messages", "rating", "daily"}));
}

// An action that shows something holds the chain until its finish; the next are asked only then. A finish after the
// last one, or an unasked one in a finished run, asks nobody.
TEST_F(LobbyShownEventControllerTest, AShowingActionHoldsTheChainUntilItFinishes) {
    messages.shows = true;
    showLobby();
    EXPECT_EQ(asked(), (Asked{"messages"}));
    EXPECT_FALSE(chain.isAllHandlersDone());
    messages.shows = false;
    rating.shows = true;
    messages.finish();
    EXPECT_EQ(asked(), (Asked{"rating"}));
    daily.shows = true;
    rating.finish();
    EXPECT_EQ(asked(), (Asked{"daily"}));
    daily.finish();
    EXPECT_TRUE(chain.isAllHandlersDone());
    rating.finish();
    messages.finish();
    EXPECT_EQ(asked(), Asked{});
    EXPECT_TRUE(chain.isAllHandlersDone());
}

// An action closed with Back never calls its finish: the chain stays held, and the next lobby starts over.
TEST_F(LobbyShownEventControllerTest, AnUnfinishedActionHoldsUntilTheNextLobby) {
    rating.shows = true;
    showLobby();
    EXPECT_EQ(asked(), (Asked{"messages", "rating"}));
    showLobby();
    EXPECT_EQ(asked(), (Asked{"messages", "rating"})) << "a new run starts from the message center";
}

// A push while the rating holds the chain rewinds it: the rating's finish asks the message center again.
TEST_F(LobbyShownEventControllerTest, APushDuringAHeldActionRewindsToTheMessageCenter) {
    rating.shows = true;
    showLobby();
    asked();
    push();
    EXPECT_EQ(asked(), Asked{}) << "the held action goes on";
    rating.shows = false;
    rating.finish();
    EXPECT_EQ(asked(), (Asked{"messages", "rating", "daily"}));
}

// A match start while an action holds: its finish ends the run, and no later action is asked.
TEST_F(LobbyShownEventControllerTest, AMatchStartEndsTheLobbysTurn) {
    messages.shows = true;
    showLobby();
    asked();
    _events.dispatch(AppEvent::INITIATE_MATCH, MatchInitiation{});
    messages.finish();
    EXPECT_EQ(asked(), Asked{});
    EXPECT_TRUE(chain.isAllHandlersDone());
    push();
    EXPECT_EQ(asked(), Asked{}) << "a push away from the lobby starts nothing";
}

// The unlock animations pause the chain: the lobby's own announcement waits for their end, which runs it whole.
TEST_F(LobbyShownEventControllerTest, TheUnlockAnimationsPauseTheChain) {
    _events.dispatch(AnimationEvent::PLAY_UNLOCK_LOCATION_ANIMATION);
    showLobby();
    push();
    EXPECT_EQ(asked(), Asked{});
    _events.dispatch(AnimationEvent::FINISH_UNLOCK_LOCATION_ANIMATION);
    EXPECT_EQ(asked(), (Asked{"messages", "rating", "daily"}));
}

// A build without the message center asks the others as if it had nothing to show.
TEST(LobbyShownEventControllerWithoutMessages, AMissingActionIsPassedOver) {
    EventDispatcher events;
    FrameClock frames;
    WiringContainer container{events, frames};
    std::vector<std::string> journal;
    FakeAction rating{"rating", journal};
    FakeAction daily{"daily", journal};
    LobbyShownEventController chain;
    container.add("RateUsController", rating);
    container.add("DailyBonusController", daily);
    container.add("LobbyShownEventController", chain);
    container.start();
    events.dispatch(AppEvent::SHOW_LOBBY);
    EXPECT_EQ(journal, (std::vector<std::string>{"rating", "daily"}));
    EXPECT_TRUE(chain.isAllHandlersDone());
}

}  // namespace
}  // namespace rez
