/*
 * Describes the phone's loading screen for creation through its class descriptor; the behaviour is
 * inherited from LoadingScreenView.
 */
#include "app/views/phone/PhoneLoadingScreenView.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The parent descriptor is constexpr, so it is ready before this one is initialized.
const ViewClass PhoneLoadingScreenView::CLASS{
    "app.views.phone::PhoneLoadingScreenView", &LoadingScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<PhoneLoadingScreenView>(); }};

PhoneLoadingScreenView::PhoneLoadingScreenView() = default;

PhoneLoadingScreenView::~PhoneLoadingScreenView() = default;

}  // namespace rez
