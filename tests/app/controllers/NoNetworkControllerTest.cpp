/*
 * Drives the supervision of connection and match time-outs through events, and checks which popup
 * is on the screen and what other parts of the game are told. The fixture is SupervisionRig under
 * another name: its queue, match, live match, game server and matching side are set by hand, then
 * an event is dispatched and time is moved on. The tests first cover the connection notice and the
 * practice offer, then the redirect to the lobby with its conditions, and last the time-outs that
 * lead to it. Time is moved to just before and just after a limit, so a changed limit or a clock
 * left running makes a test fail.
 */
#include "app/controllers/NoNetworkController.hpp"

#include <gtest/gtest.h>

#include "app/controllers/SupervisionRig.hpp"
#include "app/views/common/popups/NoNetworkPopup.hpp"
#include "app/views/common/popups/QuitConfirmationPopup.hpp"

namespace rez::test {
namespace {

using NoNetworkControllerTest = SupervisionRig;

// The raw string hands the backslash and the n to the JSON parser, which turns them into a real
// line break. The expected text therefore holds a newline, not two characters.
const nlohmann::json CONNECTION_ERROR = nlohmann::json::parse(R"({"title": "Connection Error!",
    "text": "Please check your internet connection \n to complete loading", "atlas": "no-network-popup-token"})");

TEST_F(NoNetworkControllerTest, TheConnectionErrorNoticeStaysUntilTheConnectionIsBackAndShowsOnce) {
    // Two popups are requested beforehand so that the empty queue checked below means something:
    // the notice must clear what was there, not just go in front of it.
    request(LOBBY_POPUP);
    request(QuitConfirmationPopup::CLASS);
    events.dispatch(PlatformEvent::ASSETS_LOADING_FAILED);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    EXPECT_EQ(lastOptions(), CONNECTION_ERROR);
    EXPECT_EQ(popups.queueLength(), 0u) << "it takes the screen over";
    EXPECT_TRUE(controller.hasNoNetworkPopup());

    // The pointer is kept because a second notice would have the same class; only the address
    // tells that the first one stayed.
    IPopup* notice = popups.popup();
    events.dispatch(PlatformEvent::ASSETS_LOADING_FAILED);
    events.dispatch(AppEvent::SHOW_NEED_CONNECT_TO_LOGIN_POPUP);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(1);
    EXPECT_EQ(popups.popup(), notice) << "asked again, or Back: the same notice stays";
    EXPECT_EQ(popups.queueLength(), 0u);

    events.dispatch(AppEvent::HIDE_NEED_CONNECT_TO_LOGIN_POPUP);
    EXPECT_EQ(popups.popup(), nullptr) << "at once";
    EXPECT_FALSE(controller.hasNoNetworkPopup());

    // The notice has two ways to be hidden, the login event above and the resumed loading here.
    // With no notice held, the second must leave the lobby's popup alone.
    request(LOBBY_POPUP);
    events.dispatch(PlatformEvent::ASSETS_LOADING_RESUME);
    EXPECT_EQ(shown(), &LOBBY_POPUP) << "a hide with no notice up removes nothing";
}

TEST_F(NoNetworkControllerTest, ThePracticeOfferShowsOnceAndAHideTakesAwayOnlyIt) {
    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(shown(), &NoNetworkPopup::CLASS);
    EXPECT_EQ(popups.queueLength(), 0u) << "asked twice, shown once";
    EXPECT_TRUE(controller.hasPracticeModePopup());
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_FALSE(controller.hasPracticeModePopup());

    request(LOBBY_POPUP);
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(shown(), &LOBBY_POPUP) << "without a show, a hide removes nothing";

    // Offered while the game is in the background, it waits; taken back meanwhile, it never shows.
    app.foregroundChanged(false);
    // The flag is already true while the offer only waits for the foreground. That lets the hide
    // cancel an offer that has not been on the screen yet.
    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    EXPECT_TRUE(controller.hasPracticeModePopup());
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    app.foregroundChanged(true);
    advance(0.5);
    EXPECT_EQ(popups.popup(), nullptr);
}

// A popup that leaves the screen another way is no longer the controller's: its offer comes again, and its hide
// leaves the popup that replaced it.
TEST_F(NoNetworkControllerTest, APopupThatWentAnotherWayIsOfferedAgainAndItsHideLeavesOthers) {
    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    events.dispatch(PlatformEvent::KEY_BACK_PRESSED);
    advance(0.5);
    EXPECT_EQ(popups.popup(), nullptr) << "Back declines the offer";
    EXPECT_FALSE(controller.hasPracticeModePopup());
    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(shown(), &NoNetworkPopup::CLASS) << "and it is offered again";

    events.dispatch(PlatformEvent::ASSETS_LOADING_FAILED);
    EXPECT_EQ(shown(), &GenericPopup::CLASS) << "the notice takes the offer's place";
    EXPECT_FALSE(controller.hasPracticeModePopup());
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(shown(), &GenericPopup::CLASS) << "the offer's hide leaves the notice";

    // Replacement works both ways: the offer now pushes out the notice, and the controller must
    // let go of the notice too. Otherwise the resumed loading below would remove a popup that is
    // no longer the notice.
    events.dispatch(AppEvent::SHOW_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(shown(), &NoNetworkPopup::CLASS);
    events.dispatch(PlatformEvent::ASSETS_LOADING_RESUME);
    EXPECT_EQ(shown(), &NoNetworkPopup::CLASS) << "the notice's hide leaves the offer";

    // The match start drops only the controller's hold on the offer. The popup itself stays, so
    // the hide that follows finds nothing of its own to remove.
    events.dispatch(PlatformEvent::GO_TO_GAMESCREEN);
    EXPECT_FALSE(controller.hasPracticeModePopup()) << "a match start forgets the offer";
    events.dispatch(AppEvent::HIDE_SUGGEST_PRACTICE_MOD);
    EXPECT_EQ(shown(), &NoNetworkPopup::CLASS);
}

TEST_F(NoNetworkControllerTest, LosingTheConnectionOnTheLiveCountdownRedirectsAtOnceWhateverTheScreen) {
    // No screen is shown in this test: the countdown popup alone is enough to make the loss of
    // connection redirect. The second request checks that other popups are cleared along with it.
    request(COUNTDOWN_POPUP);
    request(LOBBY_POPUP);
    setConnected(false);
    expectRedirectDialog();
    EXPECT_EQ(popups.queueLength(), 0u);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"redirect_to_lobby_dialog_shown"});

    // At 1.9 s the dialog has not yet confirmed itself; at 2.4 s the confirmation has been heard
    // and the dialog has also left the screen.
    advance(1.9);
    EXPECT_TRUE(heard.take().empty());
    advance(0.5);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"back to lobby"}) << "it confirms itself after 2 s and fades";
    EXPECT_EQ(popups.popup(), nullptr);
}

TEST_F(NoNetworkControllerTest, OnTheGameScreenOnlyALiveModeWithoutARunningMatchIsRedirected) {
    struct Case {
        const char* mode;
        bool matchEnded;
        bool redirects;
    };
    // Both conditions are needed for a redirect. "multi" with an ended match redirects and "multi"
    // with a running one does not, while the single and tutorial modes stay even when the match
    // has ended.
    const std::vector<Case> cases{
        {"multi", true, true},   {"tournament", true, true}, {"multi", false, false},
        {"single", true, false}, {"tutorial", true, false},  {"tutorial_with_fake_multiplayer", true, false},
    };
    show(GAME_SCREEN);
    for (const Case& c : cases) {
        match.mode = c.mode;
        live.ended = c.matchEnded;
        // What earlier rows recorded is thrown away, so that the exact counts below belong to this
        // row alone.
        match.clears.clear();
        heard.take();
        setConnected(false);
        if (c.redirects) {
            // On the game screen the message is expected twice, whereas the countdown test above
            // hears it once.
            EXPECT_EQ(heard.take(),
                      (std::vector<std::string>{"redirect_to_lobby_dialog_shown", "redirect_to_lobby_dialog_shown"}))
                << c.mode;
            EXPECT_EQ(shown(), &GenericPopup::CLASS) << c.mode;
            EXPECT_EQ(match.clears.size(), 1u) << c.mode;
        } else {
            EXPECT_TRUE(heard.take().empty()) << c.mode << " " << c.matchEnded;
            EXPECT_EQ(popups.popup(), nullptr) << c.mode;
        }
        // The connection is restored so that the next row loses it anew, and the dialog is removed
        // so that a row without a redirect can expect an empty screen.
        setConnected(true);
        popups.removePopup(std::nullopt, {}, 0);
    }
}

TEST_F(NoNetworkControllerTest, ARedirectWaitsForTheRematchSceneAndTheConnectionsReturnDropsIt) {
    show(GAME_SCREEN);
    request(VICTORY_POPUP);
    setConnected(false);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"redirect_to_lobby_dialog_shown"}) << "told at once";
    EXPECT_EQ(shown(), &VICTORY_POPUP);
    EXPECT_TRUE(controller.isRedirectWaiting());

    // Another request meanwhile takes the waiting one's place.
    show(GAME_SCREEN);
    // The repeated request must replace the waiting one rather than add to it, so that the scene's
    // readiness brings up a single dialog.
    EXPECT_TRUE(controller.isRedirectWaiting());
    events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData{});
    EXPECT_EQ(shown(), &VICTORY_POPUP) << "on the next turn";
    // Moving the clock by zero runs what was put off to the next turn without letting time pass.
    // Before it, the victory popup is still the one shown.
    wall.advance(0);
    expectRedirectDialog(1);
    EXPECT_FALSE(controller.isRedirectWaiting());

    // With the connection back before the scene is ready, no dialog comes.
    setConnected(true);
    popups.removePopup(std::nullopt, {}, 0);
    request(ALBUM_POPUP);
    setConnected(false);
    EXPECT_TRUE(controller.isRedirectWaiting()) << "the album holds it too";
    setConnected(true);
    EXPECT_FALSE(controller.isRedirectWaiting());
    // The scene becomes ready after the waiting redirect was dropped, so the album stays and the
    // count of finished matches is still the one from the first redirect.
    events.dispatch(AnimationEvent::REMATCH_SCENE_READY, MatchEndData{});
    wall.advance(0);
    EXPECT_EQ(shown(), &ALBUM_POPUP);
    EXPECT_EQ(matching.finished.size(), 1u);

    // A scene already at its rematch scene lets the redirect through at once.
    popups.removePopup(std::nullopt, {}, 0);
    request(VICTORY_POPUP);
    // With the flag already set there is no later event to wait for, so the dialog must appear
    // without REMATCH_SCENE_READY.
    shownLivePopup()->rematchSceneReady = true;
    setConnected(false);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    EXPECT_EQ(matching.finished.size(), 2u);
}

TEST_F(NoNetworkControllerTest, AMatchThatDoesNotStartInTenSecondsCountsAsLeftByTheOpponent) {
    for (const char* mode : {"multi", "tournament"}) {
        match.mode = mode;
        events.dispatch(AppEvent::MATCH_LAYOUT_READY);
        // The second layout event comes 5 s into the first wait and must neither restart the clock
        // nor add one. The time-out is due at 10 s and is heard by 10.1 s; a second clock would
        // run out at 15 s, inside the further 10 s of silence.
        advance(5);
        events.dispatch(AppEvent::MATCH_LAYOUT_READY);
        advance(5.1);
        EXPECT_EQ(heard.take(), std::vector<std::string>{"opponent has left the room"}) << mode << ": one time-out, not two";
        advance(10);
        EXPECT_TRUE(heard.take().empty());
    }
    events.dispatch(AppEvent::MATCH_LAYOUT_READY);
    // The countdown ends at 9 s, and the total of 14 s goes well past the limit, so the silence
    // shows that the clock was stopped.
    advance(9);
    events.dispatch(AppEvent::FINISH_COUNTDOWN);
    advance(5);
    EXPECT_TRUE(heard.take().empty()) << "the start in time ends it";
}

TEST_F(NoNetworkControllerTest, TheServersEndOfAMatchOverdueRedirectsOnlyALiveOneAgainstOneMatch) {
    // The tag on the end is what starts the wait for the server. An end without a tag counts as
    // the server's answer and stops it.
    const MatchCompletion clientEnd{std::string(CLIENT_DETECTED_MATCH_END)};
    show(GAME_SCREEN);
    live.ended = false;

    // Answered in time.
    events.dispatch(PlatformEvent::MATCH_COMPLETED, clientEnd);
    // The answer comes at 9 s, and the check at 14 s would catch a time-out that was still
    // running.
    advance(9);
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    advance(5);
    EXPECT_EQ(popups.popup(), nullptr);

    // Not answered.
    request(LOBBY_POPUP);
    events.dispatch(PlatformEvent::MATCH_COMPLETED, clientEnd);
    // The limit of 10 s lies between the two steps: at 9.9 s the lobby popup is still there, at
    // 10.1 s the dialog has replaced it.
    advance(9.9);
    EXPECT_EQ(shown(), &LOBBY_POPUP);
    advance(0.2);
    expectRedirectDialog();
    EXPECT_TRUE(log.contains("has no match.end responce from server during: 10 seconds"));

    // No time-out in a tournament's end while the game server is there, for an end without the tag, or in practice.
    popups.removePopup(std::nullopt, {}, 0);
    request(LOBBY_POPUP);
    match.mode = "tournament";
    gameApi.connected = true;
    events.dispatch(PlatformEvent::MATCH_COMPLETED, clientEnd);
    advance(11);
    EXPECT_EQ(shown(), &LOBBY_POPUP) << "a tournament stays on the game screen";
    // One wait covers two cases: an untagged end in "multi" and a tagged end in "single". If
    // either started a clock, the 11 s below would bring up a dialog.
    gameApi.connected = false;
    match.mode = "multi";
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
    match.mode = "single";
    events.dispatch(PlatformEvent::MATCH_COMPLETED, clientEnd);
    advance(11);
    EXPECT_EQ(shown(), &LOBBY_POPUP);
    EXPECT_EQ(matching.finished.size(), 1u);

    // A tournament whose game server has gone: no map and no result will come, so the table redirects.
    popups.removePopup(std::nullopt, {}, 0);
    // The game server is still set as disconnected from the step above, and that alone makes this
    // tournament's end redirect where the earlier one did not.
    match.mode = "tournament";
    events.dispatch(PlatformEvent::MATCH_COMPLETED, clientEnd);
    advance(10.1);
    expectRedirectDialog(2);
}

TEST_F(NoNetworkControllerTest, AServersEndWithoutAResultRedirectsALiveOneAgainstOneMatchAtOnce) {
    const MatchCompletion withoutResult{std::string(SERVER_END_WITHOUT_RESULT)};
    show(GAME_SCREEN);
    live.ended = false;
    request(LOBBY_POPUP);
    // This end starts the 10 s clock, and the end without a result answers it 3 s later. The
    // further 10 s reach 13 s in all, so a clock left running would show up as a second
    // disconnect.
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{std::string(CLIENT_DETECTED_MATCH_END)});
    advance(3);
    events.dispatch(PlatformEvent::MATCH_COMPLETED, withoutResult);
    expectRedirectDialog();
    EXPECT_EQ(popups.queueLength(), 0u);
    advance(10);
    EXPECT_EQ(gameApi.disconnects.size(), 1u) << "the answer came: the end time-out redirects no more";

    // A tournament, or a player no longer at the table, stays where it is.
    for (const ViewClass* screen : {&GAME_SCREEN, &LOBBY_SCREEN}) {
        // Each pass breaks one condition only: a tournament at the table, then a "multi" match
        // seen from the lobby.
        match.mode = screen == &GAME_SCREEN ? "tournament" : "multi";
        show(*screen);
        request(LOBBY_POPUP);
        events.dispatch(PlatformEvent::MATCH_COMPLETED, withoutResult);
        EXPECT_EQ(shown(), &LOBBY_POPUP) << match.mode;
        popups.removePopup(std::nullopt, {}, 0);
    }
    EXPECT_EQ(matching.finished.size(), 1u);
}

// A time-out belongs to one attempt at a match: it must not end the next one.
TEST_F(NoNetworkControllerTest, TheTimeOutsOfAnAttemptThatWasGivenUpEndWithIt) {
    // The opponent leaves, or the match ends, before the start: what follows is not told that the opponent left.
    for (const bool left : {true, false}) {
        events.dispatch(AppEvent::MATCH_LAYOUT_READY);
        // 3 s before the event and 8 s after it make 11 s, past the start limit. The messages of
        // the event itself are thrown away in between.
        advance(3);
        if (left) {
            events.dispatch(PlatformEvent::OPPONENT_LEFT_ROOM);
        } else {
            events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
        }
        heard.take();
        advance(8);
        EXPECT_TRUE(heard.take().empty()) << (left ? "the opponent left" : "the match ended");
    }

    // The server starts another attempt: the start time-out counts from its layout.
    events.dispatch(AppEvent::MATCH_LAYOUT_READY);
    // The first layout's clock would run out 1 s after the second layout, as 5 s and 4 s have
    // already gone. The silence up to 9.9 s shows that MATCH_READY stopped it, and the message by
    // 10.1 s that the second layout started a full one.
    advance(5);
    events.dispatch(PlatformEvent::MATCH_READY);
    advance(4);
    events.dispatch(AppEvent::MATCH_LAYOUT_READY);
    advance(9.9);
    EXPECT_TRUE(heard.take().empty());
    advance(0.2);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"opponent has left the room"});

    // The back end finds the player another opponent before the first match started: the time-out of the match
    // given up does not tell the next one, still connecting, that its opponent left.
    events.dispatch(AppEvent::MATCH_LAYOUT_READY);
    // The abandoned attempt's limit falls 5 s after the new opponent is found, so the 9 s of
    // silence cover it.
    advance(5);
    events.dispatch(PlatformEvent::SUITABLE_MATCHING_FOUND, ServerEventData{});
    advance(9);
    EXPECT_TRUE(heard.take().empty()) << "a new opponent ends the attempt";
    events.dispatch(AppEvent::MATCH_LAYOUT_READY);
    advance(10.1);
    EXPECT_EQ(heard.take(), std::vector<std::string>{"opponent has left the room"}) << "the new match has a watch of its own";

    // The player leaves the table.
    show(GAME_SCREEN);
    live.ended = false;
    // Both clocks are started here, the one for the start and the one for the end, and going back
    // to the lobby must stop the two of them.
    events.dispatch(AppEvent::MATCH_LAYOUT_READY);
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{std::string(CLIENT_DETECTED_MATCH_END)});
    events.dispatch(PlatformEvent::BACK_TO_LOBBY);
    heard.take();
    advance(11);
    EXPECT_TRUE(heard.take().empty());
    EXPECT_EQ(popups.popup(), nullptr);

    // The supervision itself leaves the match: the end time-out does not redirect a second time.
    events.dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{std::string(CLIENT_DETECTED_MATCH_END)});
    advance(9);
    // The match has to count as ended, or the loss of connection on the game screen would not
    // redirect.
    live.ended = true;
    setConnected(false);
    expectRedirectDialog();
    // This reaches 10.5 s after the end was reported, past that time-out, yet only 1.5 s into the
    // dialog, which confirms itself after 2 s. A longer step would find the dialog gone.
    advance(1.5);
    EXPECT_EQ(gameApi.disconnects.size(), 1u);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
}

TEST_F(NoNetworkControllerTest, AnOverdueStartClearsThePopupsAndRedirectsOnTheGameScreenInALiveMatch) {
    show(GAME_SCREEN);
    request(COUNTDOWN_POPUP);
    request(LOBBY_POPUP);
    events.dispatch(PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT);
    expectRedirectDialog();
    EXPECT_EQ(popups.queueLength(), 0u);

    // In a tournament the popups go, and nothing more.
    popups.removePopup(std::nullopt, {}, 0);
    // The mode alone differs from the first half. The popups are cleared in both, but the count of
    // finished matches must stay at the one redirect above.
    match.mode = "tournament";
    request(COUNTDOWN_POPUP);
    request(LOBBY_POPUP);
    events.dispatch(PlatformEvent::MATCH_START_FAILED_BY_TIMEOUT);
    EXPECT_EQ(popups.popup(), nullptr);
    EXPECT_EQ(popups.queueLength(), 0u);
    EXPECT_EQ(matching.finished.size(), 1u);
}

TEST_F(NoNetworkControllerTest, AFailedStartOfMatchingRedirectsTwoSecondsLaterUnlessThePlayerHasLeft) {
    show(GAME_SCREEN);
    request(COUNTDOWN_POPUP);
    events.dispatch(PlatformEvent::START_MATCHING_FAILED);
    // This clock counts in milliseconds: 1999 leaves the countdown up, and one more makes the 2 s.
    wall.advance(1999);
    EXPECT_EQ(shown(), &COUNTDOWN_POPUP);
    wall.advance(1);
    expectRedirectDialog();

    // The player went back to the lobby meanwhile: its popups are left alone.
    advance(3);
    heard.take();
    events.dispatch(PlatformEvent::START_MATCHING_FAILED);
    // The player leaves before the 2 s are over, so the delayed step must look at the screen when
    // it runs, not when it was set. One popup shown and one queued prove that neither was cleared.
    show(LOBBY_SCREEN);
    request(LOBBY_POPUP);
    request(QuitConfirmationPopup::CLASS);
    wall.advance(2000);
    EXPECT_EQ(shown(), &LOBBY_POPUP);
    EXPECT_EQ(popups.queueLength(), 1u);
    EXPECT_TRUE(heard.take().empty());
}

/// The same without the game server and the live match, as the game runs before live play comes.
class NoNetworkControllerOfflineTest : public SupervisionRig {
protected:
    // The flag is set in the constructor because googletest runs it before SetUp.
    NoNetworkControllerOfflineTest() { withLiveMatch = false; }
};

TEST_F(NoNetworkControllerOfflineTest, WithoutALiveMatchTheGameScreenCountsAsAfterOne) {
    show(GAME_SCREEN);
    setConnected(false);
    EXPECT_EQ(shown(), &GenericPopup::CLASS);
    // The match is still reported as finished although no live match exists, while the game server
    // gets no disconnect.
    EXPECT_EQ(matching.finished, std::vector<std::string>{"mid-7"});
    EXPECT_TRUE(gameApi.disconnects.empty());
}

}  // namespace
}  // namespace rez::test
