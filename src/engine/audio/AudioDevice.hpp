#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/app/FramePump.hpp"
#include "engine/audio/SoundChannel.hpp"

namespace rez {

class Sound;

/// The audio output: plays sounds on channels and hands over their end notices between frames.
///
/// When no output can be opened the game runs on without sound: every call still works and every
/// channel stays silent. One device is open at a time.
class AudioDevice final : public FramePump {
public:
    AudioDevice();
    ~AudioDevice() override;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Opens the system's output; false, with a log line, when there is none.
    bool open();
    /// Opens an output that plays only as `render` asks, for runs on virtual time: its time moves
    /// by the frames rendered, not by the clock.
    bool openOffline(int sampleRate = 44100);
    /// Mixes the next `frames` of an offline output and gives them as interleaved 16-bit stereo.
    std::vector<std::int16_t> render(int frames);
    /// Stops every channel without end notices and lets the output go; safe to call again.
    void close();
    bool available() const { return _context != nullptr; }

    /// Starts a sound; a missing sound or a closed device gives a silent channel.
    std::shared_ptr<SoundChannel> play(std::shared_ptr<const Sound> sound, const PlayOptions& options = {});

    /// Raises the end notices of channels that finished.
    void poll() override;
    /// While a channel that will end is playing, so that its notice comes on time.
    bool busy() const override;

private:
    struct CachedBuffer {
        std::weak_ptr<const Sound> sound;
        unsigned buffer = 0;
    };
    bool makeContext(const int* attributes);
    unsigned bufferFor(const std::shared_ptr<const Sound>& sound);
    void dropUnusedBuffers();

    void* _device = nullptr;
    void* _context = nullptr;
    bool _offline = false;
    std::vector<std::shared_ptr<SoundChannel>> _playing;
    std::unordered_map<const Sound*, CachedBuffer> _buffers;
};

}  // namespace rez
