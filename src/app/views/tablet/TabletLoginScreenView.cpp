/*
 * Describes the tablet's login screen for creation through its class descriptor; the behaviour is
 * inherited from LoginScreenView.
 */
#include "app/views/tablet/TabletLoginScreenView.hpp"

#include "app/models/intro/IIntroFactory.hpp"
#include "engine/core/FrameClock.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

// The factory takes no token: its parameters are ignored.
const ViewClass TabletLoginScreenView::CLASS{
    "app.views.tablet::TabletLoginScreenView", &LoginScreenView::CLASS, true,
    [](const ViewParams&) -> std::shared_ptr<DisplayObject> { return std::make_shared<TabletLoginScreenView>(); }};

TabletLoginScreenView::~TabletLoginScreenView() = default;

}  // namespace rez
