/*
 * Combines a timed part and a download part into one bar value and pushes it to the view. A chain
 * of delayed calls advances the first, loading events set the second, and both end in
 * updatePreloader. The finished event completes both parts, whatever the clock says.
 */
#include "app/mediators/LoadingScreenMediator.hpp"

#include <algorithm>

#include "app/managers/ViewManager.hpp"
#include "app/models/intro/IntroGpuFactory.hpp"
#include "app/views/web/LoadingScreenView.hpp"
#include "engine/core/EventDispatcher.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "platform/events/PlatformEvent.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

LoadingScreenMediator::LoadingScreenMediator()
    : _dispatcher(this),
      _juggler(this),
      _clock(this),
      _mediation(this, LoadingScreenView::CLASS, &LoadingScreenMediator::viewAdded, &LoadingScreenMediator::viewRemoved) {}

LoadingScreenMediator::~LoadingScreenMediator() = default;

double LoadingScreenMediator::progress() const {
    return FAKE_LOADING_BAR_PERCENT * _fakePart + ASSETS_LOADING_BAR_PERCENT * _assetsPart;
}

void LoadingScreenMediator::viewAdded(LoadingScreenView& view) {
    _view = &view;
    _dispatcher->listen(this, PlatformEvent::LOADING_ASSETS, &LoadingScreenMediator::onLoadingAssets);
    _dispatcher->listen(this, PlatformEvent::ASSETS_LOADED, &LoadingScreenMediator::onAssetsLoaded);
    _startTimeMs = _clock->msSinceStart();
    // A step left from an earlier stay is removed first, because viewRemoved does not cancel it
    // and two chains would otherwise run together.
    _juggler->remove(_fakeStep);
    _fakeStep = _juggler->delayCall(*this, FAKE_STEP_SEC, [this] { fakeAnimation(); });
}

void LoadingScreenMediator::viewRemoved(LoadingScreenView&) {
    _dispatcher->unlisten(this, PlatformEvent::LOADING_ASSETS, &LoadingScreenMediator::onLoadingAssets);
    _dispatcher->unlisten(this, PlatformEvent::ASSETS_LOADED, &LoadingScreenMediator::onAssetsLoaded);
    _view = nullptr;
}

// Measures real time rather than counting steps, so late frames do not slow the bar: 1200 ms after
// the start the part is 1200 / 5000 = 0.24. The chain ends once the part is full, either by time
// or because onAssetsLoaded set it to 1.
void LoadingScreenMediator::fakeAnimation() {
    if (_fakePart >= 1) return;
    const double part = static_cast<double>(_clock->msSinceStart() - _startTimeMs) / (FAKE_LOADING_BAR_DURATION_SEC * 1000);
    _fakePart = std::min(part, 1.0);
    updatePreloader();
    if (part <= 1) _fakeStep = _juggler->delayCall(*this, FAKE_STEP_SEC, [this] { fakeAnimation(); });
}

void LoadingScreenMediator::onLoadingAssets(const LoadingProgress& loading) {
    _assetsPart = std::clamp(loading.ratio, 0.0, 1.0);
    updatePreloader();
}

void LoadingScreenMediator::onAssetsLoaded() {
    _assetsPart = 1;
    _fakePart = 1;
    updatePreloader();
}

// A step can still fire after the screen has gone; the null test makes it update the numbers only.
void LoadingScreenMediator::updatePreloader() {
    if (_view != nullptr) _view->updatePreloader(progress());
}

}  // namespace rez
