/*
 * Plays decoded sounds through OpenAL, either on the default output or on a loopback device whose
 * samples the caller pulls with render. play uploads a sound once through bufferFor and starts a
 * channel on that buffer; poll later drops finished channels, tells their listeners and frees
 * buffers whose sounds are gone. Without a context, play still returns a channel, so callers work
 * the same way when there is no output. The channel list, buffer cache and context belong
 * together, and close takes them down in that order.
 */
#include "engine/audio/AudioDevice.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/Sound.hpp"
#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {
ALCdevice* asDevice(void* device) { return static_cast<ALCdevice*>(device); }
ALCcontext* asContext(void* context) { return static_cast<ALCcontext*>(context); }
}  // namespace

AudioDevice::AudioDevice() = default;

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open() {
    // Reopening starts from nothing: channels of the earlier output are detached and its buffers
    // deleted.
    close();
    _device = alcOpenDevice(nullptr);
    if (_device == nullptr) {
        EngineLog::warn("AudioDevice", "no audio output; the game goes on without sound");
        return false;
    }
    return makeContext(nullptr);
}

bool AudioDevice::openOffline(int sampleRate) {
    close();
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        EngineLog::warn("AudioDevice", "offline audio output is not supported");
        return false;
    }
    // Loopback functions belong to an extension, so they are looked up at run time, and the result
    // may be null.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    _device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    if (_device == nullptr) {
        EngineLog::warn("AudioDevice", "cannot open an offline audio output");
        return false;
    }
    // Set before the context is made, because a failure there runs close, which clears it again.
    _offline = true;
    // Stereo 16-bit samples have to match what render allocates: two int16 values a frame. The
    // list of pairs ends with 0.
    const ALCint attributes[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, sampleRate, 0};
    return makeContext(attributes);
}

bool AudioDevice::makeContext(const int* attributes) {
    _context = alcCreateContext(asDevice(_device), attributes);
    if (_context == nullptr || alcMakeContextCurrent(asContext(_context)) == ALC_FALSE) {
        EngineLog::warn("AudioDevice", "cannot start the audio output; the game goes on without sound");
        // Closes the device too, so a failed start leaves nothing half open.
        close();
        return false;
    }
    return true;
}

std::vector<std::int16_t> AudioDevice::render(int frames) {
    // Filled with zeros up front, so every early return and a missing render function give silence
    // of the requested length. 480 frames make 960 values; a negative count gives an empty vector.
    std::vector<std::int16_t> out(static_cast<std::size_t>(std::max(0, frames)) * 2, 0);
    if (!_offline || _context == nullptr || frames <= 0) return out;
    static const auto renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (renderSamples != nullptr) renderSamples(asDevice(_device), out.data(), frames);
    return out;
}

void AudioDevice::close() {
    // Channels let go first, since OpenAL refuses to delete a buffer that is still attached to a
    // source.
    for (const auto& channel : _playing) channel->detach();
    _playing.clear();
    if (_context != nullptr) {
        // Buffers are deleted while the context is still current. It is then made non-current
        // before being destroyed, and the device closes last because the context depends on it.
        for (auto& [sound, cached] : _buffers) alDeleteBuffers(1, &cached.buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(asContext(_context));
        _context = nullptr;
    }
    _buffers.clear();
    if (_device != nullptr) {
        alcCloseDevice(asDevice(_device));
        _device = nullptr;
    }
    _offline = false;
}

// Gives the OpenAL buffer for a sound, uploading it on first use, or 0 if the upload fails. The
// cache is keyed by the sound's address and does not keep the sound alive. A failed upload is not
// cached, so the next play tries again.
unsigned AudioDevice::bufferFor(const std::shared_ptr<const Sound>& sound) {
    auto it = _buffers.find(sound.get());
    // An entry whose sound has gone belongs to an older sound that lived at the same address.
    if (it != _buffers.end() && !it->second.sound.expired()) return it->second.buffer;
    if (it != _buffers.end()) {
        alDeleteBuffers(1, &it->second.buffer);
        _buffers.erase(it);
    }
    ALuint buffer = 0;
    // Clears any earlier error, so that the check below speaks for this upload alone.
    alGetError();
    alGenBuffers(1, &buffer);
    const ALenum format = sound->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    // OpenAL wants the size in bytes: 1000 samples are 2000 bytes.
    alBufferData(buffer, format, sound->samples().data(), static_cast<ALsizei>(sound->samples().size() * sizeof(std::int16_t)),
                 sound->sampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        EngineLog::warn("AudioDevice", "a sound of {} ms could not be handed to the audio output", sound->durationMs());
        return 0;
    }
    _buffers.emplace(sound.get(), CachedBuffer{sound, buffer});
    return buffer;
}

std::shared_ptr<SoundChannel> AudioDevice::play(std::shared_ptr<const Sound> sound, const PlayOptions& options) {
    // The channel is made before any check, so the caller gets one even for a null or empty sound,
    // or when no output is open.
    auto channel = std::make_shared<SoundChannel>(sound, options);
    if (_context == nullptr || !sound || sound->frames() == 0) return channel;
    const unsigned buffer = bufferFor(sound);
    if (buffer == 0) return channel;
    channel->start(buffer);
    // A channel that got no source is not tracked: poll will not watch it and busy does not count
    // it.
    if (channel->_source != 0) _playing.push_back(channel);
    return channel;
}

void AudioDevice::poll() {
    if (_playing.empty()) {
        dropUnusedBuffers();
        return;
    }
    // A listener may start or stop sounds: collect first, then tell.
    std::vector<std::shared_ptr<SoundChannel>> ended;
    for (const auto& channel : _playing) {
        if (channel->reachedEnd()) ended.push_back(channel);
    }
    // Also removes channels that stopped without reaching their end; those get no ENDED event. The
    // finished ones stay alive in the collected list until their listeners have run.
    std::erase_if(_playing, [](const auto& channel) { return !channel->playing(); });
    for (const auto& channel : ended) channel->_events.dispatch(SoundChannelEvent::ENDED);
    dropUnusedBuffers();
}

bool AudioDevice::busy() const {
    // Endless channels are left out: they would keep this true for as long as they play.
    return std::any_of(_playing.begin(), _playing.end(), [](const auto& channel) { return !channel->endless(); });
}

void AudioDevice::dropUnusedBuffers() {
    // Sounds are kept alive by the channels that play them, so an expired one is in no source.
    for (auto it = _buffers.begin(); it != _buffers.end();) {
        if (it->second.sound.expired()) {
            alDeleteBuffers(1, &it->second.buffer);
            it = _buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace rez
