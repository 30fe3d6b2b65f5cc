/*
 * Checks that encoded sound bytes decode to the expected channel count, rate and length, and that
 * damaged bytes give nothing. The WAV input is assembled in memory by wavBytes, while Ogg and MP3
 * input is written to a temporary file by libsndfile and read back. All three start from the same
 * 200 ms tone, so a single loop can check them with a tolerance for each format.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/Sound.hpp"
#include "engine/audio/ToneFixture.hpp"
#include "engine/core/EngineLog.hpp"

namespace rez::test {
namespace {

// Encodes a tone with the audio library itself, so that no sound file need be kept with the tests.
std::vector<std::uint8_t> encoded(int format, const std::vector<std::int16_t>& samples) {
    // The format number in the name gives each encoding its own path.
    const auto path = std::filesystem::temp_directory_path() / ("sound-test-" + std::to_string(format));
    SF_INFO info{};
    info.samplerate = 44100;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        // ADD_FAILURE records the failure and carries on, which allows a return value here.
        ADD_FAILURE() << "cannot write format " << std::hex << format << ": " << sf_strerror(nullptr);
        return {};
    }
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    // Closing finishes the file, so it has to come before the bytes are read back.
    sf_close(file);
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

TEST(Sound, DecodesWavOggAndMp3) {
    const auto samples = tone(440, 200);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        double toleranceMs;  // lossy forms pad the start and end
    };
    const Case cases[] = {
        {"wav", wavBytes(samples), 0.1},
        {"ogg", encoded(SF_FORMAT_OGG | SF_FORMAT_VORBIS, samples), 30},
        {"mp3", encoded(SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, samples), 60},
    };
    for (const Case& c : cases) {
        auto sound = Sound::decode(c.bytes, c.name);
        ASSERT_TRUE(sound) << c.name;
        EXPECT_EQ(sound->channels(), 1) << c.name;
        EXPECT_EQ(sound->sampleRate(), 44100) << c.name;
        EXPECT_NEAR(sound->durationMs(), 200, c.toleranceMs) << c.name;
    }
}

TEST(Sound, DamagedDataGivesNone) {
    EngineLog::setSink([](LogLevel, std::string_view, std::string_view) {});
    auto wav = wavBytes(tone(440, 50));
    // A correct opening tag, then three of the four bytes of the size field.
    const std::vector<std::uint8_t> garbage = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_FALSE(Sound::decode(garbage));
    // 44 bytes is the whole header, which still announces 4410 bytes of samples (2205 of two bytes
    // each).
    EXPECT_FALSE(Sound::decode(std::span(wav).first(44))) << "a header without samples";
    EngineLog::setSink(nullptr);
}

}  // namespace
}  // namespace rez::test
