/*
 * Builds the connection-error dialog from a shared panel description: the panel, the button tray
 * and a column of ready-made pictures are merged into one flattened backdrop, and the live offline
 * button is laid over it. The tray's position decides where the decoration and the button go.
 */
#include "app/views/common/popups/NoNetworkPopup.hpp"

#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"

namespace rez {

namespace {

// The panel spans -210 to 210 and the gradient, whose middle is at -15, spans -197.5 to 167.5,
// leaving rims of 12.5 above and 42.5 below. The tray has the gradient's width, so these two
// numbers should change together.
constexpr DialogPanel PANEL{
    .width = 563, .height = 420, .innerWidth = 511, .innerHeight = 365, .glowWidth = 509, .glowHeight = 250};
constexpr int TRAY_WIDTH = 511;
constexpr int BUTTON_WIDTH = 217;
// Design pixels: the title's top below the panel's, and the gaps down the column of words.
constexpr double TITLE_TOP = 46;
constexpr double GAP = 14;

}  // namespace

// Mediators see it: one starts the offline match from its button.
const PopupClass NoNetworkPopup::CLASS{"app.views.common.popups::NoNetworkPopup", &AbstractPopup::CLASS, true,
                                       &makePopup<NoNetworkPopup>};

NoNetworkPopup::NoNetworkPopup(const SharedPopupOptions& /*options*/) : AbstractPopup(CLASS) {}

NoNetworkPopup::~NoNetworkPopup() = default;

void NoNetworkPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto pictures = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    // Without both atlases nothing is built and offlineBtn() stays null.
    if (!pictures || !texts) return;

    // Everything but the button is one still picture.
    auto backdrop = std::make_shared<Container>();
    PANEL.addTo(*backdrop, *pictures, *_textureUtil, sf);
    auto tray = PANEL.addButtonTray(*backdrop, *pictures, TRAY_WIDTH, sf);
    PANEL.addColumn(*backdrop,
                    {texts->texture("connection-error"), pictures->texture("delimiter"), texts->texture("connection-desc")},
                    TITLE_TOP, GAP, sf);
    if (tray) {
        auto decoration = std::make_shared<Image>(pictures->texture("rematch-dialog-decoration"));
        // Lines up the decoration's left side and foot with the tray's: a tray at y 120 and 60
        // high puts a picture 40 high at 140.
        decoration->setPosition(tray->x(), tray->y() + tray->height() - decoration->height());
        backdrop->addChild(decoration);
    }
    // Flattened only after the last picture is in; the button stays outside because it has to
    // react to touches.
    backdrop->flatten();
    addChild(backdrop);

    _offlineBtn = _uiFactory->createGreenBrickButton(*pictures, "Play Offline", BUTTON_WIDTH, sf);
    if (tray) _offlineBtn->setY(tray->y() + tray->height() / 2);
    addChild(_offlineBtn);
}

}  // namespace rez
