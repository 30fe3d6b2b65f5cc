/*
 * Carries the player's touches to the match model and the match's events back to the view. A touch
 * asks the model for a move; the handlers registered by listen then move cards, refresh the undo
 * buttons and update the hints. The pile handlers share two fields: the id of the card last sent
 * flying to the pile, and the ids whose removal waits for a landing. Landings are heard only
 * between startMatch and clearMatch. The handlers check the view or the model they use first,
 * because an event can arrive when there is no table.
 */
#include "app/mediators/game/TableRelay.hpp"

#include <algorithm>
#include <string>

#include "app/controllers/IMatchTutorial.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/mediators/GameScreenMediator.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/models/match/PracticeModel.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/gamescreen/DrawNumberWidget.hpp"
#include "app/views/common/gamescreen/StreakMeterWidget.hpp"
#include "app/views/common/gamescreen/TipWidget.hpp"
#include "app/views/common/gamescreen/UndoButton.hpp"
#include "app/views/common/gamescreen/UserProfileWidget.hpp"
#include "app/views/game/GameScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Stage.hpp"
#include "platform/events/AnimationEvent.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"

namespace rez {

namespace {

/// The in-game action a gold card pays when it makes the player's count this.
std::string goldenCardAction(int goldenCards) {
    // Counts of one to three have their own action and every other count shares the fourth: 2
    // gives gc2, 7 gives gc4, and so does 0.
    return "gc" + std::to_string(goldenCards >= 1 && goldenCards <= 3 ? goldenCards : 4);
}

// Turns ids into card records in the given order. An id the model does not know is dropped, so the
// result can be shorter than the list and must not be matched to it by position.
rules::CardList records(const MatchModel& model, const std::vector<int>& ids) {
    rules::CardList found;
    for (const int id : ids) {
        if (auto card = model.findCard(id)) found.push_back(std::move(card));
    }
    return found;
}

}  // namespace

// The two touches come from the stage, everything else from the dispatcher. The landing event is
// not among these: startMatch registers it under an owner of its own, so it can be ended with the
// match while these registrations stay.
void TableRelay::listen(Stage& stage, EventDispatcher& events) {
    const Owner& owner = _screen._eventMap;
    stage.listen(owner, AppEvent::CARD_IN_PILE_TOUCHED, [this](const CardItem& card) { onPileTouched(card); });
    stage.listen(owner, AppEvent::CARD_IN_LAYOUT_TOUCHED, [this](const CardItem& card) { onLayoutTouched(card); });
    events.listen(owner, AppEvent::MOVE_IS_MISSED, [this](const CardList& cards) { onMoveMissed(cards); });
    events.listen(owner, AppEvent::STREAK_NUM_UPDATE, [this](const StreakUpdate& update) { onStreakNumUpdate(update); });
    events.listen(owner, AppEvent::USER_COLLECTION_ITEM_COLLECTED,
                  [this](const CollectionItemWon& won) { onUserCollectionItemCollected(won); });
    events.listen(owner, AppEvent::DRAW_CARDS_NUM_UPDATE, [this](const DrawCardsCount& count) { onDrawNumUpdate(count); });
    events.listen(owner, AppEvent::USUAL_CARD_IS_AVAILABLE, [this](const CardItem& card) { onUsualCard(card); });
    events.listen(owner, AppEvent::GOLDEN_CARD_IS_AVAILABLE, [this](const GoldenCards& golds) { onGoldenCard(golds); });
    events.listen(owner, AppEvent::SINGLE_KEY_IS_AVAILABLE, [this](const CardId& card) { onSigleKeyCard(card); });
    events.listen(owner, AppEvent::PILE_CARD_IS_AVAILABLE, [this](const CardItem& card) { onPileCard(card); });
    events.listen(owner, AppEvent::DRAW_JOKER, [this](const CardItem& card) { onDrawJoker(card); });
    events.listen(owner, AppEvent::LAYOUT_CARD_IS_AVAILABLE, [this](const CardItem& card) { onLayoutCard(card); });
    events.listen(owner, AppEvent::DRAW_CARD_IS_AVAILABLE, [this](const CardItem& card) { onDrawCard(card); });
    events.listen(owner, AppEvent::DRAW_CARD_ARE_BOUGHT, [this] { onCardsPurchase(); });
    events.listen(owner, AppEvent::TOUCHABLE_CARDS_ARE_AVAILABLE,
                  [this](const TouchableCards& cards) { onTouchableCards(cards); });
    events.listen(owner, AppEvent::COVERED_CARDS_ARE_AVAILABLE, [this](const CardList& cards) { onCoveredCards(cards); });
    events.listen(owner, AppEvent::REMOVE_LAST_PILE_CARD, [this](const CardItem& card) { onRemovePileCard(card); });
    events.listen(owner, AppEvent::OPPONENT_GOLDEN_NUM, [this](const GoldenCards& golds) { onOppGoldenCard(golds); });
    events.listen(owner, PlatformEvent::RESIGN_MATCH, [this] { onResign(); });
    events.listen(owner, AppEvent::SHOW_END_GAME_TIMER, [this](const EndGameTimer& timer) { onShowEndGameTimer(timer); });
    events.listen(owner, AppEvent::HIDE_END_GAME_TIMER, [this] { onHideEndGameTimer(); });
    events.listen(owner, AppEvent::STUCK_STATE_CHANGED, [this] { onStuckStateChanged(); });
    events.listen(owner, AppEvent::UPDATE_PLAYER_STUCK_RIBBON,
                  [this](const StuckRibbon& ribbon) { onUpdatePlayerStuckRibbon(ribbon); });
    events.listen(owner, AppEvent::UPDATE_OPPONENT_STUCK_RIBBON,
                  [this](const StuckRibbon& ribbon) { onUpdateOpponentStuckRibbon(ribbon); });
    events.listen(owner, AppEvent::ANIMATE_JOKER, [this](const JokerPulse& pulse) { onAnimateJoker(pulse); });
}

void TableRelay::startMatch() {
    // Puts an empty list in place of any earlier one, so removals still waiting from the last
    // match are forgotten.
    _defferedRemoveCardFromPileIds.emplace();
    // Ended before listening again, so a second start without a clear does not handle each landing
    // twice.
    _screen._pileLandings.endRegistrations();
    _screen._dispatcher->listen(_screen._pileLandings, AnimationEvent::MOVE_CARD_TO_PILE_COMPLETED,
                                [this](const CardLanding& landing) { moveCardToPileComplete(landing); });
}

// With the list gone, onRemovePileCard takes cards off at once instead of queuing them; with
// landings no longer heard, a queued card would never be released.
void TableRelay::clearMatch() {
    _screen._pileLandings.endRegistrations();
    _defferedRemoveCardFromPileIds.reset();
}

// The playable cards and the gold cards left are read from the model at the moment of the call, so
// this belongs after a move, not before it. The flag is passed on to the widget unchanged.
void TableRelay::updateTip(bool movePossible) {
    GameScreenView* view = _screen._view;
    MatchModel* model = _screen._matchModel;
    if (view == nullptr || model == nullptr || !view->tipWidget()) return;
    view->tipWidget()->updateTip(model->getPossibleCardsIds(), model->goldenCardsLeft(), movePossible);
}

void TableRelay::updateUndoBtn() {
    GameScreenView* view = _screen._view;
    // A move can end the match while it is made: the buttons then keep the greyed look of the end.
    if (view == nullptr || _screen._matchModel == nullptr || !_screen._matchModel->isPlaying()) return;
    // The free undo follows the model alone; the paid one also depends on the coins and is judged
    // with the other purchases in the call below.
    if (const auto& undo = view->undoBtn()) undo->setEnabled(_screen._matchModel->undoPossible());
    _screen._purchases.checkWalletBalance();
}

void TableRelay::onPileTouched(const CardItem& /*card*/) {
    if (_screen._matchModel == nullptr) return;
    // Whichever card of the fan was touched, the top one is drawn.
    _screen._matchModel->doPile();
    updateUndoBtn();
}

void TableRelay::onLayoutTouched(const CardItem& card) {
    MatchModel* model = _screen._matchModel;
    GameScreenView* view = _screen._view;
    if (model == nullptr || view == nullptr) return;
    // Cheat mode makes any touch count as legal, and the tip at the end is told the same.
    const bool possible = model->movePossible(card.item) || _screen._isCheatMode;
    // Read before the branches, because the first of them updates this mark. For such a card the
    // first legal touch costs the pile its top card and leaves the card in the layout; a later
    // legal touch, with the mark gone, takes the second branch and plays it.
    const bool twice = model->matchedTwice(card.item);
    if (possible && twice) {
        // The first legal touch of a match-twice card takes the pile's top card off instead of playing it.
        model->updateMatchedTwice(card.item);
        model->removeLastPileCard();
        view->changeMatchedTwice(card.item);
        updateUndoBtn();
    } else if (possible) {
        model->moveCard(card.item);
        updateUndoBtn();
    } else {
        view->moveDeclined(card.item);
    }
    // Reached after a refusal too, which hands the widget false.
    updateTip(possible);
}

void TableRelay::onMoveMissed(const CardList& cards) {
    GameScreenView* view = _screen._view;
    MatchModel* model = _screen._matchModel;
    if (view == nullptr || model == nullptr) return;
    // The hint leads to an undo, so it appears only when one can be had: a free one left, or a
    // paid one within reach. The paid one is asked about first, so its wallet check runs even
    // while free undos remain.
    if (!_screen._purchases.isUndoAffordable() && model->undoNum() <= 0) return;
    view->moveHint(cards.cards);
    view->highlightUndoBtn();
}

void TableRelay::onStreakNumUpdate(const StreakUpdate& update) {
    GameScreenView* view = _screen._view;
    if (view == nullptr || !update.message) return;
    const auto& meter = view->streakMeter();
    // A meter in the view is not enough, as the current mode may not want it shown. Unless both
    // hold, the notification gets null instead of the meter's number display.
    if (meter && _screen.ifNeedToShowStreakMeter()) {
        view->addStreakNotification(*update.message, meter->seqNumDisplay());
    } else {
        view->addStreakNotification(*update.message, nullptr);
    }
}

void TableRelay::onUserCollectionItemCollected(const CollectionItemWon& won) {
    GameScreenView* view = _screen._view;
    if (view == nullptr) return;
    // The icon goes even when the event carries no reward item; only the call below needs one.
    if (const auto& meter = view->streakMeter()) meter->hideRewardIcon();
    if (won.rewardItem) view->onStreakItemCollected(won.rewardItem);
}

void TableRelay::onDrawNumUpdate(const DrawCardsCount& count) {
    GameScreenView* view = _screen._view;
    if (view == nullptr) return;
    // While cards are left the counter shows their number; at zero the button for buying more
    // takes over.
    if (count.num > 0) {
        view->updateDrawNum(count.num);
        const auto& counter = view->drawNumWidget();
        // A null parent means the counter is not on display yet, so it is brought up once and not
        // at each draw: going from 5 to 4 only changes the number.
        if (counter && counter->parent() == nullptr) view->showDrawNum();
    } else {
        view->showBuyCardsBtn();
        // The button has just been brought up, so its enabled state has to be matched to the
        // present coins.
        _screen._purchases.checkWalletBalance();
    }
}

void TableRelay::onUsualCard(const CardItem& card) {
    if (_screen._view == nullptr) return;
    // Marked before the view starts the move: if the landing were reported within that call,
    // marking afterwards would leave a landed card noted as flying. Only the latest card is
    // remembered.
    _currentlyMovingToPileCardId = card.item;
    _screen._view->moveCardToPile(card.item);
}

void TableRelay::onGoldenCard(const GoldenCards& golds) {
    GameScreenView* view = _screen._view;
    MatchModel* model = _screen._matchModel;
    if (view == nullptr || model == nullptr) return;
    // Read once the engine has counted every gold card of the step: two freed at once both show the higher XP.
    const int xp = goldenCardXp(model->goldenCardsNum());
    for (const int id : golds.goldenCardsListId) {
        // Live mode asks the live model and the second tutorial game asks the practice model; in
        // any other case the flag stays false.
        bool first = false;
        if (_screen.isLiveMode() && _screen._liveModel) {
            first = _screen._liveModel->isCardCollectedByUserFirst(id);
        } else if (!_screen.isLiveMode() && _screen._tutorials->isGameInSecondTutorial()) {
            first = _screen._practiceModel->isCardCollectedByUserFirst(id);
        }
        view->moveUserGoldenCard(id, first);
        view->addXpAnimation(id, xp);
    }
}

void TableRelay::onOppGoldenCard(const GoldenCards& golds) {
    GameScreenView* view = _screen._view;
    if (view == nullptr) return;
    for (const int id : golds.goldenCardsListId) {
        // Chosen by the same modes as in onGoldenCard, but here the flag needs two answers from
        // the model, that the card was collected by the user first and that it is collected by the
        // user. No XP is added for these cards.
        bool first = false;
        if (_screen.isLiveMode() && _screen._liveModel) {
            first = _screen._liveModel->isCardCollectedByUserFirst(id) && _screen._liveModel->isCardCollectedByUser(id);
        } else if (!_screen.isLiveMode() && _screen._tutorials->isGameInSecondTutorial()) {
            first = _screen._practiceModel->isCardCollectedByUserFirst(id) && _screen._practiceModel->isCardCollectedByUser(id);
        }
        view->moveOpponentGoldenCard(id, first);
    }
}

// Gives 0 when the actions are not there or lack the key, so the gold card still moves and shows a
// gain of 0. When one step frees the player's third and fourth gold cards, the count is 4 and both
// look up gc4.
int TableRelay::goldenCardXp(int goldenCards) const {
    const auto& actions = _screen._configManager->inGameActions();
    if (!actions) return 0;
    const auto action = actions->find(goldenCardAction(goldenCards));
    if (action == actions->end()) return 0;
    const auto& location = _screen._matchManager->location();
    const double multiplier = location ? location->xpMultiplayer() : 1;
    // The fraction is dropped after multiplying, not before: 25 XP at a multiplier of 1.5 is 37.5
    // and becomes 37.
    return truncateToInt(action->second.xp * multiplier);
}

void TableRelay::onSigleKeyCard(const CardId& card) {
    if (_screen._view != nullptr) _screen._view->moveSingleKeyCard(card.cardId);
}

// The drawn card is sent off first, then the pile is rearranged from the draw cards the model
// holds at that point. The tip comes last because a new top card on the pile can change which
// cards may be played.
void TableRelay::onPileCard(const CardItem& card) {
    if (_screen._view == nullptr || _screen._matchModel == nullptr) return;
    _currentlyMovingToPileCardId = card.item;
    _screen._view->doPile(card.item);
    updateUndoBtn();
    _screen._view->rearrangePile(_screen._matchModel->drawCards());
    updateTip();
}

// A joker is marked as flying like a played card, so its removal can wait for its landing as well.
// The tip is not refreshed here; a press on the joker button does that at the end of
// onBtnTriggered.
void TableRelay::onDrawJoker(const CardItem& card) {
    if (_screen._view == nullptr) return;
    _currentlyMovingToPileCardId = card.item;
    _screen._view->drawJoker(card.item);
    updateUndoBtn();
}

void TableRelay::onLayoutCard(const CardItem& card) {
    if (_screen._view == nullptr || _screen._matchModel == nullptr) return;
    // The view takes the whole record here, not the id, so an id the model cannot find moves
    // nothing.
    if (const auto record = _screen._matchModel->findCard(card.item)) _screen._view->moveCardToLayout(*record);
}

void TableRelay::onDrawCard(const CardItem& card) {
    if (_screen._view != nullptr) _screen._view->moveCardToDraw(card.item);
}

void TableRelay::onCardsPurchase() {
    if (_screen._view == nullptr || _screen._matchModel == nullptr) return;
    // The bought cards are prepared before the rearranging, which is given the same list of draw
    // cards and so places them too.
    _screen._view->prepareBoughtCards(_screen._matchModel->drawCards());
    _screen._view->rearrangePile(_screen._matchModel->drawCards());
}

void TableRelay::onTouchableCards(const TouchableCards& cards) {
    if (_screen._view == nullptr || _screen._matchModel == nullptr) return;
    _screen._view->setTouchableCards(records(*_screen._matchModel, cards.items));
}

void TableRelay::onCoveredCards(const CardList& cards) {
    if (_screen._view == nullptr || _screen._matchModel == nullptr) return;
    _screen._view->coverCards(records(*_screen._matchModel, cards.cards));
}

// Traced for card 17: its move to the pile marks it, a removal that arrives during the flight is
// queued, and moveCardToPileComplete takes it off on landing. A removal of card 12 in the meantime
// does not match the mark and is done at once.
void TableRelay::onRemovePileCard(const CardItem& card) {
    if (_screen._view == nullptr) return;
    // The card still flies to the pile: it is taken off once it has landed.
    if (card.item == _currentlyMovingToPileCardId && _defferedRemoveCardFromPileIds) {
        _defferedRemoveCardFromPileIds->push_back(card.item);
    } else {
        _screen._view->removeLastPileCard(card.item);
    }
}

void TableRelay::moveCardToPileComplete(const CardLanding& landing) {
    if (_screen._view == nullptr) return;
    if (_defferedRemoveCardFromPileIds) {
        auto& waiting = *_defferedRemoveCardFromPileIds;
        if (const auto found = std::find(waiting.begin(), waiting.end(), landing.cardId); found != waiting.end()) {
            // One entry goes per landing, and it goes before the view is called, so a card queued
            // again later waits for a landing of its own.
            waiting.erase(found);
            _screen._view->removeLastPileCard(landing.cardId);
        }
    }
    // A landing must not clear the mark of a card that set off later: with 17 and then 21 under
    // way, the landing of 17 leaves 21 marked. The value -1 means that no card is marked.
    if (landing.cardId == _currentlyMovingToPileCardId) _currentlyMovingToPileCardId = -1;
}

void TableRelay::onShowEndGameTimer(const EndGameTimer& timer) {
    if (_screen._view != nullptr) _screen._view->showEndGameTimer(timer.seconds);
}

void TableRelay::onHideEndGameTimer() {
    if (_screen._view != nullptr) _screen._view->hideEndGameTimer();
}

void TableRelay::onStuckStateChanged() {
    if (_screen._view == nullptr) return;
    const StuckController& stuck = *_screen._stuckController;
    // The button is offered when the player alone is stuck. With both sides stuck, or only the
    // opponent, the view gets false.
    _screen._view->showResignButton(stuck.isPlayerStuck() && !stuck.isOpponentStuck());
}

void TableRelay::onUpdatePlayerStuckRibbon(const StuckRibbon& ribbon) {
    if (_screen._view == nullptr) return;
    // The view can exist without this profile widget, in which case the change is dropped.
    if (const auto& profile = _screen._view->userProfileDisplay()) profile->setStuck(ribbon.stuck);
}

void TableRelay::onUpdateOpponentStuckRibbon(const StuckRibbon& ribbon) {
    if (_screen._view == nullptr) return;
    if (const auto& profile = _screen._view->opponentProfileDisplay()) profile->setStuck(ribbon.stuck);
}

void TableRelay::onAnimateJoker(const JokerPulse& pulse) {
    if (_screen._view != nullptr) _screen._view->animateJoker(pulse.cycles);
}

void TableRelay::onResign() {
    // The answer to the resign question can come after the match model has gone, and then nothing
    // happens.
    if (_screen._matchModel != nullptr) _screen._matchModel->resign();
}

// Only asks the question. The resignation itself happens in onResign, when the popup's
// confirmation arrives as RESIGN_MATCH, so a press alone leaves the match untouched.
void TableRelay::resignMatch() {
    const PopupClass& confirmation = _screen._popupProvider->resignConfirmationPopup();
    // The tournament's question goes to a different popup manager, so the checks and the removal
    // below, which concern the ordinary one, are left out.
    if (_screen.isMode(MatchManager::TOURNAMENT)) {
        _screen._endGamePopupManager->add(&confirmation, {}, PlatformEvent::RESIGN_MATCH);
        return;
    }
    // The popup on screen (the extra-cards offer, for one) gives way without its own answer; but the practice
    // countdown's answer is what begins the match: taken away, it would leave a dealt table that never takes
    // touches nor hears Back. The question waits behind it instead.
    PopupManager& popups = *_screen._popupManager;
    // A disconnect notice is already taking the player off the table: there is nothing left to resign, and the
    // notice must not go without its answer, which is what leads to the lobby.
    if (popups.popupPriority().value_or(0) >= PopupPriorityEnum::DISCONNECT_POPUP) return;
    // Popup classes are told apart by address, which relies on the provider returning the same
    // object each time. With no popup on screen the result is false.
    const bool practiceCountdown =
        popups.popup() != nullptr && popups.popupClass() == &_screen._popupProvider->practiceCountdownPopup();
    // Done before the question is added, so that the question does not have to wait behind the
    // popup it replaces.
    if (!practiceCountdown) popups.removePopup();
    popups.add(&confirmation, {}, PlatformEvent::RESIGN_MATCH);
}

}  // namespace rez
