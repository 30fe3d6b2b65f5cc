#pragma once

#include <memory>
#include <string_view>

namespace rez {

class FrameClock;
class IAssetsManager;
class ParticleSystem;
class Random;
class Texture;

/// A particle emitter of a preset that the asset manager holds, drawing `texture`, not yet started: the caller
/// changes its settings, places it and starts it. None when the preset or the texture is missing.
std::shared_ptr<ParticleSystem> makePresetEmitter(const IAssetsManager& assets, std::string_view preset,
                                                  std::shared_ptr<Texture> texture, FrameClock& clock, Random& random);

/// The sparkles of a reward, from the preset "result-stars": its speeds times the scale factor `sf`, born across
/// `width` pixels, half its sizes times `sf`, each star fading in and out over 0.15 s. Not yet started.
std::shared_ptr<ParticleSystem> makeRewardSparkles(const IAssetsManager& assets, std::shared_ptr<Texture> star, FrameClock& clock,
                                                   Random& random, float sf, float width);

}  // namespace rez
