#pragma once

#include <memory>

#include "engine/core/Event.hpp"
#include "engine/core/EventDispatcher.hpp"

namespace rez {

class Sound;

namespace SoundChannelEvent {
/// The sound played to its end, every play of it; a channel that is stopped raises nothing.
inline constexpr Event<> ENDED{"sound channel ended"};
}  // namespace SoundChannelEvent

/// How a sound starts.
struct PlayOptions {
    /// Where the first play begins; later plays begin at the start.
    double startMs = 0;
    /// Number of plays: 0 and 1 play once, n plays n times, a negative count repeats until stopped.
    int loops = 0;
    float volume = 1;
    /// -1 left to 1 right; it moves mono sounds only.
    float pan = 0;
};

/// One play of a sound: its position, its live volume and pan, and a notice when it ends, which
/// arrives between frames. Without an audio device it stays silent at its start until stopped.
class SoundChannel {
public:
    /// Channels are made by `AudioDevice::play`.
    SoundChannel(std::shared_ptr<const Sound> sound, const PlayOptions& options);
    ~SoundChannel();
    SoundChannel(const SoundChannel&) = delete;
    SoundChannel& operator=(const SoundChannel&) = delete;

    /// Milliseconds into the current play; where it stopped once stopped, the sound's length once ended.
    double positionMs() const;
    float volume() const { return _volume; }
    /// 0 to 1; takes effect at once on a playing sound.
    void setVolume(float volume);
    float pan() const { return _pan; }
    void setPan(float pan);
    /// Stops the sound where it is; no end notice follows. Safe to call again.
    void stop();
    bool playing() const { return _playing; }
    const std::shared_ptr<const Sound>& sound() const { return _sound; }

    template <class P, class F>
    void listen(const Owner& owner, const Event<P>& event, F&& function) {
        _events.listen(owner, event, std::forward<F>(function));
    }
    void unlistenAll(const Owner& owner) { _events.unlistenAll(owner); }

private:
    friend class AudioDevice;
    /// Starts the sound on a new source with `buffer` holding its samples.
    void start(unsigned buffer);
    /// Whether it played to its end since the last call; called between frames.
    bool reachedEnd();
    /// Lets go of the source; the device is closing.
    void detach();
    void applyPan();
    void releaseSource();
    bool endless() const { return _plays <= 0; }

    std::shared_ptr<const Sound> _sound;
    EventDispatcher _events;
    unsigned _source = 0;
    std::size_t _startFrame = 0;
    int _plays;  // 0 or less: until stopped
    float _volume;
    float _pan;
    bool _playing = true;
    double _finalPositionMs = 0;
};

}  // namespace rez
