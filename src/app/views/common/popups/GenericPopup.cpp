/*
 * Builds a titled message dialog whose panel is sized from its rendered texts, and can set a timer
 * that confirms it. The virtual title(), description() and delay() feed postConstruct(), so a
 * subclass can change what is shown without touching the layout. The timer set at the end of the
 * build is taken back in preDestroy().
 */
#include "app/views/common/popups/GenericPopup.hpp"

#include <nlohmann/json.hpp>

#include "app/views/common/CentredPicture.hpp"
#include "app/views/common/UiFactory.hpp"
#include "app/views/common/popups/PopupLooks.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/NineSlice.hpp"
#include "engine/wiring/BindingRegistry.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

const PopupClass GenericPopup::CLASS{"app.views.common.popups::GenericPopup", &AbstractPopup::CLASS, false,
                                     &makePopup<GenericPopup>};

std::shared_ptr<GenericPopupOptions> GenericPopupOptions::redirectToLobby(std::string_view title) {
    auto options = std::make_shared<GenericPopupOptions>();
    options->title = std::string(title);
    options->text = std::string(TEXT_TO_LOBBY);
    options->delay = REDIRECT_DIALOG_DELAY;
    return options;
}

// Writes only the fields that are set: a title set to an empty string still gets its key, an
// absent one leaves none.
nlohmann::json GenericPopupOptions::toJson() const {
    nlohmann::json json = PopupOptions::toJson();
    if (title) json["title"] = *title;
    if (text) json["text"] = *text;
    if (atlas) json["atlas"] = *atlas;
    if (delay) json["delay"] = *delay;
    return json;
}

GenericPopup::GenericPopup(const SharedPopupOptions& options, const PopupClass& popupClass)
    : AbstractPopup(popupClass, options) {}

GenericPopup::~GenericPopup() = default;

std::string GenericPopup::title() const {
    const auto* own = options<GenericPopupOptions>();
    return own != nullptr ? own->title.value_or("") : "";
}

std::string GenericPopup::description() const {
    const auto* own = options<GenericPopupOptions>();
    return own != nullptr ? own->text.value_or("") : "";
}

double GenericPopup::delay() const {
    const auto* own = options<GenericPopupOptions>();
    return own != nullptr && own->delay ? *own->delay : -1;
}

void GenericPopup::postConstruct() {
    AbstractPopup::postConstruct();
    const double sf = *_sf;
    const auto* own = options<GenericPopupOptions>();
    const std::string atlasName = own != nullptr && own->atlas && !own->atlas->empty() ? *own->atlas : "permanent-assets";
    const std::shared_ptr<TextureAtlas> pictures = atlas(atlasName);
    // Without the atlas the popup stays empty and no self-confirmation is scheduled.
    if (!pictures) return;

    auto heading = centredImage(_textureUtil->createGradientedText(title(), PopupLooks::title(sf)));
    auto delimiter = centredImage(pictures->texture("delimiter"));
    auto message = centredImage(_textureUtil->createGradientedText(description(), PopupLooks::message(sf)));

    // The panel grows with its texts; it, its inner gradient and its glow are centred on the popup's origin.
    const int height = truncateToInt((heading->height() + delimiter->height() + message->height() + 130 * sf) / sf);
    // The height is in design pixels, as the factory is given sf too. At sf 2, with pictures 80,
    // 10 and 60 pixels high, (150 + 260) / 2 gives 205, and the gradient below becomes 205 * 2 -
    // 110 = 300 pixels high.
    auto panel = UiFactory::createPurplePopupBkg(*pictures, 543, height, sf);
    auto inner = centredImage(_textureUtil->createTexture(truncateToInt(490 * sf), truncateToInt(height * sf - 55 * sf),
                                                          {0x644194, 0x412F72}, truncateToInt(16 * sf), 90));
    // Here y is the picture's top edge, so half the height is taken off: at sf 2 and 300 pixels
    // high, -30 - 150 = -180.
    inner->setY(static_cast<float>(truncateToInt(-15 * sf)) - inner->height() / 2);
    auto glow = centredImage(_textureUtil->createEllipseTexture(truncateToInt(480 * sf), truncateToInt(height * sf - 30 * sf),
                                                                {0xDFA1FF, 0xDFA1FF}, 0, 0, {0.45f, 0.0f}, {0, 255}));
    glow->setY(static_cast<float>(truncateToInt(5 * sf)) - glow->height() / 2);

    // The column starts 35 design pixels below the panel's top, with gaps of 10 between the
    // pictures. These take 55 of the 130 added to the height, which leaves about 75 below the
    // message.
    heading->setY(static_cast<float>(-0.5 * panel->height() + 35 * sf));
    delimiter->setY(static_cast<float>(heading->y() + heading->height() + 10 * sf));
    message->setY(static_cast<float>(delimiter->y() + delimiter->height() + 10 * sf));
    for (const auto& part :
         std::initializer_list<std::shared_ptr<DisplayObject>>{panel, inner, glow, heading, delimiter, message}) {
        addChild(part);
    }
    flatten();

    // Only -1 means no timer; a delay of 0 still goes through the juggler.
    if (delay() != -1) _selfConfirmation = _juggler->delayCall(*this, delay(), [this] { confirm(); });
}

void GenericPopup::preDestroy() {
    AbstractPopup::preDestroy();
    // The callback captures this, so it must not stay in the juggler once the popup goes.
    if (_juggler) _juggler->remove(_selfConfirmation);
}

}  // namespace rez
