/*
 * Builds a framed popup of a title, one line of text, an action button and a close button, and
 * turns the first press into a single answer. The words come from virtual methods read once during
 * postConstruct, so a subclass changes the text without touching the layout. Both buttons lead to
 * answer(), which tells the controller first and then confirms or declines the popup. The
 * registrations of both presses share one owner, ended at the first answer or at teardown.
 */
#include "app/views/common/popups/rateus/ThankYouRateNowPopup.hpp"

#include "app/controllers/rateus/RateUsController.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/rateus/RateUsFrame.hpp"
#include "app/views/common/popups/rateus/RateUsTitle.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/ui/ZoneButton.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

constexpr std::string_view ANDROID = "Android";
/// The line's middle, in design pixels below the popup's middle.
constexpr double TEXT_Y = -10;

}  // namespace

const PopupClass ThankYouRateNowPopup::CLASS{"app.views.common.popups.rateus::ThankYouRateNowPopup", &AbstractPopup::CLASS, true,
                                             &makePopup<ThankYouRateNowPopup>};

ThankYouRateNowPopup::ThankYouRateNowPopup(const SharedPopupOptions& options) : ThankYouRateNowPopup(CLASS, options) {}

// Subclasses pass their own class record through here; the public constructor passes this class's.
ThankYouRateNowPopup::ThankYouRateNowPopup(const PopupClass& popupClass, const SharedPopupOptions& options)
    : AbstractPopup(popupClass, options), _controller(this, "RateUsController"), _environment(this, "Environment") {}

ThankYouRateNowPopup::~ThankYouRateNowPopup() = default;

std::string ThankYouRateNowPopup::title() const { return "Thank you!"; }

std::string ThankYouRateNowPopup::description() const { return "Can you help out by rating us in the " + storeName(); }

std::string ThankYouRateNowPopup::btnLabel() const { return "Rate Now"; }

// Any system other than "Android" gets the App Store, an unrecognised one included.
std::string ThankYouRateNowPopup::storeName() const { return _environment->deviceOs() == ANDROID ? "Google Play" : "App Store"; }

// The virtual words are read here and not in the constructor, where a call would still reach this
// class's versions instead of a subclass's.
void ThankYouRateNowPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const auto permanent = atlas(AtlasEnum::PERMANENT_ASSETS);
    // Without the atlas nothing is built, so both button accessors go on returning null.
    if (!permanent) return;
    const double sf = *_sf;

    auto backdrop = std::make_shared<Container>();
    RateUsFrame::addTo(*backdrop, *permanent, *_textureUtil, sf);
    // The frame does not change while the popup is open: one flattened layer.
    backdrop->flatten();
    backdrop->setTouchable(false);
    addChild(backdrop);

    _title = UpdatableTextField::make<RateUsTitle>(viewToken(), _assetManager.get(), title(), sf);
    // The pivot is the middle of the measured text, so a title of any length stays centred.
    _title->setPivot(_title->width() / 2, _title->height() / 2);
    _title->setY(RateUsFrame::titleY(sf));
    _title->setTouchable(false);
    addChild(_title);

    auto line = RateUsFrame::textLine(*_textureUtil, description(), sf);
    // The offset is negative, so the line stands above the middle; the product is cut to a whole
    // pixel, -7.5 becoming -7 at a scale of 0.75.
    line->setY(static_cast<float>(truncateToInt(TEXT_Y * sf)));
    addChild(line);

    _actionBtn = _uiFactory->createPurpleBrickButton(*permanent, btnLabel(), RateUsFrame::BUTTON_WIDTH, sf);
    _actionBtn->setY(RateUsFrame::buttonY(sf));
    addChild(_actionBtn);
    _actionBtn->listen(_answers, ButtonEvents::TRIGGERED, [this] { answer(true); });

    _closeBtn = UiFactory::createPurpleCloseButton(*permanent, sf);
    RateUsFrame::placeCloseButton(*_closeBtn, sf);
    addChild(_closeBtn);
    _closeBtn->listen(_answers, ButtonEvents::TRIGGERED, [this] { answer(false); });
}

void ThankYouRateNowPopup::answer(bool submitted) {
    // One answer a popup, however fast the presses come.
    if (_answered) return;
    // Set before the controller is called, so a press that arrives during that call finds the
    // popup already answered.
    _answered = true;
    _answers.endRegistrations();
    if (submitted) {
        _controller->onThankYouSubmit();
        confirm({}, true);
    } else {
        _controller->onThankYouDeclined();
        decline({}, true);
    }
}

void ThankYouRateNowPopup::preDestroy() {
    // Ended before the base teardown, so that no press can reach answer() while the popup is being
    // taken apart.
    _answers.endRegistrations();
    AbstractPopup::preDestroy();
    _title.reset();
    _actionBtn.reset();
    _closeBtn.reset();
}

}  // namespace rez
