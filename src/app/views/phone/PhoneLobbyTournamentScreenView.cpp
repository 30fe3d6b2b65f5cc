/*
 * Describes the phone's tournament lobby for creation through its class descriptor; the behaviour
 * is inherited from LobbyTournamentScreenView.
 */
#include "app/views/phone/PhoneLobbyTournamentScreenView.hpp"

#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The name is a string of its own, so renaming the class does not change it.
const ViewClass PhoneLobbyTournamentScreenView::CLASS{
    "app.views.phone::PhoneLobbyTournamentScreenView", &LobbyTournamentScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<PhoneLobbyTournamentScreenView>(); }};

PhoneLobbyTournamentScreenView::~PhoneLobbyTournamentScreenView() = default;

}  // namespace rez
