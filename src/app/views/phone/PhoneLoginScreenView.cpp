/*
 * Describes the phone's login screen for creation through its class descriptor; the behaviour is
 * inherited from LoginScreenView.
 */
#include "app/views/phone/PhoneLoginScreenView.hpp"

#include "app/models/intro/IIntroFactory.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The factory takes no token: its parameters are ignored.
const ViewClass PhoneLoginScreenView::CLASS{
    "app.views.phone::PhoneLoginScreenView", &LoginScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<PhoneLoginScreenView>(); }};

PhoneLoginScreenView::~PhoneLoginScreenView() = default;

}  // namespace rez
