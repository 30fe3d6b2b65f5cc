/*
 * Describes the tablet's loading screen for creation through its class descriptor; the behaviour
 * is inherited from LoadingScreenView, not from the phone's class.
 */
#include "app/views/tablet/TabletLoadingScreenView.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The parent descriptor is constexpr, so it is ready before this one.
const ViewClass TabletLoadingScreenView::CLASS{
    "app.views.tablet::TabletLoadingScreenView", &LoadingScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<TabletLoadingScreenView>(); }};

TabletLoadingScreenView::TabletLoadingScreenView() = default;

TabletLoadingScreenView::~TabletLoadingScreenView() = default;

}  // namespace rez
