/*
 * Turns a preset held by the asset manager into a particle emitter, and tunes one such emitter for
 * rewards. `makeRewardSparkles` builds on `makePresetEmitter` and edits the finished emitter's
 * settings in place, so what it doesn't touch stays as the preset has it.
 */
#include "app/views/common/PresetEmitter.hpp"

#include <pugixml.hpp>

#include <sstream>

#include "engine/particles/ParticleSystem.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

constexpr float SPARKLE_SPREAD = 0.4f;
constexpr float SPARKLE_SIZE = 0.5f;
constexpr float SPARKLE_FADE = 0.15f;

}  // namespace

std::shared_ptr<ParticleSystem> makePresetEmitter(const IAssetsManager& assets, std::string_view preset,
                                                  std::shared_ptr<Texture> texture, FrameClock& clock, Random& random) {
    const auto document = assets.getXml(preset);
    if (!document || !texture) return nullptr;
    // The parser of presets takes text, so the document is written back to a string first.
    std::ostringstream xml;
    document->save(xml);
    auto emitter =
        std::make_shared<ParticleSystem>(ParticleConfig::fromPreset(xml.str(), preset), std::move(texture), clock, random);
    // Particles must not take touches meant for what lies beneath them.
    emitter->setTouchable(false);
    return emitter;
}

std::shared_ptr<ParticleSystem> makeRewardSparkles(const IAssetsManager& assets, std::shared_ptr<Texture> star, FrameClock& clock,
                                                   Random& random, float sf, float width) {
    auto sparkles = makePresetEmitter(assets, "result-stars", std::move(star), clock, random);
    if (!sparkles) return nullptr;
    ParticleConfig& config = sparkles->config();
    // Value and variance get the same factor, which keeps their proportion: a speed of 100 ± 20 at
    // a factor of 1.5 becomes 150 ± 30, and a size of 40 ± 10 becomes 30 ± 7.5.
    config.speed = {config.speed.value * sf, config.speed.variance * sf};
    // Replaces the preset's spread: a width of 300 gives 120.
    config.sourcePositionVariance.x = SPARKLE_SPREAD * width;
    const float size = SPARKLE_SIZE * sf;
    config.startSize = {config.startSize.value * size, config.startSize.variance * size};
    config.finishSize = {config.finishSize.value * size, config.finishSize.variance * size};
    // Ordinary alpha blending, in place of the blend that the preset names.
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    config.fadeInTime = SPARKLE_FADE;
    config.fadeOutTime = SPARKLE_FADE;
    config.fadeInShare = 0;
    config.fadeOutShare = 0;
    return sparkles;
}

}  // namespace rez
