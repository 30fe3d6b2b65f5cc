/*
 * Draws the look shared by the tutorial dialogs and, by default, a button that confirms.
 * `postConstruct` builds the panel, its tray and the texts as one still picture, then calls
 * `addFoot`, which a subclass may override to stand something else on the tray. Each text comes
 * from the options, with the subclass's default behind it. Without the atlas nothing is drawn and
 * `addFoot` is not called.
 */
#include "app/views/common/popups/tutorial/TutorialGameDialog.hpp"

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "app/views/common/popups/tutorial/TutorialDialogOptions.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/TextsFactory.hpp"
#include "platform/utils/common/TextureUtil.hpp"

namespace rez {

namespace {

// In design pixels and centred on the popup's origin, so the panel's top lies at -170 and its
// bottom at 170.
constexpr DialogPanel PANEL{
    .width = 540, .height = 340, .innerWidth = 488, .innerHeight = 288, .glowWidth = 480, .glowHeight = 220};
constexpr int TRAY_WIDTH = 488;
// Design pixels: the title's top below the panel's, and the gaps down the column.
constexpr double TITLE_TOP = 34;
// Used twice: between title and rule, and between rule and subtitle.
constexpr double GAP = 10;

// Empty is treated like absent, so a text configured as "" cannot leave a blank title or button.
std::string chosen(const std::optional<std::string>& given, std::string_view fallback) {
    return given && !given->empty() ? *given : std::string(fallback);
}

/// Plain white lines, centred, with the faint shadow the panel's other texts have.
GradientTextLook lineLook(double sf) {
    GradientTextLook look;
    look.font = "primary";
    // The look's sizes are scaled here and cut to whole pixels, while the title's size is handed
    // to its factory unscaled.
    look.size = truncateToInt(TutorialGameDialog::SUBTITLE_SIZE * sf);
    look.colors = {0xFFFFFF};
    look.align = TextAlign::Center;
    look.fieldWidth = truncateToInt(PANEL.width * TutorialGameDialog::SUBTITLE_WIDTH_SHARE * sf);
    // Below a scale of 0.5 this is cut to 0, and the shadow then has neither offset nor blur.
    const auto reach = static_cast<float>(truncateToInt(2 * sf));
    look.filters = {DropShadowFilter{reach, 90, 0x0A0202, 0.5f, reach, reach}};
    return look;
}

}  // namespace

TutorialGameDialog::TutorialGameDialog(const PopupClass& popupClass, SharedPopupOptions options, Texts defaults)
    : AbstractPopup(popupClass, std::move(options)), _defaults(defaults) {}

TutorialGameDialog::~TutorialGameDialog() = default;

// Null when the dialog was opened without options, which the three readers below treat as every
// text being unset.
const TutorialDialogOptions* TutorialGameDialog::dialogOptions() const { return options<TutorialDialogOptions>(); }

std::string TutorialGameDialog::title() const {
    const auto* own = dialogOptions();
    // The conditional makes a temporary optional that lasts only for this call, so `chosen` has to
    // return a string of its own rather than a reference.
    return chosen(own != nullptr ? own->title : std::nullopt, _defaults.title);
}

std::string TutorialGameDialog::subTitle() const {
    const auto* own = dialogOptions();
    return chosen(own != nullptr ? own->subTitle : std::nullopt, _defaults.subTitle);
}

std::string TutorialGameDialog::buttonLabel() const {
    const auto* own = dialogOptions();
    return chosen(own != nullptr ? own->button : std::nullopt, _defaults.button);
}

void TutorialGameDialog::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    _pictures = atlas(AtlasEnum::PERMANENT_ASSETS);
    // Leaving here also spares `addFoot`, which dereferences the atlas.
    if (!_pictures) return;

    // Everything but what stands on the tray is one still picture.
    auto backdrop = std::make_shared<Container>();
    PANEL.addTo(*backdrop, *_pictures, *_textureUtil, sf);
    auto tray = PANEL.addButtonTray(*backdrop, *_pictures, TRAY_WIDTH, sf);

    auto heading = std::make_shared<Image>(_textsFactory->createPopupTitleGold(title(), TITLE_SIZE));
    // A long title is narrowed to its share of the panel, its proportions kept.
    UiFactory::adjustDisplayObject(static_cast<float>(PANEL.width * TITLE_WIDTH_SHARE * sf), 0, *heading);
    // `y` runs down the column from here. At scale 1 it starts at -170 + 34 = -136, and under a
    // title 40 high the rule comes at -136 + 40 + 10 = -86. The title must be narrowed before
    // this, as its final width centres it and its final height moves the rest.
    auto y = static_cast<float>((-PANEL.height / 2.0 + TITLE_TOP) * sf);
    heading->setPosition(-heading->width() / 2, y);
    backdrop->addChild(heading);
    y += heading->height() + static_cast<float>(GAP * sf);
    auto rule = centredImage(_pictures->texture("delimiter"), y);
    backdrop->addChild(rule);
    y += rule->height() + static_cast<float>(GAP * sf);
    backdrop->addChild(centredImage(_textureUtil->createGradientedText(subTitle(), lineLook(sf)), y));

    // The tray can be missing; the decoration, which stands in its lower left corner, is then left
    // out.
    if (tray) {
        auto decoration = std::make_shared<Image>(_pictures->texture("rematch-dialog-decoration"));
        decoration->setPosition(tray->x(), tray->y() + tray->height() - decoration->height());
        backdrop->addChild(decoration);
    }
    // Flattened only once all its parts are in. The foot is added to the popup instead, because
    // touches are turned off for the whole backdrop.
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);

    // Without a tray the foot is placed on the panel's inner bottom edge. The call reaches a
    // subclass's override because it is made after construction; from the constructor it would run
    // the version below.
    addFoot(tray ? tray->y() + tray->height() / 2 : static_cast<float>(PANEL.innerBottom(sf)));
}

void TutorialGameDialog::addFoot(float trayMiddle) {
    // `EndSecondRoundPopup` replaces this method with its loading text, so `_button` can stay null
    // for a dialog's whole life.
    _button = _uiFactory->createGreenBrickButton(*_pictures, buttonLabel(), BUTTON_WIDTH, *_sf);
    _button->setY(trayMiddle);
    // The listener is registered under this dialog as its owner, and pressing only confirms; what
    // follows is up to whoever opened the dialog.
    _button->listen(*this, ButtonEvents::TRIGGERED, [this] { confirm(); });
    addChild(_button);
}

// Without it the first-time road, or the end of the first game, would wait with nothing on the screen.
void TutorialGameDialog::onKeyBackPressed() {}

void TutorialGameDialog::preDestroy() {
    AbstractPopup::preDestroy();
    // Harmless when no button was ever made, as resetting a null pointer does nothing.
    _button.reset();
}

}  // namespace rez
