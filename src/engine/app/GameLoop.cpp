/*
 * Drives frames on one thread: wait for input, measure the time passed, advance the frame steps,
 * draw if needed, then release what was dropped. The wait is as long as the nearest timer, the
 * animation or a busy pump allows. Window events arrive during the input phase and are passed on
 * to the listener, if one is set.
 */
#include "engine/app/GameLoop.hpp"

#include <algorithm>
#include <chrono>

#include "engine/core/ErrorBoundary.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/WallClock.hpp"
#include "engine/display/Stage.hpp"
#include "engine/render/Renderer.hpp"

namespace rez {

namespace {
constexpr int FRAME_MS = 16;
// Nothing is drawn while the window is minimised: animations step this often there, which no one can see.
constexpr int MINIMISED_FRAME_MS = 100;
constexpr int PUMP_POLL_MS = 4;
// Even with nothing to do the loop looks round this often, so that a stop request is seen soon.
constexpr int IDLE_WAIT_MS = 250;
constexpr double LONGEST_FRAME_SECONDS = 0.1;  // a stall is not replayed as one huge step
}  // namespace

GameLoop::GameLoop(Window& window, Stage& stage, Renderer& renderer, FrameClock& frameClock, WallClock& wallClock)
    : _window(window),
      _stage(stage),
      _renderer(renderer),
      _frameClock(frameClock),
      _wallClock(wallClock),
      _steps(frameClock, wallClock) {}

// The shortest applicable wait wins. With a timer due in 40 ms, an animation running and 5 ms gone
// since the last frame, a visible window waits 11 ms; a busy pump cuts that to 4.
int GameLoop::sleepBudgetMs(std::chrono::steady_clock::time_point lastFrame) const {
    int wait = IDLE_WAIT_MS;
    if (auto next = _wallClock.untilNextTimer()) wait = static_cast<int>(std::clamp<std::int64_t>(*next, 0, IDLE_WAIT_MS));
    if (!_frameClock.idle()) {
        // Animating: the next frame is due one frame after the last.
        const auto sinceFrame =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - lastFrame).count();
        const int frameMs = _window.minimised() ? MINIMISED_FRAME_MS : FRAME_MS;
        wait = std::min(wait, static_cast<int>(std::max<std::int64_t>(0, frameMs - sinceFrame)));
    }
    if (_steps.pumping()) wait = std::min(wait, PUMP_POLL_MS);
    return wait;
}

void GameLoop::run() {
    _running = true;
    auto last = std::chrono::steady_clock::now();
    while (_running) {
        ErrorBoundary::guard("input", [&] { _window.pumpEvents(_stage, *this, sleepBudgetMs(last)); });
        const auto now = std::chrono::steady_clock::now();
        // A pause of 300 ms advances the frame clock by only 0.1 s.
        const double seconds = std::min(LONGEST_FRAME_SECONDS, std::chrono::duration<double>(now - last).count());
        // Taken before the step, so the time the step uses counts towards the next frame: after 10
        // ms of work an animating loop waits about 6 more.
        last = now;
        step(seconds);
    }
}

void GameLoop::runFrame(double seconds) {
    ErrorBoundary::guard("input", [&] { _window.pumpEvents(_stage, *this, 0); });
    step(seconds);
}

void GameLoop::loseContext() {
    _window.recreateContext();
    // Without this mark a still scene would not be drawn again, since step skips drawing when
    // nothing changed.
    DisplayObject::markSceneChanged();
}

void GameLoop::step(double seconds) {
    _steps.advance(seconds);
    // The minimised test comes first so that the change mark is not taken while nothing can be
    // drawn; it stays for the first frame after the window is restored.
    if (!_window.minimised() && DisplayObject::takeSceneChanged()) {
        ErrorBoundary::guard("drawing", [&] {
            _renderer.setWindow(_window.drawableWidth(), _window.drawableHeight(), _window.stageArea());
            _stage.renderStage(_renderer);
            _window.present();
        });
    }
    FrameSteps::release();
}

// The listener hears of it before the loop is told to end. The frame under way still finishes, as
// run checks the flag only between frames.
void GameLoop::windowCloseRequested() {
    if (_listener != nullptr) _listener->windowCloseRequested();
    _running = false;
}
void GameLoop::backPressed() {
    if (_listener != nullptr) _listener->backPressed();
}
void GameLoop::foregroundChanged(bool foreground) {
    if (_listener != nullptr) _listener->foregroundChanged(foreground);
}
void GameLoop::textInput(const std::string& text) {
    if (_listener != nullptr) _listener->textInput(text);
}
void GameLoop::keyPressed(int key) {
    if (_listener != nullptr) _listener->keyPressed(key);
}

}  // namespace rez
