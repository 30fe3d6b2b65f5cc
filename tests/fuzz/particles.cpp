// A particle preset comes from the asset host: any bytes must give settings that an emitter can run on, frame
// after frame, in bounded time and memory.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/FrameClock.hpp"
#include "engine/core/Random.hpp"
#include "engine/image/Bitmap.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/GpuTexture.hpp"

namespace {

constexpr int PICTURE_SIDE = 16;
constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr int FRAMES = 90;
// A frame that came late, as after a pause of the game.
constexpr double LATE_FRAME_SECONDS = 0.5;
constexpr std::uint64_t SEED = 7;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const rez::ParticleConfig config = rez::ParticleConfig::fromPreset(xml, "fuzzed");
    rez::FrameClock clock;
    rez::Random random(SEED);
    auto picture = rez::Texture::fromGpu(rez::GpuTexture::fromBitmap(std::make_shared<rez::Bitmap>(PICTURE_SIDE, PICTURE_SIDE)));
    auto emitter = std::make_shared<rez::ParticleSystem>(config, picture, clock, random);
    emitter->setDistanceSpan(200.0f);
    emitter->start();
    for (int frame = 0; frame < FRAMES; ++frame) {
        clock.advanceTime(frame == FRAMES / 2 ? LATE_FRAME_SECONDS : FRAME_SECONDS);
        emitter->bounds(nullptr);
    }
    static_cast<void>(config.blendMode());
    emitter->stop();
    clock.advanceTime(LATE_FRAME_SECONDS);
    emitter->dispose();
    return 0;
}
