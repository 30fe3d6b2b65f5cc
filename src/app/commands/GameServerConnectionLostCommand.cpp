/*
 * Turns the reason for a lost game-server connection into one of two outcomes. An idle player's
 * running match is reported as lost through events, with no message from here; the other listed
 * reasons disconnect the live model, if there is one, and go through redirectToLobby, which looks
 * at the current screen and the popup in front before it queues the message.
 */
#include "app/commands/GameServerConnectionLostCommand.hpp"

#include <algorithm>
#include <map>

#include "app/controllers/IAppScreens.hpp"
#include "app/controllers/ITutorialPopups.hpp"
#include "app/models/liveModel/ILiveModel.hpp"
#include "app/models/match/MatchModel.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "app/providers/popup/AbstractPopupProvider.hpp"
#include "app/views/common/popups/GenericPopup.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/display/DisplayObject.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "engine/wiring/ViewWiring.hpp"
#include "platform/events/AppEvent.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/web/PopupManager.hpp"
#include "platform/services/gameserverapi/IGameApiService.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/vo/MatchEndOptions.hpp"

namespace rez {

// LiveModel is the one optional need, so _liveModel is tested before each use. The binding to
// currentView comes last, when the _currentView that its setter writes is already built.
GameServerConnectionLostCommand::GameServerConnectionLostCommand(SupervisedPopups popups)
    : _popups(std::move(popups)),
      _events(this),
      _popupManager(this, "PopupManager"),
      _tutorials(this, "TutorialController"),
      _liveModel(this, "LiveModel", InjectNeed::IfRegistered),
      _popupProvider(this, "PopupProvider"),
      _views(this, "ViewsProvider"),
      _gameApi(this, "GameApiService"),
      _boundCurrentView(this, "AppController", &IAppScreens::currentView, &GameServerConnectionLostCommand::setCurrentView) {}

GameServerConnectionLostCommand::~GameServerConnectionLostCommand() = default;

void GameServerConnectionLostCommand::execute(const ConnectionLoss& loss) {
    // One table for every command: the reasons and what each leads to.
    static const std::map<std::string, Action, std::less<>> reasons{
        {"unknown", &GameServerConnectionLostCommand::ifReasonUnknown}, {"idle", &GameServerConnectionLostCommand::ifReasonIdle},
        {"kick", &GameServerConnectionLostCommand::ifDefault},          {"ban", &GameServerConnectionLostCommand::ifDefault},
        {"manual", &GameServerConnectionLostCommand::ifDefault},
    };
    Logging::getLogger<GameServerConnectionLostCommand>()->info("game-server connection lost: {}", loss.reason);
    // The match is exact. "unknown" is itself a listed reason and leads to the lobby, while a
    // reason that is not in the table is logged and nothing more happens.
    const auto found = reasons.find(loss.reason);
    if (found != reasons.end()) (this->*found->second)();
}

void GameServerConnectionLostCommand::ifReasonUnknown() {
    // The live model is disconnected first, so redirectToLobby asks it whether the match has ended
    // only after that.
    if (_liveModel) _liveModel->disconnectFromServers(false);
    redirectToLobby(GenericPopupOptions::TITLE_CONNECTION_LOST);
}

void GameServerConnectionLostCommand::ifReasonIdle() {
    const std::shared_ptr<MatchModel> match = _liveModel ? _liveModel->asMatchModel() : nullptr;
    // Without a live model match is null, so this also covers play with no live match at all.
    if (!match || !match->isPlaying()) return;
    // The server ended the match for the idle player: a loss, with nothing earned.
    auto options = std::make_shared<MatchEndOptions>();
    options->type = WIN_STATUS_NORMAL;
    options->reason = REASON_DISCONNECTED;
    options->award = MatchAward{};
    // The loss and its details go out before the completion, which carries only default values.
    _events->dispatch(AppEvent::USER_LOST, MatchEndData{options});
    _events->dispatch(PlatformEvent::MATCH_COMPLETED, MatchCompletion{});
}

void GameServerConnectionLostCommand::ifDefault() {
    if (_liveModel) _liveModel->disconnectFromServers(false);
    redirectToLobby(MESSAGE_TITLE_MISCONFIGURATION);
}

void GameServerConnectionLostCommand::redirectToLobby(std::string_view title) {
    // A live match goes on locally; its end is supervised elsewhere.
    if (isLiveMatchRunningOnTable()) return;
    // A result in front keeps its place: no message is queued, the waiting requests stay and the
    // game API is not disconnected here. The tutorials are hidden either way.
    if (!isResultPopupShown()) {
        _popupManager->add(&_popupProvider->genericPopup(), {}, PlatformEvent::BACK_TO_LOBBY, std::nullopt,
                           DISCONNECT_POPUP_PRIORITY, false, GenericPopupOptions::redirectToLobby(title));
        IPopup* shown = _popupManager->popup();
        // A live countdown would hold the message back, so it is confirmed on the player's behalf
        // with a default result.
        if (shown != nullptr && isOfClass(&shown->view(), _popups.liveCountdown)) {
            shown->view().dispatchEvent(PlatformEvent::POPUP_CONFIRMED, PopupResult{});
        }
        // The message was queued at 100 and so survives this call: a waiting request at 98 goes,
        // one at 99 stays.
        _popupManager->clearQueue(CLEAR_BELOW_PRIORITY);
        _gameApi->disconnect("GameServerConnectionLostCommand.redirectToLobby");
    }
    _tutorials->hideAllTutorials();
}

// All three must hold. A live match that has not ended does not count while another screen is
// shown, so the way to the lobby stays open then.
bool GameServerConnectionLostCommand::isLiveMatchRunningOnTable() const {
    const std::shared_ptr<DisplayObject> screen = _currentView.lock();
    return _liveModel && isOfClass(screen.get(), _views->GameScreen()) && !_liveModel->isMatchEnded();
}

// Looks only at the popup in front, not at those waiting. The live countdown is not a result, and
// with no popup shown the answer is false.
bool GameServerConnectionLostCommand::isResultPopupShown() const {
    IPopup* shown = _popupManager->popup();
    if (shown == nullptr) return false;
    if (isOfClass(&shown->view(), _popups.endGameSequence)) return true;
    return std::any_of(_popups.matchEndPopups.begin(), _popups.matchEndPopups.end(),
                       [shown](const ClassDescriptor* popup) { return isOfClass(&shown->view(), popup); });
}

}  // namespace rez
