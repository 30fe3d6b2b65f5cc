#pragma once

#include <memory>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/display/Image.hpp"

namespace rez {

class FrameClock;

/// An image that plays a sequence of textures at a number of frames per second, once or in a loop.
/// It keeps the size of its first frame. The frame clock advances it until it is disposed or dropped.
class FrameClip : public Image {
public:
    /// The rate of a clip made without one of its own.
    static constexpr float DEFAULT_FPS = 12;

    explicit FrameClip(std::vector<std::shared_ptr<Texture>> frames, float fps = DEFAULT_FPS);

    /// Has `clock` advance this clip; it stops with the clip.
    void start(FrameClock& clock);

    void play();
    void pause();
    /// Pauses and goes back to the first frame.
    void stop();
    bool playing() const { return _playing; }
    /// Whether a clip that does not loop has reached its end.
    bool complete() const;

    bool loop() const { return _loop; }
    void setLoop(bool loop) { _loop = loop; }
    float fps() const { return _fps; }
    void setFps(float fps);
    std::size_t numFrames() const { return _frames.size(); }
    std::size_t currentFrame() const { return _current; }
    void setCurrentFrame(std::size_t index);
    /// Seconds of the whole sequence.
    double totalTime() const;

    /// Moves on by `seconds`; raises COMPLETE each time the end is reached.
    void advanceTime(double seconds);

private:
    std::vector<std::shared_ptr<Texture>> _frames;
    float _fps;
    double _time = 0;  // into the current frame
    std::size_t _current = 0;
    bool _playing = true;
    bool _loop = true;
};

namespace FrameClipEvents {
inline constexpr Event<NoPayload> COMPLETE{"complete"};
}  // namespace FrameClipEvents

}  // namespace rez
