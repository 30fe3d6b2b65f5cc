#pragma once

#include <cstdint>

#include "engine/core/ClockHandle.hpp"
#include "engine/wiring/Inject.hpp"
#include "engine/wiring/Mediation.hpp"
#include "engine/wiring/Wireable.hpp"

namespace rez {

class EventDispatcher;
class FrameClock;
class LoadingScreenView;
class WallClock;
struct LoadingProgress;

/// Fills the loading screen's bar from two parts: time, which fills a quarter of it over the first five
/// seconds so that the bar moves before any file has come, and the start-up downloads, which fill the rest.
/// Registered as "LoadingScreenMediator".
class LoadingScreenMediator final : public Wireable {
public:
    static constexpr double FAKE_LOADING_BAR_PERCENT = 0.25;
    static constexpr double FAKE_LOADING_BAR_DURATION_SEC = 5;
    static constexpr double ASSETS_LOADING_BAR_PERCENT = 0.75;
    /// How often the time part moves the bar.
    static constexpr double FAKE_STEP_SEC = 0.2;

    LoadingScreenMediator();
    ~LoadingScreenMediator() override;

    /// The share of the bar filled now, 0 to 1.
    double progress() const;

private:
    void viewAdded(LoadingScreenView& view);
    void viewRemoved(LoadingScreenView& view);
    void fakeAnimation();
    void onLoadingAssets(const LoadingProgress& progress);
    void onAssetsLoaded();
    void updatePreloader();

    Inject<EventDispatcher> _dispatcher;
    Inject<FrameClock> _juggler;
    Inject<WallClock> _clock;
    Mediation<LoadingScreenView> _mediation;
    LoadingScreenView* _view = nullptr;
    /// Each 0 to 1; they are kept when the screen goes.
    double _fakePart = 0;
    double _assetsPart = 0;
    std::int64_t _startTimeMs = 0;
    ClockHandle _fakeStep;
};

}  // namespace rez
