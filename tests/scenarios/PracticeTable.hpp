#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/IPopup.hpp"
#include "rules/Spread.hpp"
#include "scenarios/GameRun.hpp"
#include "support/MatchStanding.hpp"

namespace rez {
class GameScreenView;
class InGameStore;
class MobilePopupManager;
class OneSidedCard;
class PracticeModel;
class UserStatsModel;
}  // namespace rez

namespace rez::test {

/// A practice match of the real game as a player meets it: the table on screen, its cards and buttons touched
/// through the stage where they show, and the practice model's rules to hold the table against.
class PracticeTable {
public:
    explicit PracticeTable(GameRun& game) : _game(game) {}

    /// From an offline start: the practice offer's "Play Offline", until the countdown shows over the dealt table.
    bool reachFromOfflineStart();
    /// Until the countdown has gone and the table takes touches.
    bool countdownOver();

    /// The table when it is the current screen.
    std::shared_ptr<GameScreenView> view() const;
    PracticeModel& model() const;
    UserStatsModel& stats() const;
    InGameStore* store() const;
    MobilePopupManager& popups() const;
    /// Whether the popup on screen in the main queue is of that class (or a subclass).
    bool popupIs(const PopupClass& popupClass) const;
    /// Runs frames until no card moves and nothing waits to land on the pile; false after `maxSeconds`.
    bool settle(double maxSeconds = 10);
    /// Whether the "Game Ends" banner has slid all the way in.
    bool bannerIn() const;
    /// Whether a card of the table is still moving.
    bool cardsMoving() const;

    /// The card's view on the table, or none.
    std::shared_ptr<OneSidedCard> card(int id) const;
    /// Touches a card where it shows: false when it is not on the stage.
    bool tapCard(int id);
    /// Touches the top card of the draw pile.
    bool tapDraw();
    /// Touches a button of the table.
    bool tapButton(const DisplayObject* button);

    /// Touches the close button of the no-moves offer on screen.
    bool closeNoMovesOffer();
    /// The coins the wallet shows.
    int coins() const;
    /// Plays a winning order of the match as it stands, letting each card land before the next touch; false when
    /// the solver finds none or the table stops showing what the rules hold.
    bool playToWin();
    /// Draws the whole pile, then plays what can be played on it: stuck unless that wins.
    bool drawToStuck();

    /// What the table shows differently from what the rules hold: each layout card on the layout, face up or down
    /// as its record, no other card there, the open pile's top card on top, the draw counter, the player's shelf.
    std::vector<std::string> differences() const;

private:
    GameRun& _game;
};

/// A start of the game that finds no server: the player logged in once before, so the device keeps the
/// configuration, and the server now answers nothing but 503.
std::unique_ptr<GameRun> offlineStart(DevServer& server, Device& device);

}  // namespace rez::test
