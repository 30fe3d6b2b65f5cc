#include "app/views/common/tutorial/AnimatedArrow.hpp"

#include "engine/core/FrameClock.hpp"
#include "engine/display/DisplayProperties.hpp"
#include "engine/display/Image.hpp"

namespace rez {

AnimatedArrow::AnimatedArrow(std::shared_ptr<Texture> texture, float animationShift, double animationDuration)
    : _image(std::make_shared<Image>(std::move(texture))),
      _animationShift(animationShift),
      _animationDuration(animationDuration) {
    _image->setPivot(_image->width() * PIVOT_X, _image->height() * PIVOT_Y);
    addChild(_image);
}

AnimatedArrow::~AnimatedArrow() = default;

void AnimatedArrow::postConstruct() {
    stop();
    if (_animationShift == 0 || !_juggler) return;
    // The arrow's own vertical axis runs from its tip (up) to its tail, so a positive shift draws it back.
    _bob =
        _juggler->tween(*this, *_image, _animationDuration, Easing::EASE_OUT).to(props::Y, _animationShift).repeat(0).reverse();
}

void AnimatedArrow::preDestroy() { stop(); }

void AnimatedArrow::stop() {
    if (_juggler) _juggler->remove(_bob);
    _bob = {};
    _image->setY(0);
}

void AnimatedArrow::dispose() {
    stop();
    _image->dispose();
    Container::dispose();
}

}  // namespace rez
