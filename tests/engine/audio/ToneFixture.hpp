/*
 * Generates sine samples and wraps samples in a WAV header, giving audio tests input with a known
 * length and loudness.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace rez::test {

/// A sine tone of 16-bit mono samples.
inline std::vector<std::int16_t> tone(double hertz, int milliseconds, int sampleRate = 44100, double amplitude = 0.5) {
    // Widened before multiplying, so long tones do not overflow int. 100 ms at 44100 gives 4410
    // samples, and a fraction of a sample is dropped.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(sampleRate) * milliseconds / 1000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2.0 * 3.14159265358979 * hertz * static_cast<double>(i) / sampleRate;
        // Amplitudes up to 1 fit 16 bits; the default 0.5 peaks near 16383.
        samples[i] = static_cast<std::int16_t>(std::lround(std::sin(phase) * amplitude * 32767));
    }
    return samples;
}

/// The samples as a mono 16-bit WAV file.
inline std::vector<std::uint8_t> wavBytes(const std::vector<std::int16_t>& samples, int sampleRate = 44100) {
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    // Copies exactly four characters, hence the trailing space in "fmt ".
    const auto text = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    // Lowest byte first, as WAV requires: 44100 is 0xAC44 and becomes 44 AC 00 00.
    const auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    text("RIFF");
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header.
    u32(36 + dataSize);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, then bytes per frame and bits per sample; all three follow from mono
    // 16-bit.
    u32(static_cast<std::uint32_t>(sampleRate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(dataSize);
    for (std::int16_t sample : samples) u16(static_cast<std::uint16_t>(sample));
    return out;
}

}  // namespace rez::test
