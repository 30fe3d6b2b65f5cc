/*
 * Shows a star's fill by clipping the full picture laid over the empty one. Both setProgress and
 * the end of animateProgressTo pass through showFill, which turns the stored share into a clip
 * rectangle. A share set before the pictures exist is kept and drawn once postConstruct has built
 * the window.
 */
#include "app/views/common/collections/CollectionStarIcon.hpp"

#include <algorithm>

#include "app/views/common/CentredPicture.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Image.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

constexpr auto CLIP_WIDTH = memberProperty<&Container::clipWidth, &Container::setClipWidth>;

}  // namespace

CollectionStarIcon::CollectionStarIcon(std::string viewToken, bool isLobby)
    : AbstractWidget(std::move(viewToken)), _isLobby(isLobby) {}

CollectionStarIcon::~CollectionStarIcon() = default;

void CollectionStarIcon::postConstruct() {
    AbstractWidget::postConstruct();
    const auto atlas = _assetManager->getTextureAtlas(_isLobby ? "lobby-assets" : "permanent-assets");
    if (!atlas) return;
    auto empty = atlas->texture("star-empty");
    auto full = atlas->texture("star-full");
    // With either picture missing, _window stays null, which the other methods read as "not
    // built".
    if (!empty || !full) return;
    addChild(centredPicture(std::move(empty)));
    auto fullStar = centredPicture(std::move(full));
    _fullWidth = fullStar->width();
    _window = std::make_shared<Container>();
    _window->addChild(fullStar);
    addChild(_window);
    showFill();
}

void CollectionStarIcon::preDestroy() {
    // The tween writes to the window, so it is stopped before the window is let go.
    if (_juggler) _juggler->remove(_animation);
    _window.reset();
    AbstractWidget::preDestroy();
}

void CollectionStarIcon::setProgress(double value) {
    _progress = std::clamp(value, 0.0, 1.0);
    if (_window) showFill();
}

void CollectionStarIcon::showFill() {
    _window->setVisible(_progress > 0);
    const float height = static_cast<float>(_window->childAt(0)->height());
    // The picture is centred on the origin, so the window starts at minus half its width. At width
    // 100 and fill 0.5 it is (0.25 + 0.48 * 0.5) * 100 = 49 wide, from -50 to -1.
    _window->setClipRect(
        Rect{static_cast<float>(-_fullWidth / 2), -height / 2, static_cast<float>(windowWidthFor(_progress)), height});
}

void CollectionStarIcon::animateProgressTo(double value) {
    const double target = std::clamp(value, 0.0, 1.0);
    if (!_window) return;
    _juggler->remove(_animation);
    _animation =
        _juggler->tween(*this, *_window, ANIMATION_TIME).to(CLIP_WIDTH, windowWidthFor(target)).onComplete(*this, [this, target] {
            // _progress keeps its old value during the tween and is stored here, before listeners
            // hear of the end.
            setProgress(target);
            dispatchEvent(STARS_ANIMATION_FINISHED, true);
        });
}

double CollectionStarIcon::shownShare() const {
    if (!_window || !_window->visible() || _fullWidth <= 0) return 0;
    return _window->clipWidth() / _fullWidth;
}

}  // namespace rez
