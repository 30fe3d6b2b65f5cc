/*
 * Describes the phone's one-against-one lobby for creation through its class descriptor; the
 * behaviour is inherited from LobbyOneVsOneScreenView.
 */
#include "app/views/phone/PhoneLobbyScreenView.hpp"

#include "app/models/vo/LocationData.hpp"
#include "app/providers/IViewsProvider.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The factory ignores its parameters, so no token can be passed in.
const ViewClass PhoneLobbyScreenView::CLASS{
    "app.views.phone::PhoneLobbyScreenView", &LobbyOneVsOneScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<PhoneLobbyScreenView>(); }};

PhoneLobbyScreenView::~PhoneLobbyScreenView() = default;

}  // namespace rez
