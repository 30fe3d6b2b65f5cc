#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/particles/ParticleConfig.hpp"

namespace rez {

class FrameClock;
class IAssetsManager;
class ParticleSystem;
class Random;
class TextureAtlas;

/// What the banners hand every effect they make: the clocks, the art, and the screen in stage pixels.
struct BannerContext {
    FrameClock& clock;
    Random& random;
    IAssetsManager& assets;
    float sf = 1;
    float width = 0;
    float height = 0;
};

/// A colour given as bytes alpha, red, green, blue.
constexpr ParticleColor argb(int a, int r, int g, int b) {
    return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, static_cast<float>(a) / 255};
}

/// What the halo, glare and star clouds of the streak and result banners share.
namespace BannerLooks {
inline constexpr std::string_view ATLAS = "permanent-assets";
inline constexpr std::string_view PRESET = "notification-bubbles";
inline constexpr RangedColor WHITE{argb(255, 255, 255, 255), argb(0, 0, 0, 0)};
/// Halos and glares end a little warm, some more than others.
inline constexpr RangedColor WARM_END{argb(255, 255, 255, 136), argb(0, 0, 0, 68)};
}  // namespace BannerLooks

/// How a banner changes one emitter of a preset: sizes and speeds in design pixels, the area as shares of the
/// message's width and height. Settings left empty keep the preset's value (speeds then scale with the screen).
struct EmitterLook {
    std::string_view texture;
    int maxParticles;
    std::optional<Ranged> lifespan;
    std::optional<Ranged> speed;
    std::optional<Ranged> rotationEnd;
    Point areaShare;
    Ranged startSize;
    Ranged finishSize;
    RangedColor startColor;
    RangedColor finishColor;
    std::optional<float> fadeInShare;
    std::optional<float> fadeOutShare;
};

/// Makes emitters of a particle preset held by the asset manager, changed by a look; none when the preset or
/// the texture is missing. The emitter is made idle: the caller places and starts it.
std::shared_ptr<ParticleSystem> makeBannerEmitter(const BannerContext& context, std::string_view preset,
                                                  const TextureAtlas& atlas, const EmitterLook& look, float messageWidth,
                                                  float messageHeight);

}  // namespace rez
