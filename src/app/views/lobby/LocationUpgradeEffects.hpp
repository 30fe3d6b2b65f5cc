#pragma once

#include <array>
#include <memory>

namespace rez {

class FrameClock;
class IAssetsManager;
class ParticleSystem;
class Random;
class TextureAtlas;

/// The three bursts of an upgraded location: large soft halos, quick sparks and a few coins, rising from the
/// lower part of the deck box for half a second.
class LocationUpgradeEffects {
public:
    static constexpr const char* PRESET = "notification-bubbles";

    /// Where they rise: across the icon's middle, from the box's bottom edge; `width` is the icon's, all in the
    /// icon's pixels.
    struct Place {
        float centreX = 0;
        float bottom = 0;
        float width = 0;
        float sf = 1;
    };

    /// The halos, the sparks and the coins, placed and set up but not started; one that lacks its picture or the
    /// preset is none.
    static std::array<std::shared_ptr<ParticleSystem>, 3> make(const IAssetsManager& assets, const TextureAtlas& permanent,
                                                               FrameClock& clock, Random& random, const Place& place);
    /// Each emits for its own time, then its particles die out.
    static void start(const std::array<std::shared_ptr<ParticleSystem>, 3>& effects);
};

}  // namespace rez
