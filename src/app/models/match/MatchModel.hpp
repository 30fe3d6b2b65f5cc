#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"
#include "platform/managers/web/IRewardJournal.hpp"
#include "platform/vo/MatchAward.hpp"
#include "rules/Card.hpp"
#include "rules/Spread.hpp"

namespace rez {

class EventDispatcher;
class ILogger;
class IMatchSession;
class IMatchSettings;
class IStreakUnlocks;
class LocationData;
class StuckController;
class WallClock;
struct CardFlip;
struct MatchCompletion;

/// The rules of one match as the local player plays it: the layout, the draw pile and the open pile of the
/// prepared spread, which moves are legal, what a move uncovers and collects, the streak and its rewards,
/// draws, undos and the in-match purchases. Every change is told as an event on the global dispatcher; the
/// engine never decides that a match is over, which is the hook `checkMatchEnd` of the practice and live
/// models. Events name cards by id; `findCard` gives the record.
class MatchModel : public Wireable {
public:
    static constexpr int NORMAL_UNDO_NUM = 1;
    static constexpr int TUTORIAL_UNDO_NUM = 5;
    static constexpr int NORMAL_JOKER_NUM = 0;
    static constexpr int TUTORIAL_JOKER_NUM = 1;
    static constexpr int GOLDEN_CARDS_TOTAL = 4;
    /// Cards that one purchase of extra cards moves from the pile back into the draw pile.
    static constexpr int BOUGHT_CARDS = 5;
    /// The purchases `buyItem` carries out, by product class.
    static constexpr std::string_view CARD_PRODUCT = "card";
    static constexpr std::string_view JOKER_PRODUCT = "joker";
    static constexpr std::string_view UNDO_PRODUCT = "undo";

    /// Where the card of a history entry came from.
    enum class HistoryOrigin { Draw, Layout };
    /// One undoable action: the card that reached the pile and the streak before it.
    struct HistoryEntry {
        int id = 0;
        int streakNum = 0;
        HistoryOrigin origin = HistoryOrigin::Draw;

        bool operator==(const HistoryEntry&) const = default;
    };

    MatchModel();
    ~MatchModel() override;

    /// Its handlers end with it.
    void preDestroy() override;

    const rules::CardList& layoutCards() const { return _layoutCards; }
    const rules::CardList& drawCards() const { return _drawCards; }
    void setDrawCards(rules::CardList cards) { _drawCards = std::move(cards); }
    /// The open pile, its top card last.
    const rules::CardList& pileCards() const { return _pileCards; }
    int goldenCardsNum() const { return _goldenCardsNum; }
    void setGoldenCardsNum(int num) { _goldenCardsNum = num; }
    int goldenCardsTotal() const { return _goldenCardsTotal; }
    int streakNum() const { return _streakNum; }
    void setStreakNum(int num) { _streakNum = num; }
    bool isPlaying() const { return _isPlaying; }
    void setIsPlaying(bool playing) { _isPlaying = playing; }
    int undoNum() const { return _undoNum; }
    /// Free jokers left; the game screen spends them.
    int jokerNum() const { return _jokerNum; }
    void setJokerNum(int num) { _jokerNum = num; }
    /// The next id a bought joker takes.
    int highestCardId() const { return _highestCardId; }
    int historyLength() const { return static_cast<int>(_history.size()); }
    const std::vector<HistoryEntry>& history() const { return _history; }
    /// XP earned in this match by streak milestones and gold cards.
    std::int32_t matchXp() const { return _matchXp; }
    /// The gold cards the player collected, in order of collection.
    const std::vector<int>& collectedGoldenCardIds() const { return _currPlayerGoldenCardIds; }

    /// Opens the prepared match for play and tells the counts. The live model reads the location.
    virtual void startMatch(const std::shared_ptr<LocationData>& location);
    /// Whether the layout card may be played on the pile's top card now; it does not look at what covers it.
    bool movePossible(int cardId) const;
    /// No undo left, something to undo, and more than the opening card on the pile.
    bool buyUndoPossible() const;
    bool undoPossible() const;
    /// Turns the top draw card onto the pile.
    virtual void doPile();
    bool isCardInHistory(int id) const;
    bool isCardCollectedByUser(int cardId) const;
    /// Takes back the newest history entry; refused without a word when `undoPossible` is false.
    virtual void undo();
    /// The second half of the first touch of a match-twice card: the pile's top card leaves the match.
    void removeLastPileCard();
    /// A match-twice card still waiting for its first touch.
    bool matchedTwice(int cardId) const;
    /// The first half of the first touch of a match-twice card: its mark goes.
    void updateMatchedTwice(int cardId);
    /// Plays an uncovered layout card, without asking whether it is legal.
    virtual void moveCard(int cardId);
    /// Carries out a purchase the player has paid for: "card", "joker" or "undo".
    void buyItem(std::string_view classId);
    /// Chooses and prepares the next spread; the engine itself has none.
    virtual std::optional<rules::Spread> layout() { return std::nullopt; }
    /// The player gives up.
    virtual void resign();
    /// Ends the match without a result, for a table left before the match completed: the handlers go, the
    /// match stops playing and the end-game timer stops without a word.
    virtual void endMatchSilently();

    /// The layout cards that can be played now, in layout order.
    std::vector<int> getPossibleMoves() const;
    std::vector<int> getPossibleCardsIds() const { return getPossibleMoves(); }
    int goldenCardsLeft() const { return _goldenCardsTotal - _goldenCardsNum; }
    /// A card of the match by id, in whichever list it lies; null for one that left the match.
    rules::CardPtr findCard(int id) const;

protected:
    /// Turns a spread into the three card lists; runs before `startMatch`.
    void prepareMatch(rules::Spread& layout);
    /// The spread id in an address ending in "spread_<id>.json", or none.
    static std::optional<std::string> fetchSpreadIdFromLayoutUrl(std::string_view url);
    rules::CardPtr getCardById(int cardId) const;

    virtual void addListeners();
    virtual void removeListeners();
    void flipCard(const CardFlip& flip);
    void onTimerEnd();
    virtual void onMatchCompleted(const MatchCompletion& completion);
    /// The end of the match; the practice and live models decide it.
    virtual void checkMatchEnd() {}

    /// The prize of a won match: the location's.
    virtual std::int32_t countCoinsForMatchAward() const;
    /// The award of the match just ended; claims the winner's end-game actions. No winner id is a tie.
    virtual MatchAward countMatchAward(const std::optional<std::string>& winnerId, int opponentGoldenCardsAmount);
    /// Claims the winner's end-game actions of an award counted for `goldenCards` against the opponent's.
    MatchAward claimWinnerAward(std::int32_t prize, std::int32_t tip, int opponentGoldenCardsAmount, double xpMultiplier);

    /// Books game actions with the match id, the time and the location.
    void claim(const std::vector<ClaimedAction>& actions);
    /// Seconds since 1970 by the wall clock.
    std::int32_t timestamp() const;

    EventDispatcher& events() const { return *_events; }
    IMatchSession& matchSession() const { return *_match; }
    IMatchSettings& settings() const { return *_settings; }
    IRewardJournal& journal() const { return *_journal; }
    StuckController& stuckController() const { return *_stuck; }
    const std::shared_ptr<ILogger>& log() const { return _log; }

    /// Match id of the reward claims: none in the engine itself.
    std::optional<std::string> _matchID;
    std::vector<HistoryEntry> _history;
    std::int32_t _matchXp = 0;
    std::vector<int> _currPlayerGoldenCardIds;

private:
    rules::CardList uncover(int cardId);
    void collectGoldenCard(int goldId);
    const rules::Card* pileTop() const;
    void countStreak();
    void buyCards();
    void buyJoker();
    void dispatchDrawCount();
    std::int32_t inGameXp(std::string_view action) const;

    std::shared_ptr<ILogger> _log;
    rules::CardList _layoutCards;
    rules::CardList _drawCards;
    rules::CardList _pileCards;
    int _highestCardId = 0;
    int _goldenCardsNum = 0;
    int _goldenCardsTotal = GOLDEN_CARDS_TOTAL;
    int _undoNum = NORMAL_UNDO_NUM;
    int _jokerNum = NORMAL_JOKER_NUM;
    int _streakNum = 0;
    bool _isPlaying = false;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<WallClock> _clock;
    Inject<IRewardJournal> _journal;
    Inject<IMatchSession> _match;
    Inject<IMatchSettings> _settings;
    Inject<IStreakUnlocks> _collections;
    Inject<StuckController> _stuck;
};

}  // namespace rez
