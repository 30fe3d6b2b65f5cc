/*
 * Narrows the base's step-by-step driving to tournament scenes and handles the ways out of them.
 * Leaving for the lobby dispatches BACK_TO_LOBBY and then queues the level-up popups; playing
 * again queues them first and joins a tournament once the awaited ones have gone. During that wait
 * _awaitedLevelUps holds the requests and _waiting the listeners for closed popups, and
 * stopWaiting() drops both together. The listeners that last as long as the mediator sit apart in
 * _eventMap, so ending a wait does not touch them.
 */
#include "app/mediators/EndGameTournamentMediator.hpp"

#include <algorithm>

#include "app/controllers/ITournamentJoin.hpp"
#include "app/enums/PopupPriorityEnum.hpp"
#include "app/models/UserStatsModel.hpp"
#include "app/models/vo/LocationData.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/endgame/TournamentEndGameSequence.hpp"
#include "app/views/common/popups/levelup/LevelUpPopup.hpp"
#include "app/views/common/popups/levelup/LevelUpPopupOptions.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/IMatchContext.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

namespace {

constexpr std::string_view LEVEL_UP_TOKEN = "levelup-popup";

}  // namespace

EndGameTournamentMediator::EndGameTournamentMediator()
    : _popupProvider(this, "PopupProvider"),
      _matchManager(this, "MatchManager"),
      _tournamentController(this, "TournamentController"),
      _tournamentMediation(this, TournamentEndGameSequence::CLASS, &EndGameTournamentMediator::onViewDefeatAdded,
                           &EndGameTournamentMediator::onViewDefeatRemoved) {}

EndGameTournamentMediator::~EndGameTournamentMediator() = default;

void EndGameTournamentMediator::postConstruct() {
    // The base's reset at each match start: without it every result after the first of a run would open at its
    // buttons, with no counting and no claim.
    EndGameMediator::postConstruct();
    // leaveToLobby() dispatches this event itself, so that way out ends a wait as well.
    _dispatcher->listen(_eventMap, PlatformEvent::BACK_TO_LOBBY, [this] { stopWaiting(); });
}

void EndGameTournamentMediator::preDestroy() {
    stopWaiting();
    EndGameMediator::preDestroy();
}

TournamentEndGameSequence* EndGameTournamentMediator::currentView() const {
    // Null without a scene or when another kind is driven, so the button handlers test it first.
    return dynamic_cast<TournamentEndGameSequence*>(_view);
}

// The views.

void EndGameTournamentMediator::viewAdded(EndGameSequence& view) {
    // The base's mediations reach this override as well, since the method is virtual; a scene of
    // another kind is turned away here before it can become _view.
    if (dynamic_cast<TournamentEndGameSequence*>(&view) == nullptr) return;
    EndGameMediator::viewAdded(view);
}

void EndGameTournamentMediator::viewRemoved(EndGameSequence& view) {
    if (dynamic_cast<TournamentEndGameSequence*>(&view) == nullptr) return;
    EndGameMediator::viewRemoved(view);
}

void EndGameTournamentMediator::onViewDefeatAdded(TournamentEndGameSequence& view) {
    viewAdded(view);
    view.listen(this, ButtonEvents::TRIGGERED, &EndGameTournamentMediator::onTriggered);
    view.listen(*this, PlatformEvent::POPUP_DECLINED, [this] { onViewDeclined(); });
}

void EndGameTournamentMediator::onViewDefeatRemoved(TournamentEndGameSequence& view) {
    view.unlistenAll(*this);
    viewRemoved(view);
}

// The buttons.

void EndGameTournamentMediator::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    TournamentEndGameSequence* view = currentView();
    if (view == nullptr || context.target() == nullptr) return;
    // The buttons are told apart by the identity of the event's target; a trigger from anything
    // else in the scene is ignored.
    if (context.target() == view->backToLobby().get()) {
        onBackToLobby();
    } else if (context.target() == view->playNewTournament().get()) {
        onPlayNewTournament();
    }
}

void EndGameTournamentMediator::onBackToLobby() {
    TournamentEndGameSequence* view = currentView();
    if (view == nullptr) return;
    // One answer a scene: a second tap while it fades out changes nothing.
    view->unlistenAll(*this);
    // The POPUP_DECLINED listener is gone by now, so this decline does not run onViewDeclined()
    // too and leave a second time.
    view->decline(PopupResult{.popup = view->classDescriptor(), .matchEndOptions = view->matchEndOptions()});
    leaveToLobby();
}

void EndGameTournamentMediator::onViewDeclined() {
    TournamentEndGameSequence* view = currentView();
    if (view == nullptr) return;
    // Queued without events, the scene would only close and leave the player on an empty table.
    view->unlistenAll(*this);
    leaveToLobby();
}

void EndGameTournamentMediator::leaveToLobby() {
    // Dispatched before the popups are queued; they are passed as not awaited, so closing them in
    // the lobby joins nothing.
    _dispatcher->dispatch(PlatformEvent::BACK_TO_LOBBY);
    addLevelUpPopups(false);
}

void EndGameTournamentMediator::onPlayNewTournament() {
    TournamentEndGameSequence* view = currentView();
    if (view == nullptr) return;
    view->unlistenAll(*this);
    view->confirm(PopupResult{.popup = view->classDescriptor(), .matchEndOptions = view->matchEndOptions()});
    // Drops what an earlier wait may have left, so closed popups are not listened for twice.
    stopWaiting();
    if (_statsModel->levelAwards().empty()) {
        joinNewTournament();
        return;
    }
    // Awards for levels 1, 2 and 3 give two requests and a counter of 2; an award for level 1
    // alone gives none, and the join follows at once.
    _awaitedLevelUps = addLevelUpPopups(true);
    _levelUpPopupsCounter = static_cast<int>(_awaitedLevelUps.size());
    if (_levelUpPopupsCounter == 0) {
        _awaitedLevelUps.clear();
        joinNewTournament();
        return;
    }
    // A level-up closed by Back is declined, not confirmed: it counts as seen all the same.
    _dispatcher->listen(_waiting, PlatformEvent::POPUP_CONFIRMED, [this] { onPopupClosed(); });
    _dispatcher->listen(_waiting, PlatformEvent::POPUP_DECLINED, [this] { onPopupClosed(); });
}

// Runs when any popup closes, so the count is taken afresh from the manager instead of lowered by
// one. With two awaited, closing an unrelated popup leaves 2, closing a level-up gives 1, and the
// join comes at 0. This relies on the manager no longer holding a request when its closing is
// announced.
void EndGameTournamentMediator::onPopupClosed() {
    const PopupManager& popups = *_popupManager;
    _levelUpPopupsCounter =
        static_cast<int>(std::count_if(_awaitedLevelUps.begin(), _awaitedLevelUps.end(),
                                       [&popups](const auto& options) { return popups.holdsRequest(options); }));
    if (_levelUpPopupsCounter > 0) return;
    // The wait ends before the join, so a later closing cannot join a second time.
    stopWaiting();
    joinNewTournament();
}

void EndGameTournamentMediator::stopWaiting() {
    _waiting.endRegistrations();
    _awaitedLevelUps.clear();
    _levelUpPopupsCounter = 0;
}

void EndGameTournamentMediator::joinNewTournament() {
    const std::shared_ptr<LocationData> location = _matchManager->location();
    // Without a location the join is asked for with id 0.
    _tournamentController->joinTournament(location ? location->id() : 0);
}

std::vector<SharedPopupOptions> EndGameTournamentMediator::addLevelUpPopups(bool awaited) {
    std::vector<SharedJson> taken;
    // The swap empties the model's own list in one go, so an award becomes a popup once and a
    // second call finds nothing left.
    taken.swap(_statsModel->levelAwards());
    std::vector<std::shared_ptr<const LevelUpPopupOptions>> levels;
    for (SharedJson& award : taken) levels.push_back(std::make_shared<const LevelUpPopupOptions>(std::move(award)));
    std::vector<SharedPopupOptions> queued;
    for (auto& options : levels) {
        // The first level is where every player starts: nothing to celebrate.
        if (options->level <= 1) continue;
        // Stored before the pointer is moved into add(); the other way round an empty pointer
        // would be kept, and onPopupClosed() could not ask the manager about the request.
        queued.push_back(options);
        _popupManager->add(&_popupProvider->levelupPopup(), {std::string(LEVEL_UP_TOKEN)}, PlatformEvent::POPUP_CONFIRMED,
                           awaited ? std::optional<EventName>(PlatformEvent::POPUP_DECLINED) : std::nullopt,
                           PopupPriorityEnum::LEVEL_UP_POPUP, false, std::move(options), true);
    }
    return queued;
}

}  // namespace rez
