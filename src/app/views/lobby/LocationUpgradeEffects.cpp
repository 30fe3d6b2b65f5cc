/*
 * Builds three particle emitters from one shared preset and starts them together. A table row per
 * burst holds its picture and its changes to the preset; makeBurst applies that row, and the place
 * and scale factor given by the caller, to the emitter's config. A burst that can't be built
 * leaves its slot null, which start skips, so the others still play. The emission time is stored
 * in each config by make and read back from it by start, so make has to come first.
 */
#include "app/views/lobby/LocationUpgradeEffects.hpp"

#include <cmath>

#include "app/views/common/PresetEmitter.hpp"
#include "engine/assets/TextureAtlas.hpp"
#include "engine/particles/ParticleSystem.hpp"

namespace rez {

namespace {

/// How one burst changes the preset. Speeds and the vertical spread multiply the preset's values; sizes are design
/// pixels, cut to whole pixels once multiplied by the scale factor, unless they follow the picture.
struct Burst {
    const char* texture;
    int maxParticles;
    float speed, speedVariance;
    float spreadAcross;  // of the icon's width, either side
    float spreadUpDown;
    float startSize, startSizeVariance, endSize, endSizeVariance;
    float sizeOfPicture;  // above 0: both sizes are this many times the picture's width
    bool additive;
    bool yellowing;
    float fadeIn, fadeOut;
    float angleVariance;
    float lifespan;
    float height;  // design pixels above the box's bottom edge
    double emits;  // seconds
};

// The rows are filled by position, so the order of the fields in Burst must match them.
constexpr Burst HALOS{"white-particle", 10, 1.2f, 0, 0.4f, 0.3f, 260, 50, 80, 40, 0, false, false, 0.4f, 0.1f, 0, 1, 60, 0.5};
constexpr Burst SPARKS{"white-particle", 10, 6, 2, 0.4f, 0, 20, 10, 5, 2, 0, true, true, 0.1f, 0.1f, 15, 0.5f, 50, 0.6};
constexpr Burst COINS{"coin_single", 20, 1.2f, 0.5f, 0.2f, 0.3f, 0, 0, 0, 0, 1.5f, false, false, 0.4f, 0.2f, 0, 1, 60, 0.5};
// A burst's place here is its index in the returned array, and the length must stay equal to that
// array's.
constexpr std::array<const Burst*, 3> BURSTS{&HALOS, &SPARKS, &COINS};

// Truncates after scaling: 50 design pixels at a factor of 0.75 give 37.5, so 37.
float pixels(float design, float sf) { return std::trunc(design * sf); }

std::shared_ptr<ParticleSystem> makeBurst(const IAssetsManager& assets, const TextureAtlas& permanent, FrameClock& clock,
                                          Random& random, const LocationUpgradeEffects::Place& place, const Burst& burst) {
    auto picture = permanent.texture(burst.texture);
    if (!picture) return nullptr;
    // Read now, because the picture is moved into the emitter on the next line.
    const float pictureWidth = picture->width();
    auto effect = makePresetEmitter(assets, LocationUpgradeEffects::PRESET, std::move(picture), clock, random);
    if (!effect) return nullptr;
    const float sf = place.sf;
    ParticleConfig& config = effect->config();
    config.maxParticles = burst.maxParticles;
    config.speed = {config.speed.value * burst.speed * sf, config.speed.variance * burst.speedVariance * sf};
    // The sideways spread replaces the preset's and follows the icon's width, while the vertical
    // one scales the preset's own value.
    config.sourcePositionVariance = {burst.spreadAcross * place.width, config.sourcePositionVariance.y * burst.spreadUpDown * sf};
    if (burst.sizeOfPicture > 0) {
        // No scale factor here: a coin picture 40 wide gives particles of 60, with no variance and
        // no change of size over their life.
        config.startSize = {burst.sizeOfPicture * pictureWidth, 0};
        config.finishSize = config.startSize;
    } else {
        config.startSize = {pixels(burst.startSize, sf), pixels(burst.startSizeVariance, sf)};
        config.finishSize = {pixels(burst.endSize, sf), pixels(burst.endSizeVariance, sf)};
    }
    config.blendFuncSource = ParticleConfig::BLEND_SRC_ALPHA;
    config.blendFuncDestination = burst.additive ? ParticleConfig::BLEND_ONE : ParticleConfig::BLEND_ONE_MINUS_SRC_ALPHA;
    // Alpha stays 1 from start to finish, so the fading is left to the fade times below.
    config.startColor = {{1, 1, 1, 1}, {0, 0, 0, 0}};
    config.finishColor = burst.yellowing ? RangedColor{{1, 1, 0x88 / 255.0f, 1}, {0, 0, 0x44 / 255.0f, 0}}
                                         : RangedColor{{1, 1, 1, 1}, {0, 0, 0, 0}};
    config.fadeInTime = burst.fadeIn;
    config.fadeOutTime = burst.fadeOut;
    config.fadeInShare = 0;
    config.fadeOutShare = 0;
    config.angle = {-90, burst.angleVariance};
    config.lifespan = {burst.lifespan, 0};
    config.duration = burst.emits;
    // Y grows downwards, so subtracting lifts the source above the box's bottom edge.
    effect->setPosition(place.centreX, place.bottom - burst.height * sf);
    return effect;
}

}  // namespace

std::array<std::shared_ptr<ParticleSystem>, 3> LocationUpgradeEffects::make(const IAssetsManager& assets,
                                                                            const TextureAtlas& permanent, FrameClock& clock,
                                                                            Random& random, const Place& place) {
    std::array<std::shared_ptr<ParticleSystem>, 3> effects;
    for (std::size_t i = 0; i < BURSTS.size(); ++i) effects[i] = makeBurst(assets, permanent, clock, random, place, *BURSTS[i]);
    return effects;
}

void LocationUpgradeEffects::start(const std::array<std::shared_ptr<ParticleSystem>, 3>& effects) {
    for (const auto& effect : effects) {
        if (effect) effect->start(effect->config().duration);
    }
}

}  // namespace rez
