/*
 * Assembles the lobby's settings panel out of two atlases, one for pictures and one for captions
 * drawn as pictures. The layout is reckoned in design pixels and turned into stage pixels at the
 * point of use. The background has to come first, because separators and switches are placed by
 * its width. If either atlas is missing, nothing is added and the accessors for the background and
 * the help button stay null.
 */
#include "app/views/web/WebLobbySettingsWidget.hpp"

#include <cmath>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/common/logging/Logging.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

// The background's cut: the top cap and the stretched band below it, in design pixels.
constexpr double BACKGROUND_CAP = 16;
constexpr double BACKGROUND_BAND = 32;
// The rows begin under the social row's room; the icons, captions and switches of a row share its middle.
constexpr double FIRST_ROW_TOP = 68;
constexpr double ICON_X = 16;
constexpr double CAPTION_X = 60;
constexpr double SWITCH_INSET = 50;
// The help button stands this far above and left of its caption, which it shows at that offset.
constexpr double HELP_CAPTION_INSET = 10;

}  // namespace

WebLobbySettingsWidget::WebLobbySettingsWidget(std::string viewToken)
    : AbstractSettingsWidget(std::move(viewToken)), _enviroment(this, "Environment", &EnvironmentUtil::envType) {}

WebLobbySettingsWidget::~WebLobbySettingsWidget() = default;

// Add design lengths before converting them, since each conversion drops a fraction: at scale
// 0.75, 50 becomes 37, but 25 twice becomes 18 + 18 = 36.
float WebLobbySettingsWidget::px(double design) const { return static_cast<float>(truncateToInt(design * *_sf)); }

bool WebLobbySettingsWidget::webLayout() const { return *_enviroment == EnvironmentUtil::ENV_WEB; }

// Rows 0, 1 and 2 start at 68, 118 and 168 in the full layout, and at 0, 50 and 100 in the web
// one, where the offset of -68 cancels the room above them.
double WebLobbySettingsWidget::rowTop(int row) const { return FIRST_ROW_TOP + row * ROW_PITCH + _rowsOffset; }

void WebLobbySettingsWidget::postConstruct() {
    AbstractSettingsWidget::postConstruct();
    _atlas = _assetManager->getTextureAtlas(AtlasEnum::SETTINGS_WIDGET);
    _textsAtlas = _assetManager->getTextureAtlas(AtlasEnum::TEXTS_ASSETS);
    if (!built()) {
        Logging::getLogger<WebLobbySettingsWidget>()->error("the settings panel has no pictures: \"{}\" or \"{}\" is missing",
                                                            AtlasEnum::SETTINGS_WIDGET, AtlasEnum::TEXTS_ASSETS);
        return;
    }
    // Must be set before the first call of rowTop, which adds it to every row.
    _rowsOffset = webLayout() ? WEB_ROWS_OFFSET : 0;

    createBackground();
    if (!webLayout()) createSeparator(rowTop(0));
    createRow(0, "settings-help-and-support", {}, false);
    createHelpAndSupport();
    createSeparator(rowTop(1));
    _soundSwitcher = createRow(1, "sound-icon", "sound-txt", true);
    createSeparator(rowTop(2));
    _musicSwitcher = createRow(2, "music-icon", "music-txt", true);
    initSwitchers();
}

void WebLobbySettingsWidget::createBackground() {
    _background = std::make_shared<ThreeSlice>(_atlas->texture("settings-background-lobby"), px(BACKGROUND_CAP),
                                               px(BACKGROUND_BAND), SliceDirection::Vertical);
    // The height has to be set before the pivot is read from it. The pivot moves only the panel as
    // a whole; children still count from the top. At scale 1 the full panel is 301 high, so its
    // help row starts 301 - 68 = 233 above the point where the panel is placed.
    _background->setHeight(px(webLayout() ? WEB_PANEL_HEIGHT : PANEL_HEIGHT));
    // Index 0 keeps the background behind every other child.
    addChildAt(_background, 0);
    setPivot(0, _background->height());
}

void WebLobbySettingsWidget::createSeparator(double pY) {
    auto rule = std::make_shared<Image>(_atlas->texture("settings-separator"));
    rule->setPivot(rule->width() / 2, rule->height() / 2);
    rule->setPosition(_background->width() / 2, px(pY));
    rule->setTouchable(false);
    addChild(rule);
}

std::shared_ptr<SettingsSwitcher> WebLobbySettingsWidget::createRow(int row, std::string_view icon, std::string_view caption,
                                                                    bool withSwitch) {
    // Row 1 of the full layout at scale 1 has its middle at 118 + 25 = 143. A picture 33 high then
    // starts at 126.5, cut to 126 so that it stays on whole pixels.
    const float middle = px(rowTop(row) + ROW_PITCH / 2);
    auto iconImage = std::make_shared<Image>(_atlas->texture(icon));
    iconImage->setPosition(px(ICON_X), std::trunc(middle - iconImage->height() / 2));
    iconImage->setTouchable(false);
    addChild(iconImage);
    // The help row passes no caption, because its button draws the words itself.
    if (!caption.empty()) {
        auto words = std::make_shared<Image>(_textsAtlas->texture(caption));
        words->setPosition(px(CAPTION_X), std::trunc(middle - words->height() / 2));
        words->setTouchable(false);
        addChild(words);
    }
    if (!withSwitch) return nullptr;
    auto switcher = std::make_shared<SettingsSwitcher>(viewToken());
    switcher->setPosition(_background->width() - px(SWITCH_INSET), middle);
    addChild(switcher);
    return switcher;
}

void WebLobbySettingsWidget::createHelpAndSupport() {
    const std::shared_ptr<Texture> words = _textsAtlas->texture("help-and-support-txt");
    const std::shared_ptr<Texture> mask = _atlas->texture("help-and-support-mask");
    // Without the caption picture the row keeps its icon alone and helpAndSupport() stays null.
    if (!words) return;
    const float inset = px(HELP_CAPTION_INSET);
    _helpAndSupport = std::make_shared<ZoneButton>(words, mask, Point{inset, inset});
    const float middle = px(rowTop(0) + ROW_PITCH / 2);
    // Taking the inset off here cancels the one given to the button: at scale 1 the button stands
    // at x 50 and its words at 50 + 10 = 60, in line with the captions of the other rows.
    _helpAndSupport->setPosition(px(CAPTION_X) - inset, std::trunc(middle - words->height() / 2) - inset);
    _helpAndSupport->setName("HelpAndSupport");
    addChild(_helpAndSupport);
}

void WebLobbySettingsWidget::preDestroy() {
    AbstractSettingsWidget::preDestroy();
    _background.reset();
    _helpAndSupport.reset();
    _fbLogin.reset();
}

}  // namespace rez
