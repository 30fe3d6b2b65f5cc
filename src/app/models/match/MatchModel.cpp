/*
 * Moves shared card records between a layout, a draw pile and an open pile, and announces the
 * changes as events. `prepareMatch` fills the lists, `startMatch` resets the counters and begins
 * listening, and then `moveCard`, `doPile`, `undo` and purchases change the state until a
 * completion event or `endMatchSilently` stops it. The history ties these together: `undo` takes
 * the pile's top card and trusts the newest entry to describe it. Steps that cannot be taken back,
 * or that would break this pairing, therefore clear or trim the history. Rewards are claimed
 * through the journal as they are earned, and the winner's when the award is counted.
 */
#include "app/models/match/MatchModel.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "app/controllers/IStreakUnlocks.hpp"
#include "app/models/match/AwardCounting.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IGameMode.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "rules/Plays.hpp"

namespace rez {

namespace {

struct Milestone {
    int streak;
    std::string_view message;
    std::string_view action;
};
/// The only streak lengths with a message and a reward.
constexpr std::array<Milestone, 4> MILESTONES{{
    {5, "Streak!", "s5"},
    {10, "Nice!", "s10"},
    {15, "Wow!", "s15"},
    {20, "Perfect", "s20"},
}};

// Only an exact length matches: a streak of 5 finds "s5", while 6 finds nothing, so a milestone
// does not pay again on the following cards.
const Milestone* milestoneOf(int streak) {
    for (const Milestone& milestone : MILESTONES) {
        if (milestone.streak == streak) return &milestone;
    }
    return nullptr;
}

// A card without a value compares unequal here, so it is no joker.
bool isJoker(const std::optional<std::string>& value) { return value == rules::CARD_JOKER; }

std::vector<int> idsOf(const rules::CardList& cards) {
    std::vector<int> ids;
    ids.reserve(cards.size());
    for (const rules::CardPtr& card : cards) ids.push_back(card->id);
    return ids;
}

rules::CardPtr findIn(const rules::CardList& cards, int id) {
    const auto found = std::find_if(cards.begin(), cards.end(), [id](const rules::CardPtr& card) { return card->id == id; });
    return found == cards.end() ? nullptr : *found;
}

}  // namespace

MatchModel::MatchModel()
    : _log(Logging::getLogger<MatchModel>()),
      _events(this),
      _clock(this),
      _journal(this, "ProgressManager"),
      _match(this, "MatchManager"),
      _settings(this, "ConfigManager"),
      _collections(this, "CollectionController"),
      _stuck(this, "StuckController") {}

MatchModel::~MatchModel() = default;

// The dispatcher must not keep handlers that point to a destroyed model.
void MatchModel::preDestroy() { removeListeners(); }

// Resets counters only; the card lists must already be filled by `prepareMatch`, which also has to
// have run for the draw count sent at the end.
void MatchModel::startMatch(const std::shared_ptr<LocationData>& location) {
    (void)location;
    // What the last match left on the screen goes before this match's own handlers hear anything.
    _stuck->startMatch();
    addListeners();
    _goldenCardsTotal = GOLDEN_CARDS_TOTAL;
    _goldenCardsNum = 0;
    _streakNum = 0;
    _matchXp = 0;
    _history.clear();
    _currPlayerGoldenCardIds.clear();
    const bool tutorial = IGameMode::isTutorial(_match->gameMode());
    _undoNum = tutorial ? TUTORIAL_UNDO_NUM : NORMAL_UNDO_NUM;
    _jokerNum = tutorial ? TUTORIAL_JOKER_NUM : NORMAL_JOKER_NUM;
    // Set before the events below, so that a handler asking `isPlaying` already gets true.
    _isPlaying = true;
    _events->dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{_undoNum});
    _events->dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{0, std::nullopt});
    dispatchDrawCount();
}

bool MatchModel::movePossible(int cardId) const {
    const rules::CardPtr card = getCardById(cardId);
    return card && rules::playsOn(*card, pileTop());
}

bool MatchModel::buyUndoPossible() const { return _undoNum == 0 && !_history.empty() && _pileCards.size() > 1; }

bool MatchModel::undoPossible() const { return _undoNum > 0 && !_history.empty() && _pileCards.size() > 1; }

// The missed moves are looked up before the draw, while the old top card still decides what could
// have been played. They are told even when the draw pile is empty and nothing else happens.
void MatchModel::doPile() {
    const std::vector<int> moves = getPossibleMoves();
    if (!moves.empty()) _events->dispatch(AppEvent::MOVE_IS_MISSED, CardList{moves});
    if (_drawCards.empty()) return;
    const rules::CardPtr card = _drawCards.back();
    _drawCards.pop_back();
    _pileCards.push_back(card);
    _events->dispatch(AppEvent::PILE_CARD_IS_AVAILABLE, CardItem{card->id});
    dispatchDrawCount();
    // Stores the streak before it is zeroed. After a draw at streak 4 the entry holds 4, and
    // `undo` can bring it back.
    _history.push_back({card->id, _streakNum, HistoryOrigin::Draw});
    _streakNum = 0;
    _events->dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{0, std::nullopt});
    if (!_drawCards.empty()) _events->dispatch(AppEvent::TOUCHABLE_CARDS_ARE_AVAILABLE, TouchableCards{{_drawCards.back()->id}});
    _stuck->checkIfPlayerStuck();
}

bool MatchModel::isCardInHistory(int id) const {
    return std::any_of(_history.begin(), _history.end(), [id](const HistoryEntry& entry) { return entry.id == id; });
}

bool MatchModel::isCardCollectedByUser(int cardId) const {
    return std::find(_currPlayerGoldenCardIds.begin(), _currPlayerGoldenCardIds.end(), cardId) != _currPlayerGoldenCardIds.end();
}

void MatchModel::undo() {
    if (!undoPossible()) return;
    const HistoryEntry entry = _history.back();
    _history.pop_back();
    // The entry's id is not checked against this card; the two belong together because the history
    // is kept in step with the pile.
    const rules::CardPtr card = _pileCards.back();
    _pileCards.pop_back();
    if (entry.origin == HistoryOrigin::Draw) {
        // The draw card now on top is told as covered before the returning card goes over it;
        // afterwards `back()` would name the returning card instead.
        if (!_drawCards.empty()) _events->dispatch(AppEvent::COVERED_CARDS_ARE_AVAILABLE, CardList{{_drawCards.back()->id}});
        _drawCards.push_back(card);
        _events->dispatch(AppEvent::DRAW_CARD_IS_AVAILABLE, CardItem{card->id});
        dispatchDrawCount();
    } else {
        // The card returns at the end of the list, not at its old place, so the layout order may
        // differ after an undo. It must be back before `coverAgain` works out what lies under it.
        _layoutCards.push_back(card);
        _events->dispatch(AppEvent::LAYOUT_CARD_IS_AVAILABLE, CardItem{card->id});
        const rules::CardList covered = rules::coverAgain(_layoutCards, *card);
        if (!covered.empty()) _events->dispatch(AppEvent::COVERED_CARDS_ARE_AVAILABLE, CardList{idsOf(covered)});
    }
    --_undoNum;
    _events->dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{_undoNum});
    _events->dispatch(AppEvent::USE_UNDO);
    _streakNum = entry.streakNum;
    _events->dispatch(AppEvent::STREAK_NUM_UPDATE, StreakUpdate{_streakNum, std::nullopt});
    _stuck->checkIfPlayerStuck();
}

void MatchModel::removeLastPileCard() {
    // Refuses when the card is the last one in both piles, since nothing could replace it on the
    // open pile.
    if (_pileCards.empty() || (_drawCards.empty() && _pileCards.size() == 1)) return;
    const rules::CardPtr card = _pileCards.back();
    _pileCards.pop_back();
    // The card left the match, so no history entry may name it.
    _history.clear();
    _events->dispatch(AppEvent::REMOVE_LAST_PILE_CARD, CardItem{card->id});
    // The guard above leaves at least one draw card here. With one pile card and three draw cards,
    // the result is a new pile card and two draw cards.
    if (_pileCards.empty()) doPile();
    checkMatchEnd();
}

// The flag reads the other way round from its name: `prepareMatch` sets it to true, and the first
// touch sets it to false.
bool MatchModel::matchedTwice(int cardId) const {
    const rules::CardPtr card = getCardById(cardId);
    return card && card->type == rules::CardType::MatchTwice && card->isMatchedTwice;
}

void MatchModel::updateMatchedTwice(int cardId) {
    const auto found = std::find_if(_layoutCards.begin(), _layoutCards.end(), [cardId](const rules::CardPtr& card) {
        return card->id == cardId && card->type == rules::CardType::MatchTwice;
    });
    if (found == _layoutCards.end()) return;
    (*found)->isMatchedTwice = false;
    // A history entry holds an id, a streak and an origin but not this mark, so an undo across
    // this point could not restore it.
    _history.clear();
    checkMatchEnd();
}

// A covered card or an id outside the layout is ignored without an event. The order matters:
// beneath the card is uncovered while it still lies in the layout, then it changes lists, and the
// streak is counted last.
void MatchModel::moveCard(int cardId) {
    const auto found = std::find_if(_layoutCards.begin(), _layoutCards.end(), [cardId](const rules::CardPtr& card) {
        return card->id == cardId && card->blockedBy.empty();
    });
    if (found == _layoutCards.end()) return;
    const rules::CardPtr card = *found;
    // Appended first, so that a gold card collected below clears it with the rest.
    _history.push_back({card->id, _streakNum, HistoryOrigin::Layout});
    const rules::CardList freed = uncover(card->id);
    _events->dispatch(AppEvent::TOUCHABLE_CARDS_ARE_AVAILABLE, TouchableCards{idsOf(freed)});
    // Searched again rather than erased through `found`, because `uncover` hands the list to the
    // rules and runs event handlers in between.
    _layoutCards.erase(std::find(_layoutCards.begin(), _layoutCards.end(), card));
    const bool singleKey = card->type == rules::CardType::KeySingle;
    if (!singleKey) {
        // On the pile every card shows its face. A card taken before the table reported its turn up would otherwise
        // keep its back in the record and come back face down by undo while the table shows its face.
        card->faceDown = false;
        _pileCards.push_back(card);
    }
    // The played card is already out of the layout, so it does not count itself. With two group
    // keys, the first leaves the history alone and the second, being the last, clears it.
    if (card->type == rules::CardType::KeyGroup &&
        std::none_of(_layoutCards.begin(), _layoutCards.end(),
                     [](const rules::CardPtr& each) { return each->type == rules::CardType::KeyGroup; })) {
        _history.clear();
    }
    if (singleKey) {
        _events->dispatch(AppEvent::SINGLE_KEY_IS_AVAILABLE, CardId{card->id});
        // A single key never reaches the pile, so its entry would make `undo` take back some other
        // card.
        _history.clear();
    } else {
        _events->dispatch(AppEvent::USUAL_CARD_IS_AVAILABLE, CardItem{card->id});
    }
    // Jokers, single keys and cards without a value leave the streak as it was; they neither
    // extend nor reset it.
    if (card->value && !isJoker(card->value) && !singleKey) countStreak();
    _log->info("moveCard cardId={}", card->id);
    _journal->sendProgress();
}

void MatchModel::buyItem(std::string_view classId) {
    if (classId == CARD_PRODUCT) {
        if (_isPlaying) buyCards();
    } else if (classId == JOKER_PRODUCT) {
        buyJoker();
    } else if (classId == UNDO_PRODUCT) {
        if (_isPlaying) {
            ++_undoNum;
            _events->dispatch(AppEvent::UNDO_NUM_UPDATE, CountUpdate{_undoNum});
        }
    }
    _stuck->checkIfPlayerStuck();
}

// Goes through the same completion event as other endings, so `onMatchCompleted` does the closing
// while the handlers are attached.
void MatchModel::resign() { _events->dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{}); }

void MatchModel::endMatchSilently() {
    _isPlaying = false;
    _history.clear();
    removeListeners();
    _stuck->releaseMatch(*this);
}

std::vector<int> MatchModel::getPossibleMoves() const { return rules::possibleMoves(_layoutCards, pileTop()); }

// Unlike `getCardById`, which knows the layout only, this also finds cards in the draw and open
// piles.
rules::CardPtr MatchModel::findCard(int id) const {
    for (const rules::CardList* list : {&_layoutCards, &_drawCards, &_pileCards}) {
        if (rules::CardPtr card = findIn(*list, id)) return card;
    }
    return nullptr;
}

// The lists share the card records with the spread, so the flags set here change the caller's
// spread as well. A caller that needs the untouched layout must copy it beforehand.
void MatchModel::prepareMatch(rules::Spread& layout) {
    _drawCards.clear();
    _pileCards.clear();
    _layoutCards.clear();
    int highestId = std::numeric_limits<int>::min();
    for (const rules::CardPtr& card : layout.drawPileCards) {
        _drawCards.push_back(card);
        ++_highestCardId;
        highestId = std::max(highestId, card->id);
    }
    if (!_drawCards.empty()) {
        // The last draw card opens the pile: 24 draw cards become 23 and one open card. An empty
        // draw list leaves the pile empty too.
        _pileCards.push_back(_drawCards.back());
        _drawCards.pop_back();
    }
    for (const rules::CardPtr& card : layout.layoutCards) {
        if (card->type == rules::CardType::Standard && card->blockedBy.empty()) card->faceDown = false;
        card->isMatchedTwice = card->type == rules::CardType::MatchTwice;
        // Taken after the turn above, so an uncovered standard card is recorded as face up from
        // the start.
        card->originalFaceDown = card->faceDown;
        _layoutCards.push_back(card);
        ++_highestCardId;
        highestId = std::max(highestId, card->id);
    }
    // Spreads need unique ids only, not ids counted from 0 without gaps: a joker must never take a card's id.
    if (highestId != std::numeric_limits<int>::min()) _highestCardId = std::max(_highestCardId, highestId + 1);
    _history.clear();
    // Comes last, so that the lists are complete when the model is handed over.
    _stuck->prepareMatch(*this);
}

std::optional<std::string> MatchModel::fetchSpreadIdFromLayoutUrl(std::string_view url) {
    return rules::fetchSpreadIdFromLayoutUrl(url);
}

rules::CardPtr MatchModel::getCardById(int cardId) const { return findIn(_layoutCards, cardId); }

// Null for an empty pile. The pointer owns nothing, so it must not be kept beyond a change of the
// pile.
const rules::Card* MatchModel::pileTop() const { return _pileCards.empty() ? nullptr : _pileCards.back().get(); }

void MatchModel::addListeners() {
    _events->listen(this, PlatformEvent::MATCH_COMPLETED, &MatchModel::onMatchCompleted);
    _events->listen(this, AppEvent::HIDE_END_GAME_TIMER, &MatchModel::onTimerEnd);
    _events->listen(this, AppEvent::CARD_IS_FLIPPED, &MatchModel::flipCard);
}

// Mirrors `addListeners` pair by pair; a handler added there needs its counterpart here, or it
// outlives the match.
void MatchModel::removeListeners() {
    _events->unlisten(this, PlatformEvent::MATCH_COMPLETED, &MatchModel::onMatchCompleted);
    _events->unlisten(this, AppEvent::HIDE_END_GAME_TIMER, &MatchModel::onTimerEnd);
    _events->unlisten(this, AppEvent::CARD_IS_FLIPPED, &MatchModel::flipCard);
}

// Toggles rather than sets, so a turn reported twice cancels itself. A card that has left the
// layout is ignored, which is why `moveCard` turns it face up itself.
void MatchModel::flipCard(const CardFlip& flip) {
    if (const rules::CardPtr card = getCardById(flip.id)) card->faceDown = !card->faceDown;
}

void MatchModel::onTimerEnd() {
    _log->info("check match end on stuck timer end");
    checkMatchEnd();
}

void MatchModel::onMatchCompleted(const MatchCompletion& completion) {
    (void)completion;
    _isPlaying = false;
    _history.clear();
    removeListeners();
}

std::int32_t MatchModel::countCoinsForMatchAward() const {
    const auto location = _match->location();
    return location ? location->gamePrize() : 0;
}

MatchAward MatchModel::countMatchAward(const std::optional<std::string>& winnerId, int opponentGoldenCardsAmount) {
    const auto location = _match->location();
    const double multiplier = location ? location->xpMultiplayer() : 1;
    // A tie or a loss keeps the XP earned during play, gets zeros for the other parts and claims
    // nothing.
    if (!winnerId || winnerId != _settings->userId()) return MatchAward(_matchXp, 0, 0, {}, 0, 0, {}, 0, 0, multiplier);
    const std::int32_t prize = countCoinsForMatchAward();
    const std::int32_t tip = tipOfPrize(prize, location ? location->tipPercents() : 0);
    return claimWinnerAward(prize, tip, opponentGoldenCardsAmount, multiplier);
}

MatchAward MatchModel::claimWinnerAward(std::int32_t prize, std::int32_t tip, int opponentGoldenCardsAmount,
                                        double xpMultiplier) {
    // Filled by position, so the order must follow the fields of `WinnerFacts`. With 4 gold cards
    // in total and 1 for the opponent, the advantage is 3.
    const WinnerFacts facts{
        _matchXp,        prize,       tip, static_cast<int>(_drawCards.size()), _goldenCardsTotal - opponentGoldenCardsAmount,
        _goldenCardsNum, xpMultiplier};
    CountedAward counted = countWinnerAward(facts, _settings->endGameActions().get());
    claim(counted.claims);
    _journal->sendProgress();
    return counted.award;
}

void MatchModel::claim(const std::vector<ClaimedAction>& actions) {
    const auto location = _match->location();
    // Without a location the claim is booked under location id 0.
    _journal->claimReward(_matchID, actions, timestamp(), location ? location->id() : 0);
}

std::int32_t MatchModel::timestamp() const { return _clock->epochSeconds(); }

rules::CardList MatchModel::uncover(int cardId) {
    // A gold card freed through another is collected, claimed and told before the one that freed it; each level of
    // the walk is told as it ends, when the player holds the gold cards collected until then and no more.
    rules::Uncovering uncovering = rules::uncoverBeneath(_layoutCards, cardId);
    std::size_t collected = 0;
    for (rules::GoldAnnouncement& announcement : uncovering.goldAnnouncements) {
        // `collected` carries over between levels: if the first reports 1 and the next 3, card 0
        // is collected and told, then cards 1 and 2.
        for (; collected < announcement.collectedSoFar; ++collected) collectGoldenCard(uncovering.goldCollected[collected]);
        _events->dispatch(AppEvent::GOLDEN_CARD_IS_AVAILABLE, GoldenCards{std::move(announcement.golds)});
    }
    // A member of a local object is not moved by a plain return, so the move is spelled out to
    // avoid copying the list.
    return std::move(uncovering.freed);
}

void MatchModel::collectGoldenCard(int goldId) {
    _currPlayerGoldenCardIds.push_back(goldId);
    ++_goldenCardsNum;
    // Built after the count goes up, so the first gold card claims "gc1".
    const std::string action = "gc" + std::to_string(_goldenCardsNum);
    claim({{action, std::nullopt}});
    _matchXp += inGameXp(action);
    // A collected gold card is final. This also drops the entry `moveCard` has just added, so the
    // move that freed it cannot be undone.
    _history.clear();
}

void MatchModel::countStreak() {
    ++_streakNum;
    const Milestone* milestone = milestoneOf(_streakNum);
    if (milestone != nullptr) {
        claim({{std::string(milestone->action), std::nullopt}});
        _matchXp += inGameXp(milestone->action);
    }
    StreakUpdate update{_streakNum, std::nullopt};
    // The unlock check stands first so that it runs at every streak length, not only at
    // milestones. When it reports an unlock, the milestone's message is left out, but its reward
    // has already been claimed.
    if (!_collections->checkIfStreakUnlocksItem(_streakNum) && milestone != nullptr)
        update.message = std::string(milestone->message);
    _events->dispatch(AppEvent::STREAK_NUM_UPDATE, update);
}

void MatchModel::buyCards() {
    // The pile keeps its top card, so that something is always there to play on.
    for (int bought = 0; bought < BOUGHT_CARDS && _pileCards.size() > 1; ++bought) {
        // Cards leave from the bottom of the pile and go under the draw pile. A pile of A, B, C, D
        // keeps D, and A is drawn before B and C once the older draw cards are gone.
        const rules::CardPtr card = _pileCards.front();
        _pileCards.erase(_pileCards.begin());
        // The card returns as a plain one, without the special type it may have had.
        card->type = rules::CardType::Standard;
        card->typeless = false;
        _drawCards.insert(_drawCards.begin(), card);
        // Drops the oldest entry with each card. A pile of 8 with 7 entries ends as 3 cards with 2
        // entries, which still describe the top two.
        if (!_history.empty()) _history.erase(_history.begin());
    }
    _events->dispatch(AppEvent::DRAW_CARD_ARE_BOUGHT);
    dispatchDrawCount();
}

void MatchModel::buyJoker() {
    auto joker = std::make_shared<rules::Card>();
    joker->id = _highestCardId++;
    joker->value = std::string(rules::CARD_JOKER);
    _pileCards.push_back(joker);
    // The joker has no entry of its own, so an undo would take it for the card of the newest
    // entry.
    _history.clear();
    _events->dispatch(AppEvent::DRAW_JOKER, CardItem{joker->id});
    _events->dispatch(AppEvent::USE_JOKER);
}

void MatchModel::dispatchDrawCount() {
    _events->dispatch(AppEvent::DRAW_CARDS_NUM_UPDATE, DrawCardsCount{static_cast<int>(_drawCards.size()), _match->matchID()});
}

// A missing table and a missing action both give 0 with a warning, so a gap in the configuration
// does not stop play.
std::int32_t MatchModel::inGameXp(std::string_view action) const {
    const auto& actions = _settings->inGameActions();
    if (actions) {
        const auto found = actions->find(action);
        if (found != actions->end()) return found->second.xp;
    }
    _log->warn("no in-game action {} in the configuration: it pays no XP", std::string(action));
    return 0;
}

}  // namespace rez
