/*
 * Shows an update notice whose single button opens the new version's page. Its texts, atlas and
 * address come from the options, with fallbacks for what is absent, and postConstruct lays them
 * out once. Each press reads the address again, checks it with isStoreAddress and passes it to the
 * browser; a failure is only logged, so the popup stays up and the button can be pressed again.
 */
#include "app/views/common/popups/UpdateApplicationOfferPopup.hpp"

#include <nlohmann/json.hpp>
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

#include <array>

#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/DialogPanel.hpp"
#include "app/views/common/popups/PopupLooks.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/display/Image.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/ui/ButtonStates.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/Scale3ZoneButton.hpp"
#include "platform/utils/common/IBrowser.hpp"
#include "platform/utils/common/logging/Logging.hpp"

namespace rez {

namespace {

constexpr DialogPanel PANEL{
    .width = 560, .height = 285, .innerWidth = 508, .innerHeight = 232, .glowWidth = 460, .glowHeight = 230};
constexpr int BUTTON_WIDTH = 150;
// Design pixels: the sizes and shadows of the two texts, the width the body wraps at, the title's top below
// the panel's, the gaps down the column, and the button's middle above the panel's foot.
constexpr double TITLE_SIZE = 35;
constexpr double TITLE_SHADOW = 4;
constexpr double TEXT_SIZE = 19;
constexpr double TEXT_SHADOW = 2;
constexpr double TEXT_WIDTH = 470;
constexpr double TITLE_TOP = 30;
constexpr double GAP = 10;
constexpr double BUTTON_ABOVE_FOOT = 82;

}  // namespace

const PopupClass UpdateApplicationOfferPopup::CLASS{"app.views.common.popups::UpdateApplicationOfferPopup", &AbstractPopup::CLASS,
                                                    false, &makePopup<UpdateApplicationOfferPopup>};

// Absent fields are left out, while a field set to an empty string is still written, so the two
// cases remain distinguishable in the JSON.
nlohmann::json UpdateApplicationOfferPopupOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    if (atlas) json["atlas"] = *atlas;
    if (title) json["title"] = *title;
    if (text) json["text"] = *text;
    if (buttonText) json["buttonText"] = *buttonText;
    if (url) json["url"] = *url;
    return json;
}

UpdateApplicationOfferPopup::UpdateApplicationOfferPopup(const SharedPopupOptions& options)
    : AbstractPopup(CLASS, options), _browser(this) {}

UpdateApplicationOfferPopup::~UpdateApplicationOfferPopup() = default;

bool UpdateApplicationOfferPopup::isStoreAddress(std::string_view address) {
    static constexpr std::array<std::string_view, 3> SCHEMES{"https://", "http://", "market://"};
    const std::string lower = FixedTexts::lowerCase(address);
    const bool known = std::any_of(SCHEMES.begin(), SCHEMES.end(), [&](std::string_view scheme) {
        return lower.size() > scheme.size() && lower.compare(0, scheme.size(), scheme) == 0;
    });
    // Blanks and control characters have no place in an address, and a program given one could take it apart.
    const bool plain = std::none_of(address.begin(), address.end(), [](char c) {
        // char may be signed, and a byte such as 0xC3 would then be -61 and pass for a control
        // character. The cast keeps it at 195.
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    return known && plain;
}

void UpdateApplicationOfferPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto* own = options<UpdateApplicationOfferPopupOptions>();
    // An absent and an empty atlas name are treated alike, as are missing options.
    const std::string atlasName =
        own != nullptr && own->atlas && !own->atlas->empty() ? *own->atlas : std::string(AtlasEnum::PERMANENT_ASSETS);
    const auto pictures = atlas(atlasName);
    // Without the atlas neither panel nor button is made, and updateButton() stays null.
    if (!pictures) return;
    using Options = UpdateApplicationOfferPopupOptions;
    // Taking a pointer to the member lets one lambda read title, text and button text; a missing
    // value becomes an empty string.
    auto words = [own](const std::optional<std::string> Options::*key) {
        return own != nullptr ? (own->*key).value_or("") : std::string();
    };

    auto backdrop = std::make_shared<Container>();
    PANEL.addTo(*backdrop, *pictures, *_textureUtil, sf);
    // The column runs downwards in list order: title, delimiter, body. Only the body gets a wrap
    // width, so the title is made with lettering's default of 0.
    PANEL.addColumn(
        *backdrop,
        {_textureUtil->createGradientedText(words(&Options::title), PopupLooks::lettering(sf, TITLE_SIZE, TITLE_SHADOW)),
         pictures->texture("delimiter"),
         _textureUtil->createGradientedText(words(&Options::text),
                                            PopupLooks::lettering(sf, TEXT_SIZE, TEXT_SHADOW, TEXT_WIDTH))},
        TITLE_TOP, GAP, sf);
    backdrop->flatten();
    addChild(backdrop);

    _updateButton = _uiFactory->createGreenBrickButton(*pictures, words(&Options::buttonText), BUTTON_WIDTH, sf);
    // Measured from the middle: half of 285 is 142.5, less 82 gives 60.5 design pixels below it,
    // or 121 at scale 2.
    _updateButton->setY(static_cast<float>((PANEL.height / 2.0 - BUTTON_ABOVE_FOOT) * sf));
    addChild(_updateButton);
    _updateButton->listen(this, ButtonEvents::TRIGGERED, &UpdateApplicationOfferPopup::onUpdate);
}

void UpdateApplicationOfferPopup::onUpdate() {
    const auto* own = options<UpdateApplicationOfferPopupOptions>();
    const auto log = Logging::getLogger<UpdateApplicationOfferPopup>();
    // One message covers missing options, a missing address and an empty one. Returning here also
    // makes the dereferences of own->url below valid.
    if (own == nullptr || !own->url || own->url->empty()) {
        log->error("can't redirect to store! options is null");
        return;
    }
    // The address comes from the back end, so it is checked before the browser gets it.
    if (!isStoreAddress(*own->url)) {
        log->error("can't redirect to store! the address is not a web or store page");
        return;
    }
    if (!_browser->navigateToURL(*own->url)) log->warn("the store page did not open");
}

}  // namespace rez
