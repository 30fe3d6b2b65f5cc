#include "engine/audio/SoundChannel.hpp"

#include <AL/al.h>

#include <cmath>
#include <vector>

#include "engine/audio/Sound.hpp"

namespace rez {

namespace {
// A count this high is taken as "until stopped": each counted play takes a place in the source's queue.
constexpr int MAX_COUNTED_PLAYS = 1000;
}  // namespace

SoundChannel::SoundChannel(std::shared_ptr<const Sound> sound, const PlayOptions& options)
    : _sound(std::move(sound)),
      _plays(options.loops < 0 || options.loops > MAX_COUNTED_PLAYS ? 0 : std::max(1, options.loops)),
      _volume(std::clamp(options.volume, 0.0f, 1.0f)),
      _pan(std::clamp(options.pan, -1.0f, 1.0f)) {
    const double frames = _sound ? static_cast<double>(_sound->frames()) : 0;
    const double start = _sound ? options.startMs * _sound->sampleRate() / 1000.0 : 0;
    _startFrame = static_cast<std::size_t>(std::clamp(start, 0.0, std::max(0.0, frames - 1)));
    _finalPositionMs = _sound ? static_cast<double>(_startFrame) * 1000.0 / _sound->sampleRate() : 0;
}

SoundChannel::~SoundChannel() { releaseSource(); }

void SoundChannel::start(unsigned buffer) {
    alGetError();
    alGenSources(1, &_source);
    if (alGetError() != AL_NO_ERROR) {
        _source = 0;  // out of sources: this play stays silent
        return;
    }
    if (endless()) {
        alSourcei(_source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(_source, AL_LOOPING, AL_TRUE);
    } else {
        // The same buffer queued once for each play repeats without a gap between frames.
        const std::vector<ALuint> queue(static_cast<std::size_t>(_plays), buffer);
        alSourceQueueBuffers(_source, static_cast<ALsizei>(queue.size()), queue.data());
    }
    alSourcef(_source, AL_GAIN, _volume);
    applyPan();
    alSourcei(_source, AL_SAMPLE_OFFSET, static_cast<ALint>(_startFrame));
    alSourcePlay(_source);
}

double SoundChannel::positionMs() const {
    if (!_playing || _source == 0 || !_sound) return _finalPositionMs;
    ALint offset = 0;
    alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
    // Over a queue of plays the offset runs on from play to play.
    const std::size_t frames = std::max<std::size_t>(1, _sound->frames());
    return static_cast<double>(static_cast<std::size_t>(std::max(0, offset)) % frames) * 1000.0 / _sound->sampleRate();
}

void SoundChannel::setVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    if (_source != 0) alSourcef(_source, AL_GAIN, _volume);
}

void SoundChannel::setPan(float pan) {
    _pan = std::clamp(pan, -1.0f, 1.0f);
    applyPan();
}

void SoundChannel::applyPan() {
    if (_source == 0) return;
    // A source beside the listener on a unit circle: left and right without a change in loudness.
    alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(_source, AL_POSITION, _pan, 0.0f, -std::sqrt(1.0f - _pan * _pan));
}

void SoundChannel::stop() {
    if (!_playing) return;
    _finalPositionMs = positionMs();
    _playing = false;
    releaseSource();
}

bool SoundChannel::reachedEnd() {
    if (!_playing || _source == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_STOPPED) return false;
    _playing = false;
    _finalPositionMs = _sound->durationMs();
    releaseSource();
    return true;
}

void SoundChannel::detach() {
    if (_playing) _finalPositionMs = positionMs();
    _playing = false;
    releaseSource();
}

void SoundChannel::releaseSource() {
    if (_source == 0) return;
    alSourceStop(_source);
    alDeleteSources(1, &_source);
    _source = 0;
}

}  // namespace rez
