#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/views/common/widgets/AbstractSettingsWidget.hpp"
#include "engine/wiring/Bound.hpp"
#include "engine/wiring/ClassDescriptor.hpp"

namespace rez {

class Image;
class TextureAtlas;
class ThreeSlice;
class ZoneButton;

/// The lobby's settings panel: the help-and-support row over the sound and the music switches, 50 design pixels
/// apart, on a panel that stands on its bottom-left corner, so that it opens upward from where the lobby puts it.
/// The lobby's mediator answers its buttons; the switches ask for their sounds by themselves. Built afresh with
/// each lobby screen, so the switches show the sounds as they are then.
class WebLobbySettingsWidget : public AbstractSettingsWidget {
public:
    static constexpr ClassDescriptor CLASS{"app.views.web::WebLobbySettingsWidget"};

    // In design pixels.
    static constexpr double ROW_PITCH = 50;
    static constexpr double PANEL_HEIGHT = 301;
    /// The short panel of the "web" device class, which has no social row above and no row below the music.
    static constexpr double WEB_PANEL_HEIGHT = 183;
    static constexpr double WEB_ROWS_OFFSET = -68;

    explicit WebLobbySettingsWidget(std::string viewToken);
    ~WebLobbySettingsWidget() override;

    const ClassDescriptor* classDescriptor() const override { return &CLASS; }
    void postConstruct() override;
    void preDestroy() override;

    /// None until the panel is built.
    const std::shared_ptr<ZoneButton>& helpAndSupport() const { return _helpAndSupport; }
    /// The social login button; this panel has none.
    const std::shared_ptr<ZoneButton>& fbLogin() const { return _fbLogin; }
    const std::shared_ptr<ThreeSlice>& background() const { return _background; }
    /// How far every row is moved up or down, in design pixels.
    double rowsOffset() const { return _rowsOffset; }

protected:
    virtual void createBackground();
    /// A rule across the panel whose middle lies `pY` design pixels below the panel's top.
    virtual void createSeparator(double pY);
    /// The short layout of the "web" device class: rows moved up, a lower panel and no rule over the first row.
    virtual bool webLayout() const;

    /// The top of row `row` (the help row is 0), in design pixels from the panel's top, the rows' offset included.
    double rowTop(int row) const;
    /// A row's icon and caption; with `withSwitch`, also the switch at the panel's right end, which it returns.
    std::shared_ptr<SettingsSwitcher> createRow(int row, std::string_view icon, std::string_view caption, bool withSwitch);
    /// A design length in stage pixels, cut to a whole pixel.
    float px(double design) const;
    bool built() const { return _atlas && _textsAtlas; }

    std::shared_ptr<TextureAtlas> _atlas;
    std::shared_ptr<TextureAtlas> _textsAtlas;
    std::shared_ptr<ThreeSlice> _background;
    std::shared_ptr<ZoneButton> _fbLogin;
    std::shared_ptr<ZoneButton> _helpAndSupport;
    double _rowsOffset = 0;

private:
    void createHelpAndSupport();

    Bound<std::string> _enviroment;
};

}  // namespace rez
