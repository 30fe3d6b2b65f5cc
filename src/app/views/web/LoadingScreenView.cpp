/*
 * Puts up the splash and the progress bar from an injected factory, then passes progress on to the
 * bar until the screen is torn down.
 */
#include "app/views/web/LoadingScreenView.hpp"

#include "app/controllers/LoadingTipsController.hpp"
#include "app/managers/ViewManager.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/models/intro/IntroNativeFactory.hpp"
#include "app/views/common/preloader/IntroPreloader.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

LoadingScreenView::LoadingScreenView() : _factory(this, "IntroFactory") {}

LoadingScreenView::~LoadingScreenView() = default;

void LoadingScreenView::postConstruct() {
    AbstractScreenView::postConstruct();
    const auto w = static_cast<double>(*_w);
    const auto h = static_cast<double>(*_h);
    // The splash is added before the bar, so the bar is drawn over it.
    _splash = _factory->getIntro(w, h);
    addChild(_splash);
    // Added first, so that it is wired and built, then measured: its tip may reach past the frame on the left.
    _preloader = _factory->getPreloader(viewToken());
    addChild(_preloader);
    const Rect bounds = _preloader->bounds(_preloader.get());
    // Subtracting bounds.x centres what is drawn, not the bar's origin: with a width of 1000 and
    // bounds from -20 and 440 wide, x is 280 + 20 = 300, and the drawing spans 280 to 720.
    _preloader->setPosition(static_cast<float>(static_cast<int>((w - bounds.width) / 2 - bounds.x)),
                            static_cast<float>(h * IntroNativeFactory::BAR_ROW));
    _preloader->setRatio(0);
}

void LoadingScreenView::preDestroy() {
    AbstractScreenView::preDestroy();
    _splash.reset();
    _preloader.reset();
}

void LoadingScreenView::updatePreloader(double ratio) {
    // Progress may still be reported after preDestroy has dropped the bar, or before it is built.
    if (_preloader) _preloader->setRatio(ratio);
}

}  // namespace rez
