#include "engine/display/FrameClip.hpp"

#include <cmath>

#include "engine/core/FrameClock.hpp"

namespace rez {

namespace {

/// Drives a clip from the frame clock for as long as the clip lives and is not disposed.
class ClipDriver final : public Animatable {
public:
    explicit ClipDriver(FrameClip& clip) : _clip(clip.weak_from_this()), _owner(clip), _target(&clip) {}
    void advanceTime(double seconds) override {
        if (finished()) return;
        if (auto clip = _clip.lock()) static_cast<FrameClip&>(*clip).advanceTime(seconds);
    }
    bool finished() const override { return !_owner.alive() || _clip.expired(); }
    const void* target() const override { return _target; }

private:
    std::weak_ptr<DisplayObject> _clip;
    OwnerLink _owner;
    const FrameClip* _target;
};

}  // namespace

FrameClip::FrameClip(std::vector<std::shared_ptr<Texture>> frames, float fps)
    : Image(frames.empty() ? nullptr : frames.front()), _frames(std::move(frames)), _fps(fps > 0 ? fps : 1.0f) {}

void FrameClip::start(FrameClock& clock) { clock.add(std::make_shared<ClipDriver>(*this)); }

void FrameClip::play() {
    // Playing again from the end of a clip that does not loop starts it over.
    if (complete()) setCurrentFrame(0);
    _playing = true;
}

void FrameClip::pause() { _playing = false; }

void FrameClip::stop() {
    _playing = false;
    setCurrentFrame(0);
}

bool FrameClip::complete() const { return !_loop && !_frames.empty() && _current + 1 == _frames.size() && _time >= 1.0 / _fps; }

void FrameClip::setFps(float fps) {
    if (fps > 0) _fps = fps;
}

void FrameClip::setCurrentFrame(std::size_t index) {
    if (_frames.empty()) return;
    _current = std::min(index, _frames.size() - 1);
    _time = 0;
    setTexture(_frames[_current]);
}

double FrameClip::totalTime() const { return static_cast<double>(_frames.size()) / _fps; }

void FrameClip::advanceTime(double seconds) {
    if (!_playing || _frames.empty() || seconds <= 0 || disposed()) return;
    const double frameTime = 1.0 / _fps;
    const std::size_t before = _current;
    bool ended = false;
    _time += seconds;
    while (_time >= frameTime) {
        if (_current + 1 < _frames.size()) {
            _time -= frameTime;
            ++_current;
        } else if (_loop) {
            _time -= frameTime;
            _current = 0;
            ended = true;
        } else {
            // Stays on the last frame, its time run out.
            _time = frameTime;
            _playing = false;
            ended = true;
            break;
        }
        // A step far longer than the whole sequence need not walk every lap.
        if (_loop && _time > totalTime()) _time = std::fmod(_time, totalTime());
    }
    if (_current != before) setTexture(_frames[_current]);
    if (ended) {
        // A listener may drop the clip: keep it alive to the end of the call.
        auto keep = self();
        dispatchEvent(FrameClipEvents::COMPLETE);
    }
}

}  // namespace rez
