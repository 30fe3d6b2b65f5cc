#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/EventDispatcher.hpp"
#include "engine/core/Owner.hpp"
#include "engine/core/Tween.hpp"
#include "platform/managers/common/sound/SoundManagerEvent.hpp"

namespace rez {

class AudioDevice;
class FrameClock;
class Sound;
class SoundChannel;

/// One named sound of the sound player: its decoded sound, the channel of its current or last play,
/// where the next play continues, its loops and kind, its mute flag and a running volume fade.
///
/// Raises "sound.item.play.complete" and "sound.item.fade.complete" on itself. Made with `make_shared`,
/// so that its events can carry it.
class SoundItem final : public Owner, public std::enable_shared_from_this<SoundItem> {
public:
    /// A sound of none gives an item that plays nothing audible.
    SoundItem(std::string name, std::shared_ptr<const Sound> sound, AudioDevice& device, FrameClock& clock);
    ~SoundItem() override;
    SoundItem(const SoundItem&) = delete;
    SoundItem& operator=(const SoundItem&) = delete;

    /// Plays from `startTime` milliseconds, or from the stored position when it is 0, stopping a play
    /// that runs first. Loops counts the plays (0 and 1 once, negative until stopped); every repeat
    /// begins at the start of the sound.
    void play(double startTime = 0, int loops = 0, double volume = 1, bool asMusic = false);
    /// Stops the play and keeps where it was, for the next play at 0.
    void pause();
    /// The same as `pause`: a stopped sound continues where it stopped.
    void stop();
    /// Takes the fade off the clock and lets the channel go; the item plays nothing afterwards.
    void destroy();
    /// Moves the volume to `endVolume` over `fadeLength` seconds of frame time, evenly. A fade to 0 begins
    /// at its kind's volume of the sound player, any other fade at 0. A new fade replaces one that runs.
    void fade(double endVolume = 0, double fadeLength = 1, bool stopOnComplete = false);
    /// Takes the settings of a play that is to begin later (by a play at 0), without playing.
    void prepare(int loops, double volume, bool asMusic);

    const std::string& name() const { return _name; }
    const std::shared_ptr<const Sound>& sound() const { return _sound; }
    /// The channel of the current or last play; none before the first play with a sound.
    const std::shared_ptr<SoundChannel>& channel() const { return _channel; }
    /// Milliseconds at which the next play at 0 begins.
    int position() const { return _position; }
    /// Where the channel is, in milliseconds: live while it plays.
    double channelPosition() const;
    /// Not playing.
    bool paused() const { return _paused; }
    bool isPlaying() const { return _isPlaying; }
    /// The start time of the last play.
    std::optional<double> startTime() const { return _startTime; }
    int loops() const { return _loops; }
    bool isMusic() const { return _isMusic; }
    /// Waits to be continued by the sound player's play-all.
    bool pausedByAll() const { return _pausedByAll; }
    void setPausedByAll(bool marked) { _pausedByAll = marked; }

    /// A muted item plays on at volume 0, and is heard at its volume again once unmuted.
    void setMuted(bool muted);
    bool isMuted() const { return _muted; }
    /// What is heard: 0 while muted.
    double volume() const;
    /// Kept while muted, and heard once unmuted.
    void setVolume(double volume);
    const TweenHandle& fadeTween() const { return _fadeTween; }

    template <class F>
    void listen(const Owner& owner, const Event<SoundManagerEvent>& event, F&& function) {
        _events.listen(owner, event, std::forward<F>(function));
    }
    template <class C>
    void listen(C* owner, const Event<SoundManagerEvent>& event, void (C::*member)(const SoundManagerEvent&)) {
        _events.listen(owner, event, member);
    }
    void unlistenAll(const Owner& owner) { _events.unlistenAll(owner); }

private:
    /// What pause and stop share: the channel ends and its position is kept.
    void halt();
    void onChannelEnded();
    float heardVolume() const { return _muted ? 0.0f : static_cast<float>(_volume); }

    std::string _name;
    std::shared_ptr<const Sound> _sound;
    AudioDevice& _device;
    FrameClock& _clock;
    EventDispatcher _events;
    std::shared_ptr<SoundChannel> _channel;
    int _position = 0;
    bool _paused = true;
    std::optional<double> _startTime;
    int _loops = 0;
    bool _pausedByAll = false;
    bool _isMusic = false;
    bool _isPlaying = false;
    double _volume = 1;
    bool _muted = false;
    TweenHandle _fadeTween;
};

}  // namespace rez
