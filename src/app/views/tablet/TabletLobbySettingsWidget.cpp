/*
 * Gives the phone's settings panel a tablet descriptor and changes nothing else, so edits to the
 * phone's panel show here too.
 */
#include "app/views/tablet/TabletLobbySettingsWidget.hpp"

namespace rez {

const ViewClass TabletLobbySettingsWidget::CLASS{
    "app.views.tablet::TabletLobbySettingsWidget", &PhoneLobbySettingsWidget::CLASS, false,
    [](const ViewParams& token) -> std::shared_ptr<DisplayObject> {
        // Falls back to the tablet's own class name, not the phone's.
        return std::make_shared<TabletLobbySettingsWidget>(token.value_or(std::string(CLASS.name())));
    }};

TabletLobbySettingsWidget::TabletLobbySettingsWidget(std::string viewToken) : PhoneLobbySettingsWidget(std::move(viewToken)) {}

TabletLobbySettingsWidget::~TabletLobbySettingsWidget() = default;

}  // namespace rez
