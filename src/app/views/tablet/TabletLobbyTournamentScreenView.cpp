/*
 * Describes the tablet's tournament lobby for creation through its class descriptor; it descends
 * from LobbyTournamentScreenView directly, beside the phone's class.
 */
#include "app/views/tablet/TabletLobbyTournamentScreenView.hpp"

#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The factory ignores its parameters, so no token is used.
const ViewClass TabletLobbyTournamentScreenView::CLASS{
    "app.views.tablet::TabletLobbyTournamentScreenView", &LobbyTournamentScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<TabletLobbyTournamentScreenView>(); }};

TabletLobbyTournamentScreenView::~TabletLobbyTournamentScreenView() = default;

}  // namespace rez
