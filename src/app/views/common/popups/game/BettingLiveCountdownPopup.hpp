#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/popups/game/PracticeCountdownPopup.hpp"
#include "engine/core/ClockHandle.hpp"
#include "engine/core/Owner.hpp"

namespace rez {

class BitmapFontTextField;
class Container;
class DisplayObject;
class FrameClip;
class Random;
class ZoneButton;
struct BettingCountdownOptions;

/// The live match's countdown, from the start of matching to the first move: the player's picture faces the
/// opponent's slot while an opponent is searched ("Searching"), the opponent is presented once known and in
/// the game server's room ("Matched"), both entrance fees stream into the prize, and "3", "2", "1", "Start!"
/// count down when the server starts the match. While no opponent is known, a close button (after a
/// configured delay, or at once when the matching finished) and the Back key let the player give up.
class BettingLiveCountdownPopup final : public PracticeCountdownPopup {
public:
    static const PopupClass CLASS;

    /// The parts of the betting animation, in seconds; 3.5 in all.
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double BET_PAUSE_SECONDS = 1;
    static constexpr double TRANSFER_SECONDS = 1.5;
    static constexpr double BETTING_SECONDS = FADE_SECONDS + BET_PAUSE_SECONDS + TRANSFER_SECONDS + FADE_SECONDS;
    /// Coins of each stream, the gap between two and the flight of one.
    static constexpr int STREAM_COINS = 30;
    static constexpr double STREAM_GAP_SECONDS = 0.04;
    static constexpr double STREAM_FLIGHT_SECONDS = 0.3;

    /// Takes `BettingCountdownOptions`, or none.
    explicit BettingLiveCountdownPopup(const SharedPopupOptions& options = nullptr);
    ~BettingLiveCountdownPopup() override;

    void postConstruct() override;
    /// The close button's call goes with the popup; a betting animation under way still completes.
    void preDestroy() override;

    void setUserAvatar(std::shared_ptr<UserAvatar> avatar) override;
    /// The close button goes for good; the opponent is presented once in the room too.
    void setOpponentAvatar(std::shared_ptr<UserAvatar> avatar) override;
    /// Lays out both players and offers the close button later; the count waits for the server.
    void processView(IMatchContext& matchManager, AppConfigManager& configManager) override;

    /// The part of the native font size that a figure gets by its length: 0.7 up to two groups of three digits,
    /// 0.5 for three, 0.3 for more.
    static double calculateTextMultiplier(std::string_view groupedText);
    /// A bet field's width in design pixels for its grouped figure, at most 140.
    static double betFieldWidth(std::string_view groupedText);

    /// The opponent is in the room: the game server says so while the popup is there, and its mediator when the
    /// opponent came first. Presents the opponent once the profile is known too.
    void onOpponentJoinRoom();

    bool isCloseButtonShown() const;
    const std::shared_ptr<ZoneButton>& closeButton() const { return _closeBtn; }
    bool opponentJoinedRoom() const { return _opponentJoinedRoom; }
    bool isBetting() const { return _prizeContainer != nullptr; }
    const std::shared_ptr<BitmapFontTextField>& prizeValue() const { return _prizeValue; }
    const std::shared_ptr<BitmapFontTextField>& userBetValue() const { return _userBetValue; }
    const std::shared_ptr<BitmapFontTextField>& opponentBetValue() const { return _opponentBetValue; }

    // The animated figures: the prize and both bets, written grouped by three.
    double prizeVal() const { return _animateValuePrize; }
    void setPrizeVal(double value);
    double betVal() const { return _animateValueBet; }
    void setBetVal(double value);

protected:
    void createBackground() override;
    void prepareTexts() override;
    void onKeyBackPressed() override;

private:
    const BettingCountdownOptions* options() const;
    bool hasPlayAgain() const;
    bool isPlayAgain() const;

    void onMatchingFinished();
    void onStartCountdown();
    void onTriggered();
    void showOpponentInfo();
    void showCloseButton();
    void hideCloseButton();
    void scheduleCloseButton();
    void initCoinValues();

    void playBettingAnimation();
    std::shared_ptr<Container> makeBet(const UserPic& picture, const std::shared_ptr<BitmapFontTextField>& field);
    void animateValues();
    void fadeOut();

    std::shared_ptr<ZoneButton> _closeBtn;
    ClockHandle _dealyShowCloseBtn;
    std::shared_ptr<BitmapFontTextField> _prizeValue;
    std::shared_ptr<BitmapFontTextField> _userBetValue;
    std::shared_ptr<BitmapFontTextField> _opponentBetValue;
    std::shared_ptr<Container> _prizeContainer;
    std::shared_ptr<Container> _userBetContainer;
    std::shared_ptr<Container> _opponentBetContainer;
    std::shared_ptr<Container> _streamLayer;
    double _animateValuePrize = 0;
    double _animateValueBet = 0;
    bool _opponentJoinedRoom = false;
    /// The registrations on the global dispatcher.
    Owner _globalEvents;

    Inject<Random> _random;
};

}  // namespace rez
