#pragma once

#include <memory>

#include "engine/geom/Geometry.hpp"

namespace rez {

class BitmapFont;
class Container;
class FrameClock;
class TextureAtlas;

/// A gain of experience on the table: "+25 XP" with three twinkling, turning stars rises from a point and fades
/// within a second. Holders and stars are pooled for four runs at a time, from `prepare` to `clean`.
class XpAnimation {
public:
    XpAnimation() = delete;

    static constexpr int RUNS = 4;
    static constexpr int STARS_PER_RUN = 3;

    /// Builds the pools: holders, and stars of the atlas's "star"; the label is set in `font`.
    static void prepare(const TextureAtlas& atlas, std::shared_ptr<BitmapFont> font);
    /// Disposes what is pooled; runs still going dispose their own objects when they end.
    static void clean();
    /// Starts one run in `parent` at `startPoint` (in its space), sizes in design pixels times `sf`. Without
    /// pools, or with every holder out, there is nothing to show it with and no run starts.
    static void create(FrameClock& clock, const std::shared_ptr<Container>& parent, Point startPoint, float sf, int xpValue = 0);

    /// The label's words: "+25 XP", or "+XP" for nothing.
    static std::string labelText(int xpValue);
    /// Holders waiting in the pool.
    static std::size_t holdersFree();
};

}  // namespace rez
