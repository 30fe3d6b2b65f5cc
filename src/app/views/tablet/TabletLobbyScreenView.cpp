/*
 * Describes the tablet's one-against-one lobby for creation through its class descriptor; it
 * descends from LobbyOneVsOneScreenView directly, beside the phone's class.
 */
#include "app/views/tablet/TabletLobbyScreenView.hpp"

#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The factory ignores its parameters, so no token is used.
const ViewClass TabletLobbyScreenView::CLASS{
    "app.views.tablet::TabletLobbyScreenView", &LobbyOneVsOneScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<TabletLobbyScreenView>(); }};

TabletLobbyScreenView::~TabletLobbyScreenView() = default;

}  // namespace rez
