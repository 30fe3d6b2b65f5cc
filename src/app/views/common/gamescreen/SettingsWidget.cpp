/*
 * Builds the settings panel: a background, a resign button, two icons with their words, and a
 * sound and a music switch. The places are constants in design pixels, multiplied by the scale
 * factor as each part is added. Icons and words go through one table, while the button and the
 * switches are placed by hand. Two atlases feed the panel, and nothing is built unless both are
 * there.
 */
#include "app/views/common/gamescreen/SettingsWidget.hpp"

#include "app/views/common/widgets/SettingsSwitcher.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Button.hpp"

namespace rez {

namespace {

/// Where each part goes, in design pixels from the panel's top-left corner.
struct Placed {
    // Also decides, in the building loop, which of the two loaded atlases the picture is taken
    // from.
    std::string_view atlas;
    std::string_view picture;
    Point at;
};
constexpr Point RESIGN_BUTTON{15, 18};
// Measured from the resign button's own corner, as the words lie in its overlay: at scale 1 they
// start at 15 + 49 = 64 across the panel and 18 + 12 = 30 down.
constexpr Point RESIGN_WORDS{49, 12};
constexpr Placed PARTS[] = {
    {AtlasEnum::SETTINGS_WIDGET, "sound-icon", {20, 73}},
    {AtlasEnum::SETTINGS_WIDGET, "music-icon", {20, 123}},
    {AtlasEnum::TEXTS_ASSETS, "sound-txt", {66, 80}},
    {AtlasEnum::TEXTS_ASSETS, "music-txt", {66, 130}},
};
// The switches' middles: this far left of the background's right edge, and this far down.
constexpr double SWITCH_INSET = 50;
constexpr double SOUND_SWITCH_Y = 94;
constexpr double MUSIC_SWITCH_Y = 145;

}  // namespace

SettingsWidget::SettingsWidget(std::string viewToken) : AbstractSettingsWidget(std::move(viewToken)) {}

SettingsWidget::~SettingsWidget() = default;

void SettingsWidget::postConstruct() {
    AbstractSettingsWidget::postConstruct();
    const double sf = *_sf;
    const auto pictures = _assetManager->getTextureAtlas(AtlasEnum::SETTINGS_WIDGET);
    const auto texts = _assetManager->getTextureAtlas(AtlasEnum::TEXTS_ASSETS);
    if (!pictures || !texts) return;
    const auto scaled = [sf](Point p) { return Point{static_cast<float>(p.x * sf), static_cast<float>(p.y * sf)}; };

    _background = std::make_shared<Image>(pictures->texture("settings-popup-background"));
    addChild(_background);

    _resignBtn = std::make_shared<Button>(pictures->texture("resign-button-background-out"));
    _resignBtn->setOverState(pictures->texture("resign-button-background-over"));
    // The pressed look uses the same picture as the hover look.
    _resignBtn->setDownState(pictures->texture("resign-button-background-over"));
    _resignBtn->setName("Resign");
    auto words = std::make_shared<Image>(texts->texture("resign-txt"));
    words->setPosition(scaled(RESIGN_WORDS).x, scaled(RESIGN_WORDS).y);
    _resignBtn->overlay().addChild(words);
    _resignBtn->setPosition(scaled(RESIGN_BUTTON).x, scaled(RESIGN_BUTTON).y);
    addChild(_resignBtn);

    for (const Placed& part : PARTS) {
        // Whatever is not in the texts atlas is looked up in the settings atlas, so a table row
        // naming a third atlas would need a change here.
        auto image = std::make_shared<Image>((part.atlas == AtlasEnum::TEXTS_ASSETS ? texts : pictures)->texture(part.picture));
        image->setPosition(scaled(part.at).x, scaled(part.at).y);
        // Icons and words take no touches; only the button and the switches are there to be
        // pressed.
        image->setTouchable(false);
        addChild(image);
    }

    _soundSwitcher = std::make_shared<SettingsSwitcher>(viewToken());
    _musicSwitcher = std::make_shared<SettingsSwitcher>(viewToken());
    // Counted from the right edge, so the switches follow the background's width: at scale 1 a
    // width of 300 puts their middles at 250.
    const auto switchX = static_cast<float>(_background->width() - SWITCH_INSET * sf);
    _soundSwitcher->setPosition(switchX, static_cast<float>(SOUND_SWITCH_Y * sf));
    _musicSwitcher->setPosition(switchX, static_cast<float>(MUSIC_SWITCH_Y * sf));
    addChild(_soundSwitcher);
    addChild(_musicSwitcher);
    // Comes after both switches have been made and added.
    initSwitchers();

    // The pivot is the bottom-left corner, so the panel extends upwards and to the right from the
    // point where it is placed.
    setPivot(0, _background->height());
}

void SettingsWidget::preDestroy() {
    AbstractSettingsWidget::preDestroy();
    _background.reset();
}

}  // namespace rez
