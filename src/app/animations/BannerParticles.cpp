/*
 * Builds a banner's particle emitter from a preset and then overwrites its settings with those of
 * a look, turning design pixels into stage pixels by the context's scale.
 */
#include "app/animations/BannerParticles.hpp"

#include "app/views/common/PresetEmitter.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/core/Numbers.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "platform/managers/common/IAssetsManager.hpp"

namespace rez {

namespace {

float whole(float value) { return static_cast<float>(truncateToInt64(value)); }

// Value and variance lose their fractions separately: 25 with variance 5 at scale 0.5 gives 12 and
// 2, not 12.5 and 2.5.
Ranged scaled(const Ranged& design, float sf) { return {whole(design.value * sf), whole(design.variance * sf)}; }

}  // namespace

std::shared_ptr<ParticleSystem> makeBannerEmitter(const BannerContext& context, std::string_view preset,
                                                  const TextureAtlas& atlas, const EmitterLook& look, float messageWidth,
                                                  float messageHeight) {
    auto emitter = makePresetEmitter(context.assets, preset, atlas.texture(look.texture), context.clock, context.random);
    // With no emitter there is nothing to change, so callers must check for null.
    if (!emitter) return nullptr;
    ParticleConfig& config = emitter->config();
    config.maxParticles = look.maxParticles;
    if (look.lifespan) config.lifespan = *look.lifespan;
    if (look.speed) {
        config.speed = scaled(*look.speed, context.sf);
    } else {
        // The preset's own speed is scaled too, but keeps its fraction, unlike a speed from the
        // look.
        config.speed = {config.speed.value * context.sf, config.speed.variance * context.sf};
    }
    if (look.rotationEnd) config.rotationEnd = *look.rotationEnd;
    // A share of 0.5 on a message 400 wide gives a variance of 200.
    config.sourcePositionVariance = {look.areaShare.x * messageWidth, look.areaShare.y * messageHeight};
    config.startSize = scaled(look.startSize, context.sf);
    config.finishSize = scaled(look.finishSize, context.sf);
    config.startColor = look.startColor;
    config.finishColor = look.finishColor;
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    if (look.fadeInShare) config.fadeInShare = *look.fadeInShare;
    if (look.fadeOutShare) config.fadeOutShare = *look.fadeOutShare;
    return emitter;
}

}  // namespace rez
