#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "engine/app/FrameSteps.hpp"
#include "engine/app/Window.hpp"

namespace rez {

class FrameClock;
class Renderer;
class Stage;
class WallClock;

/// Runs frames: replies and input, wall timers, the frame clock, bound values, drawing, and the
/// release of what was dropped. Nothing is drawn while minimised or when nothing changed, and
/// between frames it sleeps until the next input, timer or reply.
class GameLoop : private WindowListener {
public:
    GameLoop(Window& window, Stage& stage, Renderer& renderer, FrameClock& frameClock, WallClock& wallClock);

    void addPump(FramePump& pump) { _steps.addPump(pump); }
    /// Runs after the frame clock, before drawing: the wiring delivers bound values here.
    void setAfterClock(std::function<void()> hook) { _steps.setAfterClock(std::move(hook)); }
    void setListener(WindowListener* listener) { _listener = listener; }

    /// Runs until `stop` or the window closes.
    void run();
    void stop() { _running = false; }
    /// One frame of `seconds` of frame time; input is taken without waiting.
    void runFrame(double seconds);
    /// Takes the GPU away and gives a new one, as a phone does: textures, render textures, masks
    /// and filters draw again from what they kept, on the next frame.
    void loseContext();

private:
    void windowCloseRequested() override;
    void backPressed() override;
    void foregroundChanged(bool foreground) override;
    void textInput(const std::string& text) override;
    void keyPressed(int key) override;
    int sleepBudgetMs(std::chrono::steady_clock::time_point lastFrame) const;
    void step(double seconds);

    Window& _window;
    Stage& _stage;
    Renderer& _renderer;
    FrameClock& _frameClock;
    WallClock& _wallClock;
    FrameSteps _steps;
    WindowListener* _listener = nullptr;
    bool _running = false;
};

}  // namespace rez
