/*
 * Stacks the bar's layers back to front and animates it through one number, the width of the
 * fill's clip rectangle. A new ratio starts a tween of that width on the injected clock, and each
 * update of the tween moves the cap to the clip's edge, which keeps the two together. The bar must
 * be built before a ratio is set, because the fill and the cap are used there without a check.
 */
#include "app/views/common/preloader/IntroPreloader.hpp"

#include "app/controllers/LoadingTipsController.hpp"
#include "app/models/intro/IntroGpuAssetsModel.hpp"
#include "app/views/common/preloader/PreloaderLabel.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/TweenProperty.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/MaskedContainer.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

constexpr auto CLIP_WIDTH = memberProperty<&Container::clipWidth, &Container::setClipWidth>;

}  // namespace

IntroPreloader::IntroPreloader(std::string viewToken, std::shared_ptr<const IntroGpuAssetsModel> textures)
    : _juggler(this),
      _assetManager(this, "AssetsManager"),
      _loadingTipsController(this, "LoadingTipsController"),
      _viewToken(std::move(viewToken)),
      _textures(std::move(textures)) {}

IntroPreloader::~IntroPreloader() = default;

void IntroPreloader::postConstruct() {
    // A rebuild would otherwise stack a second set of layers on the first.
    removeChildren(true);
    const IntroGpuAssetsModel::Textures& t = _textures->textures();
    const double s = _textures->scale();
    // Offsets are cut to whole pixels: at scale 0.5 the fill's 65 and 45.6 become 32 and 22.
    const auto fillX = static_cast<float>(static_cast<int>(FILL_X * s));
    const auto fillY = static_cast<float>(static_cast<int>(FILL_Y * s));

    _frame = std::make_shared<Image>(t.preloaderBackground);
    addChild(_frame);

    _fill = std::make_shared<Container>();
    _fill->setPosition(fillX, fillY);
    _fill->addChild(std::make_shared<Image>(t.preloaderFull));
    // The clip starts with no width, so the bar is empty until the first ratio.
    _fill->setClipRect(Rect{0, 0, 0, t.preloaderFull->height()});
    addChild(_fill);

    // The cap shows only where the full fill would: its rounded end is cut by the fill's own near the end.
    auto capHolder = std::make_shared<MaskedContainer>();
    auto mask = std::make_shared<Image>(t.preloaderFull);
    mask->setPosition(fillX, fillY);
    capHolder->setMask(std::move(mask));
    capHolder->setRedrawEachFrame(true);
    _cap = std::make_shared<Image>(t.preloaderClosing);
    _cap->setY(fillY);
    _cap->setVisible(false);
    capHolder->addChild(_cap);
    addChild(capHolder);

    auto glass = std::make_shared<Image>(t.preloaderGlass);
    glass->setPosition(fillX, fillY);
    addChild(glass);

    _label = UpdatableTextField::make<PreloaderLabel>(_viewToken, _assetManager.get(), _loadingTipsController->getTip(), s);
    _label->setPosition((_frame->width() - _label->width()) / 2, static_cast<float>(-LABEL_RAISE * s));
    addChild(_label);
    placeCap();
}

void IntroPreloader::setRatio(double pRatio) {
    // The cap follows the target ratio, not the eased width: a jump to 1 hides it before the fill
    // arrives.
    _cap->setVisible(pRatio >= CAP_SHOWN_FROM && pRatio <= CAP_SHOWN_TO);
    // Two tweens on the fill would both write its clip width.
    _juggler->removeByTarget(_fill.get());
    _juggler->tween(*_fill, FILL_SECONDS, Easing::EASE_OUT)
        .to(CLIP_WIDTH, _textures->textures().preloaderFull->width() * pRatio)
        .onUpdate(*this, [this] { placeCap(); });
}

float IntroPreloader::filledWidth() const { return _fill ? _fill->clipWidth() : 0.0f; }

void IntroPreloader::placeCap() { _cap->setX(_fill->x() + _fill->clipWidth()); }

}  // namespace rez
