#pragma once

#include <string_view>

#include "engine/geom/Geometry.hpp"
#include "engine/render/BlendMode.hpp"

namespace rez {

/// A value and how far each particle's own value may stray from it, either way.
struct Ranged {
    float value = 0;
    float variance = 0;
};

/// A colour with each channel, alpha included, from 0 to 1.
struct ParticleColor {
    float r = 1, g = 1, b = 1, a = 1;
};

/// A colour and the spread of each channel.
struct RangedColor {
    ParticleColor value;
    ParticleColor variance{0, 0, 0, 0};
};

/// Everything a gravity emitter is made of, read from a preset and free to change at any time.
///
/// Lengths are in the emitter's own pixels with y pointing down, so an angle of -90 degrees points up.
/// Angles and rotations are in degrees, times in seconds.
struct ParticleConfig {
    /// Particles are born anywhere within this distance of the emitter, on each axis.
    Point sourcePositionVariance;
    Ranged speed{100, 0};
    Ranged lifespan{1, 0};
    Ranged angle{0, 0};
    Point gravity;
    Ranged radialAcceleration;
    Ranged tangentialAcceleration;
    RangedColor startColor;
    RangedColor finishColor;
    /// The most particles alive at once; the emitter gives birth to this many over one lifespan.
    int maxParticles = 100;
    Ranged startSize{32, 0};
    Ranged finishSize{32, 0};
    Ranged rotationStart;
    Ranged rotationEnd;
    /// Seconds of emission for `start()` without a time of its own; zero or less emits without end.
    double duration = -1;
    /// GL blend factors as the preset names them, mapped to the renderer's modes by `blendMode`.
    int blendFuncSource = BLEND_SRC_ALPHA;
    int blendFuncDestination = BLEND_ONE_MINUS_SRC_ALPHA;
    /// Each particle fades in over `fadeInTime` seconds plus `fadeInShare` of its life, and out likewise at its end.
    float fadeInTime = 0;
    float fadeInShare = 0;
    float fadeOutTime = 0;
    float fadeOutShare = 0;
    /// A newborn particle grows from nothing to its start size over this many seconds.
    float spawnTime = 0;

    /// The most particles a preset may ask for; the game's presets ask for a few dozen.
    static constexpr int MAX_PARTICLES = 10000;

    static constexpr int BLEND_ZERO = 0;
    static constexpr int BLEND_ONE = 1;
    static constexpr int BLEND_SRC_COLOR = 0x0300;
    static constexpr int BLEND_SRC_ALPHA = 0x0302;
    static constexpr int BLEND_ONE_MINUS_SRC_ALPHA = 0x0303;
    static constexpr int BLEND_DST_COLOR = 0x0306;

    /// Reads a preset. A missing or malformed value is logged as a warning and keeps its default;
    /// `source` names the preset in those lines.
    static ParticleConfig fromPreset(std::string_view xml, std::string_view source);

    /// The renderer's mode for the blend factors; pairs it has no mode for draw as `Normal`.
    BlendMode blendMode() const;
    /// Births per second: enough to keep `maxParticles` alive.
    float emissionRate() const { return lifespan.value > 0 ? static_cast<float>(maxParticles) / lifespan.value : 0; }
};

}  // namespace rez
