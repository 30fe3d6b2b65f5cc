/*
 * Plays a player's search for an opponent against the matching controller and checks when it asks
 * the back end again, gives up or restarts. A start arms a 90-second watchdog, whose expiry
 * repeats the search, or waits for the return if the app is in the background. A renewed login
 * marks the search: while no opponent is known it is given up with a redirect dialog, otherwise
 * the next configuration may restart it. Time comes from a controlled clock, so deadlines are met
 * to the millisecond, and the recorded starts serve as the main evidence.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controllers/MatchingController.hpp"
#include "app/controllers/SupervisionRig.hpp"
#include "app/models/vo/LocationData.hpp"

namespace rez::test {
namespace {

// Only the id matters to these tests, as it is what a repeated search sends to the back end; the
// attributes are left empty.
std::shared_ptr<LocationData> locationWithId(int id) {
    const nlohmann::json entry{{"id", id}, {"type", "multi"}, {"attributes", nlohmann::json::object()}};
    return std::make_shared<LocationData>(&entry);
}

/// The search supervision beside the connection supervision, as the game wires them: the real popup queue and
/// catalogue, connectivity and configuration; the back end records the searches asked for. The player searches at
/// location 3 from the game screen, its countdown on screen.
class MatchingControllerTest : public SupervisionRig {
protected:
    void SetUp() override {
        SupervisionRig::SetUp();
        match.selected = locationWithId(3);
        show(GAME_SCREEN);
    }
    void wire() override {
        SupervisionRig::wire();
        container.add("MatchingController", matching_);
    }

    // Plays both sides, the request and the back end's answer. It asks for location 3 whatever is
    // selected, so a different number among the recorded starts comes from the controller's own
    // restart.
    void search() {
        matching_.startMatching(3);
        events.dispatch(PlatformEvent::START_MATCHING_SUCCESS, ServerReply{});
    }
    void found() { events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{}); }
    void relogin() { events.dispatch(PlatformEvent::GUEST_RELOGIN_SUCCESS, ServerReply{}); }
    /// A full login reply's configuration, or the flag announced again as it stands.
    void announceConfig(bool loginReply) {
        // The login reply carries an empty configuration, which is enough to make the
        // configuration ready. The other branch announces the flag without changing it, so the
        // controller has to look at its value and not just at being notified. The frame afterwards
        // delivers either announcement.
        if (loginReply) {
            const nlohmann::json reply{{"d", {{"uid", 42}, {"config", nlohmann::json::object()}}}};
            config.setConfig(ServerReply{std::make_shared<const nlohmann::json>(reply)}, AppConfigManager::Login::Guest);
        } else {
            container.bindings().announce(&config, &AppConfigManager::configReady);
        }
        nextFrame();
    }
    std::size_t searches() const { return matching.started.size(); }

    MatchingController matching_;
};

TEST_F(MatchingControllerTest, ASearchWithoutAnOpponentIsAskedForAgainNinetySecondsAfterTheLastStart) {
    search();
    // On a time line from 0, the second start at 60,000 moves the deadline from 90,000 to 150,000.
    // The advance to 149,999 passes the first deadline without a request, and the last millisecond
    // brings the third start.
    wall.advance(60'000);
    search();
    wall.advance(89'999);
    EXPECT_EQ(searches(), 2u) << "the second start rewound the watchdog";
    match.selected = locationWithId(5);
    wall.advance(1);
    EXPECT_EQ(matching.started, (std::vector<int>{3, 3, 5})) << "asked again for the location selected now";
    EXPECT_TRUE(matching_.isWatchdogRunning());
    EXPECT_FALSE(matching_.isMatchingFailedByTimeout()) << "the new start cleared the mark";
    // No start answer is dispatched after the automatic restart, yet the watchdog runs out again
    // after another full period and asks a fourth time.
    wall.advance(90'000);
    EXPECT_EQ(searches(), 4u);
}

TEST_F(MatchingControllerTest, FromTheBackgroundNothingIsSentAndTheReturnAsksAtOnce) {
    search();
    events.dispatch(PlatformEvent::APP_DEACTIVATE);
    // Passes the 90,000 deadline while in the background. The expiry is remembered rather than
    // sent, and the return turns it into one request, which arms the watchdog anew.
    wall.advance(200'000);
    EXPECT_EQ(searches(), 1u);
    EXPECT_FALSE(matching_.isWatchdogRunning()) << "it fires once for a start";
    events.dispatch(PlatformEvent::APP_ACTIVATE, AppActivation{});
    EXPECT_EQ(searches(), 2u);
    EXPECT_TRUE(matching_.isWatchdogRunning());

    // A return without an expiry asks for nothing.
    events.dispatch(PlatformEvent::APP_DEACTIVATE);
    events.dispatch(PlatformEvent::APP_ACTIVATE, AppActivation{});
    EXPECT_EQ(searches(), 2u);
}

TEST_F(MatchingControllerTest, EachEventLeavesTheFlagsAndTheWatchdogAsTheSearchNeeds) {
    // The three booleans are the state expected after the event is raised during a running search:
    // started, opponent found, watchdog running.
    struct Case {
        const char* name;
        std::function<void(EventDispatcher&)> raise;
        bool started;
        bool found;
        bool watchdog;
    };
    const std::vector<Case> cases{
        {"an opponent found", [](EventDispatcher& e) { e.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{}); },
         true, true, false},
        {"the matching finished", [](EventDispatcher& e) { e.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{}); },
         true, false, false},
        {"the start failed", [](EventDispatcher& e) { e.dispatch(PlatformEvent::START_MATCHING_FAILED); }, false, false, false},
        {"the finish answered", [](EventDispatcher& e) { e.dispatch(PlatformEvent::FINISH_MATCHING_SUCCESS, ServerReply{}); },
         false, false, false},
        {"the finish failed", [](EventDispatcher& e) { e.dispatch(PlatformEvent::FINISH_MATCHING_FAILED); }, false, false, false},
        {"a late start answer", [](EventDispatcher& e) { e.dispatch(PlatformEvent::START_MATCHING_SUCCESS, ServerReply{}); },
         true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A whole round with an opponent found comes before the search under test, so a found flag
        // left over from it would show up in the cases that expect false.
        search();
        found();
        events.dispatch(PlatformEvent::MATCHING_FINISHED, MatchingFinished{});
        search();
        const std::size_t before = searches();
        c.raise(events);
        EXPECT_EQ(matching_.isMatchingStarted(), c.started);
        EXPECT_EQ(matching_.isMatchingFound(), c.found);
        EXPECT_EQ(matching_.isWatchdogRunning(), c.watchdog);
        // Waits one full timeout from the search. Of the six cases, the late start answer alone
        // leaves the watchdog running, so it alone raises the count by one.
        wall.advance(MatchingController::MATCHING_FAILED_TIMEOUT_MS);
        EXPECT_EQ(searches(), before + (c.watchdog ? 1u : 0u)) << "only a running watchdog asks again";
        // Ends the search before the next case, since all cases share one controller.
        events.dispatch(PlatformEvent::FINISH_MATCHING_SUCCESS, ServerReply{});
    }
}

TEST_F(MatchingControllerTest, ARenewedLoginWhileSearchingGivesTheSearchUpWithOneRedirectDialog) {
    // The queue holds the countdown, a lobby popup at 0 and an album at 4. Giving the search up
    // removes the first two and keeps the album, so one waiting popup under the dialog also proves
    // that the second login queued no second dialog.
    request(COUNTDOWN_POPUP);
    request(LOBBY_POPUP, 0);
    request(ALBUM_POPUP, 4);
    search();
    relogin();
    relogin();
    EXPECT_FALSE(matching_.isMatchingStarted());
    EXPECT_TRUE(matching_.isReloginDuringMatching()) << "the mark stays";
    EXPECT_TRUE(matching_.isWatchdogRunning()) << "left to run out";
    // The countdown fades out without its outcome, and the dialog comes first.
    advance(0.5);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    EXPECT_TRUE(heard.take().empty());
    EXPECT_EQ(lastOptions(),
              nlohmann::json::parse(R"({"title": "Connection Lost", "text": "Redirecting to lobby", "delay": 2})"));
    EXPECT_EQ(popups.queueLength(), 1u) << "the album, which outranks the search, waits; the plain lobby popup went";
    advance(2.5);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"back to lobby"});
    // The watchdog still expires, but the search is no longer started, so the count stays at the
    // single original request.
    wall.advance(90'000);
    EXPECT_EQ(searches(), 1u) << "the watchdog finds nothing to ask again for";
}

TEST_F(MatchingControllerTest, ARenewedLoginWhileTheLoadingNoticeFadesOutStillRedirects) {
    // The table's loading notice is a generic popup as the dialog is: it is fading out, the countdown queued.
    auto loading = std::make_shared<GenericPopupOptions>();
    loading->title = "Loading";
    loading->text = "It will take several seconds";
    // Shares its class with the redirect dialog, so a check by class could mistake one for the
    // other; the options are compared below to tell them apart. Removing it after the countdown is
    // queued produces the overlap under test.
    popups.add(&GenericPopup::CLASS, {}, std::nullopt, std::nullopt, 0, true, loading);
    request(COUNTDOWN_POPUP);
    popups.removePopup();
    search();
    relogin();
    advance(0.5);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    EXPECT_EQ(lastOptions(),
              nlohmann::json::parse(R"({"title": "Connection Lost", "text": "Redirecting to lobby", "delay": 2})"));
    advance(2.5);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"back to lobby"});
}

TEST_F(MatchingControllerTest, ARenewedLoginOutsideTheWaitShowsNothing) {
    relogin();
    EXPECT_FALSE(matching_.isReloginDuringMatching()) << "idle";
    search();
    // With an opponent known, a renewed login sets the mark but leaves the search started and
    // opens no dialog.
    found();
    relogin();
    EXPECT_TRUE(matching_.isReloginDuringMatching()) << "marked, but the opponent is known";
    EXPECT_TRUE(matching_.isMatchingStarted());
    EXPECT_EQ(popups.popupClass(), nullptr);
    EXPECT_EQ(popups.queueLength(), 0u);
}

TEST_F(MatchingControllerTest, TheNextConfigurationRestartsAMarkedSearchOnlyWhenEveryConditionHolds) {
    struct Case {
        const char* name;
        bool started;
        bool marked;
        bool connected;
        bool location;
        bool restarts;
    };
    // The first row meets all four conditions and each other row drops exactly one, so a condition
    // that is not checked makes its own row fail.
    const std::vector<Case> cases{
        {"all four", true, true, true, true, true},      {"not started", false, true, true, true, false},
        {"not marked", true, false, true, true, false},  {"offline", true, true, false, true, false},
        {"no location", true, true, true, false, false},
    };
    // Before any configuration the flag is false: its announcement changes nothing.
    search();
    relogin();
    announceConfig(false);
    EXPECT_TRUE(matching_.isReloginDuringMatching());
    EXPECT_EQ(searches(), 1u);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restores what an earlier row took away: the offline row would otherwise spoil the one
        // after it.
        setConnected(true);
        nextFrame();
        match.selected = locationWithId(3);
        search();
        // Needed before the login: without a known opponent, the login would give the search up
        // and clear the started flag, and no row could be both started and marked.
        found();
        if (c.marked) relogin();
        // Comes after the login on purpose, because finishing clears the started flag but keeps
        // the mark, which gives the row that is marked yet not started.
        if (!c.started) events.dispatch(PlatformEvent::FINISH_MATCHING_SUCCESS, ServerReply{});
        if (!c.connected) setConnected(false);
        nextFrame();
        if (!c.location) match.selected.reset();
        const std::size_t before = searches();
        EXPECT_EQ(matching_.isReloginDuringMatching(), c.marked);
        announceConfig(true);
        EXPECT_EQ(searches(), before + (c.restarts ? 1u : 0u));
        // Holds for the rows without a restart as well, so no mark is carried into the next row.
        EXPECT_FALSE(matching_.isReloginDuringMatching()) << "always cleared";
        events.dispatch(PlatformEvent::FINISH_MATCHING_SUCCESS, ServerReply{});
    }
}

TEST_F(MatchingControllerTest, EveryHandlerLogsTheStateItLeft) {
    search();
    // The logged values are those after the handler's work: the search is already started and the
    // timer already runs.
    EXPECT_TRUE(
        log.contains("onStartMatchingSuccess _isMatchingStarted=true _isMatchingFound=false _isRelogin=false "
                     "_isConnected=true _isInBackground=false _isMatchingFailedByTimeout=false "
                     "_matchingFailedTimer.running=true"));
}

}  // namespace
}  // namespace rez::test
