#pragma once

#include <memory>
#include <string>

#include "app/views/common/widgets/AbstractSettingsWidget.hpp"

namespace rez {

class Button;
class Image;

/// The panel that opens above the table's settings button: a resign button over the sound and music switches.
/// It is built afresh each time it is placed, so the switches show the sound manager's state. Placed by the
/// bottom-left corner of its background; the table decides when the resign button is enabled.
class SettingsWidget final : public AbstractSettingsWidget {
public:
    explicit SettingsWidget(std::string viewToken);
    ~SettingsWidget() override;

    void postConstruct() override;
    void preDestroy() override;

    /// None before the panel was first built.
    const std::shared_ptr<Button>& resignBtn() const { return _resignBtn; }

private:
    std::shared_ptr<Image> _background;
    std::shared_ptr<Button> _resignBtn;
};

}  // namespace rez
