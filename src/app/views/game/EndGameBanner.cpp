/*
 * Slides a countdown widget between y 0 and its own height above the screen, and ties the counting
 * to those slides. Both directions call stopAnimations on the widget before they start a tween, so
 * that two slides do not pull its y in opposite directions when show and hide follow closely.
 */
#include "app/views/game/EndGameBanner.hpp"

#include "app/views/common/gamescreen/CountDownWidget.hpp"
#include "app/views/game/TableScene.hpp"
#include "engine/core/Easing.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/display/Container.hpp"
#include "engine/display/DisplayProperties.hpp"

namespace rez {

EndGameBanner::EndGameBanner(TableScene& scene, Container& view) : _scene(scene), _view(view) {}

EndGameBanner::~EndGameBanner() = default;

void EndGameBanner::show(const std::string& viewToken, int seconds) {
    // The token is read on the first show alone; later shows reuse the widget and change just its
    // start time and position.
    if (!_banner) _banner = std::make_shared<CountDownWidget>(viewToken);
    if (_banner->parent() != &_view) _view.addChild(_banner);
    _banner->setStartTime(seconds);
    _scene.stopAnimations(*_banner);
    _banner->setPosition(_scene.w / 2, -_banner->height());
    // The callback keeps its own shared pointer to the widget, so the widget lives as long as the
    // tween does.
    _scene.clock->tween(*this, *_banner, SLIDE_IN_SECONDS, Easing::EASE_IN).to(props::Y, 0).onComplete(*this, [banner = _banner] {
        banner->run();
    });
}

void EndGameBanner::hide() {
    if (!_banner) return;
    _scene.stopAnimations(*_banner);
    _scene.clock->tween(*this, *_banner, SLIDE_OUT_SECONDS, Easing::EASE_OUT).to(props::Y, -_banner->height());
    _banner->stop();
}

void EndGameBanner::clear() {
    if (_banner) _scene.stopAnimations(*_banner);
    endRegistrations();
}

}  // namespace rez
