#pragma once

#include <optional>
#include <vector>

namespace rez {

class EventDispatcher;
class GameScreenMediator;
class Stage;
struct CardId;
struct CardItem;
struct CardLanding;
struct CardList;
struct CollectionItemWon;
struct DrawCardsCount;
struct EndGameTimer;
struct GoldenCards;
struct JokerPulse;
struct StreakUpdate;
struct StuckRibbon;
struct TouchableCards;

/// The game screen's relay between the table and the match model: a touch on a card becomes a move, a draw or a
/// refusal, and each of the model's card, streak and stuck events becomes the table's operation. It keeps the
/// pile's bookkeeping, so that the pile's top card is taken off only once it has landed.
class TableRelay {
public:
    explicit TableRelay(GameScreenMediator& screen) : _screen(screen) {}

    /// Its listeners, on the stage and the dispatcher; they belong to the table's stay.
    void listen(Stage& stage, EventDispatcher& events);
    /// A match starts: an empty list of removals waits for landings.
    void startMatch();
    /// The match is over: no landing is waited for any more.
    void clearMatch();

    /// The hint arrows: the open moves, the gold cards left, and whether the last touch was legal.
    void updateTip(bool movePossible = true);
    /// The free undo's look, then the purchase buttons'.
    void updateUndoBtn();
    /// The resign confirmation, on the queue of the game mode.
    void resignMatch();

    int currentlyMovingToPileCardId() const { return _currentlyMovingToPileCardId; }
    /// None outside a match.
    const std::vector<int>* defferedRemoveCardFromPileIds() const {
        return _defferedRemoveCardFromPileIds ? &*_defferedRemoveCardFromPileIds : nullptr;
    }

private:
    void onPileTouched(const CardItem& card);
    void onLayoutTouched(const CardItem& card);
    void onMoveMissed(const CardList& cards);
    void onStreakNumUpdate(const StreakUpdate& update);
    void onUserCollectionItemCollected(const CollectionItemWon& won);
    void onDrawNumUpdate(const DrawCardsCount& count);
    void onUsualCard(const CardItem& card);
    void onGoldenCard(const GoldenCards& golds);
    void onOppGoldenCard(const GoldenCards& golds);
    void onSigleKeyCard(const CardId& card);
    void onPileCard(const CardItem& card);
    void onDrawJoker(const CardItem& card);
    void onLayoutCard(const CardItem& card);
    void onDrawCard(const CardItem& card);
    void onCardsPurchase();
    void onTouchableCards(const TouchableCards& cards);
    void onCoveredCards(const CardList& cards);
    void onRemovePileCard(const CardItem& card);
    void moveCardToPileComplete(const CardLanding& landing);
    void onShowEndGameTimer(const EndGameTimer& timer);
    void onHideEndGameTimer();
    void onStuckStateChanged();
    void onUpdatePlayerStuckRibbon(const StuckRibbon& ribbon);
    void onUpdateOpponentStuckRibbon(const StuckRibbon& ribbon);
    void onAnimateJoker(const JokerPulse& pulse);
    void onResign();
    /// The XP a gold card pays when it makes the player's count `goldenCards`; 0 without its game action.
    int goldenCardXp(int goldenCards) const;

    GameScreenMediator& _screen;
    int _currentlyMovingToPileCardId = -1;
    /// None outside a match.
    std::optional<std::vector<int>> _defferedRemoveCardFromPileIds;
};

}  // namespace rez
