/*
 * Turns words into lettering by passing them, with a size and a scale, to a TextStyles. The fixed
 * captions are drawn at post-construct into _pending, then rasterised and packed into atlases as
 * soon as a GPU context exists, and handed to the asset manager under the atlas names. Words that
 * vary go from a drawing straight to a texture of their own through _textureUtil. The shared
 * s_scale is read at the moment of drawing, so it must be set before the captions are drawn: what
 * was drawn earlier keeps the scale it had.
 */
#include "platform/ui/TextsFactory.hpp"

#include <cmath>

#include "engine/app/NativeApp.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/EngineLog.hpp"
#include "engine/display/Image.hpp"
#include "engine/drawing/AtlasPacker.hpp"
#include "engine/drawing/Shape.hpp"
#include "engine/drawing/ShapeRasterizer.hpp"
#include "engine/render/GlContextState.hpp"
#include "platform/enums/AtlasEnum.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/ui/FixedTexts.hpp"
#include "platform/ui/TextStyles.hpp"
#include "platform/utils/web/EnvironmentUtil.hpp"

namespace rez {

namespace {

constexpr double TITLE_SIZE = 42;
constexpr double LOSS_SIZE = 85;

std::shared_ptr<Shape> named(std::shared_ptr<Shape> drawing, std::string_view name) {
    drawing->setName(std::string(name));
    return drawing;
}

std::string labelled(std::string_view label, std::string_view words) { return std::string(label) + " " + std::string(words); }

}  // namespace

TextsFactory::TextsFactory() : TextsFactory(std::nullopt, nullptr) {}

// The given asset manager goes to _textureUtil alone; the member of almost the same name is a
// separate injection, filled by the wiring. A view's factory is not wired, so it gets its scale
// from the static that the component's binding sets.
TextsFactory::TextsFactory(std::optional<std::string> viewToken, IAssetsManager* assetManager)
    : _textureUtil(std::move(viewToken), assetManager),
      _assetManager(this, "AssetsManager"),
      _scale(this, "Environment", &EnvironmentUtil::scaleFactor, &TextsFactory::setScaleFactor),
      _nativeApp(this) {}

TextsFactory::~TextsFactory() = default;

// Reaches every factory at once, as the field is static, but redraws nothing: it takes effect at
// the next drawing.
void TextsFactory::setScaleFactor(double value) { s_scale = value; }

double TextsFactory::drawingScale() { return std::isnan(s_scale) ? 1 : s_scale; }

// With a shared scale of 2, a pSf of 1 gives 2 and a pSf of 1.5 stays 1.5; while the shared scale
// is NaN or 0, a pSf of 1 stays 1.
double TextsFactory::titleScale(double pSf) { return pSf == 1 && !std::isnan(s_scale) && s_scale != 0 ? s_scale : pSf; }

TextStyles TextsFactory::styles() const { return TextStyles(drawingScale()); }

// Drawing comes first because generateAtlases works from _pending and returns at once while that
// is unset. The drawings need no GPU context, so just the packing waits for one.
void TextsFactory::postConstruct() {
    drawFixedCaptions();
    if (GlContextState::current()) {
        generateAtlases();
    } else {
        // The first context to come packs them; the listener stays, and any later one finds nothing to do.
        _nativeApp->events().listen(*this, AppEvent::CONTEXT_RECREATED, [this] { generateAtlases(); });
    }
}

void TextsFactory::drawFixedCaptions() {
    // Both atlas names are entered up front, so generateAtlases visits both even if no caption
    // belongs to one of them.
    _pending.emplace();
    (*_pending)[std::string(AtlasEnum::TEXTS_ASSETS)];
    (*_pending)[std::string(AtlasEnum::TEXTS_EXTENDED_ASSETS)];
    const TextStyles look = styles();
    for (const FixedTexts::Caption& caption : FixedTexts::all()) {
        std::shared_ptr<Shape> drawing;
        // The Celebration, Collectible and Offer styles ignore caption.size, since their methods
        // fix it at 75, 20 and 18. A Plain caption must carry a look, which is dereferenced here.
        switch (caption.style) {
            case FixedTexts::Style::GoldPurple: drawing = look.gold(caption.words, caption.size, TextStyles::GOLD_PURPLE); break;
            case FixedTexts::Style::GoldWinner: drawing = look.gold(caption.words, caption.size, TextStyles::GOLD_WINNER); break;
            case FixedTexts::Style::GoldTeal:
                drawing = look.gold(caption.words, caption.size, TextStyles::GOLD_TEAL, caption.align);
                break;
            case FixedTexts::Style::GoldPurchase:
                drawing = look.gold(caption.words, caption.size, TextStyles::GOLD_PURCHASE);
                break;
            case FixedTexts::Style::GoldShop: drawing = createShopTitle(caption.words, caption.key, caption.size); break;
            case FixedTexts::Style::GoldOrange: drawing = createOrangeGradiented(caption.words, caption.size, caption.key); break;
            case FixedTexts::Style::Celebration: drawing = createCongratsMessage(caption.words, caption.key); break;
            case FixedTexts::Style::Collectible: drawing = createCollectMessage(caption.words, caption.key); break;
            case FixedTexts::Style::Plate: drawing = look.plate(caption.words, caption.size); break;
            case FixedTexts::Style::Plain:
                drawing = look.plain(caption.words, caption.size, *caption.look, caption.font, caption.align);
                break;
            case FixedTexts::Style::Offer: drawing = checkOtherOfferMessage(caption.words, caption.key); break;
        }
        (*_pending)[std::string(caption.atlas)].push_back(named(std::move(drawing), caption.key));
    }
}

void TextsFactory::generateAtlases() {
    if (!_pending) return;
    // The drawings are moved into the closure, and a copy of it goes into the callback given to
    // pack, so the shapes can outlive _pending. Calling it again builds a fresh packer from the
    // same shapes.
    for (auto& [name, drawings] : *_pending) {
        // Each caption is rasterised with the room its glows and shadows take.
        const auto rasterised = [drawings = std::move(drawings)] {
            AtlasPacker::Options options;
            options.trimmed = true;
            AtlasPacker packer(options);
            for (const auto& drawing : drawings) packer.add(drawing->name(), ShapeRasterizer::rasterize(*drawing));
            return packer;
        };
        // The same captions pack the same way, so a lost context draws the atlas again instead of keeping its pixels.
        auto packed = rasterised().pack([rasterised]() -> std::shared_ptr<const Bitmap> {
            auto layout = rasterised().layout();
            return layout ? std::make_shared<const Bitmap>(std::move(layout->pixels)) : nullptr;
        });
        // An atlas that fails to pack is logged and left out while the loop goes on to the next;
        // its drawings are not tried again, since _pending is cleared below.
        if (!packed) {
            EngineLog::error("TextsFactory", "the captions of {} do not fit one texture", name);
            continue;
        }
        auto atlas = std::make_shared<TextureAtlas>(packed->texture(), name);
        // Entries go by the names the drawings were added under, which makes caption.key the name
        // to look a region up by.
        for (const PackedAtlas::Entry& entry : packed->entries()) atlas->addRegion(entry.name, entry.region);
        if (_assetManager) _assetManager->addTextureAtlas(name, std::move(atlas));
    }
    _pending.reset();
}

std::shared_ptr<Shape> TextsFactory::createCongratsMessage(std::string_view str, std::string_view name) const {
    constexpr double SIZE = 75;
    return named(styles().celebration(str, SIZE), name);
}

std::shared_ptr<Shape> TextsFactory::createCollectMessage(std::string_view str, std::string_view name) const {
    constexpr double SIZE = 20;
    return named(styles().collectible(str, SIZE), name);
}

std::shared_ptr<Shape> TextsFactory::checkOtherOfferMessage(std::string_view str, std::string_view name) const {
    constexpr double SIZE = 18;
    return named(styles().underlinedOffer(str, SIZE), name);
}

std::shared_ptr<Shape> TextsFactory::createOrangeGradiented(std::string_view str, double size, std::string_view name) const {
    return named(styles().goldOrange(str, size), name);
}

std::shared_ptr<Shape> TextsFactory::createShopTitle(std::string_view str, std::string_view name, double fontSize,
                                                     double pSf) const {
    return named(TextStyles(titleScale(pSf)).goldShop(str, fontSize), name);
}

std::shared_ptr<Image> TextsFactory::createLossMessage(std::string_view str) {
    auto drawing = styles().loss(str, LOSS_SIZE);
    return std::make_shared<Image>(_textureUtil.createTextureFromVector(*drawing, labelled("createLossMessage", str)));
}

// Measured by sf as given: unlike in the shop titles, 1 means 1 here, and the shared scale has no
// say.
std::shared_ptr<Texture> TextsFactory::createHeaderText(std::string_view str, double sf) {
    auto drawing = TextStyles(sf).gold(str, TITLE_SIZE, TextStyles::GOLD_TEAL);
    return _textureUtil.createTextureFromVector(*drawing, "createHeaderText");
}

// The size is scaled by the shared factor, but fieldWidth is passed on as device pixels, so the
// caller scales it beforehand.
std::shared_ptr<Texture> TextsFactory::createOrangeGradientedFigure(std::string_view str, double size, Rgb shadeColor,
                                                                    double shadeAlpha, TextAlign aligh, double fieldWidth) {
    auto drawing = styles().goldFigure(str, size, shadeColor, shadeAlpha, aligh, fieldWidth);
    return _textureUtil.createTextureFromVector(*drawing, labelled("createOrangeGradientedFigure", str));
}

std::shared_ptr<Texture> TextsFactory::createPopupTitleGold(std::string_view text, double fontSize) {
    auto drawing = createShopTitle(text, {}, fontSize);
    return _textureUtil.createTextureFromVector(*drawing, labelled("createPopupTitleGold", text));
}

std::shared_ptr<Texture> TextsFactory::createMediumTextGold(std::string_view text, double fontSize) {
    auto drawing = styles().goldOrange(text, fontSize);
    return _textureUtil.createTextureFromVector(*drawing, labelled("createMediumTextGold", text));
}

std::shared_ptr<Shape> TextsFactory::createNativeTitleGold(std::string_view text, double fontSize, double pSf) const {
    return createShopTitle(text, {}, fontSize, pSf);
}

}  // namespace rez
