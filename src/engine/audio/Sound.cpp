/*
 * Turns an encoded sound held in memory into interleaved 16-bit samples. Decoding lets libsndfile
 * pull the bytes through callbacks that share one cursor, gathers the output block by block and
 * passes it to fromSamples, which fills in the finished object. Data that is refused gives a null
 * pointer and a log line, so callers must check the result.
 */
#include "engine/audio/Sound.hpp"

#include <sndfile.h>

#include <cstring>
#include <string>

#include "engine/core/EngineLog.hpp"

namespace rez {

namespace {

// Lets the audio library read from memory instead of a file.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    // Stays between 0 and the size: seek clamps it and read advances by no more than what is left.
    // The subtraction in read therefore never goes negative.
    sf_count_t position = 0;

    static sf_count_t length(void* self) { return static_cast<sf_count_t>(static_cast<MemoryReader*>(self)->bytes.size()); }
    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        auto* reader = static_cast<MemoryReader*>(self);
        const auto size = static_cast<sf_count_t>(reader->bytes.size());
        sf_count_t target = offset;
        if (whence == SEEK_CUR) target += reader->position;
        if (whence == SEEK_END) target += size;
        // With 100 bytes, SEEK_END and -10 lands on 90, while SEEK_END and 20 is held at 100.
        reader->position = std::clamp<sf_count_t>(target, 0, size);
        return reader->position;
    }
    static sf_count_t read(void* out, sf_count_t count, void* self) {
        auto* reader = static_cast<MemoryReader*>(self);
        const auto size = static_cast<sf_count_t>(reader->bytes.size());
        const sf_count_t n = std::clamp<sf_count_t>(count, 0, size - reader->position);
        if (n > 0) std::memcpy(out, reader->bytes.data() + reader->position, static_cast<std::size_t>(n));
        reader->position += n;
        return n;
    }
    static sf_count_t write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t tell(void* self) { return static_cast<MemoryReader*>(self)->position; }
};

}  // namespace

std::shared_ptr<Sound> Sound::decode(std::span<const std::uint8_t> bytes, std::string_view name) {
    MemoryReader reader{bytes};
    SF_VIRTUAL_IO io{&MemoryReader::length, &MemoryReader::seek, &MemoryReader::read, &MemoryReader::write, &MemoryReader::tell};
    SF_INFO info{};
    // The handle keeps pointers to the reader on this stack frame, so it has to be closed before
    // the function returns.
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &reader);
    if (file == nullptr) {
        // There is no handle after a failed open; a null one asks libsndfile for the error of that
        // open.
        EngineLog::warn("Sound", "\"{}\" is not a sound that can be read: {}", name, sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) {
        EngineLog::warn("Sound", "\"{}\" has {} channels at {} Hz; only mono and stereo play", name, info.channels,
                        info.samplerate);
        sf_close(file);
        return nullptr;
    }
    // Some forms do not know their length in advance: read in blocks until the data ends.
    constexpr sf_count_t BLOCK_FRAMES = 16384;
    std::vector<std::int16_t> samples;
    // The stated length only sizes the reservation. A count of 2^31 frames or more reserves
    // nothing, and the loop still takes whatever the data really holds.
    if (info.frames > 0 && info.frames < (sf_count_t{1} << 31)) {
        samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
    }
    std::vector<std::int16_t> block(static_cast<std::size_t>(BLOCK_FRAMES * info.channels));
    for (;;) {
        const sf_count_t got = sf_readf_short(file, block.data(), BLOCK_FRAMES);
        if (got <= 0) break;
        // The count is in frames, not values: 100 stereo frames append 200 samples.
        samples.insert(samples.end(), block.begin(), block.begin() + got * info.channels);
    }
    // Must be read before closing, since the error lives in the handle.
    const int error = sf_error(file);
    sf_close(file);
    if (error != SF_ERR_NO_ERROR || samples.empty()) {
        EngineLog::warn("Sound", "\"{}\" is damaged or empty", name);
        return nullptr;
    }
    return fromSamples(std::move(samples), info.channels, info.samplerate);
}

std::shared_ptr<Sound> Sound::fromSamples(std::vector<std::int16_t> samples, int channels, int sampleRate) {
    auto sound = std::make_shared<Sound>();
    sound->_channels = std::clamp(channels, 1, 2);
    sound->_sampleRate = sampleRate > 0 ? sampleRate : 44100;
    sound->_samples = std::move(samples);
    // Needs the channel count set above, because frames() divides by it. Five stereo samples make
    // 2 whole frames, so 4 samples stay.
    sound->_samples.resize(sound->frames() * static_cast<std::size_t>(sound->_channels));  // whole frames only
    return sound;
}

double Sound::durationMs() const { return static_cast<double>(frames()) * 1000.0 / _sampleRate; }

}  // namespace rez
