/*
 * Runs a match for one player on a stored spread, adding the choice of spread, the end conditions
 * and a scripted opponent to the general rules of MatchModel. layout() picks and prepares a copy,
 * startMatch() notes its size, and a played card then goes through moveCard(): the base move, the
 * tutorial script unless the mode is single, and checkMatchEnd(). Bought draw cards lead to the
 * same check. The stuck state and the running timer belong to StuckController, which this class
 * asks, while wins, losses and the opponent's gold cards go out as events.
 */
#include "app/models/match/PracticeModel.hpp"

#include <algorithm>
#include <cmath>

#include "app/controllers/IMatchTracking.hpp"
#include "app/controllers/IMatchTutorial.hpp"
#include "app/models/match/AwardCounting.hpp"
#include "app/models/match/MobilePracticeConfigManager.hpp"
#include "app/models/match/StuckController.hpp"
#include "app/models/vo/LocationData.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Random.hpp"
#include "platform/enums/AppTrackingEventsEnum.hpp"
#include "platform/enums/TutorialsEnum.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/events/TutorialEvent.hpp"
#include "platform/features/models/IPlayerWallet.hpp"
#include "platform/managers/web/IMatchSession.hpp"
#include "platform/managers/web/MatchManager.hpp"
#include "platform/managers/web/configs/IMatchSettings.hpp"
#include "platform/utils/common/Assert.hpp"
#include "platform/utils/common/logging/ILogger.hpp"
#include "platform/vo/MatchEndOptions.hpp"
#include "platform/vo/UserAvatar.hpp"

namespace rez {

namespace {

/// The last usual step that belongs to a tutorial game.
constexpr int LAST_TUTORIAL_GAME_STEP = 7;
/// The lobby's play-button step, reached once the second tutorial game is over.
constexpr int PLAY_BUTTON_STEP = 8;

// Cards of the second tutorial spread that the made-up opponent answers.
constexpr int CARD_OPPONENT_TAKES_FIRST_GOLD = 53;
constexpr int CARD_OPPONENT_TAKES_SECOND_GOLD = 47;
constexpr int CARD_OPPONENT_TAKES_LAST_GOLD = 45;
// This card and the two streak cards below raise tutorial events about the player's own progress;
// they bring the opponent no gold.
constexpr int CARD_FREES_SECOND_GOLD = 49;
constexpr int CARD_STARTS_STREAK_A = 42;
constexpr int CARD_STARTS_STREAK_B = 43;
// Has no part in the script: doPile() reports it to tracking when it is the single entry in the
// history.
constexpr int CARD_TRACKED_DRAW = 31;

}  // namespace

PracticeModel::PracticeModel()
    : _layoutsConfig(this, "PracticeConfigManager"),
      _statsModel(this, "StatsModel"),
      _tutorials(this, "TutorialController"),
      _userTracking(this, "UserTrackingController"),
      _random(this) {
    _matchID = std::string(MatchManager::MATCH_ID_PRACTICE);
}

PracticeModel::~PracticeModel() = default;

// The session learns the spread's id before the match is prepared, and the copy that was prepared
// is the one handed back. With nothing to play, neither step happens and the lobby event goes out
// instead.
std::optional<rules::Spread> PracticeModel::layout() {
    std::optional<rules::Spread> spread = chooseSpread();
    if (!spread) {
        log()->error("no stored spread to play: back to the lobby");
        events().dispatch(PlatformEvent::BACK_TO_LOBBY);
        return std::nullopt;
    }
    matchSession().setSpreadID(fetchSpreadIdFromLayoutUrl(spread->url));
    prepareMatch(*spread);
    return spread;
}

void PracticeModel::startMatch(const std::shared_ptr<LocationData>& location) {
    // Kept so that moveCard() can tell whether a layout card has gone yet.
    _startLayoutCardsLength = layoutCards().size();
    MatchModel::startMatch(location);
}

void PracticeModel::moveCard(int cardId) {
    if (matchSession().gameMode() == MatchManager::SINGLE) {
        MatchModel::moveCard(cardId);
        checkMatchEnd();
        return;
    }
    // An unchanged layout size means that no card has left the table, so this reports the start of
    // the game. The test has to come before the base move, which can shrink the layout.
    if (layoutCards().size() == _startLayoutCardsLength && (isCurrentStep(TutorialsEnum::FTUE2_DISPLAYS_YOUR_OPPONENT_GC) ||
                                                            isCurrentStep(TutorialsEnum::FTUE2_YOUR_OPPONENT_COLLECTED_GC))) {
        _tutorials->trackTutorialEvent(AppTrackingEventsEnum::GAME_2_STEP_START_GAME);
    }
    MatchModel::moveCard(cardId);
    // The script runs after the move, so that its gold count includes the card just played, and
    // before the end check, so that its events are out before the match is closed here.
    runTutorialScript(cardId);
    checkMatchEnd();
}

void PracticeModel::doPile() {
    MatchModel::doPile();
    // Asked after the base draw, so that whatever the draw recorded is already in the history. The
    // size test also guards front(), which is undefined on an empty container.
    if (matchSession().gameMode() != MatchManager::SINGLE && _history.size() == 1 && _history.front().id == CARD_TRACKED_DRAW) {
        _tutorials->trackTutorialEvent(AppTrackingEventsEnum::GAME_2_STEP_6);
    }
}

void PracticeModel::resign() {
    MatchModel::resign();
    events().dispatch(AppEvent::USER_LOST, MatchEndData{});
}

// Membership in the fixed list decides, not the course of play: 2 gives false, 4 gives true, and
// so does an id that is no gold card.
bool PracticeModel::isCardCollectedByUserFirst(int cardId) const {
    return std::find(CARDS_OPPONENT_COLLECTED_FIRST.begin(), CARDS_OPPONENT_COLLECTED_FIRST.end(), cardId) ==
           CARDS_OPPONENT_COLLECTED_FIRST.end();
}

void PracticeModel::addListeners() {
    MatchModel::addListeners();
    // Bought draw cards can free a stuck player. Checking at once clears the stuck state and hides
    // the timer, which would otherwise run on until some later check.
    events().listen(this, AppEvent::DRAW_CARD_ARE_BOUGHT, &PracticeModel::checkMatchEnd);
}

void PracticeModel::removeListeners() {
    MatchModel::removeListeners();
    events().unlisten(this, AppEvent::DRAW_CARD_ARE_BOUGHT, &PracticeModel::checkMatchEnd);
}

void PracticeModel::checkMatchEnd() {
    // A match that has ended is never ended again, whatever reaches the model afterwards.
    if (!isPlaying()) return;
    // The order of the two calls matters. checkIfPlayerStuck() starts the timer when the practice
    // player has just become stuck, so isTimeOut() is then false and the match goes on. Asked
    // first, isTimeOut() would be true because no timer had started yet, and the match would be
    // lost at once. After the timer has run out the player is still stuck and no timer is active,
    // which is the loss.
    const bool lostOnTime = stuckController().checkIfPlayerStuck() && stuckController().isTimeOut();
    // A change of the stuck state hides the end-game timer, whose hiding runs this check once more inside the one
    // above: a single key that frees the last gold card of a stuck player has then already won the match.
    if (!isPlaying()) return;
    // Being stuck requires missing gold cards, so a loss on time and a full set of gold cards
    // cannot both hold.
    if (lostOnTime) {
        _userTracking->endGameTimerEnded();
        events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
        events().dispatch(AppEvent::USER_LOST, MatchEndData{});
    } else if (goldenCardsNum() == goldenCardsTotal()) {
        events().dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
        MatchEndData options;
        if (_tutorials->isGameInSecondTutorial()) {
            options = scriptedWin();
            // The tutorial is completed after the win has been put together and before USER_WINS,
            // so listeners to that event find it already completed.
            _tutorials->completeSecontFTUE();
        }
        events().dispatch(AppEvent::USER_WINS, options);
    }
}

// The winner's id plays no part: the prize is worked out from the player's balance and the
// location's tip, or a tip of 0 when the session has no location. The opponent's gold count is
// passed on as given, 3 in the scripted win.
MatchAward PracticeModel::countMatchAward(const std::optional<std::string>& winnerId, int opponentGoldenCardsAmount) {
    (void)winnerId;
    const auto location = matchSession().location();
    const PrizeAndTip prize = prizeLeavingBalance(_statsModel->balance(), location ? location->tipPercents() : 0);
    return claimWinnerAward(prize.prize, prize.tip, opponentGoldenCardsAmount, 1);
}

// The list holds what could be read at start-up, so a tutorial spread may be absent; the answer is
// then none, not a random substitute. Both paths clone because a spread holds its cards by shared
// pointer, and playing on a plain copy would change the stored cards.
std::optional<rules::Spread> PracticeModel::chooseSpread() const {
    const std::vector<rules::Spread>& layouts = _layoutsConfig->layouts();
    if (isTutorialSpreadDue()) {
        const std::string_view id = _tutorials->spread();
        // The id is looked for inside the spread's own url, not among the file names, and the
        // first match is taken.
        const auto found = std::find_if(layouts.begin(), layouts.end(),
                                        [id](const rules::Spread& spread) { return spread.url.find(id) != std::string::npos; });
        if (found == layouts.end()) return std::nullopt;
        return found->clone();
    }
    // This also keeps size() - 1 below from wrapping round to a huge unsigned number.
    if (layouts.empty()) return std::nullopt;
    // Nearest index, halves going up: the first and the last spread come up half as often as the others.
    const double position = _random->unit() * static_cast<double>(layouts.size() - 1);
    const auto index = std::min(static_cast<std::size_t>(std::floor(position + 0.5)), layouts.size() - 1);
    return layouts[index].clone();
}

bool PracticeModel::isTutorialSpreadDue() const {
    return _tutorials->enabled() && _tutorials->tutorialId() <= LAST_TUTORIAL_GAME_STEP;
}

// These are independent tests, not a chain, and the tutorial's state is asked afresh as they go.
// One card can raise several events, and a listener that moves the tutorial on changes what the
// later tests see, so their order matters.
void PracticeModel::runTutorialScript(int cardId) {
    if (goldenCardsNum() == 1 && _tutorials->isEnabled(TutorialsEnum::FTUE2_RELEASED_FIRST_GC)) {
        events().dispatch(TutorialEvent::ON_RELEASED_FIRST_GC);
    }
    if (goldenCardsNum() == 3 && _tutorials->isEnabled(TutorialsEnum::FTUE2_ONE_MORE_GC_TO_GO)) {
        events().dispatch(TutorialEvent::ON_ONE_MORE_GC_TO_GO);
    }
    // Card 53 at this step makes the opponent collect gold card 2, the first in the list; card 47
    // at the streak step below brings gold card 1.
    if (isCurrentStep(TutorialsEnum::FTUE2_YOUR_OPPONENT_COLLECTED_GC) && cardId == CARD_OPPONENT_TAKES_FIRST_GOLD) {
        events().dispatch(TutorialEvent::ON_FAKE_MATCHING_OPPONENT_COLLECTED_GC);
        dispatchOpponentGoldenCard(CARDS_OPPONENT_COLLECTED_FIRST[0]);
    }
    if (isCurrentStep(TutorialsEnum::FTUE2_USE_THE_STREAKMETER) && cardId == CARD_OPPONENT_TAKES_SECOND_GOLD) {
        dispatchOpponentGoldenCard(CARDS_OPPONENT_COLLECTED_FIRST[1]);
        _tutorials->trackTutorialEvent(AppTrackingEventsEnum::GAME_2_STEP_5);
    }
    // The step number selects this case, and the current key is then checked against it.
    if (_tutorials->tutorialId() == PLAY_BUTTON_STEP && cardId == CARD_OPPONENT_TAKES_LAST_GOLD) {
        if (!isCurrentStep(TutorialsEnum::PLAY_BUTTON_TUTORIAL)) {
            Assert::assertTrue(false,
                               "Something is wrong  20160516131113. Please check condition when user collect card after "
                               "joker and bot must collect third gold");
        }
        dispatchOpponentGoldenCard(0);
    }
    if (isCurrentStep(TutorialsEnum::FTUE2_USE_THE_STREAKMETER) && cardId == CARD_FREES_SECOND_GOLD) {
        events().dispatch(TutorialEvent::ON_FAKE_MATCHING_PLAYER_COLLECT_SECOND_GOLD_CARD);
    }
    if (isCurrentStep(TutorialsEnum::FTUE2_USE_THE_STREAKMETER) &&
        (cardId == CARD_STARTS_STREAK_A || cardId == CARD_STARTS_STREAK_B)) {
        events().dispatch(TutorialEvent::ON_FAKE_MATCHING_START_STREAK_TUTORIAL);
    }
}

// Compares addresses: a step is current only if the tutorial points at the very same TutorialsEnum
// object, and an equal copy would not match.
bool PracticeModel::isCurrentStep(const TutorialsEnum& step) const { return _tutorials->currentTutorialKey() == &step; }

void PracticeModel::dispatchOpponentGoldenCard(int cardId) {
    events().dispatch(AppEvent::OPPONENT_GOLDEN_NUM, GoldenCards{{cardId}});
}

// Building the result also claims the award and raises the win and loss counts, so it must run
// once a match; the isPlaying() tests in checkMatchEnd() see to that. Both avatars have to be in
// the session, and the counts change on those shared objects themselves.
std::shared_ptr<MatchEndOptions> PracticeModel::scriptedWin() {
    auto options = std::make_shared<MatchEndOptions>();
    options->type = 1;
    options->isWin = true;
    options->award = countMatchAward(settings().userId(), SCRIPTED_OPPONENT_GOLDEN_CARDS);
    const std::shared_ptr<UserAvatar>& user = matchSession().userAvatar();
    user->setMatchWins(user->matchWins() + 1);
    user->setWins(user->wins() + 1);
    const std::shared_ptr<UserAvatar>& opponent = matchSession().opponentAvatar();
    opponent->setLosses(opponent->losses() + 1);
    return options;
}

}  // namespace rez
