/*
 * Builds the question in postConstruct, has the virtual arrange place it, and then turns button
 * presses into the popup's two ends. The panel and the tray go on a backdrop that is flattened,
 * while the words and buttons are children of the popup itself, above it. Subclasses supply the
 * consequence line and the answer's words, and may replace the layout without touching how the
 * parts are made or answered.
 */
#include "app/views/common/popups/ConfirmationPopup.hpp"

#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventContext.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/display/ThreeSlice.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"

namespace rez {

namespace {

constexpr DialogPanel PANEL{
    .width = 563, .height = 340, .innerWidth = 511, .innerHeight = 288, .glowWidth = 509, .glowHeight = 220};
constexpr int TRAY_WIDTH = 512;
constexpr int BUTTON_WIDTH = 218;
// Design pixels: the title's top below the panel's, the gaps down the column of words, the buttons' distance
// from the middle.
constexpr double TITLE_TOP = 32;
constexpr double GAP = 10;
constexpr double BUTTON_X = 124;

}  // namespace

// The answer's words are only kept here; the button is made in postConstruct, when the scale
// factor and the atlases are at hand.
ConfirmationPopup::ConfirmationPopup(const PopupClass& popupClass, SharedPopupOptions options, std::string answer)
    : AbstractPopup(popupClass, std::move(options)), _answer(std::move(answer)) {}

ConfirmationPopup::~ConfirmationPopup() = default;

void ConfirmationPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto pictures = atlas(AtlasEnum::PERMANENT_ASSETS);
    const auto texts = atlas(AtlasEnum::TEXTS_ASSETS);
    // Without either atlas no buttons are made; Back, already listened for by the base class,
    // still confirms.
    if (!pictures || !texts) return;

    auto backdrop = std::make_shared<Container>();
    // The panel is added first so that the tray lies over its gradient.
    const auto panel = PANEL.addTo(*backdrop, *pictures, *_textureUtil, sf);
    auto tray = PANEL.addButtonTray(*backdrop, *pictures, TRAY_WIDTH, sf);
    auto title = std::make_shared<Image>(texts->texture("are-you-sure"));
    auto rule = std::make_shared<Image>(pictures->texture("delimiter"));
    // consequenceKey is pure virtual, so it can be asked only now that the subclass is fully
    // constructed, not from this class's constructor.
    auto consequence = std::make_shared<Image>(texts->texture(consequenceKey()));
    _closeButton = UiFactory::createPurpleCloseButton(*pictures, sf);
    _keepPlayingButton = _uiFactory->createGreenBrickButton(*pictures, "Keep Playing", BUTTON_WIDTH, sf);
    _answerButton = _uiFactory->createPurpleBrickButton(*pictures, _answer, BUTTON_WIDTH, sf);
    arrange({panel->width(), panel->height(), tray.get(), *title, *rule, *consequence, *_closeButton, *_keepPlayingButton,
             *_answerButton},
            sf);

    // arrange may move the tray, which is on the backdrop, so flattening has to wait until it has
    // run.
    backdrop->flatten();
    addChild(backdrop);
    for (const auto& part : std::initializer_list<std::shared_ptr<DisplayObject>>{title, rule, consequence, _closeButton,
                                                                                  _keepPlayingButton, _answerButton})
        addChild(part);

    // One listener on the popup serves the three buttons, and onTriggered tells them apart by the
    // event's target.
    listen(this, ButtonEvents::TRIGGERED, &ConfirmationPopup::onTriggered);
}

void ConfirmationPopup::arrange(const Parts& parts, double sf) const {
    // Top to bottom: title, rule, what is at stake; then the two answers on the tray.
    auto y = static_cast<float>((-PANEL.height / 2.0 + TITLE_TOP) * sf);
    // Each part's top follows from the measured height of the one before. At scale 1 the title
    // starts at -170 + 32 = -138, and a title 50 high puts the rule at -78.
    for (Image* words : {&parts.title, &parts.rule, &parts.consequence}) {
        words->setPosition(-words->width() / 2, y);
        y += words->height() + static_cast<float>(GAP * sf);
    }
    PANEL.placeCloseButton(parts.close, sf);
    // addButtonTray returns null when its picture is missing; the answers then stand on the
    // popup's middle line instead.
    const float trayMiddle = parts.tray ? parts.tray->y() + parts.tray->height() / 2 : 0;
    parts.keepPlaying.setPosition(static_cast<float>(-BUTTON_X * sf), trayMiddle);
    parts.answer.setPosition(static_cast<float>(BUTTON_X * sf), trayMiddle);
}

// Compares identities, so a trigger from anything else inside the popup ends nothing.
void ConfirmationPopup::onTriggered(const NoPayload& /*none*/, EventContext& context) {
    const DisplayObject* source = context.target();
    if (source == _answerButton.get()) {
        confirm();
    } else if (source == _keepPlayingButton.get() || source == _closeButton.get()) {
        decline();
    }
}

}  // namespace rez
