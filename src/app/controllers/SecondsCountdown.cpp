/*
 * Runs one interval timer at a time and counts `_ticksLeft` down from the seconds given; restart,
 * the last tick and the destructor all go through stop.
 */
#include "app/controllers/SecondsCountdown.hpp"

#include <utility>

namespace rez {

SecondsCountdown::SecondsCountdown(const Owner& owner, std::function<void()> onEnd) : _owner(owner), _onEnd(std::move(onEnd)) {}

SecondsCountdown::~SecondsCountdown() { stop(); }

void SecondsCountdown::restart(WallClock& clock, int seconds) {
    stop();
    if (seconds <= 0) return;
    _clock = &clock;
    _ticksLeft = seconds;
    _timer = _clock->setInterval(_owner, TICK_MS, [this] { tick(); });
}

void SecondsCountdown::stop() {
    if (_timer.valid() && _clock != nullptr) _clock->cancel(_timer);
    _timer = {};
    _ticksLeft = 0;
}

bool SecondsCountdown::running() const { return _ticksLeft > 0; }

void SecondsCountdown::tick() {
    if (--_ticksLeft > 0) return;
    // Stopped first, so `_onEnd` may call restart without its new timer being cancelled here.
    stop();
    if (_onEnd) _onEnd();
}

}  // namespace rez
