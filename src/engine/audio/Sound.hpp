#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace rez {

/// A decoded sound in memory: 16-bit samples, one or two channels interleaved. Plain data, so it
/// may be decoded on any thread.
class Sound {
public:
    /// Decodes MP3, WAV, OGG Vorbis or another form the audio library reads; none, with a log line
    /// naming `name`, when the data is none of them, is damaged or has more than two channels.
    static std::shared_ptr<Sound> decode(std::span<const std::uint8_t> bytes, std::string_view name = {});
    /// A sound made in memory; `samples` holds `channels` values for each frame.
    static std::shared_ptr<Sound> fromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate);

    int channels() const { return _channels; }
    int sampleRate() const { return _sampleRate; }
    std::size_t frames() const { return _channels > 0 ? _samples.size() / static_cast<std::size_t>(_channels) : 0; }
    double durationMs() const;
    const std::vector<std::int16_t>& samples() const { return _samples; }

private:
    std::vector<std::int16_t> _samples;
    int _channels = 1;
    int _sampleRate = 44100;
};

}  // namespace rez
