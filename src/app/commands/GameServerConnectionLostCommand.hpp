#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/controllers/NoNetworkController.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class AbstractPopupProvider;
class DisplayObject;
class EventDispatcher;
class IGameApiService;
class ILiveModel;
class ITutorialPopups;
class IViewsProvider;
class PopupManager;
struct ConnectionLoss;

/// What the game does when the game-server connection is gone, made afresh for each "gameserver connection
/// lost": a player who was idle in a running live match has lost it; a connection dropped for any other known
/// reason ends the live match's connections and leads back to the lobby through a message that closes itself,
/// unless a live match still runs on the game screen or a result is being shown.
class GameServerConnectionLostCommand final : public Wireable {
public:
    static constexpr std::string_view MESSAGE_TITLE_MISCONFIGURATION = "Configuration error";
    static constexpr int DISCONNECT_POPUP_PRIORITY = 100;
    /// Waiting requests below this priority go when the message is queued.
    static constexpr int CLEAR_BELOW_PRIORITY = 99;
    /// The end reason of a live match lost by a player the server dropped for being idle.
    static constexpr int REASON_DISCONNECTED = 3;
    static constexpr int WIN_STATUS_NORMAL = 1;

    /// `popups` names the device's live countdown and result popups, which hold the message back.
    explicit GameServerConnectionLostCommand(SupervisedPopups popups);
    ~GameServerConnectionLostCommand() override;

    void execute(const ConnectionLoss& loss);

private:
    using Action = void (GameServerConnectionLostCommand::*)();

    void ifReasonUnknown();
    void ifReasonIdle();
    void ifDefault();
    void redirectToLobby(std::string_view title);
    bool isLiveMatchRunningOnTable() const;
    bool isResultPopupShown() const;
    void setCurrentView(const std::weak_ptr<DisplayObject>& view) { _currentView = view; }

    SupervisedPopups _popups;
    std::weak_ptr<DisplayObject> _currentView;

    // The needs are made in the constructor, so that a file including this header needs none of these classes.
    Inject<EventDispatcher> _events;
    Inject<PopupManager> _popupManager;
    Inject<ITutorialPopups> _tutorials;
    /// The live match comes with live play; without it no live match runs.
    Inject<ILiveModel> _liveModel;
    Inject<AbstractPopupProvider> _popupProvider;
    Inject<IViewsProvider> _views;
    Inject<IGameApiService> _gameApi;
    Bound<std::weak_ptr<DisplayObject>> _boundCurrentView;
};

}  // namespace rez
