#pragma once

#include <string>

#include "app/views/phone/PhoneLobbySettingsWidget.hpp"

namespace rez {

/// The lobby's settings panel of a tablet: the phone's panel as it is.
class TabletLobbySettingsWidget final : public PhoneLobbySettingsWidget {
public:
    static const ViewClass CLASS;

    explicit TabletLobbySettingsWidget(std::string viewToken);
    ~TabletLobbySettingsWidget() override;

    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
};

}  // namespace rez
