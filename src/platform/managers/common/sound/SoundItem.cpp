#include "platform/managers/common/sound/SoundItem.hpp"

#include <algorithm>

#include "engine/audio/AudioDevice.hpp"
#include "engine/audio/Sound.hpp"
#include "engine/audio/SoundChannel.hpp"
#include "engine/core/FrameClock.hpp"
#include "engine/core/Numbers.hpp"
#include "platform/managers/common/IAssetsManager.hpp"
#include "platform/managers/web/SoundManager.hpp"

namespace rez {

SoundItem::SoundItem(std::string name, std::shared_ptr<const Sound> sound, AudioDevice& device, FrameClock& clock)
    : _name(std::move(name)), _sound(std::move(sound)), _device(device), _clock(clock) {}

SoundItem::~SoundItem() {
    // The fade ends with its owner; only the channel, which the device also holds, has to be told.
    if (_channel) {
        _channel->unlistenAll(*this);
        _channel->stop();
    }
}

void SoundItem::play(double startTime, int loops, double volume, bool asMusic) {
    if (!_paused) stop();
    _isMusic = asMusic;
    _volume = std::clamp(volume, 0.0, 1.0);
    _startTime = startTime;
    _loops = loops;
    if (startTime != 0) _position = std::max(0, truncateToInt(startTime));
    if (!_sound) return;
    // The device repeats the sound itself, so that the plays join without a gap whatever the frame rate;
    // every repeat after the first begins at the start of the sound.
    _channel =
        _device.play(_sound, PlayOptions{.startMs = static_cast<double>(_position), .loops = loops, .volume = heardVolume()});
    _channel->listen(*this, SoundChannelEvent::ENDED, [this] { onChannelEnded(); });
    _isPlaying = true;
    _paused = false;
}

void SoundItem::pause() { halt(); }

void SoundItem::stop() { halt(); }

void SoundItem::halt() {
    // Only a live channel knows a new position: one that ended or was stopped already holds none for us.
    if (_isPlaying && _channel) _position = std::max(0, truncateToInt(_channel->positionMs()));
    if (_channel) {
        _channel->unlistenAll(*this);
        _channel->stop();
    }
    _isPlaying = false;
    _paused = true;
}

void SoundItem::onChannelEnded() {
    // A listener of the end may make the sound player forget this item.
    const std::shared_ptr<SoundItem> self = shared_from_this();
    _channel->unlistenAll(*this);
    _isPlaying = false;
    _paused = true;
    _position = 0;
    _events.dispatch(SoundManagerEvent::SOUND_ITEM_PLAY_COMPLETE, SoundManagerEvent{self});
}

void SoundItem::prepare(int loops, double volume, bool asMusic) {
    if (!_paused) halt();
    _paused = true;
    _loops = loops;
    _volume = std::clamp(volume, 0.0, 1.0);
    _isMusic = asMusic;
}

void SoundItem::destroy() {
    _clock.remove(_fadeTween);
    _fadeTween = {};
    if (_channel) {
        _channel->unlistenAll(*this);
        _channel->stop();
        _channel.reset();
    }
    _sound.reset();
    _isPlaying = false;
}

void SoundItem::fade(double endVolume, double fadeLength, bool stopOnComplete) {
    // The tween reads and writes the volume the item keeps, so that muting during a fade stays silent
    // and unmuting is heard at the volume the fade has reached.
    static constexpr TweenProperty<SoundItem> KEPT_VOLUME{[](const SoundItem& item) { return item._volume; },
                                                          [](SoundItem& item, double value) { item.setVolume(value); }};
    _clock.remove(_fadeTween);
    const double kindVolume = _isMusic ? SoundManager::musicVolume : SoundManager::soundVolume;
    setVolume(endVolume == 0 ? kindVolume : 0);
    _fadeTween = _clock.tween(*this, fadeLength).to(KEPT_VOLUME, endVolume).onComplete(*this, [this, stopOnComplete] {
        const std::shared_ptr<SoundItem> self = shared_from_this();
        _fadeTween = {};
        if (stopOnComplete) stop();
        _events.dispatch(SoundManagerEvent::SOUND_ITEM_FADE_COMPLETE, SoundManagerEvent{self});
    });
}

double SoundItem::channelPosition() const { return _channel ? _channel->positionMs() : _position; }

void SoundItem::setMuted(bool muted) {
    _muted = muted;
    if (_channel) _channel->setVolume(heardVolume());
}

double SoundItem::volume() const { return _channel ? _channel->volume() : heardVolume(); }

void SoundItem::setVolume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_channel && !_muted) _channel->setVolume(heardVolume());
}

}  // namespace rez
